/*
 * Judges a value against its field's limits and words the refusal. The checks run from the most
 * particular text to the most general: the field's message for a value above the highest, its
 * out-of-range message, then a silent sentence built from the limits by limitText.
 */
#include "core/common/field_check.h"

#include "core/common/day_number.h"
#include "core/common/display_format.h"

#include <string>

namespace nettora {

namespace {

std::string limitText(const FieldSpec& field, double limit)
{
    if (field.kind == FieldKind::Date)
        return formatDayNumber(static_cast<DayNumber>(limit));
    // Amounts grouped as every window shows them.
    if (field.kind == FieldKind::WholeNumber || field.pattern.empty())
        return formatNumber(limit, field.kind == FieldKind::WholeNumber ? std::string_view("0") : pattern::kMoney);
    return formatNumber(limit, field.pattern);
}

} // namespace

std::optional<Refusal> checkField(const FieldSpec& field, double value)
{
    // A value that is no number at all lies within no limits.
    if (field.isWithinLimits(value) && value == value)
        return std::nullopt;
    // Without a highest limit this stays false, and the empty optional is never read.
    const bool above = field.highest && value > *field.highest;
    if (above && !field.aboveHighest.empty())
        return Refusal { .message = std::string(field.aboveHighest), .field = field.name };
    if (!field.outOfRange.empty() && (above || !field.silentBelowLowest))
        return Refusal {
            .message = std::string(field.outOfRange), .title = std::string(field.outOfRangeTitle), .field = field.name
        };
    // Limits 18 and 65 give "must be from 18 to 65."; a missing limit drops its half.
    std::string limits;
    if (field.lowest)
        limits += " from " + limitText(field, *field.lowest);
    if (field.highest)
        limits += " to " + limitText(field, *field.highest);
    return Refusal {
        .message = std::string(field.label) + " must be" + limits + ".", .field = field.name, .silent = true
    };
}

} // namespace nettora
