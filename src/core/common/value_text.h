#pragma once

#include "core/common/day_number.h"
#include "core/common/field_spec.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nettora {

// Values as the command line's options and the cells of a batch or payroll
// file give them: figures, whole numbers, dates dd/mm/yyyy, yes or no, words
// of a choice and text. A field of the core's tables is read through one
// of these by its kind (readFieldValue, saved_inputs.h), so a value is
// taken, or refused with the same words, wherever it is given.

// A value that cannot be used, with a short one-line reason; whoever calls
// the parser names the option or batch cell it came from.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value that reads well but lies outside its field's limits, where the
// field has a message of its own: the window refuses such a value with that
// message, so the command line refuses the calculation (the message alone,
// status 1) rather than the argument.
struct RefusedValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A case the calculation cannot take though each value on its own was
// good (a required choice missing, an input the chosen window lacks);
// `input` is the option (without dashes) the message is about.
struct BadInput : std::runtime_error {
    BadInput(std::string inputName, const std::string& message)
        : std::runtime_error(message)
        , input(std::move(inputName))
    {
    }
    std::string input;
};

// Holds a value read from `text` to the field's limits: RefusedValue with the
// field's own message when it has one, else a BadValue naming the limits.
void checkLimits(double value, std::string_view text, const FieldSpec& field);

// The text of an option or cell as a message quotes it: in single quotes,
// on one line, and cut short when long, so that a message stays one line
// whatever was typed.
std::string quoted(std::string_view text);

// The text without the blanks around it.
std::string_view trimmed(std::string_view text);

// A number written plainly: an optional sign, digits, an optional decimal
// point and exponent (1500, -7.5, 2.5e3). Anything else is refused: words,
// "nan", "inf", hexadecimal, trailing letters, an empty text.
double readNumber(std::string_view text);

// An amount for an amount field: a plain number within the field's limits
// (a field with no lower limit may take a negative amount); beyond them
// checkLimits. A number too large for a double is a BadValue.
double readAmount(std::string_view text, const FieldSpec& field);

// A whole number read as the window's whole-number field reads it: the
// number rounded half to even (64.5 is 64), then held to the field's limits
// (checkLimits); beyond 32 bits it is a BadValue whatever the field.
int readWholeNumber(std::string_view text, const FieldSpec& field);

// "yes" or "no".
bool readYesNo(std::string_view text);

// Text of at most the field's length in characters (none: any length);
// longer text is a BadValue, never cut.
std::string readText(std::string_view text, const FieldSpec& field);

// A date written dd/mm/yyyy (or d/m/yyyy), within the field's limits when it
// has them (as day numbers): outside them RefusedValue with the field's own
// message, or a BadValue naming the dates.
DayNumber readDate(std::string_view text, const FieldSpec& field);

// One of a fixed set of words, each standing for a value.
template <class T> struct Choice {
    std::string_view word;
    T value;
};

// "a, b or c": the words of a choice, as help texts and messages list them.
std::string listOfWords(std::span<const std::string_view> words);

template <class T> T readChoice(std::string_view text, std::span<const Choice<T>> choices)
{
    const std::string_view word = trimmed(text);
    std::vector<std::string_view> words;
    for (const Choice<T>& c : choices) {
        if (c.word == word)
            return c.value;
        words.push_back(c.word);
    }
    throw BadValue(quoted(text) + " is not " + listOfWords(words));
}

} // namespace nettora
