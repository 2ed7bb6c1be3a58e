#include "package/package.h"

#include "common/rounding.h"
#include "package/net_to_gross_search.h"
#include "package/package_rules.h"

namespace nettora {

void setOtherDeductionAmount(PackageInputs& inputs, std::size_t row, double amount)
{
    OtherDeduction& d = inputs.otherDeductions.at(row);
    d.amount = amount;
    d.employerAmount = amount;
    inputs.OtherDedTotal = 0.0;
    for (const OtherDeduction& o : inputs.otherDeductions)
        inputs.OtherDedTotal += o.amount;
}

namespace {

// A field with two decimals shows an amount rounded to cents, and the
// totals are added up from what the fields show, so that the printed
// columns add up to the printed totals to the cent.
double shown(double amount)
{
    return roundHalfEven(amount, 2);
}

void takeStart(PackageResults& r, const PackageStart& s)
{
    r.CarFringeBenefit = s.CarFringeBenefit;
    r.MedCredit = s.MedCredit;
    r.AddMedCredit = s.AddMedCredit;
    r.correctedInputs.beneficiaries = s.beneficiaries;
    r.correctedInputs.medicalDeductions = s.medicalDeductions;
}

void refuse(PackageResults& r, PackageRefusal why, std::string message)
{
    r.NotCalculated = true;
    r.refusal = why;
    r.message = std::move(message);
    r.incomeTax.reset();
}

// Net to gross: r holds the previous figures on entry and the new ones on
// return; a refusal leaves the previous ones.
void runNetToGross(PackageResults& r, const PackageInputs& in, const SetupValues& setup, PackagePeriod period)
{
    r.AddMedCredit = 0.0;
    if (in.mainAmount == 0.0) {
        refuse(r, PackageRefusal::ZeroAmount, {});
        return;
    }
    if (in.travelAllowance + in.otherFringeBenefits + in.OtherDedTotal - in.retirementAnnuity > in.mainAmount) {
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
    r.TrialGross = t.TrialGross;
    r.pension = t.pension;
    r.employerPension = t.employerPension;
    r.provident = t.provident;
    r.employerProvident = t.employerProvident;
    r.RALimitA = t.RALimitA;
    r.RALimitC = t.RALimitC;
    r.raAllowed = t.raAllowed;
    r.taxDue = t.taxDue;
    r.uif = t.uif;
    r.employerUif = t.employerUif;
    r.skillsLevy = t.skillsLevy;
    r.incomeTax = t.incomeTax;
    r.NotCalculated = false;
}

void runGrossToNet(PackageResults& r, const PackageInputs& in, const SetupValues& setup, PackagePeriod period)
{
    r.AddMedCredit = 0.0;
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
    r.pension = S * setup.PensionCont / 100.0;
    r.employerPension = S * setup.EmployerPenCont / 100.0;
    r.provident = S * setup.ProvCont / 100.0;
    r.employerProvident = S * setup.EmployerProvCont / 100.0;

    r.RALimitA = raLimitA(r.pension, period);
    const double limitB = raLimitB(period);
    r.RALimitC = anyFundPercentage(setup) ? taxyear::kRALimitCShare * (s.CarFringeBenefit + TA + in.otherFringeBenefits)
                                          : taxyear::kRALimitCShare * package;
    r.raAllowed = allowedRetirementAnnuity(in.retirementAnnuity, in.directive, r.RALimitA, limitB, r.RALimitC);

    const double T = s.CarFringeBenefit + (package - TA) + TA * setup.TAIncRate8020 - r.pension - r.raAllowed;
    const PeriodTax tax = periodTax(T, s.rebate, period);
    r.taxDue = tax.taxDue;
    r.incomeTax = tax.incomeTax;

    const double U = s.CarFringeBenefit + (package - TA) + TA * setup.TAIncRate8020;
    const UifShares uif = uifShares(U, setup, period);
    r.uif = uif.employee;
    r.employerUif = uif.employer;
    r.skillsLevy = (U - (r.pension + r.raAllowed)) * setup.SkillLevy / 100.0;
    r.NotCalculated = false;
}

void showFields(PackageResults& r, const PackageInputs& in, PackageDirection direction)
{
    PackageFields& f = r.fields;
    f = PackageFields {};
    f.numPenDeduct = shown(r.pension);
    f.numCCPenDeduct = shown(r.employerPension);
    f.numProvFund = shown(r.provident);
    f.numCCProvFund = shown(r.employerProvident);
    f.numRADeduct = shown(r.raAllowed);
    f.numUIFCont = shown(r.uif);
    f.numCCUIFCont = shown(r.employerUif);
    f.numCCSkillLev = shown(r.skillsLevy);
    f.numMAns = shown(r.taxDue);
    f.numTaxCredit = shown(r.MedCredit + r.AddMedCredit);
    const double taxDeduct = shown(f.numMAns - f.numTaxCredit);
    f.numTaxDeduct = taxDeduct > 0.0 ? taxDeduct : 0.0;

    // The R/A field now shows the allowed amount, and so that is what the
    // next Calculate reads as entered.
    r.correctedInputs.retirementAnnuity = f.numRADeduct;
    const PackageInputs& now = r.correctedInputs;

    if (direction == PackageDirection::NetToGross) {
        // The net salary rebuilt from the deductions of the search's last
        // step, with the tax after the credits: not the trial gross.
        f.numGrossSal = shown(shown(in.mainAmount) + f.numPenDeduct + shown(now.medicalDeductions) + f.numUIFCont
            + f.numTaxDeduct + shown(in.OtherDedTotal) + f.numProvFund + shown(in.medicalAid));
        f.numTotCostComp = shown(f.numGrossSal + shown(in.employerMedicalAid) + f.numCCPenDeduct + f.numCCUIFCont
            + f.numCCSkillLev + shown(in.numCCCompCar) + f.numCCProvFund);
    } else {
        // The package holds the medical contributions and the other fringe
        // benefits: they come off before take-home pay and are not added to
        // the cost to company again.
        f.numGrossSal = shown(shown(in.mainAmount) - shown(in.medicalAid) - shown(in.otherFringeBenefits)
            - f.numPenDeduct - f.numProvFund - shown(now.medicalDeductions) - f.numUIFCont - f.numTaxDeduct
            - shown(in.employerMedicalAid));
        f.numTotCostComp = shown(shown(in.mainAmount) + f.numCCPenDeduct + f.numCCProvFund + f.numCCUIFCont
            + f.numCCSkillLev + shown(in.numCCCompCar));
    }

    // A company car with no running cost entered: remind that the car itself
    // is a once-off cost to the company.
    if (in.carValue > 0.0 && in.numCCCompCar == 0.0 && !r.NotCalculated) {
        f.onceOffShown = true;
        f.numOnceOff = shown(in.carValue);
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

PackageResults NetToGross(const PackageInputs& inputs, const SetupValues& setup, PackagePeriod period)
{
    return calculatePackage(inputs, setup, { PackageDirection::NetToGross, period });
}

PackageResults GrossToNet(const PackageInputs& inputs, const SetupValues& setup, PackagePeriod period)
{
    return calculatePackage(inputs, setup, { PackageDirection::GrossToNet, period });
}

} // namespace nettora
