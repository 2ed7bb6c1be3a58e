#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nettora {

// A date held as a count of days, day 0 being 30 December 1899
// (1 March 2014 is 41699). Negative numbers are dates before that day.
using DayNumber = int;

// The value of a date field in which no date has been entered yet
// (1 January 1800).
inline constexpr DayNumber kNoDate = -36522;

// The first and last day a date field takes.
struct DateLimits {
    DayNumber earliest = 0;
    DayNumber latest = 0;

    bool holds(DayNumber day) const { return day >= earliest && day <= latest; }
};

struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Empty for a date that does not exist (31/02/2014, month 13, ...).
std::optional<DayNumber> dayNumberOf(int year, int month, int day);
CivilDate civilDateOf(DayNumber day);

// "dd/mm/yyyy", the way every date field and report shows a date.
std::string formatDayNumber(DayNumber day);
// Reads "d/m/yyyy", "dd/mm/yyyy" or "ddmmyyyy"; empty for anything else or an
// impossible date.
std::optional<DayNumber> parseDayNumber(std::string_view text);

} // namespace nettora
