/*
 * Checks the salary package calculation in both directions, by month and by year, against figures
 * worked by hand. Net to gross looks for the first whole rand of trial gross whose net pay passes
 * the net required; gross to net takes the deductions off a given package. Results carry unrounded
 * amounts, the rounded fields of the window and the corrected inputs. The corrected inputs and the
 * results can be passed to the next calculation, which keeps the earlier figures when it refuses
 * to calculate.
 */
#include "core/package/package.h"
#include "figures.h"

#include "core/common/rounding.h"
#include "core/package/net_to_gross_search.h"
#include "worked_rates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace nettora {
namespace {

// The main amount is the net required in net to gross and the whole package in gross to net, for a
// month or a year as the kind says. Age 40 keeps the rules that start at 65 out of a case unless
// it sets another age.
PackageInputs aged40(double mainAmount)
{
    PackageInputs in;
    in.age = 40;
    in.mainAmount = mainAmount;
    return in;
}

using test::kAny;

// The figures a window shows; kAny where a case does not care.
struct Expected {
    // kAny is a NaN, so it has to be detected with std::isnan; comparing with == would never match
    // it.
    double trialGross = kAny;
    double taxableIncome = kAny;
    double numPenDeduct = kAny;
    double numCCPenDeduct = kAny;
    double numRADeduct = kAny;
    double numUIFCont = kAny;
    double numCCUIFCont = kAny;
    double numCCSkillLev = kAny;
    double numMAns = kAny;
    double numTaxCredit = kAny;
    double numTaxDeduct = kAny;
    double numGrossSal = kAny;
    double numTotCostComp = kAny;
};

// The setup travels with each case, so one case can change a percentage without touching the rates
// of the others.
struct WorkedCase {
    const char* name;
    PackageKind kind;
    PackageInputs inputs;
    SetupValues setup;
    Expected expected;
};

using test::expectFigure;

class WorkedPackages : public testing::TestWithParam<WorkedCase> { };

// The two assertions come first because the taxable income is read through the optional incomeTax,
// which holds nothing after a refusal. The trial gross and the taxable income are compared as
// calculated, the rest as the rounded fields of the window.
TEST_P(WorkedPackages, ShowTheFiguresOfThePayrollWorkings)
{
    const WorkedCase& c = GetParam();
    const PackageResults r = calculatePackage(c.inputs, c.setup, c.kind);
    ASSERT_FALSE(r.notCalculated) << r.message;
    ASSERT_TRUE(r.incomeTax.has_value());
    const Expected& e = c.expected;
    expectFigure("TrialGross", e.trialGross, r.trialGross);
    expectFigure("TaxableIncome", e.taxableIncome, r.incomeTax->taxableIncome);
    expectFigure("numPenDeduct", e.numPenDeduct, r.fields.numPenDeduct);
    expectFigure("numCCPenDeduct", e.numCCPenDeduct, r.fields.numCCPenDeduct);
    expectFigure("numRADeduct", e.numRADeduct, r.fields.numRADeduct);
    expectFigure("numUIFCont", e.numUIFCont, r.fields.numUIFCont);
    expectFigure("numCCUIFCont", e.numCCUIFCont, r.fields.numCCUIFCont);
    expectFigure("numCCSkillLev", e.numCCSkillLev, r.fields.numCCSkillLev);
    expectFigure("numMAns", e.numMAns, r.fields.numMAns);
    expectFigure("numTaxCredit", e.numTaxCredit, r.fields.numTaxCredit);
    expectFigure("numTaxDeduct", e.numTaxDeduct, r.fields.numTaxDeduct);
    expectFigure("numGrossSal", e.numGrossSal, r.fields.numGrossSal);
    expectFigure("numTotCostComp", e.numTotCostComp, r.fields.numTotCostComp);
}

std::vector<WorkedCase> workedCases()
{
    std::vector<WorkedCase> cases;
    {
        // Net 10 000 a month: 0.81 of each rand is kept until the net
        // passes 10 000 at R11 037.
        Expected e;
        // At 11 037 the net is 11 037 - 926.16 - 110.37 = 10 000.47, and at 11 036 it is still 9
        // 999.66.
        e.trialGross = 11037.0;
        e.taxableIncome = 132444.0;
        e.numMAns = 926.16;
        e.numUIFCont = 110.37;
        e.numCCUIFCont = 110.37;
        e.numCCSkillLev = 110.37;
        e.numTaxDeduct = 926.16;
        // The shown gross is rebuilt from the net required, 10 000 + 926.16 + 110.37, and so lies
        // 47 cents under the trial gross.
        e.numGrossSal = 11036.53;
        e.numTotCostComp = 11257.27;
        cases.push_back(
            { "NetTenThousandMonthly", kNetToGrossMonthly, aged40(10000.0), test::workedExampleRates(), e });
    }
    {
        // Below the tax threshold the net is the gross less UIF, and a net
        // the gross reaches exactly is not enough: one rand more.
        SetupValues s = test::workedExampleRates();
        // Without UIF the net equals the gross here, so a trial of 5 000 hits the net exactly and
        // tests the strict comparison.
        s.employeeUIF = 0.0;
        Expected e;
        e.trialGross = 5001.0;
        e.numMAns = 0.0;
        e.numGrossSal = 5000.0;
        // The employer's UIF and the skills levy are 1% of the trial gross of 5 001, while the
        // gross salary is built from the net of 5 000.
        e.numTotCostComp = 5000.0 + 50.01 + 50.01;
        cases.push_back({ "NetReachedExactlyGoesOneRandFurther", kNetToGrossMonthly, aged40(5000.0), s, e });
    }
    {
        // The same net a year: twelve times the monthly limits and the
        // rebate taken once.
        Expected e;
        e.trialGross = 132438.0; // first g with 0.81 g + 12 726 > 120 000
        e.taxableIncome = 132438.0;
        e.numUIFCont = 1324.38;
        e.numMAns = 11112.84;
        e.numGrossSal = 120000.0 + 1324.38 + 11112.84;
        cases.push_back({ "NetAnnual", kNetToGrossAnnual, aged40(120000.0), test::workedExampleRates(), e });
    }
    {
        // Package 20 000 with 7.5% pension: tax on 18 500 x 12 = 222 000.
        SetupValues s = test::workedExampleRates();
        // The year's tax on 222 000 is 43 281.50 less the rebate of 12 726, which is 30 555.50, or
        // 2 546.29 a month. UIF stops at its limit of 150 although 1% of 20 000 would be 200. The
        // skills levy is 1% of the 18 500 left after the pension.
        s.pensionCont = 7.5;
        Expected e;
        e.taxableIncome = 222000.0;
        e.numPenDeduct = 1500.0;
        e.numCCPenDeduct = 0.0;
        e.numMAns = 2546.29;
        e.numUIFCont = 150.0;
        e.numCCUIFCont = 150.0;
        e.numCCSkillLev = 185.0;
        e.numTaxDeduct = 2546.29;
        // In gross to net this field holds what is left of the package: 20 000 - 1 500 - 150 - 2
        // 546.29.
        e.numGrossSal = 15803.71;
        e.numTotCostComp = 20335.0;
        cases.push_back({ "PackageTwentyThousandMonthly", kGrossToNetMonthly, aged40(20000.0), s, e });
    }
    {
        SetupValues s = test::workedExampleRates();
        s.pensionCont = 7.5;
        // The employer's 10% is 24 000 a year. It raises the cost to company but not the taxable
        // income, which stays at 222 000 as in the monthly case.
        s.employerPenCont = 10.0;
        Expected e;
        e.taxableIncome = 222000.0;
        e.numPenDeduct = 18000.0;
        e.numCCPenDeduct = 24000.0;
        e.numMAns = 30555.5;
        e.numUIFCont = 1800.0;
        e.numCCSkillLev = 2220.0;
        e.numGrossSal = 240000.0 - 18000.0 - 1800.0 - 30555.5;
        e.numTotCostComp = 240000.0 + 24000.0 + 1800.0 + 2220.0;
        cases.push_back({ "PackageAnnual", kGrossToNetAnnual, aged40(240000.0), s, e });
    }
    {
        // Under the tax threshold no tax is deducted, credit or not.
        PackageInputs in = aged40(5000.0);
        in.medicalAid = 1000.0;
        in.beneficiaries = 2;
        Expected e;
        e.numMAns = 0.0;
        // The credit is still shown in full, 2 x 257, but it cannot push the deducted tax below
        // zero.
        e.numTaxCredit = 514.0;
        e.numTaxDeduct = 0.0;
        e.numGrossSal = 5000.0 - 1000.0 - 50.0;
        cases.push_back({ "BelowThresholdDeductsNoTax", kGrossToNetMonthly, in, test::workedExampleRates(), e });
    }
    {
        // With no fund at all, limit C is 15% of the whole package.
        PackageInputs in = aged40(20000.0);
        in.retirementAnnuity = 5000.0;
        Expected e;
        // 15% of 20 000 is 3 000, so only that much of the entered 5 000 comes off the taxable
        // income.
        e.numRADeduct = 3000.0;
        e.taxableIncome = 17000.0 * 12.0;
        cases.push_back({ "NoFundLimitsTheAnnuityToFifteenPercentOfThePackage", kGrossToNetMonthly, in,
            test::workedExampleRates(), e });
    }
    {
        PackageInputs in = aged40(20000.0);
        in.retirementAnnuity = 10000.0;
        // Without the directive the same 15% limit would cut this annuity to 3 000.
        in.hasDirective = true;
        Expected e;
        e.numRADeduct = 10000.0;
        e.taxableIncome = 10000.0 * 12.0;
        cases.push_back({ "DirectiveKeepsTheEnteredAnnuity", kGrossToNetMonthly, in, test::workedExampleRates(), e });
    }
    return cases;
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores. That is why these names have no spaces, unlike those shown through
// SCOPED_TRACE.
INSTANTIATE_TEST_SUITE_P(Package, WorkedPackages, testing::ValuesIn(workedCases()),
    [](const testing::TestParamInfo<WorkedCase>& row) { return row.param.name; });

TEST(PackageTotals, AreFormedFromTheFiguresAsShownSoThePrintedColumnsAddUp)
{
    // Each deduction is rounded to cents on screen; the totals add the shown
    // figures, which here differs by a cent from rounding the exact sum.
    SetupValues s = test::workedExampleRates();
    // At 1% this limit caps UIF at 148.72, which the second package below reaches and the first
    // does not.
    s.uifLimit = 14872.0;
    s.pensionCont = 7.5;
    s.employerPenCont = 7.5;

    // The search ends at a trial gross of 11 949, of which 7.5% is 896.175. The shown gross adds
    // the rounded parts, 10 004 + 896.18 + 119.49 + 929.01 = 11 948.68, where the exact sum would
    // round to 11 948.67.
    PackageInputs net = aged40(10004.0);
    const PackageResults n = calculateNetToGross(net, s, PackagePeriod::Monthly);
    EXPECT_DOUBLE_EQ(n.fields.numPenDeduct, 896.18); // 896.175
    EXPECT_DOUBLE_EQ(n.fields.numMAns, 929.01); // 929.0085
    EXPECT_DOUBLE_EQ(n.fields.numUIFCont, 119.49);
    EXPECT_DOUBLE_EQ(n.fields.numGrossSal, 11948.68); // exact sum 11 948.6735
    EXPECT_DOUBLE_EQ(n.fields.numCCSkillLev, 110.53); // 110.52825
    EXPECT_DOUBLE_EQ(n.fields.numTotCostComp, 13074.88); // 11 948.68 + 896.18 + 119.49 + 110.53

    PackageInputs gross = aged40(20002.23);
    // The pension is taken on the package less the allowance: 7.5% of 18 767.67 is 1 407.57525.
    // The shown deductions leave 15 937.70, where the exact remainder would round to 15 937.71.
    gross.travelAllowance = 1234.56;
    const PackageResults g = calculateGrossToNet(gross, s, PackagePeriod::Monthly);
    EXPECT_DOUBLE_EQ(g.fields.numPenDeduct, 1407.58); // 1 407.57525
    EXPECT_DOUBLE_EQ(g.fields.numMAns, 2508.23);
    EXPECT_DOUBLE_EQ(g.fields.numUIFCont, 148.72);
    EXPECT_DOUBLE_EQ(g.fields.numGrossSal, 15937.70); // exact 15 937.707
}

// A month's credit is 257 for each of the first two beneficiaries and 172 for a third, so three
// give 686. A year counts beneficiary-months, the first 24 at 257: 36 give 24 x 257 + 12 x 172 = 8
// 232. From 65 on, 33.3% of the contributions above three times the credit is added, and for three
// beneficiaries 2 000 stays under 3 x 686 = 2 058.
TEST(PackageMedical, CreditsByAgeBeneficiariesAndPeriod)
{
    struct Case {
        const char* name;
        PackageKind kind;
        int age;
        int beneficiaries;
        double medicalAid;
        double employerMedicalAid;
        double medCredit;
        double addMedCredit;
        int beneficiariesAfter;
    } const cases[] = {
        { "three at 70, contributions under three credits", kGrossToNetMonthly, 70, 3, 2000.0, 0.0, 686.0, 0.0, 3 },
        { "two at 70, both sides contribute", kNetToGrossMonthly, 70, 2, 2000.0, 1000.0, 514.0,
            0.333 * (3000.0 - 1542.0), 2 },
        { "additional credit only from 65", kNetToGrossMonthly, 64, 2, 2000.0, 1000.0, 514.0, 0.0, 2 },
        { "thirty-six beneficiary-months", kGrossToNetAnnual, 40, 36, 24000.0, 0.0, 8232.0, 0.0, 36 },
        { "twenty beneficiary-months", kNetToGrossAnnual, 40, 20, 24000.0, 0.0, 5140.0, 0.0, 20 },
        { "employer contribution alone counts", kGrossToNetMonthly, 40, 1, 0.0, 800.0, 257.0, 0.0, 1 },
        { "no contributions clear the beneficiaries", kNetToGrossMonthly, 70, 3, 0.0, 0.0, 0.0, 0.0, 0 },
        { "no contributions clear them gross to net", kGrossToNetAnnual, 40, 3, 0.0, 0.0, 0.0, 0.0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackageInputs in = aged40(30000.0);
        in.age = static_cast<std::int16_t>(c.age);
        in.beneficiaries = c.beneficiaries;
        in.medicalAid = c.medicalAid;
        in.employerMedicalAid = c.employerMedicalAid;
        const PackageResults r = calculatePackage(in, test::workedExampleRates(), c.kind);
        EXPECT_DOUBLE_EQ(r.medicalCredit, c.medCredit);
        EXPECT_NEAR(r.additionalMedicalCredit, c.addMedCredit, 1e-9);
        EXPECT_EQ(r.correctedInputs.beneficiaries, c.beneficiariesAfter);
        // The two credits are added before rounding: 514 + 485.514 is shown as 999.51.
        EXPECT_DOUBLE_EQ(r.fields.numTaxCredit, roundHalfEven(c.medCredit + c.addMedCredit, 2));
    }
}

TEST(PackageRefusal, ZeroAmountOrTooManyFringeBenefitsCalculateNothing)
{
    struct Case {
        const char* name;
        PackageKind kind;
        PackageInputs inputs;
        PackageRefusal refusal;
        const char* message;
    };
    // An allowance of 6 000 is above the net of 5 000 and is refused. An annuity of 1 000 brings
    // it down to exactly 5 000, which passes, so only a sum above the net is refused.
    PackageInputs allowance = aged40(5000.0);
    allowance.travelAllowance = 6000.0;
    PackageInputs withAnnuity = allowance; // the entered annuity is taken off the allowances
    withAnnuity.retirementAnnuity = 1000.0;
    // Other deductions and fringe benefits count together: 3 000 + 2 000.01 is one cent over the
    // net of 5 000.
    PackageInputs others = aged40(5000.0);
    setOtherDeductionAmount(others, 2, 3000.0);
    others.otherFringeBenefits = 2000.01;
    const Case cases[] = {
        { "zero net", kNetToGrossMonthly, aged40(0.0), PackageRefusal::ZeroAmount, "" },
        { "zero package", kGrossToNetAnnual, aged40(0.0), PackageRefusal::ZeroAmount, "" },
        { "allowance above the net", kNetToGrossMonthly, allowance, PackageRefusal::FringeBenefitsMoreThanSalary,
            "Fringe benefits more than salary required!" },
        { "other deductions and benefits", kNetToGrossAnnual, others, PackageRefusal::FringeBenefitsMoreThanSalary,
            "Fringe benefits more than salary required!" },
        { "gross to net has no such check", kGrossToNetMonthly, allowance, PackageRefusal::None, "" },
        { "annuity makes room", kNetToGrossMonthly, withAnnuity, PackageRefusal::None, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PackageResults r = calculatePackage(c.inputs, test::workedExampleRates(), c.kind);
        EXPECT_EQ(r.refusal, c.refusal);
        // The flag, the message and the missing income tax must all agree with the refusal, since
        // a caller may look at just one of them.
        EXPECT_EQ(r.notCalculated, c.refusal != PackageRefusal::None);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.incomeTax.has_value(), c.refusal == PackageRefusal::None);
        if (c.refusal != PackageRefusal::None) {
            // A freshly opened window has nothing to keep: every figure is 0
            // but the one rebuilt from the main amount.
            EXPECT_EQ(r.fields.numMAns, 0.0);
            EXPECT_EQ(r.fields.numTotCostComp, r.fields.numGrossSal);
        }
    }
}

TEST(PackageRefusal, KeepsThePreviousFiguresButClearsTheAdditionalCredit)
{
    // At 70 with one beneficiary, contributions of 3 000 exceed three credits, 771, by 2 229,
    // which gives an additional credit of about 742.
    PackageInputs in = aged40(20000.0);
    in.age = 70;
    in.medicalAid = 3000.0;
    in.beneficiaries = 1;
    in.retirementAnnuity = 100.0;
    SetupValues s = test::workedExampleRates();
    s.pensionCont = 7.5;
    const PackageResults good = calculatePackage(in, s, kNetToGrossMonthly);
    ASSERT_FALSE(good.notCalculated);
    // The additional credit must be above zero here, or finding it at zero after the refusal would
    // prove nothing.
    ASSERT_GT(good.additionalMedicalCredit, 0.0);

    // Starting from the corrected inputs repeats what a user does who calculates, changes two
    // fields and calculates again. The annuity of 555 is typed only to show that a refused
    // calculation replaces it.
    PackageInputs zero = good.correctedInputs;
    zero.mainAmount = 0.0;
    zero.retirementAnnuity = 555.0;
    const PackageResults again = calculatePackage(zero, s, kNetToGrossMonthly, good);
    EXPECT_TRUE(again.notCalculated);
    EXPECT_EQ(again.trialGross, good.trialGross);
    EXPECT_EQ(again.fields.numPenDeduct, good.fields.numPenDeduct);
    EXPECT_EQ(again.fields.numMAns, good.fields.numMAns);
    EXPECT_EQ(again.additionalMedicalCredit, 0.0);
    // Only the ordinary credit for one beneficiary is left in the shown total.
    EXPECT_EQ(again.fields.numTaxCredit, 257.0);
    EXPECT_LT(again.fields.numTaxCredit, good.fields.numTaxCredit);
    // The gross salary is rebuilt from the kept deductions and the net now
    // required, and the R/A field shows the kept allowed amount again.
    const PackageFields& f = again.fields;
    // The net now required is 0 and so adds nothing; the 3 000 is the medical aid contribution.
    EXPECT_NEAR(f.numGrossSal, f.numPenDeduct + f.numUIFCont + f.numTaxDeduct + 3000.0, 1e-9);
    EXPECT_EQ(again.correctedInputs.retirementAnnuity, good.fields.numRADeduct);
    EXPECT_FALSE(again.incomeTax.has_value());
}

// The search has to end by itself when no gross can reach the net. With 100% provident, each
// further rand goes to the fund. With 65% provident and 40% tax, a rand in the top bracket changes
// the net by 1 - 0.65 - 0.40 = -0.05, so going on would only move away from the goal.
TEST(PackageRefusal, NoGrossFoundWhenTheNetPayStopsGrowing)
{
    struct Case {
        const char* name;
        double pension;
        double provident;
        double uif;
        PackagePeriod period;
        double net;
    } const cases[] = {
        { "provident takes it all", 0.0, 100.0, 0.0, PackagePeriod::Monthly, 10000.0 },
        { "funds and UIF over 100%", 50.0, 30.0, 20.0, PackagePeriod::Annual, 120000.0 },
        { "pension above the salary", 150.0, 0.0, 1.0, PackagePeriod::Monthly, 10000.0 },
        // 65% provident and 40% tax: the net pay rises, tops out and falls.
        { "net pay tops out below the net", 0.0, 65.0, 1.0, PackagePeriod::Monthly, 100000.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupValues s = test::workedExampleRates();
        s.pensionCont = c.pension;
        s.provCont = c.provident;
        s.employeeUIF = c.uif;
        PackageInputs in = aged40(c.net);
        in.medicalDeductions = 500.0; // cleared before the search even so
        // Beneficiaries without any medical contribution are cleared, and medical deductions are
        // cleared under 65. Both corrections must reach the caller even though the search then
        // fails.
        in.beneficiaries = 2;
        const PackageResults r = calculateNetToGross(in, s, c.period);
        EXPECT_EQ(r.refusal, PackageRefusal::NoGrossFound);
        EXPECT_TRUE(r.notCalculated);
        EXPECT_EQ(r.message, kNoGrossFoundMessage);
        EXPECT_EQ(r.trialGross, 0.0);
        EXPECT_EQ(r.correctedInputs.beneficiaries, 0);
        EXPECT_EQ(r.correctedInputs.medicalDeductions, 0.0);
        EXPECT_FALSE(r.fields.onceOffShown);
    }
}

// The two directions treat the same setup and inputs differently, so giving them one shared
// formula for the funds or for the UIF base would break this test.
TEST(PackageDirections, DifferWhereTheWindowsAlwaysHaveDiffered)
{
    // A negative employee percentage: net to gross takes no contribution,
    // gross to net takes a negative one.
    SetupValues negative = test::workedExampleRates();
    negative.pensionCont = -5.0;
    negative.provCont = -2.0;
    const PackageResults n = calculateNetToGross(aged40(10000.0), negative, PackagePeriod::Monthly);
    EXPECT_EQ(n.pension, 0.0);
    EXPECT_EQ(n.provident, 0.0);
    const PackageResults g = calculateGrossToNet(aged40(10000.0), negative, PackagePeriod::Monthly);
    // -5% of 10 000 is kept as -500 here, where net to gross turns it into 0.
    EXPECT_DOUBLE_EQ(g.pension, -500.0);
    EXPECT_DOUBLE_EQ(g.provident, -200.0);

    // The medical contributions and the other deductions are UIF
    // remuneration in net to gross only.
    SetupValues uifOnly = test::workedExampleRates();
    // The limit is far above these amounts, so UIF stays a plain 1% and shows directly which
    // amounts it was taken on.
    uifOnly.uifLimit = 100000.0;
    PackageInputs in = aged40(10000.0);
    in.medicalAid = 1000.0;
    in.employerMedicalAid = 500.0;
    setOtherDeductionAmount(in, 0, 300.0);
    const PackageResults nm = calculateNetToGross(in, uifOnly, PackagePeriod::Monthly);
    EXPECT_NEAR(nm.uif, (nm.trialGross + 300.0 + 500.0 + 1000.0) / 100.0, 1e-9);
    const PackageResults gm = calculateGrossToNet(in, uifOnly, PackagePeriod::Monthly);
    // 1% of the package of 10 000 alone; the 1 800 of contributions and other deductions is left
    // out.
    EXPECT_NEAR(gm.uif, 100.0, 1e-9);
}

// The credit of 514 is used twice, once off the monthly taxable income and once off the shown tax,
// but the stopping test uses the tax before it. The net that ends the search is therefore lower
// than the one the shown figures give.
TEST(PackageNetToGross, TakesTheCreditsOffTheIncomeAndOffTheShownTaxButStopsOnTheTaxBeforeThem)
{
    PackageInputs in = aged40(15000.0);
    in.medicalAid = 1500.0;
    in.beneficiaries = 2;
    const PackageResults r = calculateNetToGross(in, test::workedExampleRates(), PackagePeriod::Monthly);
    ASSERT_FALSE(r.notCalculated);
    // Taxable: the gross plus the contribution less the 514 credit.
    EXPECT_NEAR(r.incomeTax->taxableIncome, (r.trialGross + 1500.0 - 514.0) * 12.0, 1e-6);
    EXPECT_DOUBLE_EQ(r.fields.numTaxCredit, 514.0);
    EXPECT_NEAR(r.fields.numTaxDeduct, r.fields.numMAns - 514.0, 1e-9);
    EXPECT_NEAR(r.fields.numGrossSal, 15000.0 + r.fields.numUIFCont + r.fields.numTaxDeduct + 1500.0, 1e-9);
    // The search stopped on the net pay with the whole tax due taken off,
    // one rand after it was not yet enough.
    EXPECT_GT(r.trialGross - r.taxDue - r.uif, 15000.0);
    // NetPayCurve works out a single trial without searching, so the rand before the result can be
    // checked by itself. Together the two comparisons prove that the result is the first whole
    // rand that is enough.
    const NetToGrossTrial before
        = NetPayCurve(in, test::workedExampleRates(), PackagePeriod::Monthly).at(r.trialGross - 1.0);
    EXPECT_LE(before.trialGross - before.taxDue - before.uif, 15000.0);
}

// Without a directive the largest of three limits caps the annuity. A is 3 500 a year less the
// pension, B is 1 750 a year, or 145.83 a month, and C is 15% of an income that is zero here once
// there is a fund. A pension of 0.5% of 240 000 is 1 200, so A is 2 300 and beats B.
TEST(PackageAnnuity, ShowsTheAllowedAmountWhichTheNextCalculateTakesAsEntered)
{
    struct Case {
        const char* name;
        PackageKind kind;
        double pension;
        bool hasDirective;
        double entered;
        double allowed; // kAny: 15% of the final trial gross
    } const cases[] = {
        // 7.5% of 20 000 is 1 500 a month, 18 000 a year: A is negative,
        // B 145.83 and C (no benefits) 0, so B applies.
        { "cut to B without a directive", kGrossToNetMonthly, 7.5, false, 1000.0, 145.83 },
        { "kept with a directive", kGrossToNetMonthly, 7.5, true, 1000.0, 1000.0 },
        { "under the limit kept", kGrossToNetMonthly, 7.5, false, 100.0, 100.0 },
        { "annual B", kGrossToNetAnnual, 7.5, false, 10000.0, 1750.0 },
        { "A when the pension is small", kGrossToNetAnnual, 0.5, false, 10000.0, 3500.0 - 1200.0 },
        // With no fund, C holds 15% of the trial gross: the final one.
        { "net to gross, C of the last trial", kNetToGrossMonthly, 0.0, false, 9000.0, kAny },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupValues s = test::workedExampleRates();
        s.pensionCont = c.pension;
        PackageInputs in = aged40(c.kind.period == PackagePeriod::Monthly ? 20000.0 : 240000.0);
        in.hasDirective = c.hasDirective;
        in.retirementAnnuity = c.entered;
        const PackageResults r = calculatePackage(in, s, c.kind);
        ASSERT_FALSE(r.notCalculated);
        // The limit in the last case depends on the gross the search ends on, so it is worked out
        // from the result instead of being written in the table.
        const double allowed = std::isnan(c.allowed) ? roundHalfEven(0.15 * r.trialGross, 2) : c.allowed;
        EXPECT_DOUBLE_EQ(r.fields.numRADeduct, allowed);
        EXPECT_DOUBLE_EQ(r.correctedInputs.retirementAnnuity, allowed);
        // Calculating again starts from the allowed amount and stays there.
        const PackageResults again = calculatePackage(r.correctedInputs, s, c.kind, r);
        // The allowed amount replaces the entered one, so limiting it a second time must not cut
        // it further.
        EXPECT_DOUBLE_EQ(again.fields.numRADeduct, allowed);
    }
}

// The ages sit on either side of the limit. At 65 the 800 stays and is added to the gross on top
// of the net, UIF and tax; at 64 it is set to 0 in the corrected inputs and adds nothing.
TEST(PackageMedicalDeductions, CountOnlyFrom65)
{
    for (const int age : { 64, 65 }) {
        SCOPED_TRACE(age);
        PackageInputs in = aged40(10000.0);
        in.age = static_cast<std::int16_t>(age);
        in.medicalDeductions = 800.0;
        const PackageResults r = calculateNetToGross(in, test::workedExampleRates(), PackagePeriod::Monthly);
        const double kept = age >= 65 ? 800.0 : 0.0;
        EXPECT_EQ(r.correctedInputs.medicalDeductions, kept);
        EXPECT_NEAR(r.fields.numGrossSal - r.fields.numUIFCont - r.fields.numTaxDeduct, 10000.0 + kept, 1e-9);
    }
}

// The notice needs a car value, no running cost and a calculation that was not refused. When it is
// hidden its amount is 0, so no car value is left behind in the field.
TEST(PackageOnceOffNotice, ShowsTheCarValueOnlyWithoutARunningCost)
{
    struct Case {
        const char* name;
        PackageKind kind;
        double mainAmount;
        double carValue;
        double carCost;
        bool shown;
    } const cases[] = {
        { "car without cost", kNetToGrossMonthly, 20000.0, 250000.0, 0.0, true },
        { "gross to net as well", kGrossToNetAnnual, 400000.0, 180000.0, 0.0, true },
        { "a cost hides it", kNetToGrossMonthly, 20000.0, 250000.0, 4500.0, false },
        { "no car", kGrossToNetMonthly, 20000.0, 0.0, 0.0, false },
        { "nothing calculated", kNetToGrossMonthly, 0.0, 250000.0, 0.0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackageInputs in = aged40(c.mainAmount);
        in.carValue = c.carValue;
        in.employerCarCost = c.carCost;
        const PackageResults r = calculatePackage(in, test::workedExampleRates(), c.kind);
        EXPECT_EQ(r.fields.onceOffShown, c.shown);
        EXPECT_EQ(r.fields.numOnceOff, c.shown ? c.carValue : 0.0);
    }
}

// The monthly benefit is 3.5% of the car value, of which 80% counts: 200 000 x 0.035 x 0.8 = 5
// 600. With the plan flag the rate is 3.25%, and at 20% over twelve months that gives 15 600.
TEST(PackageCar, BenefitByPlanInclusionAndPeriodEntersTaxAndCostToCompany)
{
    SetupValues s = test::workedExampleRates();
    PackageInputs in = aged40(30000.0);
    in.carValue = 200000.0;
    in.employerCarCost = 4000.0;
    EXPECT_DOUBLE_EQ(calculateGrossToNet(in, s, PackagePeriod::Monthly).carFringeBenefit, 200000.0 * 0.035 * 0.8);
    s.compCarMPYesNo = true;
    s.compCarFBRate8020 = 0.2;
    const PackageResults r = calculateGrossToNet(in, s, PackagePeriod::Annual);
    EXPECT_DOUBLE_EQ(r.carFringeBenefit, 200000.0 * 0.0325 * 0.2 * 12.0);
    EXPECT_NEAR(r.incomeTax->taxableIncome, 30000.0 + r.carFringeBenefit, 1e-9);
    // Cost to company takes the running cost of 4 000 as entered, not the taxable benefit and not
    // twelve times the cost.
    EXPECT_NEAR(r.fields.numTotCostComp, 30000.0 + 4000.0 + r.fields.numCCUIFCont + r.fields.numCCSkillLev, 1e-9);
}

TEST(PackageInputs, OtherDeductionAmountFillsTheEmployerColumnAndTheTotal)
{
    PackageInputs in;
    setOtherDeductionAmount(in, 0, 100.0);
    setOtherDeductionAmount(in, 3, 50.5);
    in.otherDeductions[3].employerAmount = 20.0;
    setOtherDeductionAmount(in, 0, 120.0);
    EXPECT_DOUBLE_EQ(in.otherDeductionTotal, 170.5);
    EXPECT_DOUBLE_EQ(in.otherDeductions[0].employerAmount, 120.0);
    EXPECT_DOUBLE_EQ(in.otherDeductions[3].employerAmount, 20.0);
}

} // namespace
} // namespace nettora
