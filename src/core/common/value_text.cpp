#include "core/common/value_text.h"

#include "core/common/display_format.h"
#include "core/common/rounding.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace nettora {

namespace {

// What a message quotes of a value at the most.
constexpr std::size_t kQuotedLength = 24;

// The field's limits in words: "from 0.00 to 99 999 999 999.99".
std::string limitsOf(const FieldSpec& field)
{
    const auto shown = [&field](double limit) {
        return field.kind == FieldKind::WholeNumber ? formatNumber(limit, "0") : formatNumber(limit, pattern::kMoney);
    };
    if (field.lowest && field.highest)
        return "from " + shown(*field.lowest) + " to " + shown(*field.highest);
    if (field.lowest)
        return "from " + shown(*field.lowest);
    return "up to " + shown(*field.highest);
}

// The message for a value outside the limits of a field that has no message
// of its own.
std::string outsideLimits(std::string_view text, const FieldSpec& field)
{
    if (field.kind == FieldKind::WholeNumber)
        return std::string(field.label) + " must be a whole number " + limitsOf(field) + ".";
    return quoted(text) + " is outside the limits of " + std::string(field.label) + ", " + limitsOf(field);
}

// The number in the text, or nothing when it is too large (or too small) for
// any number the program holds: then it lies outside every field's limits.
std::optional<double> numberOrOverflow(std::string_view text)
{
    std::string_view t = trimmed(text);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    double value = 0.0;
    const auto [stop, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    // from_chars reads "inf", "nan" and "1e" only as far as they go; a
    // figure must be digits to the end.
    const bool digitsOnly = t.find_first_of("nNiI") == std::string_view::npos;
    if (t.empty() || stop != t.data() + t.size() || !digitsOnly
        || (ec != std::errc() && ec != std::errc::result_out_of_range))
        throw BadValue(quoted(text) + " is not a number");
    if (ec == std::errc::result_out_of_range || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::string quoted(std::string_view text)
{
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < kQuotedLength; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    if (text.size() > kQuotedLength)
        out += "...";
    return out + "'";
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

double readNumber(std::string_view text)
{
    const std::optional<double> value = numberOrOverflow(text);
    if (!value)
        throw BadValue(quoted(text) + " is beyond any number the program holds");
    return *value;
}

void checkLimits(double value, std::string_view text, const FieldSpec& field)
{
    if (field.isWithinLimits(value))
        return;
    const bool above = field.highest && value > *field.highest;
    // The window cuts such a value back to the highest after its message; a
    // script is told, not handed other figures.
    if (above && !field.aboveHighest.empty())
        throw RefusedValue(std::string(field.aboveHighest));
    if (!field.outOfRange.empty() && (above || !field.silentBelowLowest))
        throw RefusedValue(std::string(field.outOfRange));
    throw BadValue(outsideLimits(text, field));
}

double readAmount(std::string_view text, const FieldSpec& field)
{
    const double value = readNumber(text);
    checkLimits(value, text, field);
    return value;
}

int readWholeNumber(std::string_view text, const FieldSpec& field)
{
    const double whole = roundHalfEven(readNumber(text), 0);
    // A whole-number field holds 16 or 32 bits; a field without limits of
    // its own still stops there.
    if (std::fabs(whole) > 2147483647.0)
        throw BadValue(quoted(text) + " is beyond any whole number the program holds");
    checkLimits(whole, text, field);
    return static_cast<int>(whole);
}

std::string readText(std::string_view text, const FieldSpec& field)
{
    std::size_t characters = 0;
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    if (field.maxLength > 0 && characters > static_cast<std::size_t>(field.maxLength))
        throw BadValue(std::string(field.label) + " takes at most " + std::to_string(field.maxLength) + " characters");
    return std::string(text);
}

bool readYesNo(std::string_view text)
{
    const std::string_view word = trimmed(text);
    if (word == "yes")
        return true;
    if (word == "no")
        return false;
    throw BadValue(quoted(text) + " is not yes or no");
}

DayNumber readDate(std::string_view text, const FieldSpec& field)
{
    const std::optional<DayNumber> day = parseDayNumber(trimmed(text));
    if (!day)
        throw BadValue(quoted(text) + " is not a date dd/mm/yyyy");
    if (!field.isWithinLimits(*day)) {
        if (!field.outOfRange.empty())
            throw RefusedValue(std::string(field.outOfRange));
        std::string limits;
        if (field.lowest)
            limits += " from " + formatDayNumber(static_cast<DayNumber>(*field.lowest));
        if (field.highest)
            limits += " up to " + formatDayNumber(static_cast<DayNumber>(*field.highest));
        throw BadValue(quoted(text) + " is outside the dates " + std::string(field.label) + " takes:" + limits);
    }
    return *day;
}

double readFieldValue(std::string_view text, const FieldSpec& field)
{
    switch (field.kind) {
    case FieldKind::WholeNumber:
        return readWholeNumber(text, field);
    case FieldKind::Date:
        return readDate(text, field);
    case FieldKind::Flag:
        return readYesNo(text) ? 1.0 : 0.0;
    case FieldKind::Choice: {
        const std::string_view word = trimmed(text);
        std::vector<std::string_view> all;
        for (std::size_t i = 0; i < field.choices.size(); ++i) {
            if (field.choices[i].word == word)
                return static_cast<double>(i);
            all.push_back(field.choices[i].word);
        }
        throw BadValue(quoted(text) + " is not " + listOfWords(all));
    }
    case FieldKind::Text:
    case FieldKind::Amount:
        break;
    }
    return readAmount(text, field);
}

std::string listOfWords(std::span<const std::string_view> words)
{
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            out += i + 1 == words.size() ? " or " : ", ";
        out += words[i];
    }
    return out;
}

} // namespace nettora
