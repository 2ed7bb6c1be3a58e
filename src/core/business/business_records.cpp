/*
 * Turns the inputs and results of the business calculators into named print records and picks the
 * report that reads them. Most calculators need one function that fills a single row. The loan
 * calculator takes two steps: loanPrintout gathers the row, the report and any schedule, and
 * loanPrintBatch then turns that bundle into table writes, drawing the chart on the way. Column
 * names are plain strings that the report templates must match, so their spelling and capitals are
 * part of the contract.
 */
#include "core/business/business_records.h"

#include <array>
#include <string>
#include <utility>

namespace nettora {

namespace {

// The reports of each mode, in the order of LoanMode, and the heading their
// pages carry: the preview window is titled with the same words, so the
// window and the page it shows read alike.
struct LoanModeReports {
    std::string_view plain; // without a schedule
    std::string_view withSchedule;
    std::string_view plainTitle;
    std::string_view scheduleTitle;
};

// Looked up by the numeric value of LoanMode, so a new or moved mode needs its row at the same
// position. The adjacent literals join into one title.
constexpr std::array<LoanModeReports, 4> kModeReports { {
    { "Lonrepa.rpt", "LonrepaA.rpt",
        "Monthly repayment of a loan"
        " - To export printout click on the suitcase button or goto Help",
        "Monthly repayment of a loan with amortisation"
        " - To export printout click on the suitcase button or goto Help" },
    { "LonPrAm.rpt", "LonPrAmA.rpt",
        "Principal of a loan"
        " - To export printout click on the suitcase button or goto Help",
        "Principal of a loan with amortisation"
        " - To export printout click on the suitcase button or goto Help" },
    { "LonRPer.rpt", "LonRPerA.rpt",
        "Repayment period of a loan"
        " - To export printout click on the suitcase button or goto Help",
        "Repayment period of a loan with amortisation"
        " - To export printout click on the suitcase button or goto Help" },
    { "LonInRt.rpt", "LonInRtA.rpt",
        "Interest rate of a loan"
        " - To export printout click on the suitcase button or goto Help",
        "Interest rate of a loan with amortisation"
        " - To export printout click on the suitcase button or goto Help" },
} };

} // namespace

// Only the presence of a schedule matters here: annual and monthly schedules share one template,
// and the YearMon column tells them apart.
BusinessReport loanReport(LoanMode mode, std::optional<ScheduleKind> schedule)
{
    // There is no range check, so `mode` must be one of the four enumerators that have a row.
    const LoanModeReports& r = kModeReports[static_cast<std::size_t>(mode)];
    if (!schedule)
        return { r.plain, r.plainTitle };
    return { r.withSchedule, r.scheduleTitle };
}

PrintRecord loansRecord(const LoanInputs& loan, std::optional<ScheduleKind> schedule)
{
    // The finance columns are written even when the totals are hidden, as blanks and zeros, so
    // that figures from an earlier print cannot remain in the row.
    const bool totals = loan.finChargesShown;
    PrintRecord rec;
    rec.table = "Loans";
    rec.add("Heading", std::string(loanModeText(loan.mode)));
    rec.add("Num1", loan.principal);
    rec.add("Num2", loan.period);
    rec.add("Num3", loan.rate);
    rec.add("Num4", loan.repayment);
    rec.add("FinText1", totals ? "Total Interest" : "");
    rec.add("FinText1A", totals ? ": R" : "");
    rec.add("FinNum1", totals ? totalInterest(loan) : 0.0);
    rec.add("FinText2", totals ? "Total Repayments" : "");
    rec.add("FinNum2", totals ? totalRepayments(loan) : 0.0);
    if (schedule)
        rec.add("YearMon", *schedule == ScheduleKind::Annual ? "Year" : "Month");
    return rec;
}

// Keeps the order of the schedule, one record per line; an empty schedule gives an empty list.
std::vector<PrintRecord> amortRecords(const std::vector<ScheduleRow>& rows)
{
    std::vector<PrintRecord> records;
    records.reserve(rows.size());
    for (const ScheduleRow& r : rows) {
        PrintRecord rec;
        rec.table = "Amort";
        rec.add("Year", static_cast<double>(r.year));
        rec.add("Capital", r.capital);
        rec.add("Interest", r.interest);
        rec.add("Required", r.required);
        records.push_back(std::move(rec));
    }
    return records;
}

// Compares with exactly 0 and looks at all four values, including the solved one. A solve that
// ends with a period or rate of 0 therefore blocks printing.
bool loanPrintable(const LoanInputs& loan)
{
    return loan.principal != 0.0 && loan.period != 0.0 && loan.rate != 0.0 && loan.repayment != 0.0;
}

// Without a kind, `schedule` stays empty and `amort` stays unset, which loanPrintBatch reads as
// leaving the Amort table alone.
LoanPrintout loanPrintout(const LoanInputs& loan, std::optional<ScheduleKind> kind)
{
    LoanPrintout out { .loans = loansRecord(loan, kind), .principal = loan.principal, .kind = kind };
    out.report = loanReport(loan.mode, kind);
    if (kind) {
        // The schedule has to be stored first, since the Amort rows are built from it. Keeping it
        // also lets the chart be drawn later from the same lines.
        out.schedule = loanSchedule(loan, *kind);
        out.amort = amortRecords(out.schedule);
    }
    return out;
}

// The columns from MonRep to TotRep hold the loan without the extra payment, and those beginning
// with X hold the extra payment and its effect. Inputs and results must come from the same
// calculation, or the row mixes two loans.
PrintRecord bondBustRecord(const LoanBusterInputs& inputs, const BusterResults& results)
{
    PrintRecord rec;
    rec.table = "BondBust";
    rec.add("PAmt", inputs.principal);
    rec.add("Period", static_cast<double>(inputs.period));
    rec.add("IntRate", static_cast<double>(inputs.rate));
    rec.add("MonRep", results.baseRepayment);
    rec.add("TotIntPaid", results.baseInterest);
    rec.add("TotRep", results.baseTotal);
    rec.add("XtraPay", inputs.extra);
    rec.add("Xper", static_cast<double>(results.newPeriod));
    rec.add("XMonRep", results.newRepayment);
    rec.add("XTotIntPaid", results.newInterest);
    rec.add("XTotRep", results.newTotal);
    rec.add("XTotSavings", results.totalSaving);
    return rec;
}

bool loanBusterPrintable(const LoanBusterInputs& inputs)
{
    return inputs.principal > 0.0;
}

PrintRecord bondCompRecord(const LoanComparisonInputs& inputs, const ComparisonResults& results)
{
    PrintRecord rec;
    rec.table = "BondComp";
    rec.add("PAmt", inputs.principal);
    rec.add("IntRate", static_cast<double>(inputs.rate));
    // Column numbers start at 1 while rows start at 0: row 0 fills MonRep1, IntPaid1 and Total1,
    // and row 5 fills the columns ending in 6. More rows would produce column names beyond those.
    for (std::size_t k = 0; k < results.rows.size(); ++k) {
        const ComparisonRow& row = results.rows[k];
        const std::string n = std::to_string(k + 1);
        rec.add("MonRep" + n, row.repayment);
        rec.add("IntPaid" + n, row.totalInterest);
        rec.add("Total" + n, row.totalPaid);
    }
    return rec;
}

bool loanComparisonPrintable(const LoanComparisonInputs& inputs)
{
    return inputs.principal > 0.0 && inputs.rate > 0.0f;
}

// Every figure is converted to double before it is added, dates and the day count included, so the
// row holds numbers only and the dates are left for the template to format.
PrintRecord dailyBalRecord(const DailyBalanceInputs& inputs, const DailyBalanceResults& results)
{
    PrintRecord rec;
    rec.table = "DailyBal";
    rec.add("CapAmount", static_cast<double>(inputs.capital));
    rec.add("StartDate", static_cast<double>(inputs.start));
    rec.add("EndDate", static_cast<double>(inputs.end));
    rec.add("IntRate", static_cast<double>(inputs.rate));
    rec.add("ANS1", static_cast<double>(results.accruedInterest));
    rec.add("ANS2", static_cast<double>(results.dayCount));
    return rec;
}

// The two answers differ in capitals, Ans1 and ANS2, and are written exactly so.
PrintRecord inflationRecord(const InflationInputs& inputs, const InflationResults& results)
{
    PrintRecord rec;
    rec.table = "Inflation";
    rec.add("PresCost", inputs.presentCost);
    rec.add("Period", inputs.years);
    rec.add("InflaRate", inputs.rate);
    rec.add("Ans1", results.futureCost);
    rec.add("ANS2", results.buyingPower);
    return rec;
}

PrintBatch loanPrintBatch(const LoanPrintout& printout, const std::function<std::string(const LoanChart&)>& picture)
{
    // Works on a copy because the printout is constant and the Chart column is added only here.
    PrintRecord loans = printout.loans;
    // `picture` is called only when a schedule is included, and must then hold a callable, since
    // calling an empty std::function throws.
    if (printout.kind)
        loans.add("Chart", picture(scheduleChart(printout.schedule, printout.principal, *printout.kind)));
    PrintBatch batch;
    // Moving the row hands over its contents, so the chart has to be in place before this step.
    batch.update(std::move(loans));
    // Tests whether the list was set, not whether it has rows: a schedule without lines still
    // replaces Amort, while a print without a schedule does not touch it.
    if (printout.amort)
        batch.replace("Amort", *printout.amort);
    return batch;
}

} // namespace nettora
