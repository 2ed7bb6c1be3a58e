#include "core/package/package.h"

#include "core/common/rounding.h"
#include "core/package/net_to_gross_search.h"
#include "core/package/package_rules.h"

#include <algorithm>

namespace nettora {

void setOtherDeductionAmount(PackageInputs& inputs, std::size_t row, double amount)
{
    OtherDeduction& d = inputs.otherDeductions.at(row);
    d.amount = amount;
    d.employerAmount = amount;
    inputs.otherDeductionTotal = 0.0;
    for (const OtherDeduction& o : inputs.otherDeductions)
        inputs.otherDeductionTotal += o.amount;
}

namespace {

void takeStart(PackageResults& r, const PackageStart& s)
{
    r.carFringeBenefit = s.carFringeBenefit;
    r.medicalCredit = s.medicalCredit;
    r.additionalMedicalCredit = s.additionalMedicalCredit;
    r.correctedInputs.beneficiaries = s.beneficiaries;
    r.correctedInputs.medicalDeductions = s.medicalDeductions;
}

void refuse(PackageResults& r, PackageRefusal why, std::string message)
{
    r.notCalculated = true;
    r.refusal = why;
    r.message = std::move(message);
    r.incomeTax.reset();
}

// Net to gross: r holds the previous figures on entry and the new ones on
// return; a refusal leaves the previous ones.
void runNetToGross(PackageResults& r, const PackageInputs& in, const SetupValues& setup, PackagePeriod period)
{
    r.additionalMedicalCredit = 0.0;
    if (in.mainAmount == 0.0) {
        refuse(r, PackageRefusal::ZeroAmount, {});
        return;
    }
    if (in.travelAllowance + in.otherFringeBenefits + in.otherDeductionTotal - in.retirementAnnuity > in.mainAmount) {
        refuse(r, PackageRefusal::FringeBenefitsMoreThanSalary, kFringeBenefitsMessage);
        return;
    }
    const NetPayCurve curve(in, setup, period);
    takeStart(r, curve.start());
    const std::optional<double> gross = findTrialGross(curve, in.mainAmount, netToGrossSearchLimit(in.mainAmount));
    if (!gross) {
        // The car benefit, the credits and the corrected inputs are those of
        // this Calculate; the deductions stay as the previous one left them.
        refuse(r, PackageRefusal::NoGrossFound, kNoGrossFoundMessage);
        return;
    }
    const NetToGrossTrial t = curve.at(*gross);
    r.trialGross = t.trialGross;
    r.pension = t.pension;
    r.employerPension = t.employerPension;
    r.provident = t.provident;
    r.employerProvident = t.employerProvident;
    r.raLimitA = t.raLimitA;
    r.raLimitC = t.raLimitC;
    r.raAllowed = t.raAllowed;
    r.taxDue = t.taxDue;
    r.uif = t.uif;
    r.employerUif = t.employerUif;
    r.skillsLevy = t.skillsLevy;
    r.incomeTax = t.incomeTax;
    r.notCalculated = false;
}

void runGrossToNet(PackageResults& r, const PackageInputs& in, const SetupValues& setup, PackagePeriod period)
{
    r.additionalMedicalCredit = 0.0;
    if (in.mainAmount == 0.0) {
        refuse(r, PackageRefusal::ZeroAmount, {});
        return;
    }
    const PackageStart s = packageStart(in, setup, period);
    takeStart(r, s);
    const double package = in.mainAmount;
    const double TA = in.travelAllowance;

    // The fund contributions are shares of the salary without the
    // allowances and fringe benefits that the package also holds.
    const double S = package - TA - in.otherFringeBenefits;
    r.pension = S * setup.pensionCont / 100.0;
    r.employerPension = S * setup.employerPenCont / 100.0;
    r.provident = S * setup.provCont / 100.0;
    r.employerProvident = S * setup.employerProvCont / 100.0;

    r.raLimitA = raLimitA(r.pension, period);
    const double limitB = raLimitB(period);
    r.raLimitC = anyFundPercentage(setup) ? taxyear::kRALimitCShare * (s.carFringeBenefit + TA + in.otherFringeBenefits)
                                          : taxyear::kRALimitCShare * package;
    r.raAllowed = allowedRetirementAnnuity(in.retirementAnnuity, in.hasDirective, r.raLimitA, limitB, r.raLimitC);

    const double T = s.carFringeBenefit + (package - TA) + TA * setup.taIncRate8020 - r.pension - r.raAllowed;
    const PeriodTax tax = periodTax(T, s.rebate, period);
    r.taxDue = tax.taxDue;
    r.incomeTax = tax.incomeTax;

    const double U = s.carFringeBenefit + (package - TA) + TA * setup.taIncRate8020;
    const UifShares uif = uifShares(U, setup, period);
    r.uif = uif.employee;
    r.employerUif = uif.employer;
    r.skillsLevy = std::max(0.0, U - (r.pension + r.raAllowed)) * setup.skillLevy / 100.0;
    r.notCalculated = false;
}

void showFields(PackageResults& r, const PackageInputs& in, PackageDirection direction)
{
    PackageFields& f = r.fields;
    f = PackageFields {};
    f.numPenDeduct = shownCents(r.pension);
    f.numCCPenDeduct = shownCents(r.employerPension);
    f.numProvFund = shownCents(r.provident);
    f.numCCProvFund = shownCents(r.employerProvident);
    f.numRADeduct = shownCents(r.raAllowed);
    f.numUIFCont = shownCents(r.uif);
    f.numCCUIFCont = shownCents(r.employerUif);
    f.numCCSkillLev = shownCents(r.skillsLevy);
    f.numMAns = shownCents(r.taxDue);
    f.numTaxCredit = shownCents(r.medicalCredit + r.additionalMedicalCredit);
    const double taxDeduct = shownCents(f.numMAns - f.numTaxCredit);
    f.numTaxDeduct = taxDeduct > 0.0 ? taxDeduct : 0.0;

    // The R/A field now shows the allowed amount, and so that is what the
    // next Calculate reads as entered.
    r.correctedInputs.retirementAnnuity = f.numRADeduct;
    const PackageInputs& now = r.correctedInputs;

    if (direction == PackageDirection::NetToGross) {
        // The net salary rebuilt from the deductions of the search's last
        // step, with the tax after the credits: not the trial gross.
        f.numGrossSal
            = shownCents(shownCents(in.mainAmount) + f.numPenDeduct + shownCents(now.medicalDeductions) + f.numUIFCont
                + f.numTaxDeduct + shownCents(in.otherDeductionTotal) + f.numProvFund + shownCents(in.medicalAid));
        f.numTotCostComp = shownCents(f.numGrossSal + shownCents(in.employerMedicalAid) + f.numCCPenDeduct
            + f.numCCUIFCont + f.numCCSkillLev + shownCents(in.employerCarCost) + f.numCCProvFund);
    } else {
        // The package holds the medical contributions and the other fringe
        // benefits: they come off before take-home pay and are not added to
        // the cost to company again.
        f.numGrossSal = shownCents(shownCents(in.mainAmount) - shownCents(in.medicalAid)
            - shownCents(in.otherFringeBenefits) - f.numPenDeduct - f.numProvFund - shownCents(now.medicalDeductions)
            - f.numUIFCont - f.numTaxDeduct - shownCents(in.employerMedicalAid));
        f.numTotCostComp = shownCents(shownCents(in.mainAmount) + f.numCCPenDeduct + f.numCCProvFund + f.numCCUIFCont
            + f.numCCSkillLev + shownCents(in.employerCarCost));
    }

    // A company car with no running cost entered: remind that the car itself
    // is a once-off cost to the company.
    if (in.carValue > 0.0 && in.employerCarCost == 0.0 && !r.notCalculated) {
        f.onceOffShown = true;
        f.numOnceOff = shownCents(in.carValue);
    }
}

} // namespace

PackageResults calculatePackage(
    const PackageInputs& inputs, const SetupValues& setup, PackageKind kind, const PackageResults& previous)
{
    PackageResults r = previous;
    r.refusal = PackageRefusal::None;
    r.message.clear();
    r.correctedInputs = inputs;
    if (kind.direction == PackageDirection::NetToGross)
        runNetToGross(r, inputs, setup, kind.period);
    else
        runGrossToNet(r, inputs, setup, kind.period);
    showFields(r, inputs, kind.direction);
    return r;
}

PackageResults calculateNetToGross(const PackageInputs& inputs, const SetupValues& setup, PackagePeriod period)
{
    return calculatePackage(inputs, setup, { PackageDirection::NetToGross, period });
}

PackageResults calculateGrossToNet(const PackageInputs& inputs, const SetupValues& setup, PackagePeriod period)
{
    return calculatePackage(inputs, setup, { PackageDirection::GrossToNet, period });
}

} // namespace nettora
