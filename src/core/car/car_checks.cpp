/*
 * Keeps a car's period inside the tax year with its start not after its end. The limit functions
 * give the range for one date from the other, and checkCarPeriod applies them to both.
 */
#include "core/car/car_checks.h"

#include "core/common/date_messages.h"
#include "core/taxyear/tax_year.h"

#include <algorithm>
#include <string>

namespace nettora {

namespace {

bool isWithin(DateLimits limits, DayNumber day)
{
    return day >= limits.earliest && day <= limits.latest;
}

} // namespace

DateLimits carStartDateLimits(DayNumber end)
{
    // An end date past the tax year does not stretch the limit, because the smaller of the two is
    // taken.
    return { taxyear::kYearStart, std::min(end, taxyear::kYearEnd) };
}

DateLimits carEndDateLimits(DayNumber start)
{
    return { start, taxyear::kYearEnd };
}

Refusal carStartDateRefusal(const FieldSpec& startField)
{
    return {
        .message = std::string(kTaxYearDateMessage), .title = std::string(kIncorrectDateTitle), .field = startField.name
    };
}

Refusal carEndDateRefusal(const FieldSpec& endField, DayNumber start)
{
    return {
        .message = taxYearEndDateMessage(start), .title = std::string(kIncorrectDateTitle), .field = endField.name
    };
}

std::optional<Refusal> checkCarPeriod(
    const FieldSpec& startField, const FieldSpec& endField, DayNumber start, DayNumber end)
{
    // The start goes first because it becomes the end's lower limit. A start of 10 June with an
    // end of 1 June is refused here, so the second test only catches an end after the tax year.
    if (!isWithin(carStartDateLimits(end), start))
        return carStartDateRefusal(startField);
    if (!isWithin(carEndDateLimits(start), end))
        return carEndDateRefusal(endField, start);
    return std::nullopt;
}

Refusal closeRefusal()
{
    return { .message = std::string(kDatesNotCorrectMessage), .title = std::string(kIncorrectDateTitle) };
}

} // namespace nettora
