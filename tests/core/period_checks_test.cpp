#include "core/period/period.h"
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
    return *dayNumberOf(y, m, d);
}

struct CheckCase {
    const char* name;
    PeriodKind kind;
    std::function<void(PeriodInputs&)> fill;
    PeriodRefusalCode code;
    const char* message;
    const char* title;
    const char* focus;
};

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
    const PeriodRefusal r = checkPeriodInputs(c.kind, in);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.focus, c.focus);
}

INSTANTIATE_TEST_SUITE_P(Period, PeriodInputChecks,
    testing::Values(CheckCase { "MonthlyDatesInTwoMonths", PeriodKind::Monthly,
                        [](PeriodInputs& in) {
                            in.startDate = day(31, 5, 2014);
                            in.endDate = day(1, 6, 2014);
                        },
                        PeriodRefusalCode::DifferentMonths,
                        "The Start and End dates entered must be for the same Month", "Incorrect Date", "dtMEndDate" },
        CheckCase { "MonthlyStartAfterEnd", PeriodKind::Monthly,
            [](PeriodInputs& in) {
                in.startDate = day(10, 5, 2014);
                in.endDate = day(9, 5, 2014);
            },
            PeriodRefusalCode::StartAfterEnd, "The Start date entered must be before the End date", "Incorrect Date",
            "dtMStartDate" },
        CheckCase { "MonthlyEndAfterTheYear", PeriodKind::Monthly,
            [](PeriodInputs& in) {
                in.startDate = day(1, 2, 2015);
                in.endDate = day(1, 3, 2015);
            },
            PeriodRefusalCode::EndDateOutOfRange,
            "The date entered is not correct please enter a date between 01/02/2015 and 28/02/2015", "Incorrect Date",
            "dtMEndDate" },
        CheckCase { "AnnualStartBeforeTheYear", PeriodKind::Annual,
            [](PeriodInputs& in) { in.startDate = day(28, 2, 2014); }, PeriodRefusalCode::StartDateOutOfRange,
            "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015", "Incorrect Date",
            "dtStartDate" },
        // The annual start date may not pass the end date.
        CheckCase { "AnnualStartAfterEnd", PeriodKind::Annual,
            [](PeriodInputs& in) {
                in.startDate = day(1, 9, 2014);
                in.endDate = day(31, 8, 2014);
            },
            PeriodRefusalCode::StartDateOutOfRange,
            "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015", "Incorrect Date",
            "dtStartDate" },
        CheckCase { "AnnualEndAfterTheYearNamesTheStartDate", PeriodKind::Annual,
            [](PeriodInputs& in) {
                in.startDate = day(1, 6, 2014);
                in.endDate = day(1, 3, 2015);
            },
            PeriodRefusalCode::EndDateOutOfRange,
            "The date entered is not correct please enter a date between 01/06/2014 and 28/02/2015", "Incorrect Date",
            "dtEndDate" },
        CheckCase { "WeeklyMoreDaysThanAWorkWeek", PeriodKind::Weekly,
            [](PeriodInputs& in) {
                in.normalDays = 5.0;
                in.thisDays = 6.0;
            },
            PeriodRefusalCode::ThisDaysAboveNormal,
            "The number of 'Normal work-week' days must be = to or larger than 'This work-week'.",
            "Incorrect Number of Days", "cmdCalculate" },
        CheckCase { "FortnightlyMoreDaysThanAFortnight", PeriodKind::Fortnightly,
            [](PeriodInputs& in) { in.thisDays = 15.0; }, PeriodRefusalCode::ThisDaysAboveNormal,
            "The number of 'Normal fortnight' days must be = to or larger than 'This fortnight'.",
            "Incorrect Number of Days", "cmdCalculate" },
        // No day worked would divide the annualising factor by zero.
        CheckCase { "WeeklyNoDayWorked", PeriodKind::Weekly, [](PeriodInputs& in) { in.thisDays = 0.0; },
            PeriodRefusalCode::NoDaysWorked, "The number of 'This work-week' days must be larger than 0.",
            "Incorrect Number of Days", "cmdCalculate" },
        CheckCase { "FortnightlyNoDaysAtAll", PeriodKind::Fortnightly,
            [](PeriodInputs& in) {
                in.normalDays = 0.0;
                in.thisDays = 0.0;
            },
            PeriodRefusalCode::NoDaysWorked, "The number of 'This fortnight' days must be larger than 0.",
            "Incorrect Number of Days", "cmdCalculate" },
        CheckCase { "MonthlyFebruaryIsAWholeMonth", PeriodKind::Monthly,
            [](PeriodInputs& in) {
                in.startDate = day(1, 2, 2015);
                in.endDate = day(28, 2, 2015);
            },
            PeriodRefusalCode::None, "", "", "" },
        CheckCase { "WeeklyFiveOfFiveDays", PeriodKind::Weekly,
            [](PeriodInputs& in) {
                in.normalDays = 5.0;
                in.thisDays = 5.0;
            },
            PeriodRefusalCode::None, "", "", "" },
        CheckCase { "DailyChecksNothing", PeriodKind::Daily, [](PeriodInputs& in) { in.salary = -5.0; },
            PeriodRefusalCode::None, "", "", "" }),
    [](const testing::TestParamInfo<CheckCase>& row) { return std::string(row.param.name); });

TEST(PeriodInputChecks, PassForEveryKindAsItOpens)
{
    for (PeriodKind kind : kPeriodKinds) {
        const PeriodRefusal r = checkPeriodInputs(kind, defaultPeriodInputs(kind));
        EXPECT_FALSE(r) << periodWindow(kind).name << ": " << r.message;
    }
}

struct FieldCase {
    const char* name;
    PeriodKind kind;
    const char* control;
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
    const PeriodField* f = periodField(c.kind, c.control);
    ASSERT_NE(f, nullptr);
    const PeriodRefusal r = checkField(*f, c.typed);
    EXPECT_EQ(r.message, c.message);
    if (r) {
        EXPECT_EQ(r.code, PeriodRefusalCode::FieldOutOfRange);
        EXPECT_EQ(r.focus, c.control);
    }
}

INSTANTIATE_TEST_SUITE_P(Period, PeriodWholeNumberFields,
    testing::Values(FieldCase { "AgeOf150", PeriodKind::Monthly, "silgEdit9", 150.0, "" },
        // Read as 150, halves going to the even number.
        FieldCase { "AgeOf150AndAHalf", PeriodKind::Monthly, "silgEdit9", 150.5, "" },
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

TEST(PeriodFields, StoreWholeNumbersRoundedAndMonthBoxesCappedAt24)
{
    PeriodInputs in = defaultPeriodInputs(PeriodKind::Annual);
    setPeriodInput(in, *periodField(PeriodKind::Annual, "silgEdit1"), 64.5);
    EXPECT_EQ(in.age, 64);
    setPeriodInput(in, *periodField(PeriodKind::Annual, "numAnnCalcBens(5)"), 30.0);
    EXPECT_EQ(monthCount(in, 5), 24);
    setPeriodInput(in, *periodField(PeriodKind::Annual, "silgEdit2"), 1234.56);
    EXPECT_DOUBLE_EQ(in.salary, 1234.56);
}

TEST(PeriodFields, OpenEachKindOnItsDefaults)
{
    const PeriodInputs monthly = defaultPeriodInputs(PeriodKind::Monthly);
    EXPECT_EQ(monthly.startDate, day(1, 3, 2014));
    EXPECT_EQ(monthly.endDate, day(31, 3, 2014));
    const PeriodInputs annual = defaultPeriodInputs(PeriodKind::Annual);
    EXPECT_EQ(annual.endDate, day(28, 2, 2015));
    EXPECT_DOUBLE_EQ(defaultPeriodInputs(PeriodKind::Fortnightly).normalDays, 14.0);
    EXPECT_DOUBLE_EQ(defaultPeriodInputs(PeriodKind::Fortnightly).thisDays, 14.0);
    EXPECT_DOUBLE_EQ(defaultPeriodInputs(PeriodKind::Weekly).normalDays, 7.0);
    EXPECT_DOUBLE_EQ(defaultPeriodInputs(PeriodKind::Weekly).thisDays, 7.0);
}

TEST(PeriodFields, GiveEachKindTheCommandLineOptionsOfItsWindow)
{
    const std::set<std::string> common { "age", "salary", "employer-medical-aid", "medical-aid", "commission", "bonus",
        "travel-allowance", "pension", "ra" };
    auto with = [&](std::initializer_list<const char*> more) {
        std::set<std::string> s = common;
        s.insert(more.begin(), more.end());
        return s;
    };
    const std::pair<PeriodKind, std::set<std::string>> expected[] = {
        { PeriodKind::Annual, with({ "month-beneficiaries", "start-date", "end-date" }) },
        { PeriodKind::Monthly, with({ "beneficiaries", "start-date", "end-date" }) },
        { PeriodKind::Fortnightly, with({ "beneficiaries", "normal-days", "this-days" }) },
        { PeriodKind::Weekly, with({ "beneficiaries", "normal-days", "this-days" }) },
        { PeriodKind::Daily, with({ "beneficiaries" }) },
    };
    for (const auto& [kind, options] : expected) {
        std::set<std::string> seen;
        std::set<std::string> controls;
        int months = 0;
        for (const PeriodField& f : periodFields(kind)) {
            seen.insert(std::string(f.option));
            EXPECT_TRUE(controls.insert(std::string(f.control)).second) << f.control << " twice";
            months += f.input == PeriodInput::MonthBeneficiaries;
        }
        EXPECT_EQ(seen, options) << periodWindow(kind).name;
        EXPECT_EQ(months, kind == PeriodKind::Annual ? 12 : 0);
    }
}

} // namespace
} // namespace nettora
