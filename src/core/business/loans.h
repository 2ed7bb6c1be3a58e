#pragma once

#include "core/business/annuity.h"
#include "core/state/program_state.h"

#include <span>
#include <string>
#include <string_view>

namespace nettora {

// The loan calculator's four solvers. Each works on the program-wide loan
// values, overwriting them while it searches; the caller reads the answer
// from them afterwards. The monthly rate is LoanRate ÷ 12 ÷ 100 and no result
// is rounded: the window's display patterns round only what they show.

// LoanRepayment from the principal, the period and the rate (0 when one of
// them is 0).
void RPAYMENT(LoanValues& loan);

// LoanPrincipal from the period, the rate and the repayment (0 when one of
// them is 0).
void PAMOUNT(LoanValues& loan);

// The period search on a repayment already lowered by 0.01 (LoanCalc lowers
// it): LoanPeriod becomes the period in whole months and LoanRepayment the
// repayment raised in 0.01 steps to fit it (searchPeriod). Without an answer
// LoanPeriod is 0 and LoanRepayment stays the lowered repayment. The
// principal is left as it was.
PeriodOutcome PER(LoanValues& loan);

// LoanRate from the principal, the period and the repayment (searchRate);
// the repayment is left as it was.
RateOutcome Rate(LoanValues& loan);

// How one solve ended.
enum class LoanOutcome {
    Solved,
    ZeroInput, // a zero among the three inputs: the solved quantity is 0, no message
    NoPeriodWithin600Months, // the period shows 0, the repayment as entered, no message
    // The repayment, less 0.01, already repays more than the principal and a
    // month's interest: no whole number of months fits. The period shows 0 and
    // the repayment as entered, with kClearsInFirstMonthMessage.
    ClearsInFirstMonth,
    // The rate search stopped at kRateSearchLimit (shown with the error
    // marker), with kRateAboveLimitMessage.
    RateAboveSearchLimit,
};

inline constexpr const char* kClearsInFirstMonthMessage
    = "The monthly repayment is more than the loan and a month's interest: the loan is repaid in the first month.";
inline constexpr const char* kRateAboveLimitMessage = "The interest rate is above 1000% p.a.";

// A solved interest rate above this shows the error marker.
inline constexpr double kHighestLoanRate = 50.0;

struct LoanCalcResult {
    LoanOutcome outcome = LoanOutcome::Solved;
    bool errorMarker = false; // Text1 "   Error" beside the rate: the solved rate is above 50
    bool totalsShown = false; // FinChargeState is "DOWN"
    double totalInterest = 0.0; // numAns1: LoanRepayment × LoanPeriod − LoanPrincipal
    double totalRepayments = 0.0; // numAns2: LoanRepayment × LoanPeriod
    std::string message; // what the user is told; empty for the usual outcomes
};

// Solves the quantity LoanCalcMode names and forms the finance-charge totals
// when they are shown. Runs on Calculate, on every activation of the window
// and before every print. An unknown mode solves nothing.
LoanCalcResult LoanCalc(LoanValues& loan);

// The finance charges of the loan as it stands.
double totalInterest(const LoanValues& loan);
double totalRepayments(const LoanValues& loan);

// Whether the window shows the totals (FinChargeState "DOWN").
bool finChargesShown(const LoanValues& loan);

// What "&Fin. charges" does: toggles FinChargeState.
void toggleFinCharges(LoanValues& loan);

// What each choice of "Calculate Mode" means to the window and its reports.
struct LoanMode {
    std::string_view text; // LoanCalcMode, also the heading Label12(1)
    int option = 0; // optLoanCalc(option)
    std::string_view solvedField; // yellow, read-only, out of the tab order
    std::string_view focusField; // where the focus goes when the option is chosen
    std::string_view report; // template without a schedule
    std::string_view scheduleReport; // template with a schedule
    std::string_view annualScheduleTitle; // preview title with the annual schedule
    std::string_view monthlyScheduleTitle; // preview title with the monthly schedule
    std::string_view cliName; // nettora-cli loan --solve <cliName>
};

// The four modes, in the order of the options.
std::span<const LoanMode> loanModes();
// The mode of a LoanCalcMode text; nullptr for any other text.
const LoanMode* loanMode(std::string_view text);

} // namespace nettora
