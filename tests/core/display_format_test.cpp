#include "core/common/display_format.h"
#include "core/common/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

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
        { 0.5, pattern::kGridMoney, "0.50" },
        { 0.0, pattern::kGridMoney, "0.00" },
        { 0.5, "# ### ### ###.00", ".50" },
        { 0.0, "# ### ### ###.00", ".00" },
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

// ---- The formatters against printf: the texts a figure gets must be the
// ones printf's conversions give, digit for digit, for any double.

std::string printfText(const char* format, double value, int precision = -1)
{
    char buf[400];
    if (precision < 0)
        std::snprintf(buf, sizeof buf, format, value);
    else
        std::snprintf(buf, sizeof buf, format, precision, value);
    return buf;
}

// A plain figure as printf writes it: fifteen significant digits, or for a
// figure printf would give an exponent, ten decimals with the zeros dropped.
std::string printfPlain(double value)
{
    if (!std::isfinite(value))
        return "0";
    std::string s = printfText("%.15g", value);
    if (s.find('e') != std::string::npos) {
        s = printfText("%.10f", value);
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

double roundedOrAsIs(double value, int decimals)
{
    const double r = roundHalfEven(value, decimals);
    return std::isfinite(r) ? r : value;
}

std::string printfTwoDecimals(double value)
{
    return std::isfinite(value) ? printfText("%.2f", roundedOrAsIs(value, 2)) : "0.00";
}

// "0.00" and "0.000": the rounded figure's digits, with a minus sign only
// before a figure that is below zero once rounded.
std::string printfFixedPattern(double value, int decimals)
{
    double r = roundedOrAsIs(value, decimals);
    if (!std::isfinite(r))
        r = 0.0;
    std::string text(r < 0.0 ? "-" : "");
    return text.append(printfText("%.*f", std::fabs(r), decimals));
}

// Seeded figures of every kind a calculation gives: amounts in cents and
// their halves, sums that miss a decimal by a hair, halves in the sixteenth
// digit, figures of every size from 1e-12 to 1e20, any bit pattern of a
// double, and the edges between the formatters' roads.
std::vector<double> figures()
{
    std::mt19937_64 random(18);
    std::vector<double> out { 0.0, -0.0, 1e-4, 9.9999999999999e-5, 0.0001000000000000001, 1e15, -1e15,
        999999999999999.0, 999999999999999.9, 99999999999999.99, 9.99999999999999e14, 1e11, -1e11, 99999999999.995,
        99999999999.994, 1e11 - 0.005, 0.005, 0.015, 0.025, 2.675, 1.005, 0.125, -0.125, -0.001, -0.005, 0.1 + 0.2,
        1.0 / 3.0, -2.0 / 3.0, 1234567.8, 4.61538461538462, 3681.33540000001, 1e-12, -1e-12, 5e-324,
        2.2250738585072014e-308, 1e22, 1e23, 1.7976931348623157e308, -1.7976931348623157e308,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), 0.5, 1.5, 2.5, 9.995, 99.995, 999.995, 123456789012.345,
        0.30000000000000004, 100.0, 1e14, 123456789012345.6, 1234567890123456.0 };
    std::uniform_int_distribution<std::int64_t> cents(-10'000'000'000'000LL, 10'000'000'000'000LL);
    std::uniform_int_distribution<std::int64_t> smallCents(-10'000'000LL, 10'000'000LL);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 20);
    std::uniform_int_distribution<int> decimals(0, 6);
    std::uniform_int_distribution<std::int64_t> fifteenDigits(100'000'000'000'000LL, 999'999'999'999'999LL);
    std::uniform_int_distribution<int> shift(0, 18);
    for (int i = 0; i < 30000; ++i) {
        out.push_back(static_cast<double>(cents(random)) / 100.0);
        out.push_back(static_cast<double>(smallCents(random)) / 100.0);
        out.push_back((static_cast<double>(smallCents(random)) + 0.5) / 100.0);
        out.push_back((static_cast<double>(smallCents(random)) + 0.5) / std::pow(10.0, decimals(random)));
        out.push_back(static_cast<double>(smallCents(random)) / 100.0 * 0.075 + 0.1);
        // A half in the sixteenth digit: the nearest double lies a hair to
        // one side of it, and fifteen digits must round to that side.
        out.push_back((static_cast<double>(fifteenDigits(random)) + 0.5) / std::pow(10.0, shift(random)));
        out.push_back(mantissa(random) * std::pow(10.0, exponent(random)) * (random() % 2 ? -1.0 : 1.0));
        double bits = 0.0;
        const std::uint64_t pattern = random();
        std::memcpy(&bits, &pattern, sizeof bits);
        out.push_back(bits);
    }
    return out;
}

TEST(NumberText, EveryFormatterWritesPrintfsDigitsForAnyDouble)
{
    int shown = 0;
    for (const double x : figures()) {
        const auto differs = [&](const std::string& ours, const std::string& printfs, const char* what) {
            if (ours == printfs)
                return;
            if (++shown <= 20)
                ADD_FAILURE() << what << " of " << printfText("%.17g", x) << ": " << ours << ", printf " << printfs;
        };
        differs(plainNumber(x), printfPlain(x), "plainNumber");
        differs(twoDecimals(x), printfTwoDecimals(x), "twoDecimals");
        differs(formatNumber(x, pattern::kTwoDecimals), printfFixedPattern(x, 2), "\"0.00\"");
        differs(formatNumber(x, pattern::kPercent), printfFixedPattern(x, 3), "\"0.000\"");
        char line[2 * kNumberTextRoom];
        char* end = writePlainNumber(line, x);
        end = writeTwoDecimals(end, x);
        differs(std::string(line, end), printfPlain(x).append(printfTwoDecimals(x)), "written");
    }
    EXPECT_EQ(shown, 0);
}

} // namespace
} // namespace nettora
