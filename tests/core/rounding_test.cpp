/*
 * Checks the rounding helpers that money figures pass through. Half-even rounding is tested three
 * ways: against worked values, against plain scaling away from halves, and against a slow
 * reference version over random and extreme figures. Cutting to cents and the conversions to
 * 16-bit and single precision have small tables or direct checks of their own.
 */
#include "core/common/rounding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace nettora {
namespace {

TEST(RoundHalfEven, SendsHalvesToTheEvenDigit)
{
    // Ties are judged on the decimal figure although most cannot be stored exactly: 2.675 counts
    // as 267.5 cents and goes to the even 268, while 1.005 counts as 100.5 and goes to 100.
    struct Case {
        double x;
        int decimals;
        double expected;
    } const cases[] = {
        { 2.5, 0, 2.0 },
        { 3.5, 0, 4.0 },
        { -2.5, 0, -2.0 },
        { -3.5, 0, -4.0 },
        { 2.4999, 0, 2.0 },
        { 2.5001, 0, 3.0 },
        { 0.125, 2, 0.12 },
        { 0.135, 2, 0.14 },
        { 2.675, 2, 2.68 },
        { 1.005, 2, 1.0 },
        { 1234.565, 2, 1234.56 },
        { 2546.2916, 2, 2546.29 },
        { 11036.525, 2, 11036.52 },
        { 0.0, 2, 0.0 },
        { 123456789.125, 2, 123456789.12 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(roundHalfEven(c.x, c.decimals), c.expected) << c.x << " to " << c.decimals;
}

// Every number of decimals scales by its own power of ten: a figure well
// away from a half rounds as its scaled value rounds to the nearest whole.
TEST(RoundHalfEven, RoundsToEveryNumberOfDecimals)
{
    // Negative decimals round to tens, hundreds and thousands: -98 765.43 to -3 becomes -99 000.
    for (int decimals = -3; decimals <= 25; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        for (const double x : { 1.2345678912345678, -98765.4321987654, 0.000123456789, 3.0e-20 }) {
            const double scaled = x * scale;
            // Leaves out figures near a half, where the function's tie rule may differ from
            // nearbyint on the scaled value.
            if (std::fabs(scaled - std::floor(scaled) - 0.5) < 0.01)
                continue;
            EXPECT_EQ(roundHalfEven(x, decimals), std::nearbyint(scaled) / scale) << x << " to " << decimals;
        }
    }
}

// The rounding as first written, with floor, fmod and nearbyint: the
// yardstick of the one the program uses.
double literalRoundHalfEven(double x, int decimals)
{
    // Infinities and NaN come back unchanged, before any scaling.
    if (!std::isfinite(x))
        return x;
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    // With floor the fraction is never negative, so one tie test serves both signs: -2.5 gives
    // whole -3 and fraction 0.5, and the odd -3 moves up to -2.
    const double whole = std::floor(scaled);
    const double frac = scaled - whole;
    // How close to a half still counts as a tie. It is at least 1e-9 and grows with the figure,
    // since large doubles are spaced further apart: at 1e12 it is about 0.0009.
    const double eps = std::max(1e-9, std::fabs(scaled) * 4 * std::numeric_limits<double>::epsilon());
    const double r
        = std::fabs(frac - 0.5) < eps ? (std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0) : std::nearbyint(scaled);
    return r / scale;
}

// The same double, sign of a zero included, for any figure and decimals:
// halves, figures a hair off a half, zeros of both signs, figures past 2^52
// and past the largest double once scaled.
TEST(RoundHalfEven, GivesTheLiteralRoundingsDoubleForAnyFigure)
{
    std::mt19937_64 random(18);
    std::uniform_int_distribution<std::int64_t> whole(-1'000'000'000'000LL, 1'000'000'000'000LL);
    std::uniform_int_distribution<int> decimals(-2, 8);
    std::uniform_int_distribution<int> exponent(-20, 20);
    // Chosen edge cases: zeros and small negatives whose result must keep its sign, figures around
    // 2^52, beyond which a double has no fraction, and figures that overflow to infinity once
    // scaled.
    std::vector<std::pair<double, int>> cases { { 0.0, 2 }, { -0.0, 2 }, { -0.003, 2 }, { -0.005, 2 }, { 0.005, 2 },
        { -0.5, 0 }, { 0.5, 0 }, { -1.5, 0 }, { 2.5, 0 }, { 4503599627370495.5, 0 }, { 4503599627370497.0, 0 },
        { 6e14 + 0.25, 0 }, { 1e15 + 3.0, 0 }, { 1e300, 10 }, { -1e300, 10 }, { 1.7e308, 2 } };
    for (int i = 0; i < 100000; ++i) {
        const int d = decimals(random);
        // A whole number and a half, divided by the scale, so that scaling brings it back to a tie
        // or a hair off one. Its two neighbouring doubles are added as well.
        const double half = (static_cast<double>(whole(random)) + 0.5) / std::pow(10.0, d);
        cases.push_back({ half, d });
        cases.push_back({ std::nextafter(half, 0.0), d });
        cases.push_back({ std::nextafter(half, 1e300), d });
        cases.push_back({ static_cast<double>(whole(random)) * std::pow(10.0, exponent(random)), d });
        // Small figures halfway between thousandths, such as 0.1225, which is a tie at three
        // decimals.
        cases.push_back({ static_cast<double>(whole(random) % 1000) / 1000.0 - 0.0005, d });
    }
    int wrong = 0;
    for (const auto& [x, d] : cases) {
        const double ours = roundHalfEven(x, d);
        const double literal = literalRoundHalfEven(x, d);
        // NaN does not equal itself and -0.0 equals 0.0, so NaN and the sign bit are compared
        // separately.
        const bool same
            = std::isnan(literal) ? std::isnan(ours) : ours == literal && std::signbit(ours) == std::signbit(literal);
        // Every mismatch is counted, but only the first ten are printed, which keeps a broken
        // rounding from flooding the log.
        if (!same && ++wrong <= 10)
            ADD_FAILURE() << std::setprecision(17) << x << " to " << d << ": " << ours << ", literal " << literal;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(CutToCents, CutsTowardsMinusInfinityButKeepsWholeCents)
{
    // 0.29 x 100 is 28.999999999999996 as a double, so a bare floor would lose a cent; whole cents
    // must survive. Negative figures move away from zero: -12.341 becomes -12.35.
    struct Case {
        double x;
        double expected;
    } const cases[] = {
        { 12.349, 12.34 },
        { 12.341, 12.34 },
        { -12.341, -12.35 },
        { 0.29, 0.29 },
        { 1.15, 1.15 },
        { 100.0, 100.0 },
        { -0.001, -0.01 },
        { 926.1666, 926.16 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(cutToCents(c.x), c.expected) << c.x;
}

TEST(ToInt16, RoundsHalfToEvenAndRejectsWhatDoesNotFit)
{
    EXPECT_EQ(toInt16(64.5), 64);
    EXPECT_EQ(toInt16(65.5), 66);
    EXPECT_EQ(toInt16(-0.5), 0);
    EXPECT_EQ(toInt16(32767.0), 32767);
    EXPECT_EQ(toInt16(32767.5), std::nullopt); // rounds to 32768
    // The range is tested after rounding: -32768.4 lies below the smallest value but rounds to it,
    // so it is accepted.
    EXPECT_EQ(toInt16(-32768.4), -32768);
    EXPECT_EQ(toInt16(-32769.0), std::nullopt);
}

TEST(ToSingle, KeepsOnlySinglePrecision)
{
    // 0.1 has no exact binary form, so the nearest single differs from the nearest double. 12.25
    // is exact in both and passes through unchanged.
    EXPECT_NE(static_cast<double>(toSingle(0.1)), 0.1);
    EXPECT_FLOAT_EQ(toSingle(12.25), 12.25f);
}

} // namespace
} // namespace nettora
