/*
 * Turns package inputs and setup rates into the amounts a salary calculation is built from: car
 * benefit, medical credits, R/A limits, tax and UIF. packageStart comes first, since its annual
 * rebate feeds periodTax and its car benefit enters the taxable income. The pension must be known
 * before limit A, and the allowed R/A amount before the tax. Nothing here keeps state between
 * calls.
 */
#include "core/package/package_rules.h"

#include <algorithm>

namespace nettora {

PackageStart packageStart(const PackageInputs& in, const SetupValues& setup, PackagePeriod period)
{
    const double F = monthsPerPeriod(period);
    PackageStart s;
    const double benefitRate = setup.compCarMPYesNo ? taxyear::kCarBenefitRateWithPlan : taxyear::kCarBenefitRate;
    s.carFringeBenefit = in.carValue * benefitRate * setup.compCarFBRate8020 * F;

    s.rebate = taxyear::rebateForAge(in.age);
    s.medicalDeductions = in.age > 64 ? in.medicalDeductions : 0.0;

    s.beneficiaries = in.beneficiaries;
    const bool contributions = in.employerMedicalAid > 0.0 || in.medicalAid > 0.0;
    if (contributions) {
        // The annual count is in beneficiary-months, so two people covered all year are entered as
        // 24, not 2.
        s.medicalCredit = period == PackagePeriod::Monthly
            ? taxyear::monthlyMedCredit(in.beneficiaries)
            : taxyear::annualMedCreditByBeneficiaryMonths(in.beneficiaries);
    } else {
        // A beneficiary count without contributions earns nothing and is
        // cleared from the window.
        s.beneficiaries = 0;
        s.medicalCredit = 0.0;
    }
    if (s.medicalCredit > 0.0 && contributions && in.age > 64) {
        // With contributions of 4000 and a credit of 500 the factor applies to 4000 - 1500 = 2500;
        // contributions of 1200 would give a negative figure, which becomes 0.
        s.additionalMedicalCredit
            = taxyear::kAddMedCreditFactor * (in.employerMedicalAid + in.medicalAid - 3.0 * s.medicalCredit);
        if (s.additionalMedicalCredit < 0.0)
            s.additionalMedicalCredit = 0.0;
    }
    return s;
}

double allowedRetirementAnnuity(double entered, bool hasDirective, double limitA, double limitB, double limitC)
{
    if (hasDirective)
        return entered;
    // A monthly pension of 200 gives A = (3500 - 2400) / 12 = 91.67, so B at 145.83 is the cap
    // unless C is greater.
    double limit = limitA;
    if (limitB > limit)
        limit = limitB;
    if (limitC > limit)
        limit = limitC;
    return entered <= limit ? entered : limit;
}

double raLimitA(double pension, PackagePeriod period)
{
    return period == PackagePeriod::Monthly ? (taxyear::kRALimitA - 12.0 * pension) / 12.0
                                            : taxyear::kRALimitA - pension;
}

double raLimitB(PackagePeriod period)
{
    return period == PackagePeriod::Monthly ? taxyear::kRALimitB / 12.0 : taxyear::kRALimitB;
}

PeriodTax periodTax(double taxablePerPeriod, double rebate, PackagePeriod period)
{
    const bool monthly = period == PackagePeriod::Monthly;
    PeriodTax t;
    const double annualIncome = monthly ? taxablePerPeriod * 12.0 : taxablePerPeriod;
    t.negativeIncome = annualIncome < 0.0;
    t.incomeTax.taxableIncome = t.negativeIncome ? 0.0 : annualIncome;
    calculateIncomeTax(t.incomeTax);
    // The rebate is annual, so it comes off before the division by twelve: tax of 12000 less a
    // rebate of 9000 leaves 3000, or 250 a month.
    const double taxYear = t.incomeTax.normalTax - rebate;
    t.rebateExceedsTax = taxYear < 0.0;
    const double payable = t.rebateExceedsTax ? 0.0 : taxYear;
    t.taxDue = monthly ? payable / 12.0 : payable;
    return t;
}

UifShares uifShares(double remuneration, const SetupValues& setup, PackagePeriod period)
{
    // A monthly limit of 10000 becomes 120000 in an annual window, so remuneration of 150000
    // contributes on 120000.
    const double limit = setup.uifLimit * monthsPerPeriod(period);
    UifShares u;
    u.overLimit = remuneration > limit;
    // A negative remuneration (a correction) owes no contribution, and is
    // owed none.
    const double base = u.overLimit ? limit : std::max(0.0, remuneration);
    u.employee = base * setup.employeeUIF / 100.0;
    u.employer = base * setup.employerUIF / 100.0;
    return u;
}

bool anyFundPercentage(const SetupValues& setup)
{
    return setup.pensionCont > 0.0 || setup.employerPenCont > 0.0 || setup.provCont > 0.0
        || setup.employerProvCont > 0.0;
}

} // namespace nettora
