#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace nettora {

// What kind of value an input field holds, and so how its text is read.
enum class FieldKind {
    Amount, // a number with decimals: rand, a percentage, a rate
    WholeNumber, // read as a number and rounded half to even: an age, a count
    Text, // free text up to a length
    Date, // dd/mm/yyyy, held as a day number
    Flag, // yes or no: a check box, or a pair of options
    Choice, // one of a few answers, each an option button
};

// The largest amount an amount field holds: eleven whole digits, as wide as
// the windows make their amount fields ("00 000 000 000.00"). Beyond it a
// figure is no payroll figure, and the searches and display patterns are not
// made for it.
inline constexpr double kLargestAmount = 99'999'999'999.99;

// One answer of a Choice field: the word the command line and a saved
// calculation use, the option button's caption and its control name.
struct FieldChoice {
    std::string_view word;
    std::string_view caption;
    std::string_view name;
};

// One field of a calculator, described once for the window that shows it,
// the command line that takes it as an option or prints it, and the saved
// calculation that keeps it: its control name, its label, and for an input
// its limits with the message the window gives when a value lies outside
// them.
struct FieldSpec {
    std::string_view name; // the control name: "numAge"
    std::string_view label; // "Taxpayer's age": what the field is, for messages, help and screen readers
    FieldKind kind = FieldKind::Amount;
    std::string_view option = {}; // the command line's --option (without dashes); empty: none
    // The text before the field when the window words it otherwise than the
    // label ("Principal amount : R", padded labels); empty: the label.
    std::string_view caption = {};
    std::string_view unit = {}; // the text after the field: "months.", "% p.a."
    std::string_view pattern = {}; // display pattern; empty: the kind's own (amounts "### ### ##0.00", whole "0")
    double initial = 0.0; // what the field holds when its window first opens; a date: its day number
    std::optional<double> lowest = {}; // no limit when empty; a date: its day number
    std::optional<double> highest = {};
    // What the window says when a value lies outside the limits; empty when
    // the field has no message of its own.
    std::string_view outOfRange = {};
    // The message box's title; with a title the box shows the error icon.
    std::string_view outOfRangeTitle = {};
    // A value below the lowest is refused without the message, which then
    // speaks of the highest only.
    bool silentBelowLowest = false;
    // A value above the highest is not refused: after `aboveHighest` the
    // field holds the highest.
    std::string_view aboveHighest = {};
    int maxLength = 0; // text fields: the most characters it holds (0: no limit)
    std::span<const FieldChoice> choices = {}; // Choice fields: the answers, in order
    // The column of the calculator's print record that holds the field, and
    // its name in a kept register: "CCPrice"; empty: none of its own.
    std::string_view record = {};

    bool isWithinLimits(double value) const { return (!lowest || value >= *lowest) && (!highest || value <= *highest); }
    // The text the window shows before the field.
    std::string_view shownCaption() const { return caption.empty() ? label : caption; }
    // The same field under the record column `column`.
    constexpr FieldSpec inRecord(std::string_view column) const
    {
        FieldSpec f = *this;
        f.record = column;
        return f;
    }
};

// An input field of a calculator bound to its calculation's inputs: where a
// value typed or given goes, and where it is read back from (to fill a
// window, to keep or save a calculation). Numbers, dates, flags and choices
// travel as a double; text as a string.
template <class Inputs> struct InputField {
    const FieldSpec* spec = nullptr;
    double (*load)(const Inputs&) = nullptr;
    void (*store)(Inputs&, double) = nullptr;
    std::string (*loadText)(const Inputs&) = nullptr;
    void (*storeText)(Inputs&, const std::string&) = nullptr;
};

// A figure a calculation shows: its field (control name, label, pattern)
// and where it comes from in the results.
template <class Results> struct ResultField {
    const FieldSpec* spec = nullptr;
    double (*value)(const Results&) = nullptr;
};

namespace detail {

template <class M> struct MemberOf;
template <class C, class T> struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};

template <class T> double toNumber(const T& v)
{
    if constexpr (std::is_enum_v<T>)
        return static_cast<double>(static_cast<std::underlying_type_t<T>>(v));
    else
        return static_cast<double>(v);
}

template <class T> T fromNumber(double v)
{
    if constexpr (std::is_enum_v<T>)
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(v));
    else
        return static_cast<T>(v);
}

} // namespace detail

// The input `spec` bound to a data member of the inputs: a number of any
// arithmetic type, an enum (a choice, by its index), a bool or a string.
template <auto Member> constexpr auto inputField(const FieldSpec& spec)
{
    using M = detail::MemberOf<decltype(Member)>;
    using Inputs = typename M::Class;
    using T = typename M::Type;
    InputField<Inputs> f { .spec = &spec };
    if constexpr (std::is_same_v<T, std::string>) {
        f.loadText = [](const Inputs& in) { return in.*Member; };
        f.storeText = [](Inputs& in, const std::string& t) { in.*Member = t; };
    } else {
        f.load = [](const Inputs& in) { return detail::toNumber(in.*Member); };
        f.store = [](Inputs& in, double v) { in.*Member = detail::fromNumber<T>(v); };
    }
    return f;
}

// The result `spec` read from a data member of the results.
template <auto Member> constexpr auto resultField(const FieldSpec& spec)
{
    using M = detail::MemberOf<decltype(Member)>;
    using Results = typename M::Class;
    return ResultField<Results> { .spec = &spec,
        .value = [](const Results& r) { return detail::toNumber(r.*Member); } };
}

} // namespace nettora
