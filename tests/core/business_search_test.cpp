#include "core/business/annuity.h"
#include "core/business/loan_buster.h"
#include "core/business/loans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace nettora {
namespace {

std::string describe(double i, double months, double start, double principal)
{
    std::ostringstream o;
    o.precision(17);
    o << "i " << i << " months " << months << " start " << start << " principal " << principal;
    return o.str();
}

// Runs the one-at-a-time loop needs millions of steps for: the sum drifts a
// cent from start + k × 0.01, and crosses powers of two where the rounding of
// each step changes.
TEST(FirstRepayingStep, LandsWhereTheOneCentLoopStopsOnLongRuns)
{
    struct Case {
        const char* name;
        double i, months, start, principal;
    } const cases[] = {
        // 100 000 at 12 % repaying 60 000: over 1 month, 4 100 002 steps.
        { "from 59 999.99 to 101 000.01", 0.01, 1, 59999.99, 100000 },
        { "from a fraction of a cent through every power of two", 0.01, 1, 0.005, 5000.0 / 1.01 },
        { "from below zero", 0.015, 3, -250.0, 20000 },
        { "over a long period", monthlyRate(10.5), 299, 7000, 2000000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> slow = firstRepayingStepOneAtATime(c.i, c.months, c.start, c.principal, 20000000);
        ASSERT_TRUE(slow.has_value());
        EXPECT_EQ(firstRepayingStep(c.i, c.months, c.start, c.principal), slow);
    }
    const double ended = *firstRepayingStep(0.01, 1, 59999.99, 100000);
    EXPECT_EQ(ended, 101000.00998254934);
    EXPECT_NE(ended, 59999.99 + 4100002 * 0.01);
}

TEST(FirstRepayingStep, SaysSoWhenNoStepEverRepays)
{
    // Over 0 months nothing is repaid.
    EXPECT_EQ(firstRepayingStep(0.01, 0, 6059.99, 6000), std::nullopt);
    EXPECT_EQ(firstRepayingStep(0.01, 0, 6059.99, -1), 6060.0);
    // At 1e15 adding 0.01 no longer changes the repayment.
    EXPECT_EQ(firstRepayingStep(1e-12, 1, 1e15, 1e30), std::nullopt);
    EXPECT_EQ(firstRepayingStep(0.01, 12, std::numeric_limits<double>::infinity(), 1e9), std::nullopt);
}

// Random starts, rates and periods: a few thousand cents short of the
// repayment that fits, just below a power of two with the answer just above
// it, near zero or below it, already above the answer, and over 0 months.
TEST(FirstRepayingStep, AgreesWithTheOneCentLoopOnThousandsOfRandomRuns)
{
    std::mt19937_64 rng(20150301);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int compared = 0;
    int acrossAPowerOfTwo = 0;
    int failures = 0;
    for (int k = 0; k < 3000 && failures < 5; ++k) {
        const double rate = k % 10 == 0 ? uniform(0.001, 0.01) : uniform(0.01, 50.0);
        const double i = monthlyRate(rate);
        const int kind = k % 10;
        const double months = kind == 9 ? 0.0 : std::floor(uniform(1.0, 601.0));
        double start = 0.0;
        double principal = 0.0;
        if (kind < 4) {
            principal = uniform(100.0, 1e8);
            start = annuityRepayment(i, months, principal) - uniform(0.0, 50.0);
        } else if (kind < 6) {
            const double power = std::ldexp(1.0, static_cast<int>(uniform(-3.0, 27.0)));
            start = power - uniform(0.0, 1.0);
            principal = annuityPrincipal(i, months, power + uniform(0.0, 20.0));
        } else if (kind < 8) {
            start = uniform(-0.2, 0.2);
            principal = annuityPrincipal(i, months, uniform(0.0, 3.0));
        } else {
            principal = uniform(0.01, 1e8);
            start = kind == 8 ? annuityRepayment(i, months, principal) + uniform(0.0, 5.0) : uniform(0.0, 1e6);
        }
        const std::optional<double> slow = firstRepayingStepOneAtATime(i, months, start, principal, 20000);
        if (!slow && months != 0.0)
            continue;
        ++compared;
        if (slow && std::ilogb(*slow) != std::ilogb(start))
            ++acrossAPowerOfTwo;
        const std::optional<double> fast = firstRepayingStep(i, months, start, principal);
        if (fast != slow) {
            ++failures;
            ADD_FAILURE() << "fast " << fast.value_or(-1) << " slow " << slow.value_or(-1) << "\n"
                          << describe(i, months, start, principal);
        }
    }
    EXPECT_GT(compared, 2500);
    EXPECT_GT(acrossAPowerOfTwo, 500);
}

// The search as it was first written: months tried up to 600 and then the
// 0.01 steps one at a time. Empty when the steps give up.
struct LiteralPeriod {
    double period = 0;
    double repayment = 0;
};

std::optional<LiteralPeriod> literalPeriodSearch(double principal, double i, double lowered, std::int64_t maxSteps)
{
    if (principal == 0 || i == 0 || lowered == 0)
        return LiteralPeriod { 0, lowered };
    int n = 1;
    for (;; ++n) {
        const double repaid = annuityPrincipal(i, n, lowered);
        if (n > 600)
            return LiteralPeriod { 0, lowered };
        if (repaid > principal)
            break;
        if (repaid == principal)
            return LiteralPeriod { static_cast<double>(n), lowered };
    }
    const std::optional<double> step = firstRepayingStepOneAtATime(i, n - 1, lowered, principal, maxSteps);
    if (!step)
        return std::nullopt;
    return LiteralPeriod { static_cast<double>(n - 1), *step };
}

// The search differs from its first version only where that one answered no
// period although 601 repayments repay more than the principal (600 months
// now), and where its steps never ended.
TEST(PeriodSearch, ChangesNoAnswerButTheLongestPeriod)
{
    std::mt19937_64 rng(20140301);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int compared = 0;
    int longest = 0;
    int firstMonth = 0;
    int failures = 0;
    for (int k = 0; k < 3000 && failures < 5; ++k) {
        const double principal = std::round(uniform(100.0, 1e7) * 100) / 100;
        const double rate = std::round(uniform(0.25, 50.0) * 1000) / 1000;
        const double i = monthlyRate(rate);
        // Around the repayment of a random period, of 600 months, or above
        // the first month's.
        const int kind = k % 4;
        const double months = kind == 1 ? 600 : std::floor(uniform(1.0, 600.0));
        double entered = annuityRepayment(i, months, principal);
        if (kind == 2)
            entered = principal * (1 + i) + uniform(0.0, 1000.0);
        entered = std::round((entered + uniform(-0.05, 0.05)) * 100) / 100;
        const double lowered = entered - 0.01;

        const std::optional<LiteralPeriod> literal = literalPeriodSearch(principal, i, lowered, 20000);
        const PeriodSearchResult found = searchPeriod(principal, i, lowered);
        const std::optional<PeriodSearchResult> reference = searchPeriodOneAtATime(principal, i, lowered, 20000);
        std::ostringstream what;
        what.precision(17);
        what << "principal " << principal << " rate " << rate << " entered " << entered;
        if (!reference) {
            continue; // more steps than the reference takes
        }
        ++compared;
        if (found.period != reference->period || found.repayment != reference->repayment
            || found.outcome != reference->outcome) {
            ++failures;
            ADD_FAILURE() << "search " << found.period << " / " << found.repayment << ", reference "
                          << reference->period << " / " << reference->repayment << "\n"
                          << what.str();
            continue;
        }
        if (found.outcome == PeriodOutcome::ClearsInFirstMonth) {
            ++firstMonth;
            EXPECT_FALSE(literal.has_value()) << what.str(); // its steps never end
            continue;
        }
        ASSERT_TRUE(literal.has_value()) << what.str();
        if (found.period == 600 && literal->period == 0) {
            ++longest;
            EXPECT_GT(annuityPrincipal(i, 601, lowered), principal) << what.str();
            continue;
        }
        EXPECT_EQ(found.period, literal->period) << what.str();
        EXPECT_EQ(found.repayment, literal->repayment) << what.str();
    }
    EXPECT_GT(compared, 2500);
    EXPECT_GT(longest, 20);
    EXPECT_GT(firstMonth, 300);
}

// Searches that could run for billions of steps or forever end with their
// outcome.
TEST(Searches, EndWhereTheLoopsWouldNot)
{
    const PeriodSearchResult firstMonth = searchPeriod(6000, monthlyRate(12), 9999.99);
    EXPECT_EQ(firstMonth.outcome, PeriodOutcome::ClearsInFirstMonth);
    EXPECT_EQ(firstMonth.period, 0.0);

    const RateSearchResult rate = searchRate(100, 1, 9999999.99);
    EXPECT_EQ(rate.outcome, RateOutcome::AboveSearchLimit);
    EXPECT_EQ(rate.rate, kRateSearchLimit);
    // Just under the limit the search still answers on its grid.
    const double atLimit = annuityRepayment(monthlyRate(997.53), 1, 100);
    const RateSearchResult below = searchRate(100, 1, atLimit);
    EXPECT_EQ(below.outcome, RateOutcome::Found);
    EXPECT_NEAR(below.rate, 997.53, 1e-9);
    // A principal that grows with the rate never lets the repayment pass the
    // target.
    EXPECT_EQ(searchRate(-100, 12, 50).outcome, RateOutcome::AboveSearchLimit);

    EXPECT_EQ(calculateLoanBuster({ 6000, 1, 12.0f, 500 }).outcome, BusterOutcome::ClearsInFirstMonth);
}

} // namespace
} // namespace nettora
