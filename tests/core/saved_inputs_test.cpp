// The one reader of a value given for a field, as a window opening a kept
// calculation and the command line read it, and what a calculation keeps.
#include "core/common/day_number.h"
#include "core/common/saved_inputs.h"
#include "core/common/value_text.h"

#include <gtest/gtest.h>

#include <array>
#include <variant>

namespace nettora {
namespace {

constexpr FieldChoice kPeriods[] = { { "monthly", "Monthly", "optMonthly" }, { "annual", "Annual", "optAnnual" } };

constexpr FieldSpec kAmount {
    .name = "numAmount", .label = "Amount", .option = "amount", .lowest = 0.0, .highest = kLargestAmount
};
constexpr FieldSpec kRate { .name = "numRate",
    .label = "Rate",
    .option = "rate",
    .lowest = 0.0,
    .highest = 50.0,
    .outOfRange = "The maximum interest rate allowed is 50%" };
constexpr FieldSpec kAge {
    .name = "numAge", .label = "Age", .kind = FieldKind::WholeNumber, .option = "age", .lowest = 0.0, .highest = 150.0
};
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
    .name = "txtName", .label = "Name", .kind = FieldKind::Text, .option = "name", .maxLength = 5
};
constexpr FieldSpec kMonth0 { .name = "numMonth_0", .label = "Month 1", .option = "months" };
constexpr FieldSpec kMonth1 { .name = "numMonth_1", .label = "Month 2", .option = "months" };

// A value or the message of its refusal, as the command line words it
// after the option's name.
std::variant<double, std::string> read(std::string_view text, const FieldSpec& field)
{
    try {
        return readFieldValue(text, field);
    } catch (const std::runtime_error& e) {
        return std::string(e.what());
    }
}

TEST(FieldValue, HasOneRuleForEachKind)
{
    struct Case {
        const char* text;
        const FieldSpec* field;
        std::variant<double, std::string> want;
    } const cases[] = {
        { "20000", &kAmount, 20000.0 },
        { "R 25 000,50", &kAmount, 25000.5 },
        { " 1.5e3 ", &kAmount, 1500.0 },
        { "twenty", &kAmount, std::string("'twenty' is not a number") },
        { "-1", &kAmount, std::string("'-1' is outside the limits of Amount, from 0.00 to 99 999 999 999.99") },
        { "60", &kRate, std::string("The maximum interest rate allowed is 50%") },
        { "64.5", &kAge, 64.0 },
        { "65.5", &kAge, 66.0 },
        { "151", &kAge, std::string("Age must be a whole number from 0 to 150.") },
        // Blanks around a date are no part of it, a date that does not
        // exist is no date.
        { " 01/03/2014", &kStart, 41699.0 },
        { "1/3/2014", &kStart, 41699.0 },
        { "31/02/2015", &kStart, std::string("'31/02/2015' is not a date dd/mm/yyyy") },
        { "", &kStart, std::string("'' is not a date dd/mm/yyyy") },
        { "01/03/2015", &kStart,
            std::string("'01/03/2015' is outside the dates Start takes: from 01/03/2014 up to 28/02/2015") },
        // Yes or no, and nothing that might be a typo for either.
        { "yes", &kMember, 1.0 },
        { " no ", &kMember, 0.0 },
        { "true", &kMember, std::string("'true' is not yes or no") },
        { "1", &kMember, std::string("'1' is not yes or no") },
        { "annual", &kPeriod, 1.0 },
        { " monthly", &kPeriod, 0.0 },
        { "weekly", &kPeriod, std::string("'weekly' is not monthly or annual") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field->option) + "=" + c.text);
        EXPECT_EQ(read(c.text, *c.field), c.want);
    }
}

struct Inputs {
    double amount = 0.0;
    double rate = 0.0;
    DayNumber start = 41699;
    bool member = false;
    int period = 0;
    std::string name;
    std::array<double, 2> months {};
};

std::vector<InputField<Inputs>> fields()
{
    return { inputField<&Inputs::amount>(kAmount), inputField<&Inputs::rate>(kRate), inputField<&Inputs::start>(kStart),
        inputField<&Inputs::member>(kMember), inputField<&Inputs::period>(kPeriod), inputField<&Inputs::name>(kName),
        { .spec = &kMonth0,
            .load = [](const Inputs& in) { return in.months[0]; },
            .store = [](Inputs& in, double v) { in.months[0] = v; } },
        { .spec = &kMonth1,
            .load = [](const Inputs& in) { return in.months[1]; },
            .store = [](Inputs& in, double v) { in.months[1] = v; } } };
}

TEST(KeptInputs, KeepWhatDiffersFromAFreshCalculationAndReadBackTheSame)
{
    Inputs typed;
    typed.amount = 0.1 + 0.2;
    typed.start = 41730;
    typed.member = true;
    typed.name = "Jo";
    typed.months = { 0.0, 12.5 };
    const SavedInputs kept = keptInputs(KeptFieldsOf<Inputs>(fields(), typed));
    // The rate and the start as opened are left out; an answer is kept
    // whatever it is.
    const SavedInputs want { { "amount", "0.30000000000000004" }, { "start", "01/04/2014" }, { "member", "yes" },
        { "period", "monthly" }, { "name", "Jo" }, { "months", "0,12.5" } };
    EXPECT_EQ(kept, want);

    Inputs read;
    KeptFieldsOf<Inputs> into(fields(), read);
    ASSERT_EQ(readKeptInputs(kept, into), std::nullopt);
    EXPECT_EQ(read.amount, typed.amount);
    EXPECT_EQ(read.start, typed.start);
    EXPECT_TRUE(read.member);
    EXPECT_EQ(read.name, "Jo");
    EXPECT_EQ(read.months, typed.months);
}

TEST(KeptInputs, RefuseABadValueNamingItsOption)
{
    struct Case {
        SavedInputs saved;
        const char* why;
    } const cases[] = {
        { { { "member", "true" } }, "member: 'true' is not yes or no" },
        { { { "amount", "12" }, { "start", "31/02/2015" } }, "start: '31/02/2015' is not a date dd/mm/yyyy" },
        { { { "months", "1,2,3" } }, "months: 2 values separated by commas are wanted" },
        { { { "months", "1,x" } }, "months: 'x' is not a number" },
        { { { "name", "Joanna" } }, "name: Name takes at most 5 characters" },
        // A field's own message stands alone, as the window gives it.
        { { { "rate", "60" } }, "The maximum interest rate allowed is 50%" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Inputs read;
        KeptFieldsOf<Inputs> into(fields(), read);
        EXPECT_EQ(readKeptInputs(c.saved, into), std::optional<std::string>(c.why));
    }
    // An option the fields do not have is another part's (a register, a
    // selector of the window).
    Inputs read;
    KeptFieldsOf<Inputs> into(fields(), read);
    EXPECT_EQ(readKeptInputs({ { "kind", "monthly" }, { "rate", "10" } }, into), std::nullopt);
    EXPECT_EQ(read.rate, 10.0);
}

} // namespace
} // namespace nettora
