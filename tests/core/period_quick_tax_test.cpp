#include "core/period/quick_tax.h"

#include "core/period/period.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace nettora {
namespace {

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

void PrintTo(const QuickCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuickTax : public testing::TestWithParam<QuickCase> { };

TEST_P(QuickTax, BreaksTheTaxIntoItsBracketAndRebates)
{
    const QuickCase& c = GetParam();
    IncomeTaxValues tax;
    const QuickTaxResults r = quickTax(c.income, c.age, tax);
    const std::array<double, kQuickTaxBoxes> boxes = quickTaxBoxValues(c.income, r);
    const double expected[] = { c.income, static_cast<double>(c.age), c.taxOnIncome, c.marginalRate, c.portion,
        c.totalTax, c.rebates, c.commitment, c.averageBefore, c.averageAfter };
    for (std::size_t i = 0; i < kQuickTaxBoxes; ++i)
        EXPECT_NEAR(boxes[i], expected[i], 1e-9) << quickTaxBoxes()[i].control;
    EXPECT_DOUBLE_EQ(tax.taxableIncome, c.income);
}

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
    ProgramState state;
    state.quickTax.age = 40;
    PeriodInputs in = defaultPeriodInputs(PeriodKind::Monthly);
    in.salary = 25000.0;
    in.bonus = 100000.0;
    calculatePeriod(PeriodKind::Monthly, in, { 1.0, 1.0, 1.0, 14872.0, 0.8 }, state);
    NEWCALC(state);
    EXPECT_DOUBLE_EQ(state.incomeTax.taxableIncome, 300000.0);
    EXPECT_DOUBLE_EQ(state.quickTax.taxPayable, 51421.0);
    EXPECT_DOUBLE_EQ(state.incomeTax.bracketFloor, 272700.0);
}

TEST(QuickTax, RecordHoldsTheMonthlyCommitmentUnderItsOldColumnName)
{
    IncomeTaxValues tax;
    const PrintRecord r = brizzTaxRecord(100000.0, quickTax(100000.0, 40, tax));
    EXPECT_EQ(r.table, "brizztax");
    std::vector<std::string> names;
    for (const auto& [name, value] : r.columns)
        names.push_back(name);
    EXPECT_EQ(names,
        (std::vector<std::string> { "AGE", "TAXINCOME", "TAXTOPAY", "MARGRATE", "PORTION", "TOTTAX", "REBATE",
            "TAXCOM4", "AVRATE", "AVRATEAFT", "TAXCOM4/2" }));
    EXPECT_DOUBLE_EQ(std::get<double>(*r.find("TAXCOM4")), 5274.0);
    EXPECT_DOUBLE_EQ(std::get<double>(*r.find("TAXCOM4/2")), 439.5);
    EXPECT_DOUBLE_EQ(std::get<double>(*r.find("AVRATEAFT")), 5.274);
    EXPECT_DOUBLE_EQ(std::get<double>(*r.find("AGE")), 40.0);
}

} // namespace
} // namespace nettora
