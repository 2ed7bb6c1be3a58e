/*
 * Checks that val takes the longest number at the start of a text, passing over blanks, and gives
 * 0 when there is none.
 */
#include "core/common/val.h"

#include <gtest/gtest.h>

namespace nettora {
namespace {

struct ValCase {
    const char* text;
    double expected;
};

TEST(Val, ReadsTheLeadingNumberOfAFieldsText)
{
    // A comma ends the number, so "1,500" is 1. Both e and d start an exponent, one without digits
    // is dropped, and an overflowing number gives 0.
    const ValCase cases[] = {
        { "", 0.0 },
        { "abc", 0.0 },
        { "R100", 0.0 },
        { "1500", 1500.0 },
        { "1 500", 1500.0 },
        { "1 500.00", 1500.0 },
        { "  12 345 678.90 ", 12345678.90 },
        { "-250", -250.0 },
        { "- 250", -250.0 },
        { "+7.5", 7.5 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { ".", 0.0 },
        { "-", 0.0 },
        { "12abc", 12.0 },
        { "1,500", 1.0 },
        { "3.5%", 3.5 },
        { "1e3", 1000.0 },
        { "2E-2", 0.02 },
        { "1e", 1.0 },
        { "4d2", 400.0 },
        { "0x10", 0.0 },
        { "inf", 0.0 },
        { "nan", 0.0 },
        { "1e999", 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(val(c.text), c.expected) << "text: \"" << c.text << "\"";
}

} // namespace
} // namespace nettora
