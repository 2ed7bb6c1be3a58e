/*
 * Converts a calculator's inputs to a list of option and text pairs and back. keptInputs writes
 * each option through savedText and leaves out those still at their opening values; readKeptInputs
 * finds the fields of each pair and reads them with readText or readFieldValue. Since an option
 * left out is not touched on reading, the fields must already hold their opening values for the
 * same inputs to come back.
 */
#include "core/common/saved_inputs.h"

#include "core/common/day_number.h"
#include "core/common/number_text.h"
#include "core/common/value_text.h"

namespace nettora {

std::string savedText(const FieldSpec& field, double value)
{
    switch (field.kind) {
    case FieldKind::Date:
        // No date is kept as empty text, which keptInputs drops unless it is part of a list.
        return static_cast<DayNumber>(value) == kNoDate ? std::string()
                                                        : formatDayNumber(static_cast<DayNumber>(value));
    case FieldKind::Flag:
        return value != 0.0 ? "yes" : "no";
    case FieldKind::Choice: {
        const auto i = static_cast<std::size_t>(value);
        // An index beyond the answers gives empty text instead of reading past them.
        return i < field.choices.size() ? std::string(field.choices[i].word) : std::string();
    }
    case FieldKind::Amount:
    case FieldKind::WholeNumber:
    case FieldKind::Text:
        break;
    }
    return exactText(value);
}

// The reverse of savedText for numbers, dates, flags and choices. Text that does not fit is
// reported by an exception, which readKeptInputs turns into a message.
double readFieldValue(std::string_view text, const FieldSpec& field)
{
    switch (field.kind) {
    case FieldKind::WholeNumber:
        return readWholeNumber(text, field);
    case FieldKind::Date:
        return static_cast<double>(readDate(text, field));
    case FieldKind::Flag:
        return readYesNo(text) ? 1.0 : 0.0;
    case FieldKind::Choice: {
        const std::string_view word = trimmed(text);
        // Gathers the words passed over, so that a text matching none of them can be answered with
        // the full list.
        std::vector<std::string_view> all;
        for (std::size_t i = 0; i < field.choices.size(); ++i) {
            if (field.choices[i].word == word)
                return static_cast<double>(i);
            all.push_back(field.choices[i].word);
        }
        throw BadValue(quoted(text) + " is not " + listOfWords(all));
    }
    case FieldKind::Text:
    case FieldKind::Amount:
        break;
    }
    return readAmount(text, field);
}

SavedInputs keptInputs(const KeptFields& fields)
{
    SavedInputs saved;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const FieldSpec& spec = fields.spec(k);
        const std::string option(spec.option);
        // Fields sharing an option are written together when the first is met, so the later ones
        // are skipped. This compares neighbours only: such fields must stand next to each other.
        if (option.empty() || (k > 0 && fields.spec(k - 1).option == option))
            continue;
        if (fields.holdsText(k)) {
            if (std::string text = fields.text(k); !text.empty())
                saved.emplace_back(option, std::move(text));
            continue;
        }
        // A choice never counts as unchanged, so its answer is kept even when it is the initial
        // one.
        bool asOpened = spec.kind != FieldKind::Choice && fields.number(k) == spec.initial;
        std::string text = savedText(spec, fields.number(k));
        for (std::size_t next = k + 1; next < fields.size() && fields.spec(next).option == option; ++next) {
            // One changed value keeps the whole list: with initial values 2,2,2 and the last now
            // 3, "2,2,3" is written. An empty value still leaves its comma, so the number of parts
            // holds.
            asOpened = asOpened && fields.number(next) == fields.spec(next).initial;
            text += "," + savedText(fields.spec(next), fields.number(next));
        }
        if (!asOpened && !text.empty())
            saved.emplace_back(option, std::move(text));
    }
    return saved;
}

namespace {

// The parts of a kept list ("2,2,3"; "a,,b" has three).
std::vector<std::string> partsOf(const std::string& text)
{
    // Starts with one empty part, so empty text gives one part and each comma adds another.
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

} // namespace

std::optional<std::string> readKeptInputs(const SavedInputs& saved, KeptFields& fields)
{
    for (const auto& [option, text] : saved) {
        std::vector<std::size_t> of;
        for (std::size_t k = 0; k < fields.size(); ++k)
            if (fields.spec(k).option == option)
                of.push_back(k);
        // An option that no field has is passed over without an error.
        if (of.empty())
            continue;
        // Text for a single field is not split, so a comma within it survives.
        const std::vector<std::string> parts = of.size() > 1 ? partsOf(text) : std::vector<std::string> { text };
        if (parts.size() != of.size())
            return option + ": " + std::to_string(of.size()) + " values separated by commas are wanted";
        try {
            // Parts go to the fields in field order, the order keptInputs wrote them in. Each is
            // set as soon as it is read, so fields before a failing part have already been given
            // their new values.
            for (std::size_t i = 0; i < of.size(); ++i) {
                if (fields.holdsText(of[i]))
                    fields.setText(of[i], readText(parts[i], fields.spec(of[i])));
                else
                    fields.setNumber(of[i], readFieldValue(parts[i], fields.spec(of[i])));
            }
        } catch (const RefusedValue& e) {
            // This message goes out as it stands, while the one below gets the option's name in
            // front.
            return std::string(e.what());
        } catch (const BadValue& e) {
            return option + ": " + e.what();
        }
    }
    return std::nullopt;
}

} // namespace nettora
