#pragma once

// The rows a calculator's form is described by: each field a FieldSpec of
// the core, bound to the calculation's inputs or read from its results.

#include "core/common/day_number.h"
#include "core/common/field_spec.h"
#include "core/common/refusal.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace nettora {

// What a field of a calculator form is.
enum class CellKind {
    Input, // typed in (or ticked, or chosen)
    Result, // shown by Calculate, never typed
    Mirror, // repeats, as it is typed, the input at the start of its row
};

// One field of a form row: an input bound to the calculation's inputs, a
// result read from its results, or a copy of the row's input. Its control
// name, label, kind, limits and message come from the field's FieldSpec in
// the core.
template <class Inputs, class Results> struct FormCell {
    CellKind kind = CellKind::Input;
    InputField<Inputs> input = {}; // an input: its field and where its value goes
    const FieldSpec* field = nullptr; // a result or a mirror: its field
    // What the field shows after a Calculate: a result, or an input the
    // calculation corrected. None: Calculate leaves the field alone.
    double (*shows)(const Results&) = nullptr;

    const FieldSpec* spec() const { return kind == CellKind::Input ? input.spec : field; }

    static FormCell in(InputField<Inputs> f, double (*after)(const Results&) = nullptr)
    {
        return { .kind = CellKind::Input, .input = f, .field = nullptr, .shows = after };
    }
    static FormCell out(ResultField<Results> r)
    {
        return { .kind = CellKind::Result, .input = {}, .field = r.spec, .shows = r.value };
    }
    static FormCell out(const FieldSpec& f, double (*value)(const Results&))
    {
        return { .kind = CellKind::Result, .input = {}, .field = &f, .shows = value };
    }
    static FormCell copyOf(const FieldSpec& f) { return { .kind = CellKind::Mirror, .field = &f }; }
};

// A row of the form: a caption, a field, its unit, and a second field in
// the side column (a cost-to-company column, the figure beside an input).
// A form is one or more blocks of such columns side by side, each with rows
// of its own.
template <class Inputs, class Results> struct FormRow {
    FormCell<Inputs, Results> main = {};
    FormCell<Inputs, Results> side = {};
    std::string_view label = {}; // empty: the caption of the main field (else the side field)
    bool lineAbove = false;
    int block = 0;
    // False: the fields stand without a caption before them (a column of
    // figures level with the rows of the block beside it).
    bool captioned = true;
};

// Two dates of one period, each typed within limits that follow the other
// date as it stands, with the window's own words when one is refused (a
// message that names the other date).
template <class Inputs> struct FormDatePair {
    const FieldSpec* start = nullptr;
    const FieldSpec* end = nullptr;
    std::function<DateLimits(const Inputs&)> startLimits;
    std::function<DateLimits(const Inputs&)> endLimits;
    // What the window says when the typed date is refused; kNoDate: the
    // text is no date at all.
    std::function<Refusal(const Inputs&, DayNumber typed)> refuseStart;
    std::function<Refusal(const Inputs&, DayNumber typed)> refuseEnd;
    // A date refused while the window is out of sight goes back to the
    // field's opening value (its FieldSpec's initial) instead of waiting
    // there for the user.
    bool openingValueWhenHidden = false;
};

// A group of like rows under a heading (the four other expenses): a text,
// an amount and a side amount each. The side amount takes the amount as it
// is typed, until the user types the side's own figure. Controls are named
// after the field with the row's index: "numOtherDet_2".
template <class Inputs> struct FormRowGroup {
    std::string_view heading;
    // The command line's option that gives one row as
    // DESCRIPTION=AMOUNT=SIDE_AMOUNT (given once a row).
    std::string_view option;
    // Over the text, the amount and the side amount; none when all empty.
    std::array<std::string_view, 3> columnHeadings = {};
    std::size_t count = 0;
    const FieldSpec* text;
    void (*storeText)(Inputs&, std::size_t row, const std::string&);
    const FieldSpec* amount;
    void (*storeAmount)(Inputs&, std::size_t row, double);
    const FieldSpec* side;
    void (*storeSide)(Inputs&, std::size_t row, double);
};

// A sentence with a figure in it that a Calculate shows or hides (the
// company car's once-off cost). Its place is kept while it is hidden, so
// the window never changes size.
template <class Results> struct FormNotice {
    std::string_view before;
    const FieldSpec* field;
    std::string_view after;
    bool (*shown)(const Results&);
    double (*value)(const Results&);
};

} // namespace nettora
