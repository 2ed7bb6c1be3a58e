/*
 * Turns a taxable income and an age into the tax due and into a printable list of steps. The list
 * is built from the same figures, so its last amount cannot drift from the computed result.
 */
#include "core/taxyear/income_tax.h"

#include "core/common/display_format.h"

#include <algorithm>
#include <string>

namespace nettora {

namespace {

std::string randText(double v)
{
    return "R" + formatNumber(v, pattern::kMoney);
}

} // namespace

IncomeTaxFigures incomeTaxFigures(double taxableIncome, int age)
{
    IncomeTaxFigures f;
    f.table.taxableIncome = taxableIncome;
    calculateIncomeTax(f.table);
    f.rebate = taxyear::rebateForAge(age);
    // The rebate can exceed the tax: 60 000 at age 40 gives 10 800 less 12 726, which is held at
    // 0.
    f.taxAfterRebate = std::max(0.0, f.table.normalTax - f.rebate);
    return f;
}

std::vector<WorkingStep> incomeTaxWorking(double taxableIncome, int age)
{
    const IncomeTaxFigures f = incomeTaxFigures(taxableIncome, age);
    const IncomeTaxValues& t = f.table;
    const std::string rate = plainNumber(t.marginalRate) + "%";
    // The top bracket's ceiling is a sentinel, so the text names its floor alone instead of
    // printing a range.
    const std::string bracket = t.bracketCeiling >= taxyear::kTopBracketCeiling
        ? "above " + randText(t.bracketFloor)
        : randText(t.bracketFloor) + " to " + randText(t.bracketCeiling);
    return {
        { "Taxable income of the year", t.taxableIncome },
        { "Tax up to " + randText(t.bracketFloor) + " (the bracket " + bracket + ")", t.bracketBaseTax },
        { rate + " of the " + randText(t.taxableIncome - t.bracketFloor) + " above " + randText(t.bracketFloor),
            t.bracketExcessTax },
        { "Normal tax", t.normalTax },
        { "Less the rebate for age " + std::to_string(age), -f.rebate },
        { "Tax after the rebate, not below nil", f.taxAfterRebate },
    };
}

} // namespace nettora
