#include "core/common/val.h"

#include <cctype>
#include <charconv>
#include <string>

namespace nettora {

double val(std::string_view text)
{
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\xA0')
            compact.push_back(c);
    }

    // Keep only the longest prefix that forms a plain decimal number, so that
    // strtod cannot read hexadecimal, "inf" or "nan" out of the text.
    std::size_t i = 0;
    const std::size_t n = compact.size();
    auto digit = [&](std::size_t k) { return k < n && std::isdigit(static_cast<unsigned char>(compact[k])); };
    if (i < n && (compact[i] == '+' || compact[i] == '-'))
        ++i;
    const std::size_t mantissaStart = i;
    while (digit(i))
        ++i;
    if (i < n && compact[i] == '.') {
        ++i;
        while (digit(i))
            ++i;
    }
    const bool hasDigits = i > mantissaStart && !(i == mantissaStart + 1 && compact[mantissaStart] == '.');
    if (!hasDigits)
        return 0.0;
    std::size_t end = i;
    if (i < n && (compact[i] == 'e' || compact[i] == 'E' || compact[i] == 'd' || compact[i] == 'D')) {
        std::size_t k = i + 1;
        if (k < n && (compact[k] == '+' || compact[k] == '-'))
            ++k;
        if (digit(k)) {
            while (digit(k))
                ++k;
            compact[i] = 'e';
            end = k;
        }
    }
    compact.resize(end);
    // from_chars reads a point as the decimal point whatever the computer's
    // own number settings say (strtod would stop at it under a locale that
    // writes a decimal comma). It takes no leading plus.
    const char* first = compact.data() + (compact.front() == '+' ? 1 : 0);
    double v = 0.0;
    const auto [stop, error] = std::from_chars(first, compact.data() + compact.size(), v);
    // An exponent too large for a double would give infinity; a field never
    // holds such an amount, so it reads as 0 like any other unreadable text.
    if (error != std::errc() || v > 1e300 || v < -1e300)
        return 0.0;
    return v;
}

} // namespace nettora
