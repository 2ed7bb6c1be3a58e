// The working behind the income tax of a year: the bracket, the normal tax
// and the rebate, ending on the tax after the rebate.
#include "core/taxyear/income_tax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace nettora {
namespace {

// Checks the steps of a year's income tax against taxes worked by hand, then against
// incomeTaxFigures for random incomes and ages. Steps 1 and 2 add up to step 3, step 4 holds the
// rebate as a negative amount, and the last step is steps 3 and 4 together, floored at zero. At 1
// 000 000 and age 70 that gives 195 212 + 130 760 - 19 836 = 306 136.
TEST(IncomeTaxWorking, StepsMakeTheTaxAfterTheRebateAtTheThresholdInABracketAndAtTheTop)
{
    struct Case {
        double income;
        int age;
        double tax;
        const char* bracket; // in the second step
    };
    const Case cases[] = {
        { 70700.0, 40, 0.0, "(the bracket R0.00 to R174 550.00)" }, // the threshold under 65
        { 200000.0, 40, 37781.5 - 12726.0, "(the bracket R174 550.00 to R272 700.00)" },
        { 1000000.0, 70, 195212.0 + 130760.0 - 19836.0, "(the bracket above R673 100.00)" },
        { 1000000.0, 80, 195212.0 + 130760.0 - 22203.0, "(the bracket above R673 100.00)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.income) + " at " + std::to_string(c.age));
        const std::vector<WorkingStep> w = incomeTaxWorking(c.income, c.age);
        // A wrong size must end the test here, since the checks below index into the steps.
        ASSERT_EQ(w.size(), 6u);
        EXPECT_EQ(w.front().amount, c.income);
        EXPECT_NE(w[1].step.find(c.bracket), std::string::npos) << w[1].step;
        EXPECT_NEAR(w[1].amount + w[2].amount, w[3].amount, 1e-9);
        EXPECT_NEAR(w.back().amount, c.tax, 1e-6);
    }
}

TEST(IncomeTaxWorking, EndsOnTheFigureTheCalculationGivesForRandomIncomesAndAges)
{
    // The fixed seed draws the same incomes and ages on each run with the same standard library,
    // so a failure can be repeated.
    std::mt19937 random(20150228);
    std::uniform_real_distribution<double> income(0.0, 2000000.0);
    std::uniform_int_distribution<int> age(0, 100);
    for (int i = 0; i < 2000; ++i) {
        const double in = income(random);
        const int years = age(random);
        const std::vector<WorkingStep> w = incomeTaxWorking(in, years);
        const IncomeTaxFigures f = incomeTaxFigures(in, years);
        ASSERT_EQ(w.back().amount, f.taxAfterRebate) << in << " at " << years;
        EXPECT_NEAR(w.back().amount, std::max(0.0, w[3].amount + w[4].amount), 1e-9);
    }
}

} // namespace
} // namespace nettora
