#pragma once

#include <cstdint>
#include <optional>

namespace nettora {

// The mathematics of a loan repaid by equal monthly instalments, interest
// charged monthly at one twelfth of the yearly rate. Every business
// calculator that deals with a loan (the loan calculator, its schedules, the
// loan buster, the loan comparison) works through these functions, so the
// formula exists once.
//
// With the monthly rate i, n months and P the principal:
//   repayment   M = (i × P) ÷ (1 − (1 + i)^−n)
//   principal   P = ((1 − (1 + i)^−n) × M) ÷ i
//   capital part of payment k of n:  M × (1 + i)^−(n + 1 − k)
// evaluated in exactly this order, in double precision, never rounded.

// i = yearly percentage ÷ 12 ÷ 100, divided in that order.
double monthlyRate(double yearlyPercent);

// The monthly repayment; 0 when the principal, the period or the rate is 0.
// A rate too small to change (1 + i) gives the formula's limit P ÷ n instead
// of a division by zero.
double annuityRepayment(double i, double months, double principal);

// The principal that `months` repayments repay; 0 when the period, the rate
// or the repayment is 0. A rate too small to change (1 + i) gives the
// formula's limit n × M.
double annuityPrincipal(double i, double months, double repayment);

// The capital part of payment k of `months` when the payment is `repayment`.
double annuityCapitalPart(double i, double months, double repayment, double k);

// One step of the period search: the repayment raised by 0.01 in double
// precision, exactly as adding 0.01 to it does.
inline double raiseByOneCent(double repayment)
{
    return repayment + 0.01;
}

// The period search's last stage: starting from `start`, the repayment is
// raised by 0.01 at a time (raiseByOneCent) until `months` of it repay at
// least `principal`. Returns the first such repayment, or empty when no
// number of steps ever gets there (the present value cannot reach the
// principal, e.g. over 0 months, or the repayment is so large that adding
// 0.01 no longer changes it).
//
// The sum is not start + k × 0.01: each addition rounds, and over millions
// of steps the roundings add up to more than a cent. Within a power-of-two
// range of the repayment every addition rounds the same way, so the steps
// there are one fixed amount apart; the search jumps over whole ranges and
// halves inside the one where the principal is reached. The result is the
// very repayment the one-at-a-time loop stops at.
std::optional<double> firstRepayingStep(double i, double months, double start, double principal);

// The same stage one 0.01 at a time, as the searches were first written: the
// yardstick of firstRepayingStep. Gives up (empty) after `maxSteps` steps.
std::optional<double> firstRepayingStepOneAtATime(
    double i, double months, double start, double principal, std::int64_t maxSteps);

// How a period search ended.
enum class PeriodOutcome {
    Found, // the period rounded down to whole months, the repayment raised to fit it
    ExactMatch, // whole months of the lowered repayment repay the principal exactly
    ZeroInput, // principal, rate or lowered repayment 0: period 0
    NoPeriodWithin600Months, // period 0
    ClearsInFirstMonth, // the first month's payment is more than the loan: period 0
};

struct PeriodSearchResult {
    double period = 0.0; // whole months; 0 unless Found or ExactMatch
    double repayment = 0.0; // the repayment that fits the period; the lowered one otherwise
    PeriodOutcome outcome = PeriodOutcome::ZeroInput;
};

// The longest period the period search answers.
inline constexpr int kLongestLoanPeriod = 600;

// The period search shared by the loan calculator and the loan buster. The
// caller has already lowered its repayment by 0.01 (`lowered`). Months n = 1,
// 2, ... are tried until n repayments repay more than the principal (or
// exactly the principal, which ends the search there); the period is then
// n − 1 months and the repayment is raised from `lowered` in 0.01 steps to
// the first that repays the principal within it.
//
// Two ends the loop of months alone cannot reach are decided here. When the
// first month's repayment already repays more than the principal there is no
// shorter period to raise towards: ClearsInFirstMonth. When 600 repayments
// fall short but 601 repay more, the period is 600 months (the repayment
// raised to fit), like every other period the search rounds down to; only
// when 601 repayments fall short too is there no period within 600 months.
//
PeriodSearchResult searchPeriod(double principal, double i, double lowered);

// The same search with its 0.01 steps taken one at a time: the yardstick of
// searchPeriod. Empty when the steps give up after `maxSteps`.
std::optional<PeriodSearchResult> searchPeriodOneAtATime(
    double principal, double i, double lowered, std::int64_t maxSteps);

// How the interest-rate search ended.
enum class RateOutcome {
    Found, // the largest rate on the 0.01 grid whose repayment does not exceed the target
    ZeroInput, // principal, period or target 0: rate 0
    AboveSearchLimit, // the repayment at kRateSearchLimit is still not above the target
};

// The rate search climbs in steps of 5 percentage points first; a target far
// above the principal would take it millions of steps. It stops here and
// reports the rate as this limit, far above the 50 % at which the window
// marks a solved rate as an error.
inline constexpr double kRateSearchLimit = 1000.0;

struct RateSearchResult {
    double rate = 0.0; // percent per year
    RateOutcome outcome = RateOutcome::ZeroInput;
};

// The interest rate at which `months` repayments of `target` repay
// `principal`: steps of 5, 1, 0.1 and 0.01 percentage points are added in
// turn, each stage until the repayment exceeds the target and then one step
// back, accumulated by repeated addition in double precision.
RateSearchResult searchRate(double principal, double months, double target);

} // namespace nettora
