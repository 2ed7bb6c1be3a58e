#pragma once

#include "core/package/package.h"

#include <string>

namespace nettora {

// The retirement-annuity explanation panel: its fixed texts, and the two
// lines that show limits A and C of the last calculation as annual figures.
namespace raexplained {
inline constexpr const char* kCaption = "R/A Explained(Annual Figures Shown)";
inline constexpr const char* kRule = "The maximum R/A contribution allowed is the greater between A, B or C.";
inline constexpr const char* kLimitA = "A:  R 3 500 less employee pension contributions ";
inline constexpr const char* kLimitB = "B: R 1 750";
inline constexpr const char* kLimitC = "C: 15% of non-retirement funding income. ";
} // namespace raexplained

struct RAExplainedLines {
    std::string limitA; // "ie: R 3 500 - R" pension " = R" A
    std::string limitC; // "ie: R " income " X 15% = R" C
};

// The panel only shows: it reads the figures the last Calculate left
// (all zeros before the first one) and calculates nothing.
RAExplainedLines raExplainedLines(const PackageResults& last, PackagePeriod period);

} // namespace nettora
