#pragma once

#include "core/business/daily_balance.h"
#include "core/business/loan_buster.h"
#include "core/business/loan_comparison.h"
#include "core/business/loan_schedule.h"
#include "core/business/loans.h"
#include "core/print/print_record.h"
#include "core/state/program_state.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace nettora {

// The print records of the business calculators and the reports that read
// them. Every record holds the figures as calculated, unrounded; the
// templates format them.

// A report template in the program folder and the title of its preview
// window.
struct BusinessReport {
    std::string_view templateName;
    std::string_view previewTitle;
};

inline constexpr BusinessReport kLoanBusterReport { "loanbuster.rpt", "Loan Buster" };
inline constexpr BusinessReport kLoanComparisonReport { "LoanComparison.rpt", "Loan Comparison" };
inline constexpr BusinessReport kDailyBalanceReport { "DayBal.rpt", "Daily Balance Calculation" };
inline constexpr BusinessReport kInflationReport { "Inflatin.rpt",
    "Inflation - To export printout click on the suitcase button or goto Help" };

// The loan calculator's report for its mode, with or without a schedule. The
// four layouts without a schedule have no title of their own; their preview
// window takes the calculator's caption, "Loans".
BusinessReport loanReport(const LoanMode& mode, std::optional<ScheduleKind> schedule);

// The row of table Loans: Heading (LoanCalcMode), Num1..Num4 (principal,
// period, rate, repayment), the finance-charge texts and figures when the
// totals are shown (empty texts and 0 otherwise), and YearMon ("Year" or
// "Month") only when a schedule is included; otherwise YearMon keeps what an
// earlier print left.
PrintRecord loansRecord(const LoanValues& loan, std::optional<ScheduleKind> schedule);

// The rows of table Amort, one per line of the schedule: Year, Capital,
// Interest, Required.
std::vector<PrintRecord> amortRecords(const std::vector<ScheduleRow>& rows);

// Whether the loan calculator prints: none of the four loan values is 0
// (after LoanCalc has run).
bool loanPrintable(const LoanValues& loan);

// Everything one print of the loan calculator writes and runs.
struct LoanPrintout {
    PrintRecord loans;
    std::optional<std::vector<PrintRecord>> amort; // the Amort rows when a schedule is included
    BusinessReport report;
};

// LoanPrint: with a schedule, calculates it into the program-wide store
// first (the annual one is not refused for short periods here, unlike the
// annual grid).
LoanPrintout LoanPrint(const LoanValues& loan, LoanSchedule& schedule, std::optional<ScheduleKind> kind);

// The row of table BondBust from the loan buster's inputs and the results of
// its last calculation.
PrintRecord bondBustRecord(const LoanBusterValues& buster, std::int16_t BusterPeriod, const BusterResults& results);
// Whether the loan buster prints: a principal above 0.
bool loanBusterPrintable(const LoanBusterValues& buster);

// The row of table BondComp: PAmt, IntRate, then MonRep1, IntPaid1, Total1 ...
// Total6 for 5 to 30 years.
PrintRecord bondCompRecord(const LoanComparisonValues& values, const ComparisonResults& results);
// Whether the loan comparison prints: bond amount and rate above 0.
bool loanComparisonPrintable(const LoanComparisonValues& values);

// The row of table DailyBal; the dates as day numbers.
PrintRecord dailyBalRecord(const DailyBalanceValues& values, const DailyBalanceResults& results);

// The row of table Inflation.
PrintRecord inflationRecord(const InflationValues& values);

} // namespace nettora
