/*
 * Turns typed or pasted text into a double, and a double back into text that reads as the same
 * number. Reading goes in stages: blanks are dropped, a sign and currency are taken off the front,
 * the commas are settled as grouping or decimal, and only a plain run of digits with at most one
 * point reaches from_chars. Each stage relies on the one before having narrowed the text.
 */
#include "core/common/number_text.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace nettora {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True for empty text as well, so groupedByCommas checks for an empty group itself.
bool allDigits(std::string_view s)
{
    for (const char c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// "1,234,567": a first group of one to three digits, then groups of three.
bool groupedByCommas(std::string_view whole)
{
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t comma = whole.find(',', start);
        const std::string_view group = whole.substr(start, comma == std::string_view::npos ? comma : comma - start);
        // "1234,567" fails on its first group, "1,23" on its second, and "1,,234" on the empty
        // one.
        if (!allDigits(group) || group.empty() || (first ? group.size() > 3 : group.size() != 3))
            return false;
        if (comma == std::string_view::npos)
            return true;
        first = false;
        start = comma + 1;
    }
}

std::string removeCommas(std::string_view s)
{
    std::string out;
    for (const char c : s)
        if (c != ',')
            out.push_back(c);
    return out;
}

std::string quotedText(std::string_view text)
{
    std::string shown(text.substr(0, 40));
    if (text.size() > 40)
        shown += "...";
    return "'" + shown + "'";
}

} // namespace

std::variant<double, std::string> readAmountText(std::string_view text)
{
    // Made from the text before anything is stripped, so the user sees what was typed.
    const std::string notAnAmount = quotedText(text) + " is not an amount";
    // Blanks (also the no-break space of pasted text) only group digits.
    std::string compact;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t')
            continue;
        // In UTF-8 the no-break space is the two bytes C2 A0; the extra step below skips the
        // second.
        if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < text.size()
            && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            ++i;
            continue;
        }
        compact.push_back(c);
    }
    std::string_view rest = compact;
    bool negative = false;
    bool signSeen = false;
    bool currencySeen = false;
    // A sign and the currency, in either order.
    for (int k = 0; k < 2 && !rest.empty(); ++k) {
        // Two rounds take both "-R5" and "R-5" as -5. A second sign stays in the rest and is
        // refused by the character check below.
        if (!signSeen && (rest.front() == '-' || rest.front() == '+')) {
            negative = rest.front() == '-';
            signSeen = true;
            rest.remove_prefix(1);
        } else if (!currencySeen && rest.front() == 'R') {
            currencySeen = true;
            rest.remove_prefix(1);
        }
    }
    if (rest.empty())
        return notAnAmount;
    // From here on only digits, commas and points remain, so from_chars can never meet an
    // exponent, "inf" or "nan".
    for (const char c : rest)
        if (!isDigit(c) && c != ',' && c != '.')
            return notAnAmount;

    const std::size_t point = rest.find('.');
    if (point != std::string_view::npos && rest.find('.', point + 1) != std::string_view::npos)
        return notAnAmount;
    const std::size_t lastComma = rest.rfind(',');
    std::string plain;
    // No comma: the text is used as it is, and a lone "." is caught further down.
    if (lastComma == std::string_view::npos) {
        plain = std::string(rest);
    } else if (point != std::string_view::npos) {
        // "25,000.00": the commas group the thousands before the point.
        if (lastComma > point || !groupedByCommas(rest.substr(0, point)))
            return notAnAmount + ": write the decimals after a point and group thousands with blanks";
        plain = removeCommas(rest);
    } else if (rest.find(',') == lastComma && rest.size() - lastComma - 1 >= 1 && rest.size() - lastComma - 1 <= 2
        && allDigits(rest.substr(0, lastComma)) && lastComma > 0) {
        // "25000,50": a decimal comma.
        plain = std::string(rest.substr(0, lastComma)) + "." + std::string(rest.substr(lastComma + 1));
    } else if (groupedByCommas(rest)) {
        // "25,000" comes here too: three digits after its only comma are too many for a decimal
        // comma, so it is 25000.
        plain = removeCommas(rest);
    } else {
        return notAnAmount + ": write the decimals after a point and group thousands with blanks";
    }
    if (plain == "." || plain.empty())
        return notAnAmount;
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Text too large for a double comes back as an error, and the end check makes sure every
    // character was used.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return quotedText(text) + " is beyond any number the program holds";
    return negative ? -value : value;
}

std::string exactText(double value)
{
    // Never an exponent: the text is read back the way people type it.
    char buffer[400];
    // With no precision given, to_chars writes the fewest digits that still read back as the same
    // double. The longest such texts, of the tiniest fractions, stay under 330 characters.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace nettora
