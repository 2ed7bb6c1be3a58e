#include "core/package/net_to_gross_search.h"

#include <algorithm>
#include <cmath>

namespace nettora {

NetPayCurve::NetPayCurve(const PackageInputs& inputs, const SetupValues& setup, PackagePeriod period)
    : in_(inputs)
    , setup_(setup)
    , period_(period)
    , start_(packageStart(inputs, setup, period))
    , anyFund_(anyFundPercentage(setup))
{
}

NetToGrossTrial NetPayCurve::at(double trialGross) const
{
    const double CFB = start_.carFringeBenefit;
    const double TA = in_.travelAllowance;
    const double OTFB = in_.otherFringeBenefits;
    const double ODT = in_.otherDeductionTotal;
    const double credits = start_.medicalCredit + start_.additionalMedicalCredit;
    const double medDed = start_.medicalDeductions;

    NetToGrossTrial t;
    t.trialGross = trialGross;
    // The employee's share of a fund is never negative here; the employer's
    // share is taken as the percentage says.
    t.pension = setup_.pensionCont > 0.0 ? trialGross * setup_.pensionCont / 100.0 : 0.0;
    t.employerPension = setup_.employerPenCont / 100.0 * trialGross;
    t.provident = setup_.provCont > 0.0 ? trialGross * setup_.provCont / 100.0 : 0.0;
    t.employerProvident = setup_.employerProvCont / 100.0 * trialGross;

    t.raLimitA = raLimitA(t.pension, period_);
    const double limitB = raLimitB(period_);
    // Limit C is 15% of the income that is not retirement-funding income:
    // with a fund, the salary is funded and stays out of it.
    t.raLimitC = anyFund_ ? taxyear::kRALimitCShare * (CFB + TA + OTFB + ODT)
                          : taxyear::kRALimitCShare * (CFB + trialGross + TA + OTFB + ODT);
    const double E = in_.retirementAnnuity;
    t.raAllowed = allowedRetirementAnnuity(E, in_.hasDirective, t.raLimitA, limitB, t.raLimitC);

    const double T = CFB + trialGross + TA * setup_.taIncRate8020 + OTFB + ODT - t.pension - t.raAllowed - medDed
        + in_.medicalAid - credits + in_.employerMedicalAid;
    const PeriodTax tax = periodTax(T, start_.rebate, period_);
    t.incomeTax = tax.incomeTax;
    t.taxDue = tax.taxDue;

    const double U
        = CFB + trialGross + TA * setup_.taIncRate8020 + OTFB + ODT + in_.employerMedicalAid + in_.medicalAid - credits;
    const UifShares uif = uifShares(U, setup_, period_);
    t.uif = uif.employee;
    t.employerUif = uif.employer;
    t.skillsLevy = (U - (t.pension + t.raAllowed)) * setup_.skillLevy / 100.0;

    t.net = trialGross + TA - t.pension - medDed - t.taxDue - t.uif - t.provident;

    // Each comparison below changes its outcome at most once as the gross
    // grows: the R/A limits A and C and the UIF remuneration move one way
    // only, and once the R/A branch is fixed the taxable income is a straight
    // line in the gross.
    std::uint32_t r = 0;
    if (!in_.hasDirective) {
        r |= (t.raLimitA > limitB) << 0;
        r |= (t.raLimitA > t.raLimitC) << 1;
        r |= (limitB > t.raLimitC) << 2;
        r |= (E > t.raLimitA) << 3;
        r |= (E > limitB) << 4;
        r |= (E > t.raLimitC) << 5;
    }
    r |= tax.negativeIncome << 6;
    r |= static_cast<std::uint32_t>(t.incomeTax.marginalRate) << 7;
    r |= tax.rebateExceedsTax << 14;
    r |= uif.overLimit << 15;
    t.regime = r;
    return t;
}

double netToGrossSearchLimit(double netRequired)
{
    // Kept well inside the whole numbers a double holds exactly.
    return std::min(std::max(1e9, 100.0 * std::fabs(netRequired)), 1e15);
}

namespace {

// The first gross above `lo` whose net pay exceeds the net required, when
// `lo` and `hi` lie on one straight piece with the net at `lo` not above it
// and the net at `hi` above it.
double firstAbove(const NetPayCurve& curve, double netRequired, double lo, double hi)
{
    while (hi - lo > 1.0) {
        const double mid = std::floor(lo + (hi - lo) / 2.0);
        if (curve.at(mid).net > netRequired)
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

} // namespace

std::optional<double> findTrialGross(const NetPayCurve& curve, double netRequired, double limit)
{
    limit = std::floor(limit);
    double g = 1.0;
    while (g <= limit) {
        const NetToGrossTrial first = curve.at(g);
        if (first.net > netRequired)
            return g;
        // Walk along the piece that starts at g in growing strides. `lo` is
        // the furthest gross known to be on it with the net not above the net
        // required; a straight line that is not above it at both ends is not
        // above it anywhere between.
        double lo = g;
        double hi = 0.0;
        double stride = 1.0;
        for (;;) {
            if (lo >= limit)
                return std::nullopt;
            const double probe = std::min(lo + stride, limit);
            const NetToGrossTrial t = curve.at(probe);
            if (t.regime != first.regime) {
                hi = probe;
                break;
            }
            if (t.net > netRequired)
                return firstAbove(curve, netRequired, lo, probe);
            lo = probe;
            stride *= 2.0;
        }
        // The piece ends after lo and before hi: find where, watching for a
        // crossing on the way.
        while (hi - lo > 1.0) {
            const double mid = std::floor(lo + (hi - lo) / 2.0);
            const NetToGrossTrial t = curve.at(mid);
            if (t.regime != first.regime) {
                hi = mid;
            } else if (t.net > netRequired) {
                return firstAbove(curve, netRequired, lo, mid);
            } else {
                lo = mid;
            }
        }
        g = hi;
    }
    return std::nullopt;
}

std::optional<double> scanTrialGross(const NetPayCurve& curve, double netRequired, double limit)
{
    for (double g = 1.0; g <= limit; g += 1.0) {
        if (curve.at(g).net > netRequired)
            return g;
    }
    return std::nullopt;
}

} // namespace nettora
