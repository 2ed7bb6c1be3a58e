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
    rec.add("Heading", loan.LoanCalcMode);
    rec.add("Num1", loan.LoanPrincipal);
    rec.add("Num2", loan.LoanPeriod);
    rec.add("Num3", loan.LoanRate);
    rec.add("Num4", loan.LoanRepayment);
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
        rec.add("Year", static_cast<double>(r.Year));
        rec.add("Capital", r.Capital);
        rec.add("Interest", r.Interest);
        rec.add("Required", r.Required);
        records.push_back(std::move(rec));
    }
    return records;
}

bool loanPrintable(const LoanValues& loan)
{
    return loan.LoanPrincipal != 0.0 && loan.LoanPeriod != 0.0 && loan.LoanRate != 0.0 && loan.LoanRepayment != 0.0;
}

LoanPrintout LoanPrint(const LoanValues& loan, LoanSchedule& schedule, std::optional<ScheduleKind> kind)
{
    LoanPrintout out;
    out.loans = loansRecord(loan, kind);
    const LoanMode* mode = loanMode(loan.LoanCalcMode);
    out.report = loanReport(mode ? *mode : loanModes().front(), kind);
    if (kind) {
        if (*kind == ScheduleKind::Annual)
            CalcAnnAmort(loan, schedule);
        else
            CalcMonAmort(loan, schedule);
        out.amort = amortRecords(scheduleRows(schedule, *kind, loan.LoanPeriod));
    }
    return out;
}

PrintRecord bondBustRecord(const LoanBusterValues& buster, std::int16_t BusterPeriod, const BusterResults& results)
{
    PrintRecord rec;
    rec.table = "BondBust";
    rec.add("PAmt", buster.BusterPrincipal);
    rec.add("Period", static_cast<double>(BusterPeriod));
    rec.add("IntRate", static_cast<double>(buster.BusterRate));
    rec.add("MonRep", results.BaseRepayment);
    rec.add("TotIntPaid", results.BaseInterest);
    rec.add("TotRep", results.BaseTotal);
    rec.add("XtraPay", buster.BusterExtra);
    rec.add("Xper", static_cast<double>(results.NewPeriod));
    rec.add("XMonRep", results.NewRepayment);
    rec.add("XTotIntPaid", results.NewInterest);
    rec.add("XTotRep", results.NewTotal);
    rec.add("XTotSavings", results.TotalSaving);
    return rec;
}

bool loanBusterPrintable(const LoanBusterValues& buster)
{
    return buster.BusterPrincipal > 0.0;
}

PrintRecord bondCompRecord(const LoanComparisonValues& values, const ComparisonResults& results)
{
    PrintRecord rec;
    rec.table = "BondComp";
    rec.add("PAmt", values.CompPrincipal);
    rec.add("IntRate", static_cast<double>(values.CompRate));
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
    return values.CompPrincipal > 0.0 && values.CompRate > 0.0f;
}

PrintRecord dailyBalRecord(const DailyBalanceValues& values, const DailyBalanceResults& results)
{
    PrintRecord rec;
    rec.table = "DailyBal";
    rec.add("CapAmount", static_cast<double>(values.DayCapital));
    rec.add("StartDate", static_cast<double>(values.DayStart));
    rec.add("EndDate", static_cast<double>(values.DayEnd));
    rec.add("IntRate", static_cast<double>(values.DayRate));
    rec.add("ANS1", static_cast<double>(results.AccruedInterest));
    rec.add("ANS2", static_cast<double>(results.DayCount));
    return rec;
}

PrintRecord inflationRecord(const InflationValues& values)
{
    PrintRecord rec;
    rec.table = "Inflation";
    rec.add("PresCost", values.PresentCost);
    rec.add("Period", values.InflaPeriod);
    rec.add("InflaRate", values.InflationRate);
    rec.add("Ans1", values.FutureCost);
    rec.add("ANS2", values.BuyingPower);
    return rec;
}

} // namespace nettora
