/*
 * Lists the steps of one package calculation as labelled amounts, leading from the salary to the
 * tax deduction. It runs calculatePackage itself and mostly labels that result, so the steps
 * follow the calculation's own figures; a few, such as the rebate and limit B, are worked out
 * again with the same rules. Several steps are left out when their amount is zero, and amounts
 * that come off carry a minus sign.
 */
#include "core/package/package_working.h"

#include "core/common/display_format.h"
#include "core/package/package_rules.h"

#include <algorithm>
#include <string>

namespace nettora {

namespace {

std::string randText(double v)
{
    return "R" + formatNumber(v, pattern::kMoney);
}

} // namespace

std::vector<WorkingStep> packageWorking(const PackageInputs& in, const SetupValues& setup, PackageKind kind)
{
    // No previous results are passed, so the figures come from this call alone; a refused
    // calculation yields an empty list.
    const PackageResults r = calculatePackage(in, setup, kind);
    if (r.notCalculated)
        return {};
    const bool monthly = kind.period == PackagePeriod::Monthly;
    const std::string period = monthly ? "month" : "year";
    std::vector<WorkingStep> w;
    if (kind.direction == PackageDirection::NetToGross) {
        w.push_back({ "Gross salary that leaves the net salary required of " + randText(in.mainAmount), r.trialGross });
    } else {
        w.push_back({ "Total package", in.mainAmount });
        w.push_back({ "Salary: the package less the travel allowance and other fringe benefits it holds",
            in.mainAmount - in.travelAllowance - in.otherFringeBenefits });
    }
    if (r.carFringeBenefit != 0.0)
        w.push_back({ "Company car fringe benefit of the " + period, r.carFringeBenefit });
    // The setup holds the rate as a fraction: 0.8 prints as 80% and takes 4000 out of an allowance
    // of 5000.
    if (in.travelAllowance != 0.0)
        w.push_back({ "Travel allowance, the taxable part at " + plainNumber(setup.taIncRate8020 * 100.0) + "%",
            in.travelAllowance * setup.taIncRate8020 });
    if (r.pension != 0.0)
        w.push_back({ "Less the pension contribution at " + plainNumber(setup.pensionCont) + "%", -r.pension });
    if (in.retirementAnnuity != 0.0 || r.raAllowed != 0.0) {
        if (in.hasDirective) {
            w.push_back({ "R/A contribution under a directive, allowed whole", r.raAllowed });
        } else {
            w.push_back({ "R/A limit A: R3 500 a year less the pension contributions", r.raLimitA });
            w.push_back({ "R/A limit B: R1 750 a year", raLimitB(kind.period) });
            w.push_back({ "R/A limit C: 15% of the income that is not retirement-funding income", r.raLimitC });
        }
        w.push_back({ "Less the R/A deduction allowed (the contribution, up to the greatest limit)", -r.raAllowed });
    }
    // The look-up already holds the annual income, so a monthly calculation must not multiply it
    // by twelve again.
    const double income = r.incomeTax ? r.incomeTax->taxableIncome : 0.0;
    w.push_back(
        { monthly ? "Annual equivalent of the taxable income: twelve months" : "Taxable income of the year", income });
    const double normalTax = r.incomeTax ? r.incomeTax->normalTax : 0.0;
    if (r.incomeTax)
        w.push_back({ "Normal tax on it: R" + formatNumber(r.incomeTax->bracketBaseTax, pattern::kMoney) + " plus "
                + plainNumber(r.incomeTax->marginalRate) + "% of what is above " + randText(r.incomeTax->bracketFloor),
            normalTax });
    const double rebate = taxyear::rebateForAge(in.age);
    w.push_back({ "Less the rebate for age " + std::to_string(in.age), -rebate });
    w.push_back({ "Tax of the year after the rebate, not below nil", std::max(0.0, normalTax - rebate) });
    if (monthly)
        w.push_back({ "Tax of the month: a twelfth", r.taxDue });
    if (r.medicalCredit != 0.0)
        w.push_back({ "Less the medical scheme fees tax credit", -r.medicalCredit });
    if (r.additionalMedicalCredit != 0.0)
        w.push_back({ "Less the additional medical credit from 65", -r.additionalMedicalCredit });
    // Taken from the shown fields, which round the tax due and the credits to cents before
    // subtracting: 1000.004 less 100.006 gives 1000.00 - 100.01 = 899.99, while the unrounded
    // steps above differ by 899.998.
    w.push_back({ "Tax deduction (PAYE) of the " + period + ", to the cent and not below nil", r.fields.numTaxDeduct });
    return w;
}

} // namespace nettora
