#pragma once

#include <optional>
#include <string_view>

namespace nettora {

// What kind of value an input field holds, and so how its text is read.
enum class FieldKind {
    Amount, // a number with decimals: rand, a percentage, a rate
    WholeNumber, // read as a number and rounded half to even: an age, a count
    Text, // free text up to a length
    Date, // dd/mm/yyyy
};

// One field of a calculator, described once for the window that shows it
// and the command line that takes it as an option or prints it: its control
// name, its label as the window shows it, and for an input its limits with
// the message the window gives when a value lies outside them.
struct FieldSpec {
    std::string_view name; // the control name: "numAge"
    std::string_view label; // "Taxpayer's age"
    FieldKind kind = FieldKind::Amount;
    std::optional<double> lowest = {}; // no limit when empty
    std::optional<double> highest = {};
    // What the window says when a value lies outside the limits; empty when
    // the field has no message of its own.
    std::string_view outOfRange = {};
    int maxLength = 0; // text fields: the most characters it holds (0: no limit)

    bool isWithinLimits(double value) const { return (!lowest || value >= *lowest) && (!highest || value <= *highest); }
};

} // namespace nettora
