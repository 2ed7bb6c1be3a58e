#include "core/common/display_format.h"

#include <gtest/gtest.h>

#include <string>

namespace nettora {
namespace {

struct FormatCase {
    double value;
    std::string_view pattern;
    const char* expected;
};

TEST(FormatNumber, FollowsTheDisplayPatterns)
{
    const FormatCase cases[] = {
        { 250000.0, pattern::kMoney, "250 000.00" },
        { 1500.0, pattern::kMoney, "1 500.00" },
        { 0.0, pattern::kMoney, "0.00" },
        { 0.5, pattern::kMoney, "0.50" },
        { 999.995, pattern::kMoney, "1 000.00" },
        { 2546.2916, pattern::kMoney, "2 546.29" },
        { -100.0, pattern::kMoney, "-100.00" },
        { -0.001, pattern::kMoney, "0.00" },
        { 1234567890.12, pattern::kMoney, "1 234 567 890.12" },
        { 12345678901.0, pattern::kMoney, "12 345 678 901.00" },
        { 1234.5, pattern::kGridMoney, "1 234.50" },
        { 0.5, pattern::kGridMoney, ".50" },
        { 0.0, pattern::kGridMoney, ".00" },
        { 1234.5, pattern::kGridMoneyPad, "1 234.50 " },
        { 0.0, pattern::kGridMoneyPad, "0.00 " },
        { 1234.567, pattern::kTwoDecimals, "1234.57" },
        { 7.5, pattern::kPercent, "7.500" },
        { 0.0, pattern::kPercent, "0.000" },
        { 12.0, pattern::kWhole, "12" },
        { 0.0, pattern::kWhole, "" },
        { 365.0, pattern::kWhole, "365" },
        { 4.0, pattern::kTwoDigits, "04" },
        { 123.0, pattern::kTwoDigits, "123" },
        { 4.0, pattern::kThreeDigits, "004" },
        { 2.5, pattern::kWhole, "2" },
        { 3.5, pattern::kWhole, "4" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << "\"";
}

TEST(PlainNumber, WritesNoSeparatorsAndNoTrailingZeros)
{
    EXPECT_EQ(plainNumber(250000.0), "250000");
    EXPECT_EQ(plainNumber(180000.0), "180000");
    EXPECT_EQ(plainNumber(1234.5), "1234.5");
    EXPECT_EQ(plainNumber(0.07), "0.07");
    EXPECT_EQ(plainNumber(-0.0), "0");
    EXPECT_EQ(plainNumber(12345678901.25), "12345678901.25");
}

TEST(TwoDecimals, RoundsHalvesToEvenWithoutSeparators)
{
    EXPECT_EQ(twoDecimals(1234567.8), "1234567.80");
    EXPECT_EQ(twoDecimals(0.125), "0.12");
    EXPECT_EQ(twoDecimals(-2546.2916), "-2546.29");
    EXPECT_EQ(twoDecimals(0.0), "0.00");
}

// Figures far beyond any real amount still show every digit: no cut by a
// buffer, no 0.00 where scaling to cents overflows.
TEST(LargeFigures, KeepEveryDigitInEveryFormatter)
{
    for (const double value : { 1e62, 1e100, 1e300, 1.7e308 }) {
        SCOPED_TRACE(value);
        const std::string wholeDigits = std::to_string(value).substr(0, std::to_string(value).find('.'));
        EXPECT_EQ(plainNumber(value), wholeDigits);
        EXPECT_EQ(twoDecimals(value), wholeDigits + ".00");
        const std::string money = formatNumber(value, pattern::kMoney);
        std::string ungrouped;
        for (const char c : money)
            if (c != ' ')
                ungrouped += c;
        EXPECT_EQ(ungrouped, wholeDigits + ".00");
        EXPECT_EQ(plainNumber(-value), "-" + wholeDigits);
    }
}

} // namespace
} // namespace nettora
