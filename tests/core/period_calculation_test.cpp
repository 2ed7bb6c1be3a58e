#include "core/period/period.h"
#include "figures.h"

#include "core/period/period_fields.h"
#include "core/period/period_windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace nettora {
namespace {

// UIF 1% each side up to R14 872 a month, skills levy 1%, 80% of the travel
// allowance taxed.
PeriodSettings shippedSettings()
{
    return { 1.0, 1.0, 1.0, 14872.0, 0.8 };
}

DayNumber day(int d, int m, int y)
{
    return *dayNumberOf(y, m, d);
}

using test::kAny;

// The figures the window shows (by control) and the annual income it leaves
// for the quick tax window; kAny where a case does not care.
struct Expected {
    double numMAns = kAny; // tax liability
    double numTaxCredit = kAny;
    double numMTCForContri = kAny;
    double numTaxLiability = kAny; // total tax deduction
    double numMAns1 = kAny; // UIF employee
    double numMAns2 = kAny; // UIF employer
    double numMAns3 = kAny; // S.D.L.
    double numMTAAns = kAny; // monthly travel portion, whole rand
    double numAns1 = kAny; // annual PAYE less credits
    double numAns0 = kAny; // annual SITE
    double numAns2 = kAny; // annual total
    double taxableIncome = kAny;
};

struct WorkedCase {
    const char* name;
    PeriodKind kind;
    std::function<void(PeriodInputs&)> fill;
    Expected expected;
};

void expectFigure(const char* what, double expected, double actual)
{
    test::expectFigure(what, expected, actual, 1e-6);
}

double shownIn(PeriodKind kind, const PeriodResults& r, std::string_view control)
{
    for (const ResultField<PeriodResults>& f : periodResultFields(kind)) {
        if (f.spec->name == control)
            return f.value(r);
    }
    ADD_FAILURE() << control << " is not a result of this kind";
    return kAny;
}

void PrintTo(const WorkedCase& c, std::ostream* os)
{
    *os << c.name;
}

class WorkedPeriods : public testing::TestWithParam<WorkedCase> { };

TEST_P(WorkedPeriods, ShowTheFiguresOfThePayrollWorkings)
{
    const WorkedCase& c = GetParam();
    PeriodInputs in = defaultPeriodInputs(c.kind);
    c.fill(in);
    const PeriodResults r = calculatePeriod(c.kind, in, shippedSettings());
    ASSERT_FALSE(r.refusal) << r.refusal->message;
    ASSERT_TRUE(r.incomeTax.has_value());
    const Expected& e = c.expected;
    expectFigure("numMAns", e.numMAns, shownIn(c.kind, r, "numMAns"));
    expectFigure("numTaxCredit", e.numTaxCredit, shownIn(c.kind, r, "numTaxCredit"));
    expectFigure("numMTCForContri", e.numMTCForContri, shownIn(c.kind, r, "numMTCForContri"));
    expectFigure("numTaxLiability", e.numTaxLiability, shownIn(c.kind, r, "numTaxLiability"));
    if (c.kind != PeriodKind::Annual) {
        expectFigure("numMAns1", e.numMAns1, shownIn(c.kind, r, "numMAns1"));
        expectFigure("numMAns2", e.numMAns2, shownIn(c.kind, r, "numMAns2"));
        expectFigure("numMAns3", e.numMAns3, shownIn(c.kind, r, "numMAns3"));
    }
    if (c.kind == PeriodKind::Monthly)
        expectFigure("numMTAAns", e.numMTAAns, shownIn(c.kind, r, "numMTAAns"));
    if (c.kind == PeriodKind::Annual) {
        expectFigure("numAns(1)", e.numAns1, shownIn(c.kind, r, "numAns(1)"));
        expectFigure("numAns(0)", e.numAns0, shownIn(c.kind, r, "numAns(0)"));
        expectFigure("numAns(2)", e.numAns2, shownIn(c.kind, r, "numAns(2)"));
    }
    expectFigure("TaxableIncome", e.taxableIncome, r.incomeTax->taxableIncome);
}

std::vector<WorkedCase> workedCases()
{
    std::vector<WorkedCase> cases;
    {
        // 64 147.30 on the table less the primary rebate; no credits.
        Expected e;
        e.numMAns = 51421.30;
        e.numTaxCredit = 0.0;
        e.numMTCForContri = 0.0;
        e.numTaxLiability = 51421.30;
        e.numAns1 = 51421.30;
        e.numAns0 = 0.0;
        e.numAns2 = 51421.30;
        e.taxableIncome = 300001.0;
        cases.push_back({ "AnnualSalaryKeepsItsCents", PeriodKind::Annual,
            [](PeriodInputs& in) {
                in.age = 40;
                in.salary = 300001.0;
            },
            e });
    }
    {
        // The same income, but a commission makes both taxes whole rand.
        Expected e;
        e.numMAns = 51421.0;
        e.numAns1 = 51421.0;
        e.taxableIncome = 300001.0;
        cases.push_back({ "AnnualCommissionCutsTheTaxToWholeRand", PeriodKind::Annual,
            [](PeriodInputs& in) {
                in.age = 40;
                in.salary = 300000.0;
                in.commission = 1.0;
            },
            e });
    }
    {
        // 181 days: the income is grossed up by 365 / 181 and the tax
        // brought back by 181 / 365; six months of two beneficiaries.
        Expected e;
        e.numMAns = 25869.043835616434;
        e.numTaxCredit = 6 * 514.0;
        e.numMTCForContri = 0.0;
        e.numTaxLiability = 25869.043835616434 - 3084.0;
        e.numAns1 = 25869.043835616434 - 3084.0;
        e.taxableIncome = 150000.0 * 365.0 / 181.0;
        cases.push_back({ "AnnualPartYearScalesTheIncomeAndTheTax", PeriodKind::Annual,
            [](PeriodInputs& in) {
                in.age = 40;
                in.salary = 150000.0;
                in.employeeMedAid = 1000.0;
                in.startDate = day(1, 9, 2014);
                in.endDate = day(28, 2, 2015);
                in.monthBeneficiaries.fill(2);
            },
            e });
    }
    {
        // March only: the regular tax is brought back to 31 days, the
        // bonus tax of 2 500 is charged whole.
        Expected e;
        e.numMAns = 5381.42602739726;
        e.taxableIncome = 20000.0 * 365.0 / 31.0;
        cases.push_back({ "AnnualBonusIsNotScaledToThePeriod", PeriodKind::Annual,
            [](PeriodInputs& in) {
                in.age = 40;
                in.salary = 20000.0;
                in.bonus = 10000.0;
                in.endDate = day(31, 3, 2014);
            },
            e });
    }
    {
        // Rebate 19 836 from 65; 12 x 514 for two beneficiaries and a third
        // of the contributions above 3 x that credit.
        Expected e;
        e.numMAns = 17945.5;
        e.numTaxCredit = 6168.0;
        e.numMTCForContri = 1830.168;
        e.numTaxLiability = 9947.332;
        e.numAns1 = 9947.332;
        e.numAns2 = 17945.5;
        cases.push_back({ "AnnualSeventyGetsTheOlderRebateAndTheExtraCredit", PeriodKind::Annual,
            [](PeriodInputs& in) {
                in.age = 70;
                in.salary = 200000.0;
                in.employeeMedAid = 24000.0;
                in.monthBeneficiaries.fill(2);
            },
            e });
    }
    {
        Expected e;
        e.numTaxCredit = 12 * 686.0;
        cases.push_back({ "AnnualThreeBeneficiariesEveryMonth", PeriodKind::Annual,
            [](PeriodInputs& in) {
                in.age = 40;
                in.salary = 100000.0;
                in.employerMedAid = 500.0;
                in.monthBeneficiaries.fill(3);
            },
            e });
    }
    {
        // 23 000 of remuneration: UIF stops at the 14 872 limit.
        Expected e;
        e.numMAns = 3092.5833333333335;
        e.numTaxCredit = 514.0;
        e.numMTCForContri = 485.514;
        e.numTaxLiability = 2093.0693333333334;
        e.numMAns1 = 148.72;
        e.numMAns2 = 148.72;
        e.numMAns3 = 230.0;
        e.taxableIncome = 276000.0;
        cases.push_back({ "MonthlySixtyFiveWithTwoBeneficiaries", PeriodKind::Monthly,
            [](PeriodInputs& in) {
                in.age = 65;
                in.salary = 20000.0;
                in.employerMedAid = 3000.0;
                in.beneficiaries = 2;
            },
            e });
    }
    {
        // 802.4 of the allowance is taxed; the box shows 802.
        Expected e;
        e.numMTAAns = 802.0;
        e.numMAns = 883.932;
        e.numMAns1 = 108.024;
        e.numMAns3 = 108.024;
        e.taxableIncome = 129628.8;
        cases.push_back({ "MonthlyTravelAllowanceShownInWholeRand", PeriodKind::Monthly,
            [](PeriodInputs& in) {
                in.age = 30;
                in.salary = 10000.0;
                in.travelAllowance = 1003.0;
            },
            e });
    }
    {
        // Half of April worked: the income is doubled before annualising
        // and the regular tax halved after; the bonus tax of 1 250 is not.
        Expected e;
        e.numMAns = 1250.0 + 35055.5 / 12.0 * 15.0 / 30.0;
        e.numMAns1 = 148.72;
        e.numMAns3 = 150.0;
        e.taxableIncome = 240000.0;
        cases.push_back({ "MonthlyPartMonthScalesOnlyTheRegularTax", PeriodKind::Monthly,
            [](PeriodInputs& in) {
                in.age = 40;
                in.salary = 10000.0;
                in.bonus = 5000.0;
                in.startDate = day(16, 4, 2014);
                in.endDate = day(30, 4, 2014);
            },
            e });
    }
    {
        // Both taxes are floored at the rebate before the bonus is priced.
        Expected e;
        e.numMAns = 0.0;
        e.taxableIncome = 12000.0;
        cases.push_back({ "MonthlyBonusBelowTheThresholdIsNotTaxed", PeriodKind::Monthly,
            [](PeriodInputs& in) {
                in.age = 40;
                in.salary = 1000.0;
                in.bonus = 5000.0;
            },
            e });
    }
    {
        Expected e;
        e.numTaxCredit = 514.0;
        e.numMTCForContri = 0.0;
        cases.push_back({ "MonthlySixtyFourGetsNoExtraCredit", PeriodKind::Monthly,
            [](PeriodInputs& in) {
                in.age = 64;
                in.salary = 20000.0;
                in.employerMedAid = 3000.0;
                in.beneficiaries = 2;
            },
            e });
    }
    {
        Expected e;
        e.numTaxCredit = 0.0;
        e.numMTCForContri = 0.0;
        cases.push_back({ "MonthlyBeneficiariesWithoutContributionsEarnNoCredit", PeriodKind::Monthly,
            [](PeriodInputs& in) {
                in.age = 70;
                in.salary = 20000.0;
                in.beneficiaries = 3;
            },
            e });
    }
    {
        // The employee's contribution is not remuneration for UIF.
        Expected e;
        e.numTaxCredit = 171.5;
        e.numMAns = 295.2692307692308;
        e.numMAns1 = 30.0;
        e.numMAns3 = 30.0;
        e.taxableIncome = 156000.0;
        cases.push_back({ "WeeklyThreeBeneficiaries", PeriodKind::Weekly,
            [](PeriodInputs& in) {
                in.age = 30;
                in.salary = 3000.0;
                in.employeeMedAid = 500.0;
                in.beneficiaries = 3;
            },
            e });
    }
    {
        // Three of five days: x 52 x 5 / 3 out, x 3 / 5 / 52 back.
        Expected e;
        e.numMAns = 33.16153846153846;
        e.numTaxCredit = 64.25;
        e.taxableIncome = 1000.0 * (52.0 * 5.0 / 3.0);
        cases.push_back({ "WeeklyShortWeekAnnualisesByTheDayCounts", PeriodKind::Weekly,
            [](PeriodInputs& in) {
                in.age = 40;
                in.salary = 1000.0;
                in.employeeMedAid = 100.0;
                in.beneficiaries = 1;
                in.normalDays = 5.0;
                in.thisDays = 3.0;
            },
            e });
    }
    {
        // The ceiling is 14 872 x 12 / 26 = 6 864; the levy has none.
        Expected e;
        e.numTaxCredit = 128.5;
        e.numMAns1 = 68.64;
        e.numMAns2 = 68.64;
        e.numMAns3 = 80.0;
        cases.push_back({ "FortnightlyAboveTheUifCeiling", PeriodKind::Fortnightly,
            [](PeriodInputs& in) {
                // The employer's contribution is remuneration: U = 8 000.
                in.salary = 7800.0;
                in.employerMedAid = 200.0;
                in.beneficiaries = 1;
            },
            e });
    }
    {
        Expected e;
        e.numTaxCredit = 343.0;
        cases.push_back({ "FortnightlyThreeBeneficiaries", PeriodKind::Fortnightly,
            [](PeriodInputs& in) {
                in.employeeMedAid = 800.0;
                in.beneficiaries = 3;
            },
            e });
    }
    {
        Expected e;
        e.numTaxCredit = 3084.0 / 260.0;
        cases.push_back({ "DailyOneBeneficiary", PeriodKind::Daily,
            [](PeriodInputs& in) {
                in.age = 30;
                in.salary = 500.0;
                in.employeeMedAid = 50.0;
                in.beneficiaries = 1;
            },
            e });
    }
    {
        Expected e;
        e.numTaxCredit = (6168.0 + 2064.0) / 260.0;
        cases.push_back({ "DailyThreeBeneficiaries", PeriodKind::Daily,
            [](PeriodInputs& in) {
                in.employeeMedAid = 50.0;
                in.beneficiaries = 3;
            },
            e });
    }
    {
        // 260 000 a year; the day's ceiling is 14 872 x 12 / 260 = 686.40.
        Expected e;
        e.numMAns = 154.0596153846154;
        e.numMAns1 = 6.864;
        e.numMAns3 = 10.0;
        e.taxableIncome = 260000.0;
        cases.push_back({ "DailySalaryOfAThousand", PeriodKind::Daily,
            [](PeriodInputs& in) {
                in.age = 30;
                in.salary = 1000.0;
            },
            e });
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Period, WorkedPeriods, testing::ValuesIn(workedCases()),
    [](const testing::TestParamInfo<WorkedCase>& row) { return std::string(row.param.name); });

// Every kind prices a bonus as the difference of the rebate-floored annual
// taxes: one table of annual figures (age 40, threshold R70 700, 18 % in
// the first bracket), each case run through every kind that pays per period.
TEST(PeriodKinds, TaxABonusAlikeBelowAtAndAboveTheThreshold)
{
    struct Case {
        const char* name;
        double annualSalary;
        double bonus;
        double bonusTax; // the whole bonus part, never scaled
        double yearTax; // the regular part for the year, before it is brought to the period
    };
    const Case cases[] = {
        // R62 000 with the bonus: below the threshold, nothing withheld.
        { "below", 52000.0, 10000.0, 0.0, 0.0 },
        // Exactly the threshold: 70 700 x 18 % is the rebate.
        { "at", 52000.0, 18700.0, 0.0, 0.0 },
        // R80 000: only what lies above the threshold is taxed.
        { "above", 52000.0, 28000.0, 0.18 * 80000.0 - 12726.0, 0.0 },
        // Regular pay above the threshold: the bonus carries 18 % whole.
        { "regular above", 104000.0, 10000.0, 1800.0, 0.18 * 104000.0 - 12726.0 },
    };
    const PeriodKind kinds[] = { PeriodKind::Monthly, PeriodKind::Fortnightly, PeriodKind::Weekly, PeriodKind::Daily };
    for (const Case& c : cases) {
        for (const PeriodKind kind : kinds) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(kind)));
            const double periods = periodKindRules(kind).periodsPerYear;
            PeriodInputs in = defaultPeriodInputs(kind);
            in.age = 40;
            in.salary = c.annualSalary / periods;
            in.bonus = c.bonus;
            if (kind == PeriodKind::Weekly)
                in.normalDays = in.thisDays = 5.0;
            const PeriodResults r = calculatePeriod(kind, in, shippedSettings());
            EXPECT_NEAR(r.taxLiability, c.bonusTax + c.yearTax / periods, 1e-6);
        }
    }
}

struct MonthsCase {
    const char* name;
    DayNumber start;
    DayNumber end;
    double employeeMedAid;
    std::array<std::int16_t, 12> counts; // January first
    double credit;
    std::array<std::int16_t, 12> kept; // the boxes after Calculate, January first
};

void PrintTo(const MonthsCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnnualMedicalCredit : public testing::TestWithParam<MonthsCase> { };

TEST_P(AnnualMedicalCredit, CountsOnlyTheMonthsOfThePeriodAndClearsTheOthers)
{
    const MonthsCase& c = GetParam();
    PeriodInputs in = defaultPeriodInputs(PeriodKind::Annual);
    in.startDate = c.start;
    in.endDate = c.end;
    in.employeeMedAid = c.employeeMedAid;
    in.monthBeneficiaries = c.counts;
    const PeriodResults r = calculatePeriod(PeriodKind::Annual, in, shippedSettings());
    EXPECT_DOUBLE_EQ(r.taxCreditBens, c.credit);
    EXPECT_EQ(r.monthBeneficiaries, c.kept);
}

using Counts = std::array<std::int16_t, 12>;

INSTANTIATE_TEST_SUITE_P(Period, AnnualMedicalCredit,
    testing::Values(
        MonthsCase { "MarchToMay", day(1, 3, 2014), day(31, 5, 2014), 100.0,
            Counts { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }, 771.0, Counts { 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0 } },
        MonthsCase { "SeptemberToFebruary", day(1, 9, 2014), day(28, 2, 2015), 100.0,
            Counts { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 }, 3084.0, Counts { 2, 2, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2 } },
        MonthsCase { "FebruaryOnly", day(1, 2, 2015), day(28, 2, 2015), 100.0,
            Counts { 3, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3 }, 257.0, Counts { 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        // Without a contribution no box is touched.
        MonthsCase { "NoContribution", day(1, 9, 2014), day(30, 9, 2014), 0.0,
            Counts { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 }, 0.0, Counts { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 } }),
    [](const testing::TestParamInfo<MonthsCase>& row) { return std::string(row.param.name); });

TEST(PeriodEngine, LeavesTheAnnualIncomeWithoutTheBonusForQuickTax)
{
    PeriodInputs in = defaultPeriodInputs(PeriodKind::Monthly);
    in.salary = 10000.0;
    in.bonus = 50000.0;
    in.pensionContrib = 500.0;
    const PeriodResults r = calculatePeriod(PeriodKind::Monthly, in, shippedSettings());
    ASSERT_TRUE(r.incomeTax.has_value());
    EXPECT_DOUBLE_EQ(r.incomeTax->taxableIncome, 114000.0);
    EXPECT_DOUBLE_EQ(r.incomeTax->normalTax, 20520.0);
    EXPECT_DOUBLE_EQ(r.incomeTax->marginalRate, 18.0);
}

TEST(PeriodEngine, RefusedCalculateGivesNoTaxLookUp)
{
    PeriodInputs in = defaultPeriodInputs(PeriodKind::Weekly);
    in.salary = 3000.0;
    in.thisDays = 0.0;
    const PeriodResults r = calculatePeriod(PeriodKind::Weekly, in, shippedSettings());
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->message, "The number of 'This work-week' days must be larger than 0.");
    EXPECT_FALSE(r.incomeTax.has_value());
}

// A negative pay (a correction) is calculated, but owes no UIF and no
// levy: neither is ever below 0.
TEST(PeriodEngine, ANegativePayOwesNoContributionsAndNoLevy)
{
    for (const PeriodKind kind : { PeriodKind::Daily, PeriodKind::Monthly }) {
        PeriodInputs in = defaultPeriodInputs(kind);
        in.salary = -1000.0;
        const PeriodResults r = calculatePeriod(kind, in, shippedSettings());
        ASSERT_FALSE(r.refusal);
        EXPECT_EQ(r.uifEmployee, 0.0);
        EXPECT_EQ(r.uifEmployer, 0.0);
        EXPECT_EQ(r.sdl, 0.0);
        EXPECT_GE(r.totalTaxDeduction, 0.0);
    }
}

TEST(PeriodEngine, FullMonthAndEqualDayCountsAreThePlainPeriodFactors)
{
    // Whole periods must give the same tax whichever way the kinds spell
    // their factors: 12, 26, 52 and 260 periods of the same yearly pay.
    const double yearly = 240000.0;
    const double annualTax = normalTaxOn(yearly) - 12726.0;
    const struct {
        PeriodKind kind;
        double periods;
    } kinds[] = { { PeriodKind::Monthly, 12.0 }, { PeriodKind::Fortnightly, 26.0 }, { PeriodKind::Weekly, 52.0 },
        { PeriodKind::Daily, 260.0 } };
    for (const auto& k : kinds) {
        PeriodInputs in = defaultPeriodInputs(k.kind);
        in.salary = yearly / k.periods;
        const PeriodResults r = calculatePeriod(k.kind, in, shippedSettings());
        EXPECT_NEAR(r.taxLiability, annualTax / k.periods, 1e-6) << periodWindow(k.kind).name;
        EXPECT_NEAR(r.incomeTax->taxableIncome, yearly, 1e-6) << periodWindow(k.kind).name;
    }
}

} // namespace
} // namespace nettora
