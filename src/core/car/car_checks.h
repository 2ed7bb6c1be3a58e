#pragma once

#include "core/common/date_messages.h"
#include "core/common/day_number.h"
#include "core/common/field_spec.h"
#include "core/common/refusal.h"
#include "core/taxyear/tax_year.h"

#include <optional>
#include <string_view>

namespace nettora {

// A car's period (the travel allowance's, a company car's days of use):
// both dates inside the tax year, the start not after the end.

// The period's date fields under a window's control names: they open on
// the whole tax year. The end date's message names the start date
// (carEndDateRefusal).
constexpr FieldSpec carStartDate(
    std::string_view control, std::string_view label, std::string_view option, std::string_view caption = {})
{
    return { .name = control,
        .label = label,
        .kind = FieldKind::Date,
        .option = option,
        .caption = caption,
        .initial = taxyear::kYearStart,
        .lowest = taxyear::kYearStart,
        .highest = taxyear::kYearEnd,
        .outOfRange = kTaxYearDateMessage,
        .outOfRangeTitle = kIncorrectDateTitle };
}
constexpr FieldSpec carEndDate(std::string_view control, std::string_view label, std::string_view option)
{
    FieldSpec f = carStartDate(control, label, option);
    f.initial = taxyear::kYearEnd;
    f.outOfRange = {};
    return f;
}

// The days a start date is typed within: from the first day of the tax year
// up to the period's end date, never past the year.
DateLimits carStartDateLimits(DayNumber end);
// The days an end date is typed within: from the period's start date up to
// the last day of the tax year.
DateLimits carEndDateLimits(DayNumber start);

// What the window says of a refused start date, and of a refused end date
// (naming the start date as its field shows it).
Refusal carStartDateRefusal(const FieldSpec& startField);
Refusal carEndDateRefusal(const FieldSpec& endField, DayNumber start);

// Both dates of a period given at once (the command line): the refusal of
// the first that lies outside its limits, the start date first.
std::optional<Refusal> checkCarPeriod(
    const FieldSpec& startField, const FieldSpec& endField, DayNumber start, DayNumber end);

// The company-car window refuses to close while its end date holds a date
// it refused.
inline constexpr std::string_view kDatesNotCorrectMessage
    = "The dates entered are not correct please enter a dates between 01/03/2014 and 28/02/2015";
Refusal closeRefusal();

} // namespace nettora
