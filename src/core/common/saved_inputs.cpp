#include "core/common/saved_inputs.h"

#include "core/common/day_number.h"
#include "core/common/field_check.h"
#include "core/common/number_text.h"
#include "core/common/rounding.h"

namespace nettora {

std::string savedText(const FieldSpec& field, double value)
{
    switch (field.kind) {
    case FieldKind::Date:
        return static_cast<DayNumber>(value) == kNoDate ? std::string()
                                                        : formatDayNumber(static_cast<DayNumber>(value));
    case FieldKind::Flag:
        return value != 0.0 ? "yes" : "no";
    case FieldKind::Choice: {
        const auto i = static_cast<std::size_t>(value);
        return i < field.choices.size() ? std::string(field.choices[i].word) : std::string();
    }
    case FieldKind::Amount:
    case FieldKind::WholeNumber:
    case FieldKind::Text:
        break;
    }
    return exactText(value);
}

std::variant<double, std::string> readSavedText(const FieldSpec& field, std::string_view text)
{
    const std::string option(field.option);
    const std::string bad = "'" + std::string(text.substr(0, 40)) + "' is not a value of " + option;
    double value = 0.0;
    switch (field.kind) {
    case FieldKind::Date: {
        if (text.empty() && field.initial == kNoDate)
            return static_cast<double>(kNoDate);
        const auto day = parseDayNumber(text);
        if (!day)
            return bad + ": a date is written dd/mm/yyyy";
        value = *day;
        break;
    }
    case FieldKind::Flag:
        if (text == "yes" || text == "true" || text == "1")
            return 1.0;
        if (text == "no" || text == "false" || text == "0")
            return 0.0;
        return bad + ": yes or no";
    case FieldKind::Choice:
        for (std::size_t i = 0; i < field.choices.size(); ++i)
            if (field.choices[i].word == text)
                return static_cast<double>(i);
        return bad;
    case FieldKind::Text:
        return bad;
    case FieldKind::Amount:
    case FieldKind::WholeNumber: {
        const auto read = readAmountText(text);
        if (const auto* why = std::get_if<std::string>(&read))
            return option + ": " + *why;
        value = std::get<double>(read);
        if (field.kind == FieldKind::WholeNumber)
            value = roundHalfEven(value, 0);
        break;
    }
    }
    if (const auto refusal = checkField(field, value))
        return option + ": " + refusal->message;
    return value;
}

} // namespace nettora
