#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nettora {

// At most `count` characters of UTF-8 text, never cutting one in two: what
// a text box with a length limit keeps.
std::string firstCharacters(std::string_view text, std::size_t count);

} // namespace nettora
