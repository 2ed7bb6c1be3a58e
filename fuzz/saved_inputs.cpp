// The one reader of a kept calculation's values, as a window opening a
// .nettora file and nettora-cli --inputs read it: lines "option=value".
// Whatever the lines hold, the reader takes them or refuses them with one
// short line; what it takes lies within each field, and kept again and read
// back it gives the same values.
#include "core/common/saved_inputs.h"
#include "core/common/day_number.h"
#include "core/common/field_spec.h"
#include "fuzz_support.h"

#include <array>
#include <cmath>

namespace {

using namespace nettora;

// The starting values must pass the range checks too, for an input that leaves a field untouched.
// That is why start begins at 41699, the lowest day of kStart, and not at 0.
struct Inputs {
    double amount = 0.0;
    int age = 0;
    DayNumber start = 41699;
    bool member = false;
    int period = 0;
    std::string name;
    std::array<double, 2> months {};
};

// Inputs::period is checked against 0 and 1 by hand, so a third choice here needs that check
// widened.
constexpr FieldChoice kPeriods[] = { { "monthly", "Monthly", "optMonthly" }, { "annual", "Annual", "optAnnual" } };

constexpr FieldSpec kAmount {
    .name = "numAmount", .label = "Amount", .option = "amount", .lowest = 0.0, .highest = kLargestAmount
};
constexpr FieldSpec kAge { .name = "numAge",
    .label = "Age",
    .kind = FieldKind::WholeNumber,
    .option = "age",
    .lowest = 0.0,
    .highest = 150.0,
    .outOfRange = "Age must be a whole number from 0 to 150." };
constexpr FieldSpec kStart { .name = "dtStart",
    .label = "Start",
    .kind = FieldKind::Date,
    .option = "start",
    .initial = 41699.0,
    .lowest = 41699.0,
    .highest = 42063.0 };
constexpr FieldSpec kMember { .name = "chkMember", .label = "Member", .kind = FieldKind::Flag, .option = "member" };
constexpr FieldSpec kPeriod {
    .name = "optPeriod", .label = "Period", .kind = FieldKind::Choice, .option = "period", .choices = kPeriods
};
constexpr FieldSpec kName {
    .name = "txtName", .label = "Name", .kind = FieldKind::Text, .option = "name", .maxLength = 20
};
// Two fields under one option, kept as "a,b".
constexpr FieldSpec kMonth0 { .name = "numMonth_0", .label = "Month 1", .option = "months", .highest = 1000.0 };
constexpr FieldSpec kMonth1 { .name = "numMonth_1", .label = "Month 2", .option = "months", .highest = 1000.0 };

// The fields hold no Inputs of their own: load and store are handed the one to work on, so the
// same list serves both the first reading and the second.
std::vector<InputField<Inputs>> fields()
{
    // The months need their own load and store because C++ has no pointer to member for a single
    // array element, which the inputField<> form would need.
    InputField<Inputs> month0 { .spec = &kMonth0,
        .load = [](const Inputs& in) { return in.months[0]; },
        .store = [](Inputs& in, double v) { in.months[0] = v; } };
    InputField<Inputs> month1 { .spec = &kMonth1,
        .load = [](const Inputs& in) { return in.months[1]; },
        .store = [](Inputs& in, double v) { in.months[1] = v; } };
    return { inputField<&Inputs::amount>(kAmount), inputField<&Inputs::age>(kAge), inputField<&Inputs::start>(kStart),
        inputField<&Inputs::member>(kMember), inputField<&Inputs::period>(kPeriod), inputField<&Inputs::name>(kName),
        month0, month1 };
}

// Splits each line at its first equals sign, so "name=a=b" gives the option "name" and the value
// "a=b". A line without one is dropped, while repeated options and empty names or values are
// passed on in their order for the reader to judge.
SavedInputs linesOf(std::string_view text)
{
    SavedInputs saved;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            saved.emplace_back(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
        // Must stay ahead of remove_prefix: npos + 1 wraps round to 0, nothing would be removed
        // and the loop would never end.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return saved;
}

// Figures are compared exactly, with no tolerance, so a kept figure has to carry enough digits to
// read back as the same double. A member added to Inputs must be added here as well, or a loss in
// it goes unnoticed.
bool sameInputs(const Inputs& a, const Inputs& b)
{
    return a.amount == b.amount && a.age == b.age && a.start == b.start && a.member == b.member && a.period == b.period
        && a.name == b.name && a.months == b.months;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Inputs read;
    KeptFieldsOf<Inputs> into(fields(), read);
    if (const auto refused = readKeptInputs(linesOf(fuzz::textOf(data, size)), into)) {
        if (refused->empty() || refused->find('\n') != std::string::npos || refused->size() > 200)
            fuzz::fail("a refusal is not one short line: " + refused->substr(0, 300));
        // A refusal ends the run here; what read holds by then is not examined.
        return 0;
    }
    if (!std::isfinite(read.amount) || !kAmount.isWithinLimits(read.amount) || !kAge.isWithinLimits(read.age)
        || !kStart.isWithinLimits(read.start) || read.period < 0 || read.period > 1 || !std::isfinite(read.months[0])
        || !kMonth0.isWithinLimits(read.months[0]) || !kMonth1.isWithinLimits(read.months[1]))
        fuzz::fail("the reader took a value outside its field");

    // The way back starts from a fresh Inputs, not from read: a field left out of the kept lines
    // then shows up as its starting value and differs, unless read held that same value.
    const SavedInputs kept = keptInputs(KeptFieldsOf<Inputs>(fields(), read));
    Inputs again;
    KeptFieldsOf<Inputs> intoAgain(fields(), again);
    if (const auto refused = readKeptInputs(kept, intoAgain))
        fuzz::fail("what was taken, kept again, is refused: " + *refused);
    if (!sameInputs(read, again))
        fuzz::fail("what was taken, kept and read again, differs");
    return 0;
}
