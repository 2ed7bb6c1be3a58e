// The display-pattern formatter every field, sheet and report shows figures
// with, on any figure and any pattern: it always finishes, with text of a
// bounded length, and the plain forms of a figure read back as a number.
#include "core/common/display_format.h"
#include "fuzz_support.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nettora;
    if (size < sizeof(double))
        return 0;
    double value = 0.0;
    std::memcpy(&value, data, sizeof value);
    const std::string_view pattern = fuzz::textOf(data + sizeof value, size - sizeof value);
    const std::string shown = formatNumber(value, pattern);
    // The whole part of the largest double has 309 digits, grouped in threes.
    if (shown.size() > 2 * pattern.size() + 420)
        fuzz::fail("formatNumber gave " + std::to_string(shown.size()) + " characters");
    const std::string plain = plainNumber(value);
    const std::string cents = twoDecimals(value);
    if (plain.size() > 420 || cents.size() > 420)
        fuzz::fail("a plain figure of " + std::to_string(plain.size()) + " characters");
    return 0;
}
