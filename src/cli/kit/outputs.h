#pragma once

// The outputs of a command (cli/kit/command.h), made from the core's fields:
// the counterpart of kit::input.

#include "cli/kit/declaration.h"
#include "core/common/field_spec.h"
#include "core/common/working.h"

#include <string>
#include <utility>
#include <vector>

namespace nettora::cli::kit {

// How a field's figure is written unless the command says otherwise: a
// whole number whole, a flag yes or no, text as it is, an amount in cents.
constexpr Format formatOf(const FieldSpec& field)
{
    switch (field.kind) {
    case FieldKind::WholeNumber:
        return Format::Whole;
    case FieldKind::Flag:
        return Format::YesNo;
    case FieldKind::Text:
        return Format::Text;
    case FieldKind::Amount:
    case FieldKind::Date:
    case FieldKind::Choice:
        break;
    }
    return Format::Cents;
}

// A result that is a field of the core's tables: its JSON key and batch
// column are the field's control name, as the window names its box, and
// its sheet label is the field's label. `value` gives its value for a case:
// any function (const Job&, const Res&) -> Value.
template <class Job, class Res, class Get> Output<Job, Res> output(const FieldSpec& field, Get value)
{
    return { .key = field.name, .label = field.label, .format = formatOf(field), .value = std::move(value) };
}

template <class Job, class Res, class Get> Output<Job, Res> output(const FieldSpec& field, Get value, Format format)
{
    return { .key = field.name, .label = field.label, .format = format, .value = std::move(value) };
}

// A result keyed by the column of the calculator's print record that holds
// it (field.record), as the calculators whose JSON repeats their printout
// name their figures.
template <class Job, class Res, class Get>
Output<Job, Res> recordOutput(const FieldSpec& field, Get value, Format format = Format::Figure)
{
    return { .key = field.record, .label = field.label, .format = format, .value = std::move(value) };
}

// The working behind a case's figure, asked for with --explain: in --json
// the list "working" of {"step", "amount"}, the last amount the figure.
// `steps` is any function (const Job&, const Res&) -> std::vector<WorkingStep>,
// `asked` says whether the case asked for it (and was calculated).
template <class Job, class Res, class Steps, class Asked> Output<Job, Res> working(Steps steps, Asked asked)
{
    return { .key = "working",
        .format = Format::Rows,
        .value = [steps](const Job& job, const Res& r) -> Value {
            std::vector<PrintRecord> rows;
            for (const WorkingStep& s : steps(job, r)) {
                PrintRecord row;
                row.add("step", s.step);
                row.add("amount", s.amount);
                rows.push_back(std::move(row));
            }
            return rows;
        },
        .where = kJson,
        .shown = std::move(asked) };
}

// The working as the readable sheet prints it under the figures.
inline std::string workingNote(const std::vector<WorkingStep>& steps)
{
    std::string text = "Working:\n" + workingText(steps);
    text.pop_back(); // the sheet ends the note's line
    return text;
}

} // namespace nettora::cli::kit
