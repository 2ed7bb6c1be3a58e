/*
 * Pins down which period inputs are refused before a calculation and exactly what the refusal
 * tells the user. One table passes whole sets of inputs to checkPeriodInputs, a second passes
 * single typed values to checkField, and plain tests cover the defaults, the order of the month
 * boxes and the options of each kind. The input sets start from defaultPeriodInputs and change
 * only what a case needs, so altering a default can change what a case proves.
 */
#include "core/common/field_check.h"
#include "core/period/period.h"
#include "core/period/period_fields.h"
#include "core/period/period_windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace nettora {
namespace {

DayNumber day(int d, int m, int y)
{
    // dayNumberOf takes the year first, the reverse of this helper. Its result is dereferenced
    // unchecked, so a case must name a date that exists.
    return *dayNumberOf(y, m, d);
}

struct CheckCase {
    const char* name;
    PeriodKind kind;
    // Applied on top of the kind's defaults; whatever it leaves alone keeps its default value.
    std::function<void(PeriodInputs&)> fill;
    const char* message; // empty: the inputs pass
    // Title and focus are compared only after a refusal, so passing rows leave both empty.
    const char* title;
    const char* focus;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of a dump
// of the struct's bytes.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class PeriodInputChecks : public testing::TestWithParam<CheckCase> { };

TEST_P(PeriodInputChecks, RefuseWithTheWindowsMessageTitleAndFocus)
{
    const CheckCase& c = GetParam();
    PeriodInputs in = defaultPeriodInputs(c.kind);
    c.fill(in);
    const std::optional<Refusal> r = checkPeriodInputs(c.kind, in);
    // A message with a first character means a refusal is expected. The assertion has to be fatal:
    // the lines below read r, which holds nothing if the expected refusal did not come. An
    // unexpected refusal prints its own message.
    ASSERT_EQ(r.has_value(), *c.message != '\0') << (r ? r->message : "");
    if (!r)
        return;
    EXPECT_EQ(r->message, c.message);
    EXPECT_EQ(r->title, c.title);
    EXPECT_EQ(r->field, c.focus);
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Period, PeriodInputChecks,
    testing::Values(CheckCase { "MonthlyDatesInTwoMonths", PeriodKind::Monthly,
                        [](PeriodInputs& in) {
                            // Neighbouring days in the right order and inside the tax year, so
                            // only the change of month can refuse them.
                            in.startDate = day(31, 5, 2014);
                            in.endDate = day(1, 6, 2014);
                        },
                        "The Start and End dates entered must be for the same Month", "Incorrect Date", "dtMEndDate" },
        CheckCase { "MonthlyStartAfterEnd", PeriodKind::Monthly,
            [](PeriodInputs& in) {
                // Same month, one day the wrong way round; here the focus goes to the start date,
                // not the end date.
                in.startDate = day(10, 5, 2014);
                in.endDate = day(9, 5, 2014);
            },
            "The Start date entered must be before the End date", "Incorrect Date", "dtMStartDate" },
        CheckCase { "MonthlyEndAfterTheYear", PeriodKind::Monthly,
            [](PeriodInputs& in) {
                // These dates also lie in two months, yet the range message is expected: the check
                // against the end of the tax year must win over the same-month check. The lower
                // date quoted equals the start date entered.
                in.startDate = day(1, 2, 2015);
                in.endDate = day(1, 3, 2015);
            },
            "The date entered is not correct please enter a date between 01/02/2015 and 28/02/2015", "Incorrect Date",
            "dtMEndDate" },
        CheckCase { "AnnualStartBeforeTheYear", PeriodKind::Annual,
            [](PeriodInputs& in) { in.startDate = day(28, 2, 2014); },
            "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015", "Incorrect Date",
            "dtStartDate" },
        // The annual start date may not pass the end date.
        CheckCase { "AnnualStartAfterEnd", PeriodKind::Annual,
            [](PeriodInputs& in) {
                // Both dates lie inside the tax year. Unlike the monthly kind, the annual one has
                // no separate message for the order and quotes the whole year as the range.
                in.startDate = day(1, 9, 2014);
                in.endDate = day(31, 8, 2014);
            },
            "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015", "Incorrect Date",
            "dtStartDate" },
        CheckCase { "AnnualEndAfterTheYearNamesTheStartDate", PeriodKind::Annual,
            [](PeriodInputs& in) {
                // The lower date quoted is the start date entered, 01/06/2014, not the first day
                // of the tax year.
                in.startDate = day(1, 6, 2014);
                in.endDate = day(1, 3, 2015);
            },
            "The date entered is not correct please enter a date between 01/06/2014 and 28/02/2015", "Incorrect Date",
            "dtEndDate" },
        CheckCase { "WeeklyMoreDaysThanAWorkWeek", PeriodKind::Weekly,
            [](PeriodInputs& in) {
                // Both counts are set because the weekly default of 7 normal days would let 6
                // through.
                in.normalDays = 5.0;
                in.thisDays = 6.0;
            },
            "The number of 'Normal work-week' days must be = to or larger than 'This work-week'.",
            "Incorrect Number of Days", "cmdCalculate" },
        CheckCase { "FortnightlyMoreDaysThanAFortnight", PeriodKind::Fortnightly,
            [](PeriodInputs& in) { in.thisDays = 15.0; },
            "The number of 'Normal fortnight' days must be = to or larger than 'This fortnight'.",
            "Incorrect Number of Days", "cmdCalculate" },
        // No day worked would divide the annualising factor by zero.
        CheckCase { "WeeklyNoDayWorked", PeriodKind::Weekly, [](PeriodInputs& in) { in.thisDays = 0.0; },
            "The number of 'This work-week' days must be larger than 0.", "Incorrect Number of Days", "cmdCalculate" },
        CheckCase { "FortnightlyNoDaysAtAll", PeriodKind::Fortnightly,
            [](PeriodInputs& in) {
                // 0 of 0 satisfies the rule that this period may not exceed the normal one, so
                // only the larger-than-0 rule can stop it.
                in.normalDays = 0.0;
                in.thisDays = 0.0;
            },
            "The number of 'This fortnight' days must be larger than 0.", "Incorrect Number of Days", "cmdCalculate" },
        CheckCase { "MonthlyFebruaryIsAWholeMonth", PeriodKind::Monthly,
            [](PeriodInputs& in) {
                // The end date is the last day of the tax year, which shows that the upper limit
                // is inclusive.
                in.startDate = day(1, 2, 2015);
                in.endDate = day(28, 2, 2015);
            },
            "", "", "" },
        CheckCase { "WeeklyFiveOfFiveDays", PeriodKind::Weekly,
            [](PeriodInputs& in) {
                // Equal counts are the limit that still passes.
                in.normalDays = 5.0;
                in.thisDays = 5.0;
            },
            "", "", "" },
        CheckCase { "DailyChecksNothing", PeriodKind::Daily, [](PeriodInputs& in) { in.salary = -5.0; }, "", "", "" }),
    [](const testing::TestParamInfo<CheckCase>& row) { return std::string(row.param.name); });

// The refusal cases rely on this: as the untouched defaults pass, a refusal there comes from the
// fields the case changed.
TEST(PeriodInputChecks, PassForEveryKindAsItOpens)
{
    for (PeriodKind kind : kPeriodKinds) {
        const std::optional<Refusal> r = checkPeriodInputs(kind, defaultPeriodInputs(kind));
        // The streamed text is evaluated only when the expectation fails, which is when r holds a
        // refusal to read.
        EXPECT_FALSE(r) << periodWindow(kind).name << ": " << r->message;
    }
}

struct FieldCase {
    const char* name;
    PeriodKind kind;
    const char* control;
    // A double, so that 32768 reaches the check intact instead of being narrowed to 16 bits first.
    double typed;
    const char* message; // empty when the value is taken
};

void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

class PeriodWholeNumberFields : public testing::TestWithParam<FieldCase> { };

TEST_P(PeriodWholeNumberFields, RefuseWhatTheirSixteenBitsCannotHold)
{
    const FieldCase& c = GetParam();
    const FieldSpec* f = nullptr;
    // The search stays within one kind because a control name such as numMedAidBens occurs in
    // several.
    for (const InputField<PeriodInputs>& in : periodInputFields(c.kind))
        if (in.spec->name == c.control)
            f = in.spec;
    // Stops a row with a misspelt control before the null pointer is dereferenced.
    ASSERT_NE(f, nullptr);
    const std::optional<Refusal> r = checkField(*f, c.typed);
    // Acceptance is turned into an empty string, so one comparison covers both outcomes.
    EXPECT_EQ(r ? r->message : "", c.message);
    if (r) {
        EXPECT_EQ(r->field, c.control);
    }
}

// Rows sit on or next to the limits where they can: 150 passes and 151 fails, and 32768 is the
// first value above the 16-bit maximum. A month box has two messages: 30 gets the one about the
// maximum, -1 the one about the range.
INSTANTIATE_TEST_SUITE_P(Period, PeriodWholeNumberFields,
    testing::Values(FieldCase { "AgeOf150", PeriodKind::Monthly, "silgEdit9", 150.0, "" },
        FieldCase { "AgeOf151", PeriodKind::Daily, "silgEdit23", 151.0, "Age must be a whole number from 0 to 150." },
        FieldCase { "NegativeAge", PeriodKind::Annual, "silgEdit1", -1.0, "Age must be a whole number from 0 to 150." },
        FieldCase { "BeneficiariesAbove16Bits", PeriodKind::Weekly, "numMedAidBens", 32768.0,
            "Medical aid fund beneficiaries must be a whole number from 0 to 32767." },
        FieldCase { "NegativeBeneficiaries", PeriodKind::Monthly, "numMedAidBens", -2.0,
            "Medical aid fund beneficiaries must be a whole number from 0 to 32767." },
        FieldCase { "MonthOf24", PeriodKind::Annual, "numAnnCalcBens(5)", 24.0, "" },
        FieldCase { "MonthOf30", PeriodKind::Annual, "numAnnCalcBens(5)", 30.0,
            "Only a maximum of 24 are allowed i.e. Principal member & first beneficiary!" },
        FieldCase { "NegativeMonth", PeriodKind::Annual, "numAnnCalcBens(1)", -1.0,
            "Number of Medical Aid Beneficiaries must be a whole number from 0 to 24." },
        FieldCase { "NegativeDayCount", PeriodKind::Fortnightly, "silgEdit22", -1.0,
            "This fortnight must be a whole number from 0 to 32767." }),
    [](const testing::TestParamInfo<FieldCase>& row) { return std::string(row.param.name); });

TEST(PeriodFields, StoreTheAnnualMonthBoxesInTaxYearOrder)
{
    PeriodInputs in = defaultPeriodInputs(PeriodKind::Annual);
    // Each month box receives its own position, 1 to 12, so the value read back tells which box
    // filled a month.
    int box = 0;
    for (const InputField<PeriodInputs>& f : periodInputFields(PeriodKind::Annual))
        if (f.spec->option == "month-beneficiaries")
            f.store(in, ++box);
    EXPECT_EQ(box, 12);
    // monthCount is asked by calendar month: March gives 1, December 10 and February 12.
    EXPECT_EQ(monthCount(in, 3), 1); // March is the first box
    EXPECT_EQ(monthCount(in, 12), 10);
    EXPECT_EQ(monthCount(in, 2), 12); // February the last
}

TEST(PeriodFields, OpenEachKindOnItsDefaults)
{
    const PeriodInputs monthly = defaultPeriodInputs(PeriodKind::Monthly);
    EXPECT_EQ(monthly.startDate, day(1, 3, 2014));
    EXPECT_EQ(monthly.endDate, day(31, 3, 2014));
    const PeriodInputs annual = defaultPeriodInputs(PeriodKind::Annual);
    EXPECT_EQ(annual.endDate, day(28, 2, 2015));
    // Both day counts open equal, so a fortnight or week counts as fully worked until the user
    // changes one.
    EXPECT_DOUBLE_EQ(defaultPeriodInputs(PeriodKind::Fortnightly).normalDays, 14.0);
    EXPECT_DOUBLE_EQ(defaultPeriodInputs(PeriodKind::Fortnightly).thisDays, 14.0);
    EXPECT_DOUBLE_EQ(defaultPeriodInputs(PeriodKind::Weekly).normalDays, 7.0);
    EXPECT_DOUBLE_EQ(defaultPeriodInputs(PeriodKind::Weekly).thisDays, 7.0);
}

TEST(PeriodFields, GiveEachKindTheCommandLineOptionsOfItsWindow)
{
    const std::set<std::string> common { "age", "salary", "employer-medical-aid", "medical-aid", "commission", "bonus",
        "travel-allowance", "pension", "ra" };
    // Copies the common set on each call, so the additions for one kind do not leak into the next.
    auto with = [&](std::initializer_list<const char*> more) {
        std::set<std::string> s = common;
        s.insert(more.begin(), more.end());
        return s;
    };
    const std::pair<PeriodKind, std::set<std::string>> expected[] = {
        { PeriodKind::Annual, with({ "month-beneficiaries", "start-date", "end-date" }) },
        // Every kind that pays per period takes the incentive's inputs.
        { PeriodKind::Monthly,
            with({ "beneficiaries", "start-date", "end-date", "employed-since", "eti-months", "eti-qualifies" }) },
        { PeriodKind::Fortnightly,
            with({ "beneficiaries", "normal-days", "this-days", "employed-since", "eti-months", "eti-qualifies" }) },
        { PeriodKind::Weekly,
            with({ "beneficiaries", "normal-days", "this-days", "employed-since", "eti-months", "eti-qualifies" }) },
        { PeriodKind::Daily, with({ "beneficiaries", "employed-since", "eti-months", "eti-qualifies" }) },
    };
    for (const auto& [kind, options] : expected) {
        // A set folds the twelve month boxes, which share one option, into a single entry; that is
        // why they are counted separately.
        std::set<std::string> seen;
        std::set<std::string> controls;
        int months = 0;
        for (const InputField<PeriodInputs>& f : periodInputFields(kind)) {
            seen.insert(std::string(f.spec->option));
            // insert reports false for a name already present. Options may repeat within a kind,
            // control names may not.
            EXPECT_TRUE(controls.insert(std::string(f.spec->name)).second) << f.spec->name << " twice";
            months += f.spec->option == "month-beneficiaries";
        }
        // Comparing whole sets catches a surplus option as well as a missing one.
        EXPECT_EQ(seen, options) << periodWindow(kind).name;
        EXPECT_EQ(months, kind == PeriodKind::Annual ? 12 : 0);
    }
}

} // namespace
} // namespace nettora
