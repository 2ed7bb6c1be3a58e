#pragma once

// The outputs of a command (cli/kit/command.h), made from the core's fields:
// the counterpart of kit::input.

#include "cli/kit/declaration.h"
#include "core/common/field_spec.h"

#include <utility>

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

} // namespace nettora::cli::kit
