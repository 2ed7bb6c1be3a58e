// Every reader of option and cell values on the same text, as an option or a
// batch cell gives it: each takes the text or refuses it with a BadValue or
// RefusedValue of one short line; nothing else escapes, and what is taken lies
// within its field.
#include "core/common/field_spec.h"
#include "core/common/value_text.h"
#include "fuzz_support.h"

#include <cmath>

namespace {

using namespace nettora;

// Reaches below zero, unlike kRand: an amount of -5 lies within this field and outside that one.
constexpr FieldSpec kAnyAmount {
    .name = "numAny", .label = "Any", .lowest = -kLargestAmount, .highest = kLargestAmount
};
constexpr FieldSpec kRand { .name = "numRand", .label = "Rand", .lowest = 0.0, .highest = kLargestAmount };
constexpr FieldSpec kAge { .name = "numAge",
    .label = "Age",
    .kind = FieldKind::WholeNumber,
    .lowest = 0.0,
    .highest = 150.0,
    .outOfRange = "Age must be a whole number from 0 to 150." };
constexpr FieldSpec kCount { .name = "numCount", .label = "Count", .kind = FieldKind::WholeNumber };
// The limits take in 365 days, both ends counted: 42063 - 41699 + 1.
constexpr FieldSpec kDay {
    .name = "dtDay", .label = "Day", .kind = FieldKind::Date, .lowest = 41699.0, .highest = 42063.0
};
constexpr FieldSpec kAnyDay { .name = "dtAny", .label = "Any day", .kind = FieldKind::Date };
constexpr FieldSpec kName { .name = "txtName", .label = "Name", .kind = FieldKind::Text, .maxLength = 50 };
constexpr Choice<int> kWords[] = { { "annual", 1 }, { "monthly", 2 }, { "0.8", 3 } };

// An empty message fails as well. The report itself quotes at most 300 bytes, so a runaway message
// cannot flood the output.
void oneLine(const std::exception& e)
{
    const std::string what = e.what();
    if (what.empty() || what.find('\n') != std::string::npos || what.size() > 200)
        fuzz::fail("a refusal is not one short line: " + what.substr(0, 300));
}

// Only these two types are caught: any other exception escapes the target and stops the run as a
// crash. A check that fails inside read() is not swallowed either, since fuzz::fail aborts instead
// of throwing.
template <class F> void refusedOrTaken(F read)
{
    try {
        read();
    } catch (const BadValue& e) {
        oneLine(e);
    } catch (const RefusedValue& e) {
        oneLine(e);
    }
}

// Finiteness is tested apart from the limits because a NaN compares false with everything, so the
// verdict on it does not hang on how the limits are compared.
void within(double value, const FieldSpec& field)
{
    if (!std::isfinite(value) || !field.isWithinLimits(value))
        fuzz::fail(std::string(field.label) + " took " + std::to_string(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::textOf(data, size);
    const std::string q = quoted(text);
    if (q.size() > 30 || q.find_first_of("\n\r") != std::string::npos)
        fuzz::fail("quoted() is not short and on one line: " + q);
    const std::string_view t = trimmed(text);
    // The test for empty must come first, as front() and back() are undefined on an empty view.
    if (t.size() > text.size() || (!t.empty() && (t.front() == ' ' || t.back() == ' ')))
        fuzz::fail("trimmed() left blanks");
    refusedOrTaken([&] {
        const double v = readNumber(text);
        if (!std::isfinite(v))
            fuzz::fail("readNumber took a number that is none");
    });
    refusedOrTaken([&] { within(readAmount(text, kAnyAmount), kAnyAmount); });
    refusedOrTaken([&] { within(readAmount(text, kRand), kRand); });
    refusedOrTaken([&] { within(readWholeNumber(text, kAge), kAge); });
    // kCount names no limits of its own, so this checks only which exceptions come out.
    refusedOrTaken([&] {
        const int n = readWholeNumber(text, kCount);
        (void)n;
    });
    refusedOrTaken([&] { within(readDate(text, kDay), kDay); });
    refusedOrTaken([&] { (void)readDate(text, kAnyDay); });
    refusedOrTaken([&] { (void)readYesNo(text); });
    // Text longer than kName allows has to be refused, not shortened: 60 bytes in and 50 out would
    // fail here.
    refusedOrTaken([&] {
        if (readText(text, kName).size() != text.size())
            fuzz::fail("readText cut the text");
    });
    refusedOrTaken([&] { (void)readChoice(text, std::span<const Choice<int>>(kWords)); });
    return 0;
}
