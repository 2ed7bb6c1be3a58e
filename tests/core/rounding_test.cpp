#include "core/common/rounding.h"

#include <gtest/gtest.h>

namespace nettora {
namespace {

TEST(RoundHalfEven, SendsHalvesToTheEvenDigit)
{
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

TEST(CutToCents, CutsTowardsMinusInfinityButKeepsWholeCents)
{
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
    EXPECT_EQ(toInt16(-32768.4), -32768);
    EXPECT_EQ(toInt16(-32769.0), std::nullopt);
}

TEST(ToSingle, KeepsOnlySinglePrecision)
{
    EXPECT_NE(static_cast<double>(toSingle(0.1)), 0.1);
    EXPECT_FLOAT_EQ(toSingle(12.25), 12.25f);
}

} // namespace
} // namespace nettora
