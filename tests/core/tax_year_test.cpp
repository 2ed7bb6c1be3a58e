/*
 * Runs the income tax and tax-year helpers against worked figures, with the bracket edges, age
 * bands and beneficiary counts where a rule changes. The bracket test fills only taxableIncome and
 * lets calculateIncomeTax write the rest into the same object, then checks that the short form
 * normalTaxOn agrees. Whole-rand figures are compared exactly; the tax itself and its excess part
 * are allowed 1e-6 for rounding.
 */
#include "core/taxyear/tax_year.h"

#include <gtest/gtest.h>

namespace nettora {
namespace {

struct TaxCase {
    double income;
    double normalTax;
    double rate;
    double floor;
    double ceiling;
    double baseTax;
};

TEST(calculateIncomeTax, PutsEachIncomeInItsBracket)
{
    // An income equal to a ceiling still belongs to the lower bracket: 272700 gives 31419 + 98150
    // at 25% = 55956.5, and one cent more gives 55957 + 0.003. Base taxes are whole rands, so the
    // tax may step slightly at an edge. A negative income stays in the first bracket and gives
    // negative tax.
    const TaxCase cases[] = {
        { 0.0, 0.0, 18, 0, 174550, 0 },
        { 100000.0, 18000.0, 18, 0, 174550, 0 },
        { 174550.0, 31419.0, 18, 0, 174550, 0 },
        { 174551.0, 31419.25, 25, 174550, 272700, 31419 },
        { 222000.0, 43281.5, 25, 174550, 272700, 31419 },
        { 272700.0, 55956.5, 25, 174550, 272700, 31419 },
        { 272700.01, 55957.003, 30, 272700, 377450, 55957 },
        { 377450.0, 87382.0, 30, 272700, 377450, 55957 },
        { 377450.01, 87382.0035, 35, 377450, 528000, 87382 },
        { 528000.0, 140074.5, 35, 377450, 528000, 87382 },
        { 528000.01, 140074.0038, 38, 528000, 673100, 140074 },
        { 673100.0, 195212.0, 38, 528000, 673100, 140074 },
        { 673100.01, 195212.004, 40, 673100, 9999999999.0, 195212 },
        { 1000000.0, 325972.0, 40, 673100, 9999999999.0, 195212 },
        { -1000.0, -180.0, 18, 0, 174550, 0 },
    };
    for (const auto& c : cases) {
        IncomeTaxValues v;
        v.taxableIncome = c.income;
        calculateIncomeTax(v);
        SCOPED_TRACE(c.income);
        EXPECT_NEAR(v.normalTax, c.normalTax, 1e-6);
        EXPECT_EQ(v.marginalRate, c.rate);
        EXPECT_EQ(v.bracketFloor, c.floor);
        EXPECT_EQ(v.bracketCeiling, c.ceiling);
        EXPECT_EQ(v.bracketBaseTax, c.baseTax);
        EXPECT_NEAR(v.bracketExcessTax, c.normalTax - c.baseTax, 1e-6);
        EXPECT_EQ(v.taxableIncome, c.income);
        EXPECT_NEAR(normalTaxOn(c.income), c.normalTax, 1e-6);
    }
}

TEST(TaxYear, RebateFollowsTheAgeBands)
{
    EXPECT_EQ(taxyear::rebateForAge(0), 12726.0);
    EXPECT_EQ(taxyear::rebateForAge(64), 12726.0);
    EXPECT_EQ(taxyear::rebateForAge(65), 19836.0);
    EXPECT_EQ(taxyear::rebateForAge(74), 19836.0);
    EXPECT_EQ(taxyear::rebateForAge(75), 22203.0);
    EXPECT_EQ(taxyear::rebateForAge(100), 22203.0);
}

// The first two count 257 a month each and the others 172, so 3 gives 514 + 172 = 686. By
// beneficiary months the higher amount covers the first 24: 36 gives 24 x 257 + 12 x 172 = 8232.
TEST(TaxYear, MedicalCreditCountsTheFirstTwoBeneficiariesHigher)
{
    EXPECT_EQ(taxyear::monthlyMedCredit(0), 0.0);
    EXPECT_EQ(taxyear::monthlyMedCredit(1), 257.0);
    EXPECT_EQ(taxyear::monthlyMedCredit(2), 514.0);
    EXPECT_EQ(taxyear::monthlyMedCredit(3), 686.0);
    EXPECT_EQ(taxyear::monthlyMedCredit(5), 1030.0);
    EXPECT_EQ(taxyear::annualMedCreditByBeneficiaryMonths(24), 6168.0);
    EXPECT_EQ(taxyear::annualMedCreditByBeneficiaryMonths(36), 8232.0);
    EXPECT_EQ(taxyear::annualMedCreditByBeneficiaryMonths(12), 3084.0);
}

TEST(TaxYear, DatesOfTheYear)
{
    EXPECT_EQ(formatDayNumber(taxyear::kYearStart), "01/03/2014");
    EXPECT_EQ(formatDayNumber(taxyear::kYearEnd), "28/02/2015");
    EXPECT_EQ(formatDayNumber(taxyear::kFirstMonthEnd), "31/03/2014");
}

} // namespace
} // namespace nettora
