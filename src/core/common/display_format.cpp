#include "core/common/display_format.h"

#include "core/common/rounding.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace nettora {

namespace {

// The longest text a double takes with up to kMaxDecimals fixed decimals:
// 309 whole digits of 1.7e308, a sign, a point and the decimals.
constexpr int kMaxDecimals = 20;
constexpr std::size_t kFixedRoom = 309 + 2 + kMaxDecimals + 8;
static_assert(kFixedRoom <= kNumberTextRoom);

// The value with `decimals` fixed decimals, as printf's "%.*f" writes it
// (the exact binary value rounded half to even), into buf; returns the end.
char* writeFixed(char* buf, double value, int decimals)
{
    return std::to_chars(buf, buf + kFixedRoom, value, std::chars_format::fixed, std::min(decimals, kMaxDecimals)).ptr;
}

// 10^0 .. 10^18, each a double exactly.
constexpr double kPowersOfTen18[]
    = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18 };

// A whole number's digits, last first, before `end`; returns where they start.
char* digitsBefore(char* end, std::uint64_t n)
{
    do {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    return end;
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
    char buf[kFixedRoom];
    const std::string digits(buf, writeFixed(buf, std::fabs(rounded), pat.decimals));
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

namespace {

// 10^-4 .. 10^15, by the power plus four. 10^-1 .. 10^-4 are stored a hair
// above their decimal values, and every double below one of them lies below
// the decimal value too, so comparing with them places any figure exactly.
constexpr double kPlacePowers[]
    = { 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };

// "00" to "99": two digits at a time.
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// The start of a figure below 0.001 (its zeros then step on as far as the
// exponent says); text without a terminating null, copied into place.
constexpr char kLeadingZeros[] = { '0', '.', '0', '0', '0' };

// Eight digits of n (below 10^8), leading zeros included, at `at`.
void eightDigits(char* at, std::uint32_t n)
{
    const std::uint32_t high = n / 10000;
    const std::uint32_t low = n % 10000;
    std::memcpy(at, kDigitPairs + std::size_t { 2 } * (high / 100), 2);
    std::memcpy(at + 2, kDigitPairs + std::size_t { 2 } * (high % 100), 2);
    std::memcpy(at + 4, kDigitPairs + std::size_t { 2 } * (low / 100), 2);
    std::memcpy(at + 6, kDigitPairs + std::size_t { 2 } * (low % 100), 2);
}

// How many of the eight digit characters at `at` end in '0's.
static_assert(std::endian::native == std::endian::little);
int trailingZeros(const char* at)
{
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    // A '0' becomes a zero byte; the last character is the highest byte.
    word ^= 0x3030303030303030ULL;
    return word == 0 ? 8 : std::countl_zero(word) / 8;
}

// The fifteen significant digits "%.15g" gives a figure from 1e-4 up to
// 1e15, written to `digits` after a zero, and the power of ten of the
// first.
void fifteenDigits(double magnitude, char (&digits)[32], int& exponent)
{
    // The power of the first digit: from the binary exponent (a figure from
    // 1e-4 up is a normal double), then put right.
    const auto binary = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
    int e = std::clamp(binary * 1233 / 4096, -4, 14);
    while (e > -4 && magnitude < kPlacePowers[e + 4])
        --e;
    while (e < 14 && magnitude >= kPlacePowers[e + 5])
        ++e;
    // Scaled to fifteen whole digits by an exact power of ten. The product
    // is rounded to a double; its exact value is that double plus what fma
    // gives back, so a fraction near a half is told exactly which side it
    // lies on, and an exact half goes to the even digit as printf rounds it.
    const double power = kPowersOfTen18[static_cast<std::size_t>(14 - e)];
    const double scaled = magnitude * power;
    auto n = static_cast<std::uint64_t>(scaled);
    const double fromHalf = scaled - static_cast<double>(n) - 0.5; // exact
    if (std::fabs(fromHalf) > 0.0625)
        n += fromHalf > 0.0 ? 1 : 0;
    else if (const double exactFromHalf = fromHalf + std::fma(magnitude, power, -scaled); exactFromHalf != 0.0)
        n += exactFromHalf > 0.0 ? 1 : 0;
    else
        n += n % 2;
    // 9.999...95 rounds up to a digit more.
    if (n == 1'000'000'000'000'000ULL) {
        n /= 10;
        ++e;
    }
    exponent = e;
    // Sixteen places: a leading zero, then the fifteen digits.
    eightDigits(digits, static_cast<std::uint32_t>(n / 100'000'000));
    eightDigits(digits + 8, static_cast<std::uint32_t>(n % 100'000'000));
}

char* copied(char* at, const char* text, int count)
{
    std::memcpy(at, text, static_cast<std::size_t>(count));
    return at + count;
}

} // namespace

char* writePlainNumber(char* at, double value)
{
    if (!std::isfinite(value) || value == 0.0) {
        *at = '0';
        return at + 1;
    }
    // Fifteen significant digits, the precision a stored amount carries, as
    // printf's "%.15g" writes them; a figure it would give an exponent is
    // written out in full, with up to ten decimals.
    const double magnitude = std::fabs(value);
    char places[32] {};
    int exponent = 0;
    const bool inFixedRange = magnitude >= 1e-4 && magnitude < 1e15;
    if (inFixedRange)
        fifteenDigits(magnitude, places, exponent);
    // Rounded up to 10^15, a figure takes printf's exponent form after all.
    if (inFixedRange && exponent < 15) {
        const char* const digits = places + 1;
        int zeros = trailingZeros(places + 8);
        if (zeros == 8)
            zeros += trailingZeros(places);
        // The first digit is never 0: at least one digit is kept.
        const int count = 15 - zeros;
        // The digits are copied sixteen at a time, beyond what is kept: `at`
        // has room for far more than any figure of this road.
        char* p = at;
        if (value < 0.0)
            *p++ = '-';
        if (exponent < 0) {
            std::memcpy(p, kLeadingZeros, sizeof kLeadingZeros);
            p += 1 - exponent;
            std::memcpy(p, digits, 16);
            return p + count;
        }
        const int whole = exponent + 1;
        std::memcpy(p, digits, 16);
        if (count <= whole)
            return p + whole;
        p[whole] = '.';
        std::memcpy(p + whole + 1, digits + whole, 16);
        return p + count + 1;
    }

    char* end = std::to_chars(at, at + kNumberTextRoom, value, std::chars_format::general, 15).ptr;
    if (std::find(at, end, 'e') != end) {
        end = writeFixed(at, value, 10);
        while (end > at && end[-1] == '0')
            --end;
        if (end > at && end[-1] == '.')
            --end;
    }
    if (std::string_view(at, static_cast<std::size_t>(end - at)) == "-0") {
        *at = '0';
        return at + 1;
    }
    return end;
}

std::string plainNumber(double value)
{
    char buf[kNumberTextRoom];
    return std::string(buf, writePlainNumber(buf, value));
}

char* writeTwoDecimals(char* at, double value)
{
    if (!std::isfinite(value))
        return copied(at, "0.00", 4);
    // The amount rounded is the double nearest a whole number of cents;
    // below 10^11 rand a double is finer than a hundredth of a cent, so
    // those cents are what "%.2f" prints of it, and they are written
    // straight from the whole number.
    const double cents = roundHalfEvenScaled(value, 2);
    if (std::fabs(cents) < 1e13) {
        const auto n = static_cast<std::uint64_t>(std::fabs(cents));
        char buf[24];
        char* const end = buf + sizeof buf;
        char* start = digitsBefore(end - 3, n / 100);
        end[-3] = '.';
        end[-2] = static_cast<char>('0' + n / 10 % 10);
        end[-1] = static_cast<char>('0' + n % 10);
        if (std::signbit(cents))
            *--start = '-';
        return copied(at, start, static_cast<int>(end - start));
    }
    return writeFixed(at, roundedForDisplay(value, 2), 2);
}

std::string twoDecimals(double value)
{
    char buf[kNumberTextRoom];
    return std::string(buf, writeTwoDecimals(buf, value));
}

} // namespace nettora
