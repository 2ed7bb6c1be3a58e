/*
 * Checks day numbers against calendar dates and dd/mm/yyyy text, in both directions. Day 0 is
 * 30/12/1899, and dates that do not exist give an empty optional.
 */
#include "core/common/day_number.h"

#include <gtest/gtest.h>

namespace nettora {
namespace {

TEST(DayNumber, MatchesTheProgramsCalendar)
{
    struct Case {
        int y, m, d;
        DayNumber n;
        const char* text;
    } const cases[] = {
        { 1899, 12, 30, 0, "30/12/1899" },
        { 1900, 1, 1, 2, "01/01/1900" },
        { 2014, 3, 1, 41699, "01/03/2014" },
        { 2014, 3, 31, 41729, "31/03/2014" },
        { 2015, 2, 28, 42063, "28/02/2015" },
        { 1800, 1, 1, kNoDate, "01/01/1800" },
        { 2016, 2, 29, 42429, "29/02/2016" },
        { 2000, 2, 29, 36585, "29/02/2000" },
    };
    // kNoDate goes through the same four checks as the other rows, so it is a real day,
    // 01/01/1800, with a text that parses back to it.
    for (const auto& c : cases) {
        EXPECT_EQ(dayNumberOf(c.y, c.m, c.d), c.n) << c.text;
        EXPECT_EQ(civilDateOf(c.n), (CivilDate { c.y, c.m, c.d })) << c.text;
        EXPECT_EQ(formatDayNumber(c.n), c.text);
        EXPECT_EQ(parseDayNumber(c.text), c.n) << c.text;
    }
}

TEST(DayNumber, RefusesDatesThatDoNotExist)
{
    EXPECT_EQ(dayNumberOf(2014, 2, 29), std::nullopt);
    EXPECT_EQ(dayNumberOf(1900, 2, 29), std::nullopt);
    EXPECT_EQ(dayNumberOf(2014, 13, 1), std::nullopt);
    EXPECT_EQ(dayNumberOf(2014, 4, 31), std::nullopt);
    for (const char* bad : { "", "31/02/2014", "1/3/14", "01-03-2014", "01/03/2014x", "aa/bb/cccc", "001/03/2014" })
        EXPECT_EQ(parseDayNumber(bad), std::nullopt) << bad;
    // Day and month may be typed without a leading zero, but the two-digit year of 1/3/14 is
    // refused above.
    EXPECT_EQ(parseDayNumber("1/3/2014"), 41699);
}

TEST(DayNumber, RoundTripsEveryDayOfTheTaxYear)
{
    for (DayNumber n = 41699; n <= 42063; ++n)
        EXPECT_EQ(parseDayNumber(formatDayNumber(n)), n);
}

} // namespace
} // namespace nettora
