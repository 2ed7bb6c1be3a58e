#include "core/period/quick_tax.h"

#include <algorithm>
#include <cmath>

namespace nettora {

namespace {

constexpr QuickTaxBox box(std::string_view control, std::string_view label, std::string_view unit, int decimals)
{
    QuickTaxBox b {};
    b.control = control;
    b.label = label;
    b.unit = unit;
    b.decimals = decimals;
    return b;
}

constexpr QuickTaxBox inputBox(QuickTaxBox b)
{
    b.input = true;
    return b;
}

constexpr QuickTaxBox ageBox()
{
    QuickTaxBox b = inputBox(box("sidbEdit1(1)", "Age", "", 0));
    b.lowest = 0.0;
    b.highest = 150.0;
    b.outOfRange = "Age must be a whole number from 0 to 150.";
    return b;
}

constexpr std::array<QuickTaxBox, kQuickTaxBoxes> kBoxes {
    inputBox(box("sidbEdit1(0)", "Taxable Income", "R", 2)),
    ageBox(),
    box("sidbEdit1(2)", "Tax on taxable income", "R", 2),
    box("sidbEdit1(3)", "+ Portion @ M/Rate (", "", 0),
    box("sidbEdit1(4)", "%) R", "", 2),
    box("sidbEdit1(5)", "Total tax", "R", 2),
    box("sidbEdit1(6)", "Less rebates", "R", 2),
    box("sidbEdit1(7)", "Tax commitment", "R", 2),
    box("sidbEdit1(8)", "Average rate before rebates    ", "%", 1),
    box("sidbEdit1(9)", "Average rate after rebates       ", "%", 1),
};

} // namespace

QuickTaxResults quickTax(double income, std::int16_t age, IncomeTaxValues& incomeTax)
{
    QuickTaxResults r;
    r.age = age;
    r.rebates = std::floor(taxyear::rebateForAge(age));
    incomeTax.taxableIncome = income;
    CalcIncomeTax(incomeTax);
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

void NEWCALC(ProgramState& state)
{
    state.quickTax = quickTax(state.incomeTax.taxableIncome, state.quickTax.age, state.incomeTax);
}

std::span<const QuickTaxBox> quickTaxBoxes()
{
    return kBoxes;
}

FieldSpec quickTaxFieldSpec(const QuickTaxBox& b)
{
    const bool whole = b.decimals == 0;
    return { .name = b.control,
        .label = b.label,
        .kind = whole ? FieldKind::WholeNumber : FieldKind::Amount,
        // The income cannot be negative: the table's first bracket would
        // give a negative tax.
        .lowest = b.lowest ? b.lowest : std::optional<double>(0.0),
        .highest = b.highest ? b.highest : std::optional<double>(kLargestAmount),
        .outOfRange = b.outOfRange };
}

std::array<double, kQuickTaxBoxes> quickTaxBoxValues(double income, const QuickTaxResults& r)
{
    return { income, static_cast<double>(r.age), r.taxOnIncome, r.marginalRate, r.marginalPortion, r.totalTax,
        r.rebates, r.taxPayable, r.averageRateBefore, r.averageRateAfter };
}

PrintRecord brizzTaxRecord(double income, const QuickTaxResults& r)
{
    PrintRecord rec;
    rec.table = "brizztax";
    rec.add("AGE", static_cast<double>(r.age));
    rec.add("TAXINCOME", income);
    rec.add("TAXTOPAY", r.taxOnIncome);
    rec.add("MARGRATE", r.marginalRate);
    rec.add("PORTION", r.marginalPortion);
    rec.add("TOTTAX", r.totalTax);
    rec.add("REBATE", r.rebates);
    rec.add("TAXCOM4", r.taxPayable);
    rec.add("AVRATE", r.averageRateBefore);
    rec.add("AVRATEAFT", r.averageRateAfter);
    // The column's name is older than its contents: it holds the monthly
    // commitment.
    rec.add("TAXCOM4/2", r.taxPayable / 12.0);
    return rec;
}

} // namespace nettora
