#include "common/display_format.h"

#include <gtest/gtest.h>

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
        {250000.0, pattern::kMoney, "250 000.00"},
        {1500.0, pattern::kMoney, "1 500.00"},
        {0.0, pattern::kMoney, "0.00"},
        {0.5, pattern::kMoney, "0.50"},
        {999.995, pattern::kMoney, "1 000.00"},
        {2546.2916, pattern::kMoney, "2 546.29"},
        {-100.0, pattern::kMoney, "-100.00"},
        {-0.001, pattern::kMoney, "0.00"},
        {1234567890.12, pattern::kMoney, "1 234 567 890.12"},
        {12345678901.0, pattern::kMoney, "12 345 678 901.00"},
        {1234.5, pattern::kGridMoney, "1 234.50"},
        {0.5, pattern::kGridMoney, ".50"},
        {0.0, pattern::kGridMoney, ".00"},
        {1234.5, pattern::kGridMoneyPad, "1 234.50 "},
        {0.0, pattern::kGridMoneyPad, "0.00 "},
        {1234.567, pattern::kTwoDecimals, "1234.57"},
        {7.5, pattern::kPercent, "7.500"},
        {0.0, pattern::kPercent, "0.000"},
        {12.0, pattern::kWhole, "12"},
        {0.0, pattern::kWhole, ""},
        {365.0, pattern::kWhole, "365"},
        {4.0, pattern::kTwoDigits, "04"},
        {123.0, pattern::kTwoDigits, "123"},
        {4.0, pattern::kThreeDigits, "004"},
        {2.5, pattern::kWhole, "2"},
        {3.5, pattern::kWhole, "4"},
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

} // namespace
} // namespace nettora
