#pragma once

// The inputs of a command (cli/kit/command.h), made from the core's fields.

#include "cli/kit/declaration.h"
#include "core/common/field_spec.h"
#include "core/common/saved_inputs.h"
#include "core/common/value_text.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace nettora::cli::kit {

// ---- Inputs of each kind. `Set` stores the value: a data member pointer
// of Job, or any function (Job&, value).

template <class Job, class T, class Set> void store(Job& job, T value, const Set& set)
{
    if constexpr (std::is_member_object_pointer_v<Set>)
        job.*set = static_cast<std::remove_reference_t<decltype(job.*set)>>(value);
    else
        set(job, std::move(value));
}

std::string amountHelp(const FieldSpec& field, std::string_view note);
std::string wholeNumberHelp(const FieldSpec& field, std::string_view note);

// An amount field: a plain number within the field's limits.
template <class Job, class Set>
Input<Job> amount(std::string_view name, const FieldSpec& field, Set set, std::string_view note = {})
{
    return { .name = std::string(name),
        .help = amountHelp(field, note),
        .typeName = "AMOUNT",
        .apply = [&field, set](
                     Job& job, const std::vector<std::string>& v) { store(job, readAmount(v.front(), field), set); } };
}

// A whole-number field: rounded half to even, within the field's limits.
template <class Job, class Set>
Input<Job> wholeNumber(std::string_view name, const FieldSpec& field, Set set, std::string_view note = {})
{
    return { .name = std::string(name),
        .help = wholeNumberHelp(field, note),
        .typeName = "N",
        .apply = [&field, set](Job& job, const std::vector<std::string>& v) {
            store(job, readWholeNumber(v.front(), field), set);
        } };
}

// A date field, dd/mm/yyyy.
template <class Job, class Set>
Input<Job> date(std::string_view name, const FieldSpec& field, Set set, std::string_view note = {})
{
    return { .name = std::string(name),
        .help = std::string(field.label) + ", dd/mm/yyyy" + (note.empty() ? "" : " " + std::string(note)),
        .typeName = "DATE",
        .apply
        = [&field, set](Job& job, const std::vector<std::string>& v) { store(job, readDate(v.front(), field), set); } };
}

// A date of a period whose limits follow the period's other date (an end
// date from its start): read as any date here; the command's check holds
// the whole period to its limits, with the window's messages.
template <class Job, class Set> Input<Job> periodDate(const FieldSpec& field, Set set, std::string_view note = {})
{
    static constexpr FieldSpec kAnyDate { .name = "date", .label = "date", .kind = FieldKind::Date };
    Input<Job> in = date<Job>(std::string(field.option), field, set, note);
    in.apply = [set](Job& job, const std::vector<std::string>& v) { store(job, readDate(v.front(), kAnyDate), set); };
    return in;
}

// Free text of at most the field's length (in characters), refused beyond
// it rather than cut.
template <class Job, class Set>
Input<Job> text(std::string_view name, const FieldSpec& field, Set set, std::string_view note = {})
{
    return { .name = std::string(name),
        .help = std::string(field.label)
            + (field.maxLength > 0 ? " (up to " + std::to_string(field.maxLength) + " characters)" : std::string())
            + (note.empty() ? "" : " " + std::string(note)),
        .typeName = "TEXT",
        .apply
        = [&field, set](Job& job, const std::vector<std::string>& v) { store(job, readText(v.front(), field), set); } };
}

// One of a set of words, from a table that outlives the command (a static
// array).
template <class Job, class T, std::size_t N, class Set>
Input<Job> choice(std::string_view name, std::string_view label, const Choice<T> (&table)[N], Set set)
{
    const std::span<const Choice<T>> choices(table);
    std::vector<std::string_view> words;
    for (const Choice<T>& c : choices)
        words.push_back(c.word);
    return { .name = std::string(name),
        .help = std::string(label) + ": " + listOfWords(words),
        .typeName = "WORD",
        .apply = [choices, set](Job& job, const std::vector<std::string>& v) {
            store(job, readChoice(v.front(), choices), set);
        } };
}

// "yes" or "no".
template <class Job, class Set> Input<Job> yesNo(std::string_view name, std::string_view label, Set set)
{
    return { .name = std::string(name),
        .help = std::string(label) + ": yes or no",
        .typeName = "yes|no",
        .apply = [set](Job& job, const std::vector<std::string>& v) { store(job, readYesNo(v.front()), set); } };
}

// A switch, --name with no value (in a batch column: yes or no).
template <class Job, class Set> Input<Job> flag(std::string_view name, std::string_view help, Set set)
{
    return { .name = std::string(name),
        .help = std::string(help),
        .typeName = "",
        .apply = [set](Job& job, const std::vector<std::string>& v) { store(job, readYesNo(v.front()), set); },
        .flag = true };
}

// The answers of a Choice field, by their words; the value stored is the
// answer's index.
template <class Job, class Set> Input<Job> choiceOf(const FieldSpec& field, Set set)
{
    std::vector<std::string_view> words;
    for (const FieldChoice& c : field.choices)
        words.push_back(c.word);
    return { .name = std::string(field.option),
        .help = std::string(field.label) + ": " + listOfWords(words),
        .typeName = "WORD",
        .apply = [&field, set](Job& job, const std::vector<std::string>& v) {
            store(job, readFieldValue(v.front(), field), set);
        } };
}

// Whether `set` stores text (a string member, or a function taking text).
template <class Job, class Set> constexpr bool storesText()
{
    if constexpr (std::is_member_object_pointer_v<Set>)
        return std::is_same_v<std::remove_cvref_t<decltype(std::declval<Job&>().*std::declval<Set>())>, std::string>;
    else
        return !std::is_invocable_v<Set, Job&, double>;
}

// The option of a field of the core's tables: its name, help and parser
// all come from the field (an amount, a whole number, a date, yes/no, one
// of its answers, or text); `note` follows the help of all but a choice.
template <class Job, class Set> Input<Job> input(const FieldSpec& field, Set set, std::string_view note = {})
{
    const std::string name(field.option);
    if constexpr (storesText<Job, Set>()) {
        return text<Job>(name, field, set, note);
    } else {
        switch (field.kind) {
        case FieldKind::WholeNumber:
            return wholeNumber<Job>(name, field, set, note);
        case FieldKind::Date:
            return date<Job>(name, field, set, note);
        case FieldKind::Flag:
            return yesNo<Job>(name,
                note.empty() ? std::string(field.label) : std::string(field.label) + " " + std::string(note), set);
        case FieldKind::Choice:
            return choiceOf<Job>(field, set);
        case FieldKind::Text:
        case FieldKind::Amount:
            break;
        }
        return amount<Job>(name, field, set, note);
    }
}

} // namespace nettora::cli::kit
