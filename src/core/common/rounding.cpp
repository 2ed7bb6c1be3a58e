#include "core/common/rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace nettora {

namespace {

// 10^0 to 10^22: every one a double exactly, the same value pow(10, d)
// gives, without its cost on every amount rounded.
constexpr std::array<double, 23> kPowersOfTen { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
    1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };

double powerOfTen(int decimals)
{
    if (decimals >= 0 && decimals < static_cast<int>(kPowersOfTen.size()))
        return kPowersOfTen[static_cast<std::size_t>(decimals)];
    return std::pow(10.0, decimals);
}

// From 2^52 on every double is a whole number.
constexpr double kWholeFromHere = 4503599627370496.0;

} // namespace

double roundHalfEvenScaled(double x, int decimals)
{
    const double scaled = x * powerOfTen(decimals);
    // Scaling can leave a value a hair off an exact half (2.675 * 100 is
    // 267.49999999999997); take the decimal half the user would see.
    const double eps = std::max(1e-9, std::fabs(scaled) * 4 * std::numeric_limits<double>::epsilon());
    if (!(std::fabs(scaled) < kWholeFromHere)) {
        // Past 2^52 a double is a whole number already (or not finite).
        const double whole = std::floor(scaled);
        const double frac = scaled - whole;
        if (std::fabs(frac - 0.5) < eps)
            return std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
        return std::nearbyint(scaled);
    }
    // Below it the whole part and its parity come from a 64-bit integer,
    // exactly as floor and fmod give them, without their cost on every
    // amount a calculation rounds.
    auto n = static_cast<std::int64_t>(scaled);
    if (static_cast<double>(n) > scaled)
        --n;
    const auto whole = static_cast<double>(n);
    const double frac = scaled - whole;
    if (std::fabs(frac - 0.5) < eps)
        return n % 2 == 0 ? whole : whole + 1.0;
    // The nearest whole number, as nearbyint gives it: a figure that rounds
    // to nothing keeps its sign.
    const double r = frac < 0.5 ? whole : whole + 1.0;
    return r == 0.0 ? std::copysign(0.0, scaled) : r;
}

double roundHalfEven(double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    return roundHalfEvenScaled(x, decimals) / powerOfTen(decimals);
}

double cutToCents(double x)
{
    if (!std::isfinite(x))
        return x;
    const double scaled = x * 100.0;
    // 0.29 * 100 is 28.999999999999996: an amount the user typed as whole
    // cents must stay the same amount.
    const double nearest = std::nearbyint(scaled);
    if (std::fabs(scaled - nearest) < 1e-7)
        return nearest / 100.0;
    return std::floor(scaled) / 100.0;
}

std::optional<std::int16_t> toInt16(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    const double r = roundHalfEven(x, 0);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

} // namespace nettora
