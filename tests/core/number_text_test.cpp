/*
 * Pins how typed or pasted text becomes an amount and how numbers are shown as text.
 * readAmountText returns either a double or a message that says why the text was refused, so the
 * tests check which of the two is held before taking it out. The last test repeats both directions
 * under other C locales, which are process-wide state, and then puts the earlier one back.
 */
#include "core/common/number_text.h"

#include "core/common/display_format.h"
#include "core/common/val.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace nettora {
namespace {

struct AmountCase {
    const char* text;
    double value; // when read
    bool read = true;
};

TEST(AmountText, ReadsAmountsAsPeopleTypeAndPasteThem)
{
    // One comma followed by one or two digits is a decimal comma, and one followed by three digits
    // groups thousands, so 10,5 is 10.5 but 1,234 is 1234. The no-break space literal is split in
    // two because a hex escape takes in every hex digit after it, and the 500 would become part of
    // it.
    const AmountCase cases[] = {
        { "25000.50", 25000.50 },
        { "25000,50", 25000.50 }, // a decimal comma
        { "10,5", 10.5 },
        { "1 200 000.00", 1200000.0 },
        { "25,000.00", 25000.0 }, // commas group the thousands
        { "1,250,000", 1250000.0 },
        { "1,234", 1234.0 }, // three digits after the comma: a group
        { "R 25 000,00", 25000.0 }, // pasted with its currency
        { "R25000", 25000.0 },
        { "-R 100", -100.0 },
        { "R -100", -100.0 },
        { "-7.5", -7.5 },
        { "+7.5", 7.5 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { "1\xC2\xA0"
          "500",
            1500.0 }, // a no-break space from a spreadsheet
        // Refused, never guessed.
        { "1,234,5", 0, false },
        { "1.234,56", 0, false },
        { "12,3456", 0, false },
        { ",5", 0, false },
        { "1e5", 0, false },
        { "+-5", 0, false },
        { "--5", 0, false },
        { "1.2.3", 0, false },
        { "12abc", 0, false },
        { "nan", 0, false },
        { "inf", 0, false },
        { "0x10", 0, false },
        { "", 0, false },
        { "R", 0, false },
        { ".", 0, false },
    };
    for (const AmountCase& c : cases) {
        const auto read = readAmountText(c.text);
        if (c.read) {
            // The streamed text is evaluated only when the assertion fails, so std::get asks for
            // the other alternative only when that is the one held.
            ASSERT_TRUE(std::holds_alternative<double>(read)) << c.text << ": " << std::get<std::string>(read);
            EXPECT_DOUBLE_EQ(std::get<double>(read), c.value) << c.text;
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text << " read as " << std::get<double>(read);
            EXPECT_NE(std::get<std::string>(read).find(std::string("'") + c.text + "'"), std::string::npos)
                << "the message names what was typed: " << std::get<std::string>(read);
        }
    }
}

TEST(AmountText, RefusesWhatNoDoubleHolds)
{
    // Four hundred nines are about 1e400, while the largest double is about 1.8e308.
    const auto read = readAmountText(std::string(400, '9'));
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_NE(std::get<std::string>(read).find("beyond"), std::string::npos);
}

// Figures read and show the same whatever the C library's locale, also one
// that writes a decimal comma (the tests' script makes de_DE and fr_FR).
TEST(NumberText, ReadsAndShowsTheSameUnderACommaDecimalLocale)
{
    // The name is copied into a string because later setlocale calls may overwrite the buffer it
    // points to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : { "de_DE.UTF-8", "fr_FR.UTF-8" }) {
        SCOPED_TRACE(locale);
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << "the locale is missing: scripts/test.sh makes it";
        // 1234567.125 is exact in binary, so this is a true tie, and it goes to the even cent:
        // .12, not .13.
        EXPECT_EQ(formatNumber(1234567.125, "### ### ##0.00"), "1 234 567.12");
        EXPECT_EQ(formatNumber(0.0, "0.00"), "0.00");
        EXPECT_EQ(formatNumber(7.5, "0.000"), "7.500");
        EXPECT_EQ(formatNumber(148.72, "### ##0.00"), "148.72");
        EXPECT_EQ(exactText(10.5), "10.5");
        EXPECT_DOUBLE_EQ(std::get<double>(readAmountText("10.5")), 10.5);
        EXPECT_DOUBLE_EQ(std::get<double>(readAmountText("10,5")), 10.5);
        EXPECT_DOUBLE_EQ(val("10.5"), 10.5);
    }
    std::setlocale(LC_ALL, before.c_str());
}

} // namespace
} // namespace nettora
