#pragma once

#include "core/business/annuity.h"
#include "core/business/loans.h"
#include "core/common/field_spec.h"
#include "core/common/refusal.h"

#include <cstdint>
#include <optional>

namespace nettora {

// The loan buster's loan, and the fixed extra payment every month. The
// principal, rate and extra payment are the program's, so a reopened window
// shows them again; the period is the window's own and starts at 0 each
// time the window opens.
struct LoanBusterInputs {
    double principal = 0.0;
    std::int16_t period = 0; // months
    float rate = 0.0f; // percent per year, held in single precision
    double extra = 0.0; // extra payment each month
};

// How calculateLoanBuster treated the extra payment.
enum class BusterOutcome {
    Evaluated, // the right column holds the loan with the extra payment
    NoExtra, // extra 0: the right column repeats the left, saving 0
    // An extra payment above ten times the repayment is not evaluated: the
    // right column keeps the figures of the previous calculation. No message.
    ExtraNotEvaluated,
    // Refusals: the period search found no period with the extra payment.
    // The right column is cleared to 0, the extra payment stays as entered
    // and the repayment shared with the loan calculator is the one without
    // the extra payment.
    ClearsInFirstMonth, // the payment with the extra repays the loan within its first month
    NoPeriodWithin600Months,
};

inline constexpr const char* kBusterClearsInFirstMonthMessage
    = "With this extra payment the loan is repaid in the first month: there is no shorter period to show.";
inline constexpr const char* kBusterNoPeriodMessage
    = "No period of up to 600 months repays the loan with this extra payment.";

// The figures of the window (all rand except the periods).
struct BusterResults {
    // The loan as calculated, its extra payment the one actually needed:
    // the entered one raised in 0.01 steps to the first that repays the
    // principal in whole months (so repeating the calculation gives the same
    // figures). numXtraPay shows it; the right column repeats the principal
    // and the rate.
    LoanBusterInputs loan;
    double baseRepayment = 0.0; // numMonRePay
    double baseInterest = 0.0; // numAns1(0), never below 0
    double baseTotal = 0.0; // numAns1(1), never below 0
    std::int16_t newPeriod = 0; // numAns2, months
    double newRepayment = 0.0; // numAns1(4), including the extra payment
    double newInterest = 0.0; // numAns1(5), never below 0
    double newTotal = 0.0; // numAns1(6), never below 0
    double totalSaving = 0.0; // numAns1(7): period × base repayment − new period × new repayment
    // The monthly repayment the loan calculator shows next: the one with the
    // extra payment when that was evaluated, else the one without.
    double loanRepayment = 0.0;
    BusterOutcome outcome = BusterOutcome::NoExtra;
    std::optional<Refusal> refusal = {};
};

// The whole calculation, with i = rate ÷ 12 ÷ 100 from the single-precision
// rate: the repayment over the period (the annuity formula), then the
// period search of the loan calculator on the repayment plus the extra
// payment less 0.01. `previous` is what the window showed before (all zeros
// when it opens); only an extra payment too large to evaluate keeps its
// right column.
BusterResults calculateLoanBuster(const LoanBusterInputs& inputs, const BusterResults& previous = {});

// The loan buster's fields: the left column's inputs and figures, then the
// right column's figures with the extra payment.
namespace loanbusterfield {
inline constexpr FieldSpec kPrincipal { .name = "numPrinAmount",
    .label = "Principal amount",
    .option = "principal",
    .caption = "Principal amount : R",
    .lowest = 0.0,
    .highest = loanfield::kLargestPrincipal };
inline constexpr FieldSpec kPeriod { .name = "numPeriod",
    .label = "Period",
    .kind = FieldKind::WholeNumber,
    .option = "period",
    .caption = "Period :",
    .unit = "months",
    .lowest = 0.0,
    .highest = loanfield::kLongestPeriod,
    .outOfRange = loanfield::kPeriodMessage,
    .outOfRangeTitle = loanfield::kPeriodTitle };
inline constexpr FieldSpec kRate { .name = "numIntRate",
    .label = "Interest rate",
    .option = "rate",
    .caption = "Interest rate :",
    .unit = "% p.a.",
    .pattern = "0.000",
    .lowest = 0.0,
    .highest = kHighestLoanRate,
    .outOfRange = loanfield::kRateMessage,
    .outOfRangeTitle = loanfield::kRateTitle };
inline constexpr FieldSpec kRepayment {
    .name = "numMonRePay", .label = "Monthly repayment", .caption = "Monthly repayment : R"
};
inline constexpr FieldSpec kInterest {
    .name = "numAns1_0", .label = "Total interest", .caption = "Total interest : R"
};
inline constexpr FieldSpec kTotal {
    .name = "numAns1_1", .label = "Total repayments", .caption = "Total repayments : R"
};
inline constexpr FieldSpec kExtra { .name = "numXtraPay",
    .label = "Extra voluntary payments",
    .option = "extra",
    .caption = "Extra voluntary payments : R",
    .lowest = 0.0,
    .highest = loanfield::kLargestPrincipal };
inline constexpr FieldSpec kSaving { .name = "numAns1_7", .label = "Total saving", .caption = "Total saving : R" };

inline constexpr FieldSpec kNewPrincipal { .name = "numAns1_2", .label = "Principal amount" };
inline constexpr FieldSpec kNewPeriod {
    .name = "numAns2", .label = "Period with the extra payment", .unit = "months", .pattern = "0"
};
inline constexpr FieldSpec kNewRate {
    .name = "numAns1_3", .label = "Interest rate", .unit = "% p.a.", .pattern = "0.000"
};
inline constexpr FieldSpec kNewRepayment { .name = "numAns1_4", .label = "Monthly payment with the extra" };
inline constexpr FieldSpec kNewInterest { .name = "numAns1_5", .label = "Total interest with the extra" };
inline constexpr FieldSpec kNewTotal { .name = "numAns1_6", .label = "Total repayments with the extra" };
} // namespace loanbusterfield

} // namespace nettora
