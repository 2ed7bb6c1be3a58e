#pragma once

#include <cmath>

namespace nettora {

// Window sizes of the program are given in twips, 1/1440 of an inch: the
// pixels they cover at the screen's resolution (13405 twips at 96 dpi is
// 894 pixels).
inline int twipsToPixels(int twips, double dotsPerInch)
{
    return static_cast<int>(std::lround(twips * dotsPerInch / 1440.0));
}

} // namespace nettora
