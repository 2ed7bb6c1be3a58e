/*
 * Checks the quick tax calculation from an income and an age to its printed record. A table of
 * worked cases pins the bracket, rebate and average figures. One test then feeds in the annual
 * income left by a monthly period calculation and must reach the same tax as the table's R300 000
 * case, and another checks the names, order and values of the record's columns.
 */
#include "core/period/quick_tax.h"

#include "core/period/period.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace nettora {
namespace {

// One row of inputs and expected results. Rates and averages are percentages, so 18.0 means 18%.
// The portion is the tax on income above the bracket's floor: (300 000 - 272 700) at 30% = 8 190,
// which with the 55 957 due at the floor makes 64 147.
struct QuickCase {
    const char* name;
    double income;
    std::int16_t age;
    double taxOnIncome;
    double marginalRate;
    double portion;
    double totalTax;
    double rebates;
    double commitment;
    double averageBefore;
    double averageAfter;
};

// GoogleTest finds this through the type's namespace and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const QuickCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuickTax : public testing::TestWithParam<QuickCase> { };

TEST_P(QuickTax, BreaksTheTaxIntoItsBracketAndRebates)
{
    const QuickCase& c = GetParam();
    const QuickTaxResults r = quickTax({ c.income, c.age });
    EXPECT_EQ(r.age, c.age);
    EXPECT_NEAR(r.taxOnIncome, c.taxOnIncome, 1e-9);
    EXPECT_NEAR(r.marginalRate, c.marginalRate, 1e-9);
    EXPECT_NEAR(r.marginalPortion, c.portion, 1e-9);
    EXPECT_NEAR(r.totalTax, c.totalTax, 1e-9);
    EXPECT_NEAR(r.rebates, c.rebates, 1e-9);
    // The tax payable stops at nil when the rebates exceed the tax: 18 000 less 19 836 gives 0,
    // not a negative figure.
    EXPECT_NEAR(r.taxPayable, c.commitment, 1e-9);
    EXPECT_NEAR(r.averageRateBefore, c.averageBefore, 1e-9);
    EXPECT_NEAR(r.averageRateAfter, c.averageAfter, 1e-9);
    EXPECT_DOUBLE_EQ(r.lookUp.taxableIncome, c.income);
}

// R100 000 is repeated at 40, 65 and 75 because the rebate steps up at the last two ages. The case
// names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Period, QuickTax,
    testing::Values(
        // Without tax the average before rebates is the bracket's rate.
        QuickCase { "NoIncome", 0.0, 40, 0.0, 18.0, 0.0, 0.0, 12726.0, 0.0, 18.0, 0.0 },
        QuickCase { "HundredThousandAt40", 100000.0, 40, 0.0, 18.0, 18000.0, 18000.0, 12726.0, 5274.0, 18.0, 5.274 },
        QuickCase { "HundredThousandAt65", 100000.0, 65, 0.0, 18.0, 18000.0, 18000.0, 19836.0, 0.0, 18.0, 0.0 },
        QuickCase { "HundredThousandAt75", 100000.0, 75, 0.0, 18.0, 18000.0, 18000.0, 22203.0, 0.0, 18.0, 0.0 },
        QuickCase { "ThreeHundredThousandAt40", 300000.0, 40, 55957.0, 30.0, 8190.0, 64147.0, 12726.0, 51421.0,
            64147.0 / 3000.0, 51421.0 / 3000.0 }),
    [](const testing::TestParamInfo<QuickCase>& row) { return std::string(row.param.name); });

TEST(QuickTax, OpensOnTheLastPeriodCalculationsAnnualIncome)
{
    PeriodInputs in = defaultPeriodInputs(PeriodKind::Monthly);
    in.salary = 25000.0;
    // The bonus must stay out of the income passed on: 25 000 x 12 is 300 000 with or without it.
    in.bonus = 100000.0;
    const PeriodResults period = calculatePeriod(PeriodKind::Monthly, in, { 1.0, 1.0, 1.0, 14872.0, 0.8 });
    ASSERT_TRUE(period.incomeTax.has_value());
    EXPECT_DOUBLE_EQ(period.incomeTax->taxableIncome, 300000.0);
    const QuickTaxResults r = quickTax({ .income = period.incomeTax->taxableIncome, .age = 40 });
    EXPECT_DOUBLE_EQ(r.taxPayable, 51421.0);
    EXPECT_DOUBLE_EQ(r.lookUp.bracketFloor, 272700.0);
}

TEST(QuickTax, RecordHoldsTheMonthlyCommitmentUnderItsOldColumnName)
{
    const QuickTaxInputs in { 100000.0, 40 };
    const PrintRecord r = brizzTaxRecord(in, quickTax(in));
    EXPECT_EQ(r.table, "brizztax");
    std::vector<std::string> names;
    for (const auto& [name, value] : r.columns)
        names.push_back(name);
    // Comparing whole vectors fixes the order of the columns as well as their names.
    EXPECT_EQ(names,
        (std::vector<std::string> { "AGE", "TAXINCOME", "TAXTOPAY", "MARGRATE", "PORTION", "TOTTAX", "REBATE",
            "TAXCOM4", "AVRATE", "AVRATEAFT", "TAXCOM4/2" }));
    EXPECT_DOUBLE_EQ(std::get<double>(*r.find("TAXCOM4")), 5274.0);
    // Despite its name this column holds a twelfth of the year's tax: 5 274 / 12 = 439.50.
    EXPECT_DOUBLE_EQ(std::get<double>(*r.find("TAXCOM4/2")), 439.5);
    EXPECT_DOUBLE_EQ(std::get<double>(*r.find("AVRATEAFT")), 5.274);
    EXPECT_DOUBLE_EQ(std::get<double>(*r.find("AGE")), 40.0);
}

} // namespace
} // namespace nettora
