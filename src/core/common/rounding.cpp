#include "core/common/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nettora {

double roundHalfEven(double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    // Scaling can leave a value a hair off an exact half (2.675 * 100 is
    // 267.49999999999997); take the decimal half the user would see.
    const double whole = std::floor(scaled);
    const double frac = scaled - whole;
    const double eps = std::max(1e-9, std::fabs(scaled) * 4 * std::numeric_limits<double>::epsilon());
    double r;
    if (std::fabs(frac - 0.5) < eps)
        r = std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
    else
        r = std::nearbyint(scaled);
    return r / scale;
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
