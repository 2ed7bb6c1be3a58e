#pragma once

#include "core/business/annuity.h"
#include "core/common/field_spec.h"
#include "core/common/refusal.h"

#include <optional>
#include <string_view>

namespace nettora {

// The quantity the loan calculator solves from the other three, in the
// order of its "Calculate Mode" options.
enum class LoanMode {
    Repayment,
    Principal,
    Period,
    Rate,
};

// The loan calculator's inputs. They are the program's, not the window's:
// a reopened window shows the last loan, and the loan buster leaves its
// repayment here for the loan calculator to show.
struct LoanInputs {
    double principal = 0.0; // rand
    double period = 0.0; // months, a whole number
    double rate = 0.0; // percent per year
    double repayment = 0.0; // rand per month
    LoanMode mode = LoanMode::Repayment;
    bool finChargesShown = false; // "F&in. charges": the totals are shown
};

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

struct LoanResults {
    // The loan with its solved quantity filled in; the period search also
    // raises the repayment to the cent that fits the period. Nothing is
    // rounded: the window's display patterns round only what they show.
    LoanInputs loan;
    double totalInterest = 0.0; // numAns1: repayment × period − principal
    double totalRepayments = 0.0; // numAns2: repayment × period
    LoanOutcome outcome = LoanOutcome::Solved;
    bool errorMarker = false; // Text1 "   Error" beside the rate: the solved rate is above 50
    // What the user is told when a search finds no answer; the figures are
    // still shown.
    std::optional<Refusal> refusal = {};
};

// Solves the quantity the inputs' mode names from the other three, with
// the monthly rate i = rate ÷ 12 ÷ 100:
//   repayment  the annuity formula; 0 when the principal, period or rate is 0
//   principal  the annuity formula turned round; 0 when the period, rate or
//              repayment is 0
//   period     the period search (searchPeriod) on the repayment less 0.01:
//              whole months, the repayment raised in 0.01 steps to fit them;
//              without a period it is 0 and the repayment stays as entered
//   rate       the rate search (searchRate): the largest rate on a grid of
//              0.01 whose repayment does not exceed the one entered
// The finance-charge totals come with every solve; the window shows them
// when they are down.
LoanResults solveLoan(const LoanInputs& inputs);

// The finance charges of the loan as it stands.
double totalInterest(const LoanInputs& loan);
double totalRepayments(const LoanInputs& loan);

// The loan calculator's fields, in the order its window shows them.
namespace loanfield {
inline constexpr double kLargestPrincipal = 99'999'999.99;
inline constexpr double kLargestRepayment = 9'999'999.99;
inline constexpr double kLongestPeriod = 600.0;
inline constexpr std::string_view kRateMessage = "The maximum interest rate allowed is 50%";
inline constexpr std::string_view kRateTitle = "Incorrect Interest Rate!";
// Two blanks before "allowed", as the window has always shown it.
inline constexpr std::string_view kPeriodMessage = "The maximum period  allowed is 600 months";
inline constexpr std::string_view kPeriodTitle = "Incorrect Period!";

// The principal and the repayment have no message of their own: the form
// names their limits.
inline constexpr FieldSpec kPrincipal { .name = "numPrinAmount",
    .label = "Principal amount",
    .option = "principal",
    .caption = "Principal amount : R",
    .lowest = 0.0,
    .highest = kLargestPrincipal };
inline constexpr FieldSpec kPeriod { .name = "numPeriod",
    .label = "Period",
    .kind = FieldKind::WholeNumber,
    .option = "period",
    .unit = "months.",
    .lowest = 0.0,
    .highest = kLongestPeriod,
    .outOfRange = kPeriodMessage,
    .outOfRangeTitle = kPeriodTitle };
inline constexpr FieldSpec kRate { .name = "numIntRate",
    .label = "Interest rate",
    .option = "rate",
    .unit = "% p.a.",
    .pattern = "0.000",
    .lowest = 0.0,
    .highest = kHighestLoanRate,
    .outOfRange = kRateMessage,
    .outOfRangeTitle = kRateTitle };
inline constexpr FieldSpec kRepayment { .name = "numMonRePay",
    .label = "Monthly repayment",
    .option = "repayment",
    .caption = "Monthly repayment : R",
    .lowest = 0.0,
    .highest = kLargestRepayment };

// The "Calculate Mode" options in the order of LoanMode; the caption is
// also the window's heading and the report's.
inline constexpr FieldChoice kModes[] = {
    { "repayment", "Monthly repayment", "optLoanCalc_0" },
    { "principal", "Principal amount", "optLoanCalc_1" },
    { "period", "Repayment period", "optLoanCalc_2" },
    { "rate", "Interest rate", "optLoanCalc_3" },
};
inline constexpr FieldSpec kMode { .name = "optLoanCalc",
    .label = "The quantity to solve",
    .kind = FieldKind::Choice,
    .option = "solve",
    .caption = "Calculate Mode",
    .choices = kModes };

inline constexpr FieldSpec kTotalInterest {
    .name = "numAns1", .label = "Total Interest", .caption = "Total Interest : R"
};
inline constexpr FieldSpec kTotalRepayments {
    .name = "numAns2", .label = "Total Repayments", .caption = "Total Repayments : R"
};
} // namespace loanfield

// The mode's text: the window's heading, the print record's.
std::string_view loanModeText(LoanMode mode);
// The field the mode solves: yellow, read-only, out of the tab order.
const FieldSpec& solvedField(LoanMode mode);
// Where the focus goes when the mode is chosen.
const FieldSpec& firstFieldOf(LoanMode mode);

} // namespace nettora
