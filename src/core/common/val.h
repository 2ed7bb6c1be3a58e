#pragma once

#include <string_view>

namespace nettora {

// Reads the number at the start of a field's text the way every field of the
// program does: white space anywhere is ignored (so "1 500.00" reads 1500),
// an optional sign, digits, a decimal point and an exponent are taken, and
// reading stops at the first other character. Text that does not start with
// a number reads as 0.
double val(std::string_view text);

} // namespace nettora
