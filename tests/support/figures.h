#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nettora::test {

// A figure a case of a table does not care about.
inline constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

// Checks a figure of a case against the worked one, unless the case does
// not care (kAny). `tolerance` absorbs the last bits of a double only.
inline void expectFigure(const char* what, double expected, double actual, double tolerance = 1e-9)
{
    if (!std::isnan(expected)) {
        EXPECT_NEAR(actual, expected, tolerance) << what;
    }
}

} // namespace nettora::test
