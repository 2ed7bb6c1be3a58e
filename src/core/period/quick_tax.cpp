#include "core/period/quick_tax.h"

#include <algorithm>
#include <cmath>

namespace nettora {

QuickTaxResults quickTax(const QuickTaxInputs& in)
{
    // A negative income (a correction) owes no tax: the window is told so
    // before it calculates, and the figures are those of nothing.
    const double income = std::max(0.0, in.income);
    QuickTaxResults r;
    r.age = in.age;
    r.rebates = std::floor(taxyear::rebateForAge(in.age));
    IncomeTaxValues& incomeTax = r.lookUp;
    incomeTax.taxableIncome = income;
    calculateIncomeTax(incomeTax);
    r.totalTax = incomeTax.normalTax;
    r.taxOnIncome = incomeTax.bracketBaseTax;
    r.marginalPortion = incomeTax.bracketExcessTax;
    r.marginalRate = incomeTax.marginalRate;
    // Without tax there is no average to speak of: the window shows the
    // rate of the bracket instead. A tax above 0 means an income above 0.
    const bool anyTax = r.totalTax > 0.0;
    r.averageRateBefore = anyTax ? r.totalTax / income * 100.0 : r.marginalRate;
    r.taxPayable = std::max(0.0, r.totalTax - r.rebates);
    r.averageRateAfter = anyTax ? std::max(0.0, (r.totalTax - r.rebates) / income * 100.0) : 0.0;
    return r;
}

PrintRecord brizzTaxRecord(const QuickTaxInputs& in, const QuickTaxResults& r)
{
    // A negative income (a correction) owes no tax: the window is told so
    // before it calculates, and the figures are those of nothing.
    const double income = std::max(0.0, in.income);
    PrintRecord rec;
    rec.table = "brizztax";
    rec.add(std::string(quicktaxfield::kAge.record), static_cast<double>(r.age));
    rec.add(std::string(quicktaxfield::kIncome.record), income);
    rec.add(std::string(quicktaxfield::kTaxOnIncome.record), r.taxOnIncome);
    rec.add(std::string(quicktaxfield::kMarginalRate.record), r.marginalRate);
    rec.add(std::string(quicktaxfield::kPortion.record), r.marginalPortion);
    rec.add(std::string(quicktaxfield::kTotalTax.record), r.totalTax);
    rec.add(std::string(quicktaxfield::kRebates.record), r.rebates);
    rec.add(std::string(quicktaxfield::kCommitment.record), r.taxPayable);
    rec.add(std::string(quicktaxfield::kAverageBefore.record), r.averageRateBefore);
    rec.add(std::string(quicktaxfield::kAverageAfter.record), r.averageRateAfter);
    // The column's name is older than its contents: it holds the monthly
    // commitment.
    rec.add("TAXCOM4/2", r.taxPayable / 12.0);
    return rec;
}

} // namespace nettora
