/*
 * Converts between day numbers, calendar dates and their text. Parsed text goes through
 * dayNumberOf, which refuses dates that do not exist before daysFromCivil counts the days;
 * civilDateOf undoes that arithmetic for formatDayNumber. Both directions use kEpochShift and the
 * same March-based year, so they must change together.
 */
#include "core/common/day_number.h"

#include <charconv>
#include <cstdio>

namespace nettora {

namespace {

// Days from 1 January 1970 for a proleptic Gregorian date (after H. Hinnant's
// public-domain days_from_civil).
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // The year runs from March, which puts the leap day last: 28/02/2015 counts in 2014.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here, and the division gives the days before each month: 0 for March, 31
    // for April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Day 0 of the program's count, 30 December 1899, counted from 1970.
constexpr long long kEpochShift = -25569;

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static constexpr int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

} // namespace

std::optional<DayNumber> dayNumberOf(int year, int month, int day)
{
    // The month is checked before daysInMonth, which would otherwise index outside its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return static_cast<DayNumber>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochShift);
}

CivilDate civilDateOf(DayNumber dayNumber)
{
    // civil_from_days, the inverse of daysFromCivil.
    long long z = static_cast<long long>(dayNumber) + kEpochShift + 719468;
    // Division truncates towards zero, so a negative count is lowered first; doe then stays within
    // 0 to 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Taking out the leap days first lets the division by 365 give the year of the era, 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return CivilDate { static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d) };
}

std::string formatDayNumber(DayNumber day)
{
    const CivilDate c = civilDateOf(day);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", c.day, c.month, c.year);
    return buf;
}

std::optional<DayNumber> parseDayNumber(std::string_view text)
{
    // Eight digits typed without the slashes are a date too: 01092014 is
    // 01/09/2014.
    if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        const auto number = [&text](std::size_t at, std::size_t n) {
            int v = 0;
            std::from_chars(text.data() + at, text.data() + at + n, v);
            return v;
        };
        if (number(4, 4) < 1000)
            return std::nullopt;
        return dayNumberOf(number(4, 4), number(2, 2), number(0, 2));
    }
    int parts[3] = { 0, 0, 0 };
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        const char* start = p;
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        // At most two characters for day and month, four for the year. A minus sign passes here,
        // but dayNumberOf refuses the negative day or month.
        if (ec != std::errc {} || next == start || next - start > (i == 2 ? 4 : 2))
            return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != '/')
                return std::nullopt;
            ++p;
        }
    }
    // Text left after the year is refused, and so is a short year: 1/3/14 is not placed in a
    // century.
    if (p != end || parts[2] < 1000)
        return std::nullopt;
    return dayNumberOf(parts[2], parts[1], parts[0]);
}

} // namespace nettora
