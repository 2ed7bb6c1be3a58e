#pragma once

#include "core/common/field_spec.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace nettora {

// The inputs of a calculation as a kept file and the command line hold
// them: each under its option, as the command line takes it ("20000",
// "01/03/2014", "monthly", "yes"). An option given once a row (a group of
// like rows) may come several times.
using SavedInputs = std::vector<std::pair<std::string, std::string>>;

// The text of a field's value as the command line takes it: a number that
// reads back exactly, a date dd/mm/yyyy (empty for no date), yes or no, the
// answer's word.
std::string savedText(const FieldSpec& field, double value);

// A kept text read as the field reads it: the number (a date's day number,
// a flag's 1 or 0, an answer's index), or why it is no value the field
// takes (naming the option), the field's limits included.
std::variant<double, std::string> readSavedText(const FieldSpec& field, std::string_view text);

} // namespace nettora
