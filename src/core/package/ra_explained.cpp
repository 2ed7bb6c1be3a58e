#include "core/package/ra_explained.h"

#include "core/common/display_format.h"

#include <cmath>

namespace nettora {

RAExplainedLines raExplainedLines(const PackageResults& last, PackagePeriod period)
{
    // The panel shows annual figures whatever the window's period.
    const double F = period == PackagePeriod::Monthly ? 12.0 : 1.0;
    const double pension = last.pension * F;
    RAExplainedLines lines;
    // The sign goes before the "R", so the figure itself is shown without it.
    lines.limitA = "ie: R 3 500 - R" + formatNumber(pension, pattern::kMoney)
        + (3500.0 - pension >= 0.0 ? " = R" : " = - R") + formatNumber(std::fabs(last.raLimitA * F), pattern::kMoney);
    lines.limitC = "ie: R " + formatNumber(last.raLimitC * F / 0.15, pattern::kMoney) + " X 15% = R"
        + formatNumber(last.raLimitC * F, pattern::kMoney);
    return lines;
}

} // namespace nettora
