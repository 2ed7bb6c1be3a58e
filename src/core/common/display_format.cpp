#include "core/common/display_format.h"

#include "core/common/rounding.h"

#include <cmath>
#include <cstdio>

namespace nettora {

namespace {

// printf into a string as long as the figure needs: an amount of 10^300
// has 300 digits, and no figure may lose any to a fixed buffer.
template <class... Args> std::string printed(const char* format, Args... args)
{
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0)
        return {};
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, args...);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// Rounds half to even to the given decimals; a figure so large that scaling
// it overflows has no decimals to round and stays as it is.
double roundedForDisplay(double value, int decimals)
{
    const double rounded = roundHalfEven(value, decimals);
    return std::isfinite(rounded) ? rounded : value;
}

struct ParsedPattern {
    int minWholeDigits = 0;
    bool grouped = false;
    bool hasPoint = false;
    int decimals = 0;
    int minDecimals = 0;
    std::string prefix;
    std::string suffix;
};

bool isPlace(char c)
{
    return c == '0' || c == '#';
}

ParsedPattern parse(std::string_view p)
{
    ParsedPattern out;
    std::size_t first = p.find_first_of("0#.");
    if (first == std::string_view::npos) {
        out.prefix = std::string(p);
        return out;
    }
    out.prefix = std::string(p.substr(0, first));
    std::size_t lastPlace = p.find_last_of("0#");
    std::size_t point = p.find('.', first);
    if (point != std::string_view::npos && (lastPlace == std::string_view::npos || point > lastPlace))
        lastPlace = point;
    const std::size_t wholeEnd = point == std::string_view::npos ? lastPlace + 1 : point;
    bool seenPlace = false;
    for (std::size_t i = first; i < wholeEnd; ++i) {
        const char c = p[i];
        if (c == '0')
            ++out.minWholeDigits;
        if (isPlace(c))
            seenPlace = true;
        else if (c == ' ' && seenPlace)
            out.grouped = true;
    }
    if (point != std::string_view::npos) {
        out.hasPoint = true;
        for (std::size_t i = point + 1; i <= lastPlace && i < p.size(); ++i) {
            if (p[i] == '0') {
                ++out.decimals;
                out.minDecimals = out.decimals;
            } else if (p[i] == '#') {
                ++out.decimals;
            }
        }
    }
    out.suffix = std::string(p.substr(lastPlace + 1));
    return out;
}

} // namespace

std::string formatNumber(double value, std::string_view patternText)
{
    const ParsedPattern pat = parse(patternText);
    double rounded = roundedForDisplay(value, pat.decimals);
    if (!std::isfinite(rounded))
        rounded = 0.0;
    const bool negative = rounded < 0.0;
    const std::string digits = printed("%.*f", pat.decimals, std::fabs(rounded));
    std::string whole = digits;
    std::string frac;
    if (const std::size_t dot = digits.find('.'); dot != std::string::npos) {
        whole = digits.substr(0, dot);
        frac = digits.substr(dot + 1);
    }
    // '#' places drop insignificant zeros; '0' places keep them.
    while (whole.size() > 1 && whole.front() == '0')
        whole.erase(whole.begin());
    if (whole == "0" && pat.minWholeDigits == 0)
        whole.clear();
    while (static_cast<int>(whole.size()) < pat.minWholeDigits)
        whole.insert(whole.begin(), '0');
    while (static_cast<int>(frac.size()) > pat.minDecimals && !frac.empty() && frac.back() == '0')
        frac.pop_back();

    if (pat.grouped && whole.size() > 3) {
        std::string g;
        const std::size_t n = whole.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                g.push_back(' ');
            g.push_back(whole[i]);
        }
        whole = g;
    }

    std::string out = pat.prefix;
    const bool anyDigit = !whole.empty() || !frac.empty();
    if (negative && anyDigit)
        out.push_back('-');
    out += whole;
    if (pat.hasPoint && (pat.minDecimals > 0 || !frac.empty()))
        out += "." + frac;
    out += pat.suffix;
    return out;
}

std::string plainNumber(double value)
{
    if (!std::isfinite(value))
        return "0";
    // Fifteen significant digits, the precision a stored amount carries.
    std::string s = printed("%.15g", value);
    if (s.find('e') != std::string::npos) {
        s = printed("%.10f", value);
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    if (s == "-0")
        s = "0";
    return s;
}

std::string twoDecimals(double value)
{
    if (!std::isfinite(value))
        return "0.00";
    return printed("%.2f", roundedForDisplay(value, 2));
}

} // namespace nettora
