#pragma once

#include "core/common/field_spec.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// The one reader of a value given for a field: an option or a batch cell
// of the command line, or a kept calculation opened by a window or run by
// --inputs. One rule a kind, so a value is taken, or refused with the same
// words, wherever it is given:
//   amount        a number: plain (1500, -7.5, 2.5e3) or as a window shows
//                 it (grouped thousands, a decimal comma, a leading R),
//                 within the field's limits
//   whole number  the same, rounded half to even (64.5 is 64), within 32
//                 bits and the field's limits
//   date          dd/mm/yyyy (or d/m/yyyy), within the field's limits
//   yes/no        "yes" or "no" (a 1 or "true" is refused: nothing the
//                 program writes says so, and a typo must not tick a box)
//   choice        the word of one of its answers
//   text          read with readText: at most the field's length
// Blanks around a number, a date, a yes/no or a word are no part of it.
// The number the field holds (a day number, 1 or 0, an answer's index);
// a bad text throws BadValue with a short reason, and a value outside the
// limits of a field with a message of its own throws RefusedValue with
// that message (value_text.h).
double readFieldValue(std::string_view text, const FieldSpec& field);

// The input fields of one calculation with its type taken away, for the
// code that keeps them in a file and reads them back: each field's spec,
// and its value in one Inputs.
class KeptFields {
public:
    virtual ~KeptFields() = default;
    virtual std::size_t size() const = 0;
    virtual const FieldSpec& spec(std::size_t field) const = 0;
    // A text field travels as text, every other as a number.
    virtual bool holdsText(std::size_t field) const = 0;
    virtual double number(std::size_t field) const = 0;
    virtual std::string text(std::size_t field) const = 0;
    virtual void setNumber(std::size_t field, double value) = 0;
    virtual void setText(std::size_t field, const std::string& text) = 0;
};

// The fields of `Inputs`, over the Inputs `inputs`.
template <class Inputs> class KeptFieldsOf final : public KeptFields {
public:
    KeptFieldsOf(std::vector<InputField<Inputs>> fields, Inputs& inputs)
        : fields_(std::move(fields))
        , inputs_(inputs)
    {
    }
    std::size_t size() const override { return fields_.size(); }
    const FieldSpec& spec(std::size_t field) const override { return *fields_[field].spec; }
    bool holdsText(std::size_t field) const override { return fields_[field].storeText != nullptr; }
    double number(std::size_t field) const override { return fields_[field].load(inputs_); }
    std::string text(std::size_t field) const override { return fields_[field].loadText(inputs_); }
    void setNumber(std::size_t field, double value) override { fields_[field].store(inputs_, value); }
    void setText(std::size_t field, const std::string& text) override { fields_[field].storeText(inputs_, text); }

private:
    std::vector<InputField<Inputs>> fields_;
    Inputs& inputs_;
};

// What a calculation keeps of its fields: each under its option, fields
// sharing one option (the months of a year) together in their order,
// separated by commas. A value the fresh calculation holds anyway is not
// kept, but for an answer: the command line may ask for it (the loan's
// --solve), and an empty text is not kept.
SavedInputs keptInputs(const KeptFields& fields);

// Reads a kept calculation into `fields` (which hold a fresh calculation):
// every option the fields have, read by readFieldValue (readText for text),
// options of no field left alone. The refusal of the first bad value
// ("option: reason", or a field's own message alone, as the command line
// gives them), or nothing; after a refusal `fields` hold part of the values.
std::optional<std::string> readKeptInputs(const SavedInputs& saved, KeptFields& fields);

} // namespace nettora
