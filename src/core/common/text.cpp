/*
 * Shortens UTF-8 text by counting lead bytes and keeping their continuation bytes.
 */
#include "core/common/text.h"

namespace nettora {

std::string firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    std::size_t characters = 0;
    while (end < text.size() && characters < count) {
        ++end;
        // Bytes of the form 10xxxxxx continue a character, so C3 A9 counts once.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        ++characters;
    }
    return std::string(text.substr(0, end));
}

} // namespace nettora
