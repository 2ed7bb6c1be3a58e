#pragma once

#include <array>
#include <string>
#include <vector>

namespace nettora {

// The texts of a four-column grid, the heading row first, each cell as the
// grid shows it.
using GridRow = std::array<std::string, 4>;
using GridText = std::vector<GridRow>;

} // namespace nettora
