#include "core/package/net_to_gross_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <random>
#include <sstream>
#include <string>

namespace nettora {
namespace {

// High fund percentages make the net pay grow by only a few cents per rand;
// at the 272 700 bracket bound the tax then jumps by more than that.
TEST(NetToGrossSearch, FindsTheFirstCrossingWhereTheNetPayDropsAtABracketBound)
{
    SetupValues s;
    s.pensionCont = 20.0;
    s.provCont = 15.0;
    s.taIncRate8020 = 0.8;
    PackageInputs in;
    in.age = 40;
    // Annual: taxable income is 0.8 of the gross, so 272 700 at R340 875,
    // where the net is 178 338.25; one rand on it is 178 338.16 (the tax
    // jumped by R0.50), and one more 178 338.57.
    const NetPayCurve curve(in, s, PackagePeriod::Annual);
    ASSERT_NEAR(curve.at(340875.0).net, 178338.25, 1e-6);
    ASSERT_NEAR(curve.at(340876.0).net, 178338.16, 1e-6);
    ASSERT_NEAR(curve.at(340877.0).net, 178338.57, 1e-6);
    struct Case {
        double net;
        double trialGross;
    } const cases[] = {
        { 178338.20, 340875.0 }, // crossed before the drop, not after it
        { 178338.30, 340877.0 }, // the drop is not a crossing
        { 178338.10, 340875.0 },
        { 178337.90, 340875.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.net);
        EXPECT_EQ(findTrialGross(curve, c.net, 1e9), c.trialGross);
        EXPECT_EQ(scanTrialGross(curve, c.net, 400000.0), c.trialGross);
    }
}

TEST(NetToGrossSearch, GivesUpAtItsLimitWithoutScanningToIt)
{
    SetupValues s;
    s.provCont = 60.0;
    s.employeeUIF = 1.0;
    s.uifLimit = 14872.0;
    PackageInputs in;
    in.age = 40;
    const NetPayCurve curve(in, s, PackagePeriod::Monthly);
    // The net pay stops growing in the 40% bracket; by then it is far below.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(findTrialGross(curve, 1e6, netToGrossSearchLimit(1e6)), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
    // A limit below the first crossing is respected to the rand.
    const double first = *findTrialGross(curve, 5000.0, 1e9);
    EXPECT_EQ(findTrialGross(curve, 5000.0, first), first);
    EXPECT_EQ(findTrialGross(curve, 5000.0, first - 1.0), std::nullopt);
    EXPECT_GE(netToGrossSearchLimit(10e6), 1e9);
    EXPECT_GE(netToGrossSearchLimit(50e6), 100.0 * 50e6);
}

// Random windows for the property test, built so that many of them land on
// the bracket bounds, the UIF limit and the R/A limit switches, with fund
// percentages high enough that the net pay falls there.
class RandomPackages {
public:
    struct Case {
        PackageInputs inputs;
        SetupValues setup;
        PackagePeriod period = PackagePeriod::Monthly;
        double net = 0.0;
        double limit = 0.0;
        bool nearBound = false;
    };

    Case next()
    {
        Case c;
        c.period = chance(0.05) ? PackagePeriod::Annual : PackagePeriod::Monthly;
        const double F = monthsPerPeriod(c.period);
        SetupValues& s = c.setup;
        const bool highFunds = chance(0.5);
        s.pensionCont = highFunds ? uniform(20.0, 55.0) : pick({ 0.0, 7.5, uniform(0.0, 20.0), -2.0 });
        s.provCont = highFunds ? uniform(5.0, 40.0) : pick({ 0.0, 0.0, uniform(0.0, 15.0), -1.0 });
        s.employerPenCont = pick({ 0.0, 7.5, uniform(0.0, 20.0), -3.0 });
        s.employerProvCont = pick({ 0.0, 0.0, uniform(0.0, 15.0) });
        s.employeeUIF = pick({ 1.0, 1.0, uniform(0.0, 2.0), -0.5, 0.0 });
        s.employerUIF = pick({ 1.0, uniform(0.0, 2.0) });
        s.uifLimit = pick({ 14872.0, 12478.0, uniform(5000.0, 25000.0), 0.0 });
        s.skillLevy = pick({ 1.0, 0.0, uniform(0.0, 2.0) });
        s.taIncRate8020 = pick({ 0.8, 0.2 });
        s.compCarFBRate8020 = pick({ 0.8, 0.2 });
        s.compCarMPYesNo = chance(0.3);

        PackageInputs& in = c.inputs;
        in.age = static_cast<std::int16_t>(pick({ 25.0, 40.0, 64.0, 65.0, 70.0, 75.0, 80.0 }));
        in.carValue = chance(0.3) ? uniform(50000.0, 600000.0) : 0.0;
        in.travelAllowance = chance(0.4) ? uniform(0.0, 5000.0) * F : 0.0;
        in.medicalAid = chance(0.5) ? uniform(300.0, 4000.0) * F : 0.0;
        in.employerMedicalAid = chance(0.3) ? uniform(300.0, 3000.0) * F : 0.0;
        in.beneficiaries = static_cast<int>(uniform(0.0, c.period == PackagePeriod::Monthly ? 6.0 : 60.0));
        in.otherFringeBenefits = chance(0.3) ? uniform(0.0, 2000.0) * F : 0.0;
        in.retirementAnnuity = chance(0.5) ? uniform(0.0, 5000.0) * F : 0.0;
        in.hasDirective = chance(0.2);
        in.medicalDeductions = chance(0.3) ? uniform(0.0, 3000.0) * F : 0.0;
        in.otherDeductionTotal = chance(0.3) ? uniform(0.0, 2000.0) * F : 0.0;

        const NetPayCurve curve(in, s, c.period);
        // Monthly nets up to 40 000, annual up to 400 000: the scan that
        // checks each case runs one step per rand.
        c.net = uniform(-500.0, c.period == PackagePeriod::Monthly ? 40000.0 : 400000.0);
        const double widest = c.period == PackagePeriod::Monthly ? 100000.0 : 700000.0;
        c.limit = std::min(widest, 2.0 * std::fabs(c.net) + 5000.0 * F);
        if (chance(0.6)) {
            // A net the curve reaches within a few rand of a bound.
            // An annual window at the upper bounds would make the scan long.
            const double bound = c.period == PackagePeriod::Annual
                ? pick({ 272700.0, 272700.0, 528000.0, 174550.0 })
                : pick({ 272700.0, 272700.0, 528000.0, 528000.0, 174550.0, 377450.0, 673100.0 });
            if (const auto g = grossWhereTaxableIncomePasses(curve, bound, widest)) {
                const double near = std::max(1.0, *g + std::floor(uniform(-3.0, 4.0)));
                c.net = curve.at(near).net + pick({ 0.0, -0.01, 0.01, uniform(-0.05, 0.05), -1e-9 });
                c.limit = std::min(widest, 2.0 * near + 10.0);
                c.nearBound = true;
            }
        }
        if (chance(0.1))
            c.limit = std::floor(uniform(1.0, c.limit / 2.0));
        in.mainAmount = c.net;
        return c;
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    template <std::size_t N> double pick(const double (&values)[N])
    {
        return values[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng_)];
    }

    // The last gross at which the taxable income is not yet above `bound`,
    // found by halving; empty when the taxable income never gets there.
    static std::optional<double> grossWhereTaxableIncomePasses(const NetPayCurve& curve, double bound, double limit)
    {
        double lo = 1.0;
        double hi = limit;
        if (curve.at(lo).incomeTax.taxableIncome > bound || curve.at(hi).incomeTax.taxableIncome <= bound)
            return std::nullopt;
        while (hi - lo > 1.0) {
            const double mid = std::floor((lo + hi) / 2.0);
            (curve.at(mid).incomeTax.taxableIncome <= bound ? lo : hi) = mid;
        }
        return lo;
    }

    std::mt19937_64 rng_ { 20150228 };
};

std::string describe(const RandomPackages::Case& c)
{
    const PackageInputs& in = c.inputs;
    const SetupValues& s = c.setup;
    std::ostringstream o;
    o.precision(17);
    o << (c.period == PackagePeriod::Monthly ? "monthly" : "annual") << " net " << c.net << " limit " << c.limit
      << " age " << in.age << " car " << in.carValue << " TA " << in.travelAllowance << " med " << in.medicalAid << "/"
      << in.employerMedicalAid << " ben " << in.beneficiaries << " OTFB " << in.otherFringeBenefits << " RA "
      << in.retirementAnnuity << in.hasDirective << " medDed " << in.medicalDeductions << " ODT "
      << in.otherDeductionTotal << " | pen " << s.pensionCont << "/" << s.employerPenCont << " prov " << s.provCont
      << "/" << s.employerProvCont << " UIF " << s.employeeUIF << "/" << s.employerUIF << " limit " << s.uifLimit
      << " levy " << s.skillLevy << " TA " << s.taIncRate8020 << " car " << s.compCarFBRate8020
      << (s.compCarMPYesNo ? " plan" : "");
    return o.str();
}

TEST(NetToGrossSearch, AgreesWithTheOneRandScanOnThousandsOfRandomWindows)
{
    RandomPackages make;
    int compared = 0;
    int nearBound = 0;
    int netFallsThere = 0;
    int noneWithinLimit = 0;
    int failures = 0;
    for (int i = 0; i < 2000 && failures < 5; ++i) {
        const RandomPackages::Case c = make.next();
        const NetPayCurve curve(c.inputs, c.setup, c.period);
        const std::optional<double> scanned = scanTrialGross(curve, c.net, c.limit);
        const std::optional<double> found = findTrialGross(curve, c.net, c.limit);
        ++compared;
        if (found != scanned) {
            ++failures;
            ADD_FAILURE() << "scan " << scanned.value_or(-1) << " search " << found.value_or(-1) << "\n" << describe(c);
            continue;
        }
        if (!scanned) {
            ++noneWithinLimit;
            continue;
        }
        if (c.nearBound) {
            ++nearBound;
            for (double g = std::max(1.0, *scanned - 4.0); g < *scanned + 4.0; g += 1.0)
                netFallsThere += curve.at(g + 1.0).net < curve.at(g).net ? 1 : 0;
        }
        // The window shows the deductions of the same step, whatever limit
        // the scan had: the first crossing is below it.
        const PackageResults r = calculatePackage(c.inputs, c.setup, { PackageDirection::NetToGross, c.period });
        if (r.refusal == PackageRefusal::FringeBenefitsMoreThanSalary || c.net == 0.0)
            continue;
        const NetToGrossTrial t = curve.at(*scanned);
        const std::array<std::pair<double, double>, 12> same { {
            { r.trialGross, *scanned },
            { r.pension, t.pension },
            { r.employerPension, t.employerPension },
            { r.provident, t.provident },
            { r.employerProvident, t.employerProvident },
            { r.raLimitA, t.raLimitA },
            { r.raLimitC, t.raLimitC },
            { r.raAllowed, t.raAllowed },
            { r.taxDue, t.taxDue },
            { r.uif, t.uif },
            { r.employerUif, t.employerUif },
            { r.skillsLevy, t.skillsLevy },
        } };
        for (const auto& [window, scan] : same) {
            if (window != scan) {
                ++failures;
                ADD_FAILURE() << "window " << window << " scan " << scan << "\n" << describe(c);
                break;
            }
        }
    }
    // The cases must really have exercised the awkward places.
    EXPECT_EQ(compared, 2000);
    EXPECT_GT(nearBound, 800);
    EXPECT_GT(netFallsThere, 25);
    EXPECT_GT(noneWithinLimit, 50);
}

} // namespace
} // namespace nettora
