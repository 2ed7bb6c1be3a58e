#pragma once

#include "core/package/package.h"
#include "core/package/package_rules.h"

#include <cstdint>
#include <optional>

namespace nettora {

// Everything one trial gross salary gives in the net-to-gross windows.
struct NetToGrossTrial {
    double trialGross = 0.0;
    double pension = 0.0;
    double employerPension = 0.0;
    double provident = 0.0;
    double employerProvident = 0.0;
    double raLimitA = 0.0;
    double raLimitC = 0.0;
    double raAllowed = 0.0;
    double taxDue = 0.0; // per period, before the medical credits
    double uif = 0.0;
    double employerUif = 0.0;
    double skillsLevy = 0.0;
    double net = 0.0; // the net pay the search compares with the net required
    IncomeTaxValues incomeTax;
    // Which straight piece of the net pay this gross lies on: the outcome of
    // every comparison the calculation makes (which R/A limit applies, the
    // tax bracket, whether the taxable income or the tax is cut off at 0,
    // whether the UIF limit applies). Two grosses with the same regime have
    // every gross between them on the same regime too, and there the net pay
    // is a straight line in the gross.
    std::uint32_t regime = 0;
};

// The net pay as a function of the gross salary, for one window's inputs
// and settings.
class NetPayCurve {
public:
    NetPayCurve(const PackageInputs& inputs, const SetupValues& setup, PackagePeriod period);

    // What the window fixes before it searches (car benefit, rebate, credits,
    // corrected inputs).
    const PackageStart& start() const { return start_; }

    NetToGrossTrial at(double trialGross) const;

private:
    PackageInputs in_;
    SetupValues setup_;
    PackagePeriod period_;
    PackageStart start_;
    bool anyFund_;
};

// The greatest gross salary the search tries before it reports that none
// gives the net required: a hundred times the net required, and at least
// R 1 000 000 000 per period. Real settings need well under twice the net.
double netToGrossSearchLimit(double netRequired);

// The smallest whole number of rand, from R1 up to `limit`, at which the net
// pay strictly exceeds `netRequired`; empty when there is none. The net pay is
// not monotonic (the tax table's whole-rand base amounts make the tax jump by
// about R0.50 at two bracket bounds, and high fund percentages let the tax
// outgrow the salary), so the search walks the curve piece by piece: on each
// straight piece it needs only the two ends to know whether the net required
// is crossed, and halving finds the first crossing inside a piece.
std::optional<double> findTrialGross(const NetPayCurve& curve, double netRequired, double limit);

// The same answer found one rand at a time from R1. It is the definition of
// the answer and the yardstick of findTrialGross; too slow for the windows.
std::optional<double> scanTrialGross(const NetPayCurve& curve, double netRequired, double limit);

} // namespace nettora
