#pragma once

#include "core/business/daily_balance.h"
#include "core/business/inflation.h"
#include "core/business/loan_buster.h"
#include "core/business/loan_chart.h"
#include "core/business/loan_comparison.h"
#include "core/business/loan_schedule.h"
#include "core/business/loans.h"
#include "core/print/print_record.h"

#include <functional>
#include <optional>
#include <string>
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

// The loan calculator's report for its mode, with or without a schedule:
// one layout per mode and each with a schedule. The preview window is
// titled with the heading of the page it shows.
BusinessReport loanReport(LoanMode mode, std::optional<ScheduleKind> schedule);

// The row of table Loans: Heading (the mode's text), Num1..Num4
// (principal, period, rate, repayment), the finance-charge texts and
// figures when the totals are shown (empty texts and 0 otherwise), and
// YearMon ("Year" or "Month") only when a schedule is included; otherwise
// YearMon keeps what an earlier print left.
PrintRecord loansRecord(const LoanInputs& loan, std::optional<ScheduleKind> schedule);

// The rows of table Amort, one per line of the schedule: Year, Capital,
// Interest, Required.
std::vector<PrintRecord> amortRecords(const std::vector<ScheduleRow>& rows);

// Whether the loan calculator prints: none of the four loan values is 0
// (after the solve has run).
bool loanPrintable(const LoanInputs& loan);

// Everything one print of the loan calculator writes and runs.
struct LoanPrintout {
    PrintRecord loans = {};
    double principal = 0.0; // where the schedule's picture starts
    std::optional<ScheduleKind> kind = {}; // the schedule included, if any
    std::vector<ScheduleRow> schedule = {}; // its lines
    std::optional<std::vector<PrintRecord>> amort = {}; // and its Amort rows
    BusinessReport report = {};
};

// loanPrintout: with a schedule, the schedule of that kind with it (the annual
// one is not refused for short periods here, unlike the annual grid).
LoanPrintout loanPrintout(const LoanInputs& loan, std::optional<ScheduleKind> kind);

// What one print of the loan calculator writes: its Loans row and, with a
// schedule, the schedule's picture (drawn by `picture` as an image address)
// in the row's Chart column and the Amort rows.
PrintBatch loanPrintBatch(const LoanPrintout& printout, const std::function<std::string(const LoanChart&)>& picture);

// The row of table BondBust from the loan buster's inputs (its extra
// payment as the last calculation raised it) and the results of its last
// calculation.
PrintRecord bondBustRecord(const LoanBusterInputs& inputs, const BusterResults& results);
// Whether the loan buster prints: a principal above 0.
bool loanBusterPrintable(const LoanBusterInputs& inputs);

// The row of table BondComp: PAmt, IntRate, then MonRep1, IntPaid1, Total1 ...
// Total6 for 5 to 30 years.
PrintRecord bondCompRecord(const LoanComparisonInputs& inputs, const ComparisonResults& results);
// Whether the loan comparison prints: bond amount and rate above 0.
bool loanComparisonPrintable(const LoanComparisonInputs& inputs);

// The row of table DailyBal; the dates as day numbers.
PrintRecord dailyBalRecord(const DailyBalanceInputs& inputs, const DailyBalanceResults& results);

// The row of table Inflation.
PrintRecord inflationRecord(const InflationInputs& inputs, const InflationResults& results);

} // namespace nettora
