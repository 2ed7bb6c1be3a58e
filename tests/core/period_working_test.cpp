// The working behind a pay period's figures: over random inputs of every
// kind, its steps add up to the figures the calculation shows.
#include "core/period/period_working.h"
#include "record_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace nettora {
namespace {

// Returns the amount of the first step whose text begins with the given words, so the words must
// be specific enough not to match an earlier step. A missing step fails the test but yields 0,
// which lets the remaining checks of the case still run.
double amountOf(const std::vector<WorkingStep>& w, std::string_view startsWith)
{
    const auto it = std::find_if(
        w.begin(), w.end(), [startsWith](const WorkingStep& s) { return s.step.starts_with(startsWith); });
    EXPECT_NE(it, w.end()) << startsWith;
    return it == w.end() ? 0.0 : it->amount;
}

TEST(PeriodWorking, EndsOnTheShownPayeAndItsStepsMakeItForRandomInputsOfEveryKind)
{
    const PeriodSettings settings { 1.0, 1.0, 1.0, 14872.0, 0.8 };
    // A fixed seed makes a failing case come up again under the same number in the next run.
    std::mt19937 random(20150228);
    std::uniform_real_distribution<double> pay(0.0, 60000.0);
    std::uniform_int_distribution<int> age(16, 80);
    std::bernoulli_distribution sometimes(0.4);
    for (const PeriodKind kind : kPeriodKinds) {
        for (int i = 0; i < 300; ++i) {
            PeriodInputs in = defaultPeriodInputs(kind);
            in.age = static_cast<std::int16_t>(age(random));
            // The draw is a monthly figure of up to R60 000, turned into pay for the kind's own
            // period. Yearly pay thus covers the same range for every kind, from below the rebate
            // to well above it.
            in.salary = pay(random) / periodKindRules(kind).periodsPerYear * 12.0;
            in.bonus = sometimes(random) ? pay(random) : 0.0;
            in.commission = sometimes(random) ? pay(random) / 10.0 : 0.0;
            in.pensionContrib = sometimes(random) ? in.salary / 20.0 : 0.0;
            // Both the single count and the monthly counts are filled: the annual calculation
            // takes its credits from the months.
            if (sometimes(random)) {
                in.employeeMedAid = 1500.0;
                in.beneficiaries = 2;
                in.monthBeneficiaries.fill(2);
            }
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " case " + std::to_string(i));
            const PeriodResults r = calculatePeriod(kind, in, settings);
            const std::vector<WorkingStep> w = periodWorking(kind, in, settings);
            ASSERT_FALSE(w.empty());
            // Compared exactly, not within a tolerance: the last step must be the very figure
            // shown, with no rounding in between.
            EXPECT_EQ(w.back().amount, r.totalTaxDeduction);
            // The steps make the figure: the tax after the rebate, the
            // credits taken off, never below nil.
            const double liability = amountOf(w, "Tax liability");
            EXPECT_DOUBLE_EQ(liability, r.taxLiability);
            EXPECT_NEAR(w.back().amount, std::max(0.0, liability - r.taxCreditBens - r.taxCreditContrib), 1e-9);
            const double yearTax = amountOf(w, "Annual tax after the rebate");
            // The rebate step holds a negative amount, so it is added here. A rebate larger than
            // the tax leaves nil, not a negative year's tax.
            EXPECT_NEAR(yearTax, std::max(0.0, amountOf(w, "Normal tax on it") + amountOf(w, "Less the rebate")), 1e-9);
            if (kind != PeriodKind::Annual) {
                // The bonus part is whole; the regular part is the year's
                // brought back to the period.
                const double bonus = in.bonus != 0.0 ? amountOf(w, "Bonus part") : 0.0;
                // Taking the bonus tax out leaves the period's share of the year's tax. Without a
                // bonus no such step is looked up, since amountOf would report it as missing.
                const double share = liability - bonus;
                EXPECT_GE(share, -1e-9);
                // A period's share cannot exceed the whole year's tax. The small margins absorb
                // floating-point error from the subtraction.
                EXPECT_LE(share, yearTax + 1e-9);
                EXPECT_NEAR(amountOf(w, "Annual equivalent"),
                    amountOf(w, "Taxable income of the period") * amountOf(w, "Annualising factor"), 1e-6);
                EXPECT_DOUBLE_EQ(amountOf(w, "UIF contribution employee"), r.uifEmployee);
            }
        }
    }
}

// The page is a batch of two steps, a heading record and then a table with one row for each
// working step. The rows are compared with a separate call of periodWorking on the same inputs.
TEST(PeriodWorking, PageAfterTheSheetListsTheStepsInOrderEndingOnTheSheetsFigure)
{
    PeriodJob job = startPeriodJob({ 1.0, 1.0, 1.0, 14872.0, 0.8 });
    job.kind = PeriodKind::Weekly;
    // The name holds characters that mean something in markup; the record must carry them
    // unchanged.
    job.employeeName = "Sipho & Sons <Ltd>";
    job.afrikaans = true; // the working is in English whatever the sheet's language
    PeriodCase c;
    c.inputs = defaultPeriodInputs(PeriodKind::Weekly);
    c.inputs.age = 40;
    c.inputs.salary = 6000.0;
    c.inputs.bonus = 2000.0;
    // The case is filled by hand, so the results must come from the same inputs and settings that
    // the page is later made from.
    c.results = calculatePeriod(PeriodKind::Weekly, c.inputs, job.settings);

    const std::optional<PrintBatch> page = periodWorkingPage(job, c);
    ASSERT_TRUE(page);
    const std::vector<WorkingStep> steps = periodWorking(PeriodKind::Weekly, c.inputs, job.settings);
    ASSERT_EQ(page->steps().size(), 2u);
    const PrintRecord& head = page->steps()[0].rows.at(0);
    EXPECT_EQ(head.table, "Working");
    EXPECT_EQ(test::text(head, "Title"), "Working behind the Weekly check sheet");
    EXPECT_EQ(test::text(head, "Employee"), "For : Sipho & Sons <Ltd>");
    EXPECT_EQ(test::text(head, "StepHead"), "Step");
    const PrintBatch::Step& rows = page->steps()[1];
    EXPECT_EQ(rows.table, "WorkingSteps");
    ASSERT_EQ(rows.rows.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Steps are numbered from 1 on the page, one above their index.
        EXPECT_EQ(test::number(rows.rows[i], "StepNum"), static_cast<double>(i + 1));
        EXPECT_EQ(test::text(rows.rows[i], "Step"), steps[i].step);
    }
    EXPECT_EQ(test::number(rows.rows.back(), "AmountNum"), c.results.totalTaxDeduction);
    // Guards the line before it: two zeros would agree without proving anything.
    EXPECT_GT(c.results.totalTaxDeduction, 0.0);

    // A refused calculation has no working to print.
    c.refusal = "Refused";
    // The results are still filled in, so the refusal text alone is what suppresses the page.
    EXPECT_FALSE(periodWorkingPage(job, c));
}

} // namespace
} // namespace nettora
