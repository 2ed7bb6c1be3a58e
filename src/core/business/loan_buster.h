#pragma once

#include "core/business/annuity.h"
#include "core/state/program_state.h"

#include <cstdint>
#include <string>

namespace nettora {

// The loan buster: a loan given by principal, period and rate, and what a
// fixed extra payment every month does to it. Its monthly repayment is the
// loan calculator's LoanRepayment, passed here by reference: a calculation
// leaves its own repayment there for the loan calculator to show. The
// monthly rate is i = BusterRate ÷ 12 ÷ 100, from the single-precision rate.

// LoanRepayment from BusterPrincipal, WorkPeriod and BusterRate.
void BRPAYMENT(const LoanBusterValues& buster, std::int16_t WorkPeriod, double& LoanRepayment);

// BusterPrincipal from WorkPeriod, BusterRate and LoanRepayment (overwrites
// the principal).
void BPAMOUNT(LoanBusterValues& buster, std::int16_t WorkPeriod, double LoanRepayment);

// The loan calculator's period search on LoanRepayment (searchPeriod):
// WorkPeriod becomes the period in whole months (0 without one) and
// LoanRepayment the repayment raised to fit it. The principal is unchanged.
PeriodOutcome BPER(const LoanBusterValues& buster, std::int16_t& WorkPeriod, double& LoanRepayment);

// How BBCalc treated the extra payment.
enum class BusterOutcome {
    Evaluated, // the right column holds the loan with the extra payment
    NoExtra, // extra 0: the right column repeats the left, saving 0
    // An extra payment above ten times the repayment is not evaluated: the
    // right column keeps the figures of the previous calculation. No message.
    ExtraNotEvaluated,
    // Refusals: the period search found no period with the extra payment.
    // The right column is cleared to 0, the extra payment stays as entered
    // and LoanRepayment holds the repayment without the extra payment.
    ClearsInFirstMonth, // the payment with the extra repays the loan within its first month
    NoPeriodWithin600Months,
};

inline constexpr const char* kBusterClearsInFirstMonthMessage
    = "With this extra payment the loan is repaid in the first month: there is no shorter period to show.";
inline constexpr const char* kBusterNoPeriodMessage
    = "No period of up to 600 months repays the loan with this extra payment.";

// The figures of the window (all rand except the periods).
struct BusterResults {
    double baseRepayment = 0.0; // numMonRePay
    double baseInterest = 0.0; // numAns1(0), never below 0
    double baseTotal = 0.0; // numAns1(1), never below 0
    std::int16_t newPeriod = 0; // numAns2, months
    double newRepayment = 0.0; // numAns1(4), including the extra payment
    double newInterest = 0.0; // numAns1(5), never below 0
    double newTotal = 0.0; // numAns1(6), never below 0
    double totalSaving = 0.0; // numAns1(7): BusterPeriod × BaseRepayment − NewPeriod × NewRepayment
    BusterOutcome outcome = BusterOutcome::NoExtra;
    std::string message; // the refusal's text; empty otherwise
};

// The whole calculation. BusterExtra becomes the extra payment actually
// needed: the entered one raised in 0.01 steps to the first that repays the
// principal in whole months (so repeating the calculation gives the same
// figures). `previous` is what the window showed before (all zeros when it
// opens); only an extra payment too large to evaluate keeps its right column.
BusterResults BBCalc(
    LoanBusterValues& buster, std::int16_t BusterPeriod, double& LoanRepayment, const BusterResults& previous = {});

} // namespace nettora
