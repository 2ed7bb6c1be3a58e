#pragma once

#include "core/common/day_number.h"

#include <string>
#include <string_view>

namespace nettora {

// The messages every calculator shows for a refused date, in one place so
// that a window speaks of a date the way its siblings do.

// The title of the message box for a refused date.
inline constexpr std::string_view kIncorrectDateTitle = "Incorrect Date";

// A date that must lie in the tax year and does not.
inline constexpr std::string_view kTaxYearDateMessage
    = "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015";

// An end date that must lie between the period's start date (as its field
// shows it) and the end of the tax year, and does not.
inline std::string taxYearEndDateMessage(DayNumber start)
{
    return "The date entered is not correct please enter a date between " + formatDayNumber(start) + " and 28/02/2015";
}

} // namespace nettora
