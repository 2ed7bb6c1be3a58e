#include "core/business/business_records.h"

#include <string>

namespace nettora {

BusinessReport loanReport(const LoanMode& mode, std::optional<ScheduleKind> schedule)
{
    if (!schedule)
        return { mode.report, "Loans" };
    return { mode.scheduleReport,
        *schedule == ScheduleKind::Annual ? mode.annualScheduleTitle : mode.monthlyScheduleTitle };
}

PrintRecord loansRecord(const LoanValues& loan, std::optional<ScheduleKind> schedule)
{
    const bool totals = finChargesShown(loan);
    PrintRecord rec;
    rec.table = "Loans";
    rec.add("Heading", loan.loanCalcMode);
    rec.add("Num1", loan.loanPrincipal);
    rec.add("Num2", loan.loanPeriod);
    rec.add("Num3", loan.loanRate);
    rec.add("Num4", loan.loanRepayment);
    rec.add("FinText1", totals ? "Total Interest" : "");
    rec.add("FinText1A", totals ? ": R" : "");
    rec.add("FinNum1", totals ? totalInterest(loan) : 0.0);
    rec.add("FinText2", totals ? "Total Repayments" : "");
    rec.add("FinNum2", totals ? totalRepayments(loan) : 0.0);
    if (schedule)
        rec.add("YearMon", *schedule == ScheduleKind::Annual ? "Year" : "Month");
    return rec;
}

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
        rec.add("Required", r.Required);
        records.push_back(std::move(rec));
    }
    return records;
}

bool loanPrintable(const LoanValues& loan)
{
    return loan.loanPrincipal != 0.0 && loan.loanPeriod != 0.0 && loan.loanRate != 0.0 && loan.loanRepayment != 0.0;
}

LoanPrintout LoanPrint(const LoanValues& loan, LoanSchedule& schedule, std::optional<ScheduleKind> kind)
{
    LoanPrintout out;
    out.loans = loansRecord(loan, kind);
    const LoanMode* mode = loanMode(loan.loanCalcMode);
    out.report = loanReport(mode ? *mode : loanModes().front(), kind);
    if (kind) {
        if (*kind == ScheduleKind::Annual)
            CalcAnnAmort(loan, schedule);
        else
            CalcMonAmort(loan, schedule);
        out.amort = amortRecords(scheduleRows(schedule, *kind, loan.loanPeriod));
    }
    return out;
}

PrintRecord bondBustRecord(const LoanBusterValues& buster, std::int16_t BusterPeriod, const BusterResults& results)
{
    PrintRecord rec;
    rec.table = "BondBust";
    rec.add("PAmt", buster.busterPrincipal);
    rec.add("Period", static_cast<double>(BusterPeriod));
    rec.add("IntRate", static_cast<double>(buster.busterRate));
    rec.add("MonRep", results.baseRepayment);
    rec.add("TotIntPaid", results.baseInterest);
    rec.add("TotRep", results.baseTotal);
    rec.add("XtraPay", buster.busterExtra);
    rec.add("Xper", static_cast<double>(results.newPeriod));
    rec.add("XMonRep", results.newRepayment);
    rec.add("XTotIntPaid", results.newInterest);
    rec.add("XTotRep", results.newTotal);
    rec.add("XTotSavings", results.totalSaving);
    return rec;
}

bool loanBusterPrintable(const LoanBusterValues& buster)
{
    return buster.busterPrincipal > 0.0;
}

PrintRecord bondCompRecord(const LoanComparisonValues& values, const ComparisonResults& results)
{
    PrintRecord rec;
    rec.table = "BondComp";
    rec.add("PAmt", values.compPrincipal);
    rec.add("IntRate", static_cast<double>(values.compRate));
    for (std::size_t k = 0; k < results.rows.size(); ++k) {
        const ComparisonRow& row = results.rows[k];
        const std::string n = std::to_string(k + 1);
        rec.add("MonRep" + n, row.repayment);
        rec.add("IntPaid" + n, row.totalInterest);
        rec.add("Total" + n, row.totalPaid);
    }
    return rec;
}

bool loanComparisonPrintable(const LoanComparisonValues& values)
{
    return values.compPrincipal > 0.0 && values.compRate > 0.0f;
}

PrintRecord dailyBalRecord(const DailyBalanceValues& values, const DailyBalanceResults& results)
{
    PrintRecord rec;
    rec.table = "DailyBal";
    rec.add("CapAmount", static_cast<double>(values.dayCapital));
    rec.add("StartDate", static_cast<double>(values.dayStart));
    rec.add("EndDate", static_cast<double>(values.dayEnd));
    rec.add("IntRate", static_cast<double>(values.dayRate));
    rec.add("ANS1", static_cast<double>(results.accruedInterest));
    rec.add("ANS2", static_cast<double>(results.dayCount));
    return rec;
}

PrintRecord inflationRecord(const InflationValues& values)
{
    PrintRecord rec;
    rec.table = "Inflation";
    rec.add("PresCost", values.presentCost);
    rec.add("Period", values.inflaPeriod);
    rec.add("InflaRate", values.inflationRate);
    rec.add("Ans1", values.futureCost);
    rec.add("ANS2", values.buyingPower);
    return rec;
}

} // namespace nettora
