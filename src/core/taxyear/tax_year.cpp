/*
 * Holds the year's bracket table and works out normal tax, rebates and medical credits from it and
 * the header's constants. Both tax functions pick their row through one look-up, so they agree on
 * the bracket.
 */
#include "core/taxyear/tax_year.h"

#include <array>

namespace nettora {

namespace {

struct Bracket {
    double floor; // income above which the rate applies
    double ceiling; // up to and including
    double baseTax;
    double rate; // percent
};

// Rows ascend and each floor repeats the previous ceiling. A base is the tax at its floor, within
// half a rand, so changing one row affects those below.
constexpr std::array<Bracket, 6> kTable { {
    { 0.0, 174550.0, 0.0, 18.0 },
    { 174550.0, 272700.0, 31419.0, 25.0 },
    { 272700.0, 377450.0, 55957.0, 30.0 },
    { 377450.0, 528000.0, 87382.0, 35.0 },
    { 528000.0, 673100.0, 140074.0, 38.0 },
    { 673100.0, taxyear::kTopBracketCeiling, 195212.0, 40.0 },
} };

const Bracket& bracketFor(double income)
{
    for (const Bracket& b : kTable) {
        if (income <= b.ceiling)
            return b;
    }
    // Reached when the income exceeds even the top ceiling.
    return kTable.back();
}

} // namespace

namespace taxyear {

double rebateForAge(int age)
{
    if (age > 74)
        return kRebateFrom75;
    if (age > 64)
        return kRebateFrom65;
    return kPrimaryRebate;
}

double monthlyMedCredit(double n)
{
    // Four beneficiaries give 2 x 257 + 2 x 172 = 858.
    if (n <= 2.0)
        return n * kMedCreditFirstTwo;
    return 2.0 * kMedCreditFirstTwo + (n - 2.0) * kMedCreditFurther;
}

double annualMedCreditByBeneficiaryMonths(double n)
{
    if (n <= 24.0)
        return n * kMedCreditFirstTwo;
    return 24.0 * kMedCreditFirstTwo + (n - 24.0) * kMedCreditFurther;
}

} // namespace taxyear

void calculateIncomeTax(IncomeTaxValues& v)
{
    const Bracket& b = bracketFor(v.taxableIncome);
    v.marginalRate = b.rate;
    v.bracketFloor = b.floor;
    v.bracketCeiling = b.ceiling;
    v.bracketBaseTax = b.baseTax;
    // For 200 000: 25 450 x 25% = 6 362.50, plus 31 419 gives 37 781.50.
    v.bracketExcessTax = (v.taxableIncome - b.floor) * b.rate / 100.0;
    v.normalTax = v.bracketBaseTax + v.bracketExcessTax;
}

double normalTaxOn(double taxableIncome)
{
    const Bracket& b = bracketFor(taxableIncome);
    return b.baseTax + (taxableIncome - b.floor) * b.rate / 100.0;
}

} // namespace nettora
