// The working behind a salary package's tax: over random packages of the
// four windows, it ends on the tax deduction the window shows and its tax
// steps make it.
#include "core/package/package_working.h"

#include "worked_rates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace nettora {
namespace {

// Gives the amount of the first step whose text starts with the prefix, or 0 when there is none,
// so an absent step adds nothing to a sum. A prefix must be long enough to single out its step,
// because several begin with "Less the".
double amountOf(const std::vector<WorkingStep>& w, std::string_view startsWith)
{
    const auto it = std::find_if(
        w.begin(), w.end(), [startsWith](const WorkingStep& s) { return s.step.starts_with(startsWith); });
    return it == w.end() ? 0.0 : it->amount;
}

TEST(PackageWorking, EndsOnTheShownTaxDeductionAndItsTaxStepsMakeItForRandomPackagesOfEveryWindow)
{
    // The fixed seed repeats the same cases on every run with one standard library. Another
    // library's distributions may draw differently, which the lower bound on the count at the end
    // allows for.
    std::mt19937 random(20150301);
    std::uniform_real_distribution<double> pay(1000.0, 90000.0);
    std::uniform_int_distribution<int> age(18, 80);
    std::bernoulli_distribution sometimes(0.4);
    int calculated = 0;
    for (const PackageKind kind : { kNetToGrossMonthly, kNetToGrossAnnual, kGrossToNetMonthly, kGrossToNetAnnual }) {
        const double months = monthsPerPeriod(kind.period);
        for (int i = 0; i < 200; ++i) {
            SetupValues setup = test::workedExampleRates();
            if (sometimes(random))
                setup.pensionCont = 7.5;
            PackageInputs in;
            in.age = static_cast<std::int16_t>(age(random));
            in.mainAmount = pay(random) * months;
            in.travelAllowance = sometimes(random) ? 2000.0 * months : 0.0;
            in.carValue = sometimes(random) ? 250000.0 : 0.0;
            in.retirementAnnuity = sometimes(random) ? 1500.0 * months : 0.0;
            in.hasDirective = sometimes(random);
            if (sometimes(random)) {
                in.medicalAid = 1800.0 * months;
                // An annual window counts beneficiaries over twelve months: 3 x 12 = 36.
                in.beneficiaries = kind.period == PackagePeriod::Monthly ? 3 : 36;
            }
            SCOPED_TRACE(std::to_string(static_cast<int>(kind.direction)) + "/"
                + std::to_string(static_cast<int>(kind.period)) + " case " + std::to_string(i));
            const PackageResults r = calculatePackage(in, setup, kind);
            const std::vector<WorkingStep> w = packageWorking(in, setup, kind);
            if (r.notCalculated) {
                EXPECT_TRUE(w.empty());
                continue;
            }
            ++calculated;
            ASSERT_FALSE(w.empty());
            EXPECT_EQ(w.back().amount, r.fields.numTaxDeduct);
            const double yearTax = amountOf(w, "Tax of the year after the rebate");
            // The rebate step is already negative, hence the sum. A rebate above the normal tax
            // leaves 0, not a refund.
            EXPECT_NEAR(yearTax, std::max(0.0, amountOf(w, "Normal tax on it") + amountOf(w, "Less the rebate")), 1e-9);
            const double periodTax = kind.period == PackagePeriod::Monthly ? amountOf(w, "Tax of the month") : yearTax;
            EXPECT_NEAR(periodTax, r.taxDue, 1e-9);
            const double credits = amountOf(w, "Less the medical scheme") + amountOf(w, "Less the additional");
            // The credits are negative steps too. The last step carries the figure the window
            // shows, so a cent of rounding is allowed.
            EXPECT_NEAR(w.back().amount, std::max(0.0, periodTax + credits), 0.011);
            // If the step is absent, amountOf gives 0, which compares equal to -0.0, so a package
            // with no R/A allowed still passes.
            EXPECT_EQ(amountOf(w, "Less the R/A deduction allowed"), -r.raAllowed);
        }
    }
    // Refused packages skip the checks above, so more than 600 of the 800 must get through them.
    EXPECT_GT(calculated, 600);
}

// A refusal leaves an empty working, not a partial one.
TEST(PackageWorking, NothingToShowForARefusedPackage)
{
    PackageInputs in;
    in.mainAmount = 1000.0;
    in.travelAllowance = 5000.0; // more than the net salary required
    EXPECT_TRUE(packageWorking(in, test::workedExampleRates(), kNetToGrossMonthly).empty());
}

} // namespace
} // namespace nettora
