#include "core/common/value_text.h"

#include "core/common/display_format.h"
#include "core/common/number_text.h"
#include "core/common/rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>
#include <variant>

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

// A figure written as digits with at most one point, the way batch cells
// hold amounts: when the whole number of its digits is below 2^53 and it
// has at most 22 decimals, that number and the power of ten it divides by
// are both doubles exactly, so one division gives the double nearest the
// figure, as from_chars does, at a fraction of its cost. Anything else is
// left to from_chars.
std::optional<double> plainFigure(std::string_view t)
{
    static constexpr double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13,
        1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    const char* p = t.data();
    const char* const end = p + t.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    // Nineteen characters at the most, so that the whole number of the
    // digits cannot overflow.
    if (end - p > 19)
        return std::nullopt;
    const auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    std::uint64_t digits = 0;
    const char* const wholeStart = p;
    while (p != end && isDigit(*p))
        digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
    if (p == wholeStart)
        return std::nullopt;
    std::ptrdiff_t decimals = 0;
    if (p != end && *p == '.') {
        const char* const fractionStart = ++p;
        while (p != end && isDigit(*p))
            digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
        decimals = p - fractionStart;
        if (decimals == 0)
            return std::nullopt;
    }
    if (p != end || digits > (std::uint64_t { 1 } << 53))
        return std::nullopt;
    const double value = static_cast<double>(digits) / kPowers[decimals];
    return negative ? -value : value;
}

// The number in the text, or nothing when it is too large (or too small) for
// any number the program holds: then it lies outside every field's limits.
std::optional<double> numberOrOverflow(std::string_view text)
{
    std::string_view t = trimmed(text);
    // One sign at the most: from_chars takes a minus of its own, so "+-5"
    // would read as -5 once the plus is taken off.
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && (t.front() == '-' || t.front() == '+'))
            throw BadValue(quoted(text) + " is not a number");
    }
    if (const std::optional<double> plain = plainFigure(t))
        return plain;
    // A script's figure in exponent form (1.5e1, as many languages print
    // a small or large number) is read exactly.
    if (t.find_first_of("eE") != std::string_view::npos) {
        double value = 0.0;
        const auto [stop, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
        if (t.empty() || stop != t.data() + t.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
            throw BadValue(quoted(text) + " is not a number");
        if (ec == std::errc::result_out_of_range || !std::isfinite(value))
            return std::nullopt;
        return value;
    }
    // Anything else is read as the windows read a typed amount: grouped
    // thousands, a decimal comma ("10,5"), the currency ("R 25 000,00").
    const std::variant<double, std::string> amount = readAmountText(t);
    if (const double* value = std::get_if<double>(&amount))
        return *value;
    const std::string& why = std::get<std::string>(amount);
    if (why.find(" is beyond any number") != std::string::npos)
        return std::nullopt;
    const std::size_t hint = why.find(": write");
    throw BadValue(quoted(text) + " is not a number" + (hint == std::string::npos ? "" : why.substr(hint)));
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
    // A plain loop: a batch trims every cell it reads.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && blank(text[first]))
        ++first;
    while (end > first && blank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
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
