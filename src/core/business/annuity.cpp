#include "core/business/annuity.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace nettora {

namespace {

// 1 − (1 + i)^−n: the share of a level repayment stream's face value that is
// left once it is discounted to today, times i.
double undiscountedShare(double i, double months)
{
    return 1.0 - std::pow(1.0 + i, -months);
}

// Whether what a repayment repays (annuityPrincipal) grows with the
// repayment (+1), stays the same (0) or shrinks (−1). The principal is
// (share × M) ÷ i: each of the two roundings keeps the order of its operands
// when the factor is positive and reverses it when negative.
int principalSlope(double i, double months)
{
    if (months == 0.0 || i == 0.0 || std::isnan(i) || std::isnan(months))
        return 0;
    const double share = undiscountedShare(i, months);
    if (share == 0.0)
        return months > 0.0 ? 1 : (months < 0.0 ? -1 : 0);
    if ((share > 0.0 && i > 0.0) || (share < 0.0 && i < 0.0))
        return 1;
    return -1;
}

// Above this size a repayment is raised in steps that round alike for a
// whole power-of-two range (its spacing of doubles is at least 2^−56, so
// 0.01 never falls half-way between two of them).
constexpr double kSmallRepayment = 0.0625;

// The first of the repayments `x` raised by 0.01 at a time that repays the
// principal, for a present value that grows with the repayment.
std::optional<double> firstRepayingStepOnGrowingValue(double i, double months, double x, double principal)
{
    const auto repays = [&](double repayment) { return annuityPrincipal(i, months, repayment) >= principal; };
    for (;;) {
        if (!std::isfinite(x))
            return std::nullopt;
        const double next = raiseByOneCent(x);
        if (next == x)
            return std::nullopt; // 0.01 is below the spacing of doubles here: the loop would spin forever
        if (std::fabs(x) < kSmallRepayment) {
            if (repays(next))
                return next;
            x = next;
            continue;
        }
        // Within x's power-of-two range, while the exact sum x + 0.01 stays in
        // it, every addition rounds 0.01 to the same multiple of the range's
        // spacing: the steps are exactly `step` apart.
        const double step = next - x;
        const int exponent = std::ilogb(x);
        const double room = x > 0.0 ? std::ldexp(1.0, exponent + 1) - x : -std::ldexp(1.0, exponent) - x;
        // Two steps short of the range's end, so the last sum stays inside.
        const double safe = std::min(std::floor(room / step) - 2.0, 0x1p62);
        if (!(safe >= 1.0)) {
            if (repays(next))
                return next;
            x = next;
            continue;
        }
        const auto safeSteps = static_cast<std::int64_t>(safe);
        const auto after = [&](std::int64_t steps) { return x + static_cast<double>(steps) * step; };
        if (!repays(after(safeSteps))) {
            x = after(safeSteps);
            continue;
        }
        // The smallest number of steps that repays: repays(after(high)) holds,
        // and no count up to `low` repays (0 steps is where we stand).
        std::int64_t low = 0;
        std::int64_t high = safeSteps;
        while (high - low > 1) {
            const std::int64_t middle = low + (high - low) / 2;
            (repays(after(middle)) ? high : low) = middle;
        }
        return after(high);
    }
}

// The loop over whole months: Found carries the period n − 1 to raise the
// repayment towards (0 when the first month already repays more).
PeriodSearchResult periodSearchMonths(double principal, double i, double lowered)
{
    if (principal == 0.0 || i == 0.0 || lowered == 0.0)
        return { 0.0, lowered, PeriodOutcome::ZeroInput };
    for (int n = 1;; ++n) {
        const double repaid = annuityPrincipal(i, n, lowered);
        if (n > kLongestLoanPeriod) {
            // 600 repayments fall short: only if 601 repay more is the
            // period 600 months.
            if (n == kLongestLoanPeriod + 1 && repaid > principal)
                return { static_cast<double>(kLongestLoanPeriod), lowered, PeriodOutcome::Found };
            return { 0.0, lowered, PeriodOutcome::NoPeriodWithin600Months };
        }
        if (repaid > principal)
            return { static_cast<double>(n - 1), lowered, PeriodOutcome::Found };
        if (repaid == principal)
            return { static_cast<double>(n), lowered, PeriodOutcome::ExactMatch };
    }
}

PeriodSearchResult periodSearchEnd(const PeriodSearchResult& months, std::optional<double> step)
{
    if (months.period == 0.0)
        return { 0.0, months.repayment, PeriodOutcome::ClearsInFirstMonth };
    if (!step)
        return { 0.0, months.repayment, PeriodOutcome::NoPeriodWithin600Months };
    return { months.period, *step, PeriodOutcome::Found };
}

} // namespace

double monthlyRate(double yearlyPercent)
{
    return yearlyPercent / 12.0 / 100.0;
}

double annuityRepayment(double i, double months, double principal)
{
    if (principal == 0.0 || months == 0.0 || i == 0.0)
        return 0.0;
    const double share = undiscountedShare(i, months);
    if (share == 0.0)
        return principal / months;
    return (i * principal) / share;
}

double annuityPrincipal(double i, double months, double repayment)
{
    if (months == 0.0 || i == 0.0 || repayment == 0.0)
        return 0.0;
    const double share = undiscountedShare(i, months);
    if (share == 0.0)
        return months * repayment;
    return (share * repayment) / i;
}

double annuityCapitalPart(double i, double months, double repayment, double k)
{
    return repayment * std::pow(1.0 + i, -(months + 1.0 - k));
}

std::optional<double> firstRepayingStep(double i, double months, double start, double principal)
{
    if (principalSlope(i, months) > 0)
        return firstRepayingStepOnGrowingValue(i, months, start, principal);
    // Raising the repayment never adds to what it repays: if the first step
    // does not repay the principal, none does.
    const double next = raiseByOneCent(start);
    if (annuityPrincipal(i, months, next) >= principal)
        return next;
    return std::nullopt;
}

std::optional<double> firstRepayingStepOneAtATime(
    double i, double months, double start, double principal, std::int64_t maxSteps)
{
    double repayment = start;
    for (std::int64_t k = 0; k < maxSteps; ++k) {
        repayment = raiseByOneCent(repayment);
        if (annuityPrincipal(i, months, repayment) >= principal)
            return repayment;
    }
    return std::nullopt;
}

PeriodSearchResult searchPeriod(double principal, double i, double lowered)
{
    const PeriodSearchResult found = periodSearchMonths(principal, i, lowered);
    if (found.outcome != PeriodOutcome::Found)
        return found;
    return periodSearchEnd(found, firstRepayingStep(i, found.period, lowered, principal));
}

std::optional<PeriodSearchResult> searchPeriodOneAtATime(
    double principal, double i, double lowered, std::int64_t maxSteps)
{
    const PeriodSearchResult found = periodSearchMonths(principal, i, lowered);
    if (found.outcome != PeriodOutcome::Found)
        return found;
    if (found.period == 0.0)
        return periodSearchEnd(found, std::nullopt);
    const std::optional<double> step = firstRepayingStepOneAtATime(i, found.period, lowered, principal, maxSteps);
    if (!step)
        return std::nullopt;
    return periodSearchEnd(found, step);
}

RateSearchResult searchRate(double principal, double months, double target)
{
    if (principal == 0.0 || months == 0.0 || target == 0.0)
        return { 0.0, RateOutcome::ZeroInput };
    double rate = 0.0;
    for (const double step : { 5.0, 1.0, 0.1, 0.01 }) {
        double repayment = 0.0;
        do {
            rate += step;
            repayment = annuityRepayment(monthlyRate(rate), months, principal);
        } while (!(repayment > target) && rate < kRateSearchLimit);
        if (!(repayment > target))
            return { kRateSearchLimit, RateOutcome::AboveSearchLimit };
        rate -= step;
    }
    return { rate, RateOutcome::Found };
}

} // namespace nettora
