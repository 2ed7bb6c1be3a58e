/*
 * Checks the loan buster and the loan comparison against worked figures. Most figures are rounded
 * to the cent first, while a few are compared exactly to pin the unrounded value or to show that a
 * repeated calculation is stable. The buster tests also follow the state handed from one
 * calculation to the next: a result can be passed back in as the previous one, and its right
 * column is kept when the new extra is not evaluated. The comparison tests cover the six fixed
 * periods, their grid text and the effect of the rate's precision.
 */
#include "core/business/business_records.h"
#include "core/business/loan_buster.h"
#include "core/business/loan_comparison.h"
#include "figures.h"

#include "core/common/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace nettora {
namespace {

using test::kAny;

// Rounds a calculated figure to two decimals so that it can be compared with the two-decimal
// literals of the tables by plain equality.
double cents(double x)
{
    return roundHalfEven(x, 2);
}

// The figures the window shows, to the cent; kAny where a case does not care.
struct BusterCase {
    const char* name;
    LoanBusterInputs inputs;
    BusterOutcome outcome = BusterOutcome::Evaluated;
    double repayment = kAny;
    double interest = kAny;
    double total = kAny;
    double extraShown = kAny;
    double newPeriod = kAny;
    double newRepayment = kAny;
    double newInterest = kAny;
    double newTotal = kAny;
    double saving = kAny;
};

TEST(calculateLoanBuster, WorksOutTheShorterLoanOfTheWorkedExamples)
{
    // The extra shown is not always the one typed, as the new loan must end after a whole number
    // of months. In the first case 200 becomes 200.34: the new repayment of 1301.43 less the old
    // 1101.09, for 147 months. The saving is the difference of the totals, 264260.67 - 191309.64 =
    // 72951.03.
    const BusterCase cases[] = {
        { "extra 200 on 100 000 over 20 years at 12 %", { 100000, 240, 12.0f, 200 }, BusterOutcome::Evaluated, 1101.09,
            164260.67, 264260.67, 200.34, 147, 1301.43, 91309.64, 191309.64, 72951.03 },
        { "no extra payment", { 100000, 240, 12.0f, 0 }, BusterOutcome::NoExtra, 1101.09, 164260.67, 264260.67, 0.0,
            240, 1101.09, 164260.67, 264260.67, 0.0 },
        { "extra 1 000 on 500 000 at 10.5 %", { 500000, 240, 10.5f, 1000 }, BusterOutcome::Evaluated, 4991.90, kAny,
            kAny, 1006.90, 150, 5998.80, kAny, kAny, 298235.95 },
        { "principal 0", { 0, 240, 12.0f, 0 }, BusterOutcome::NoExtra, 0.0, 0.0, 0.0, 0.0, 240, 0.0, 0.0, 0.0, 0.0 },
        // 600 repayments of the loan's own repayment fall a fraction short
        // of the principal; with 0.01 more the loan runs its full 600 months
        // and costs 600 × 0.01 more.
        { "a cent extra on the longest loan", { 1690560.45, 600, 14.3f, 0.01 }, BusterOutcome::Evaluated, kAny, kAny,
            kAny, 0.01, 600, kAny, kAny, kAny, -6.00 },
        // Refusals: the right column is cleared and the extra stays as typed.
        { "extra on a loan of one month", { 6000, 1, 12.0f, 500 }, BusterOutcome::ClearsInFirstMonth, 6060.00, 60.00,
            6060.00, 500, 0, 0, 0, 0, 0 },
        { "extra that repays a six-month loan at once", { 6000, 6, 12.0f, 10000 }, BusterOutcome::ClearsInFirstMonth,
            kAny, kAny, kAny, 10000, 0, 0, 0, 0, 0 },
        { "a negative extra on the longest loan", { 100000, 600, 12.0f, -5 }, BusterOutcome::NoPeriodWithin600Months,
            kAny, kAny, kAny, -5, 0, 0, 0, 0, 0 },
    };
    for (const BusterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BusterResults r = calculateLoanBuster(c.inputs);
        EXPECT_EQ(r.outcome, c.outcome);
        // The figures stand in the order of the fields of BusterCase; the failure message gives
        // the index, so figure 3 is the extra and figure 8 the saving.
        const std::pair<double, double> shown[] = {
            { r.baseRepayment, c.repayment },
            { r.baseInterest, c.interest },
            { r.baseTotal, c.total },
            { r.loan.extra, c.extraShown },
            { r.newPeriod, c.newPeriod },
            { r.newRepayment, c.newRepayment },
            { r.newInterest, c.newInterest },
            { r.newTotal, c.newTotal },
            { r.totalSaving, c.saving },
        };
        for (std::size_t k = 0; k < std::size(shown); ++k) {
            // NaN is unequal to everything, itself included, so a comparison with kAny would
            // always fail and has to be skipped by isnan.
            if (!std::isnan(shown[k].second)) {
                EXPECT_EQ(cents(shown[k].first), shown[k].second) << "figure " << k << ": " << shown[k].first;
            }
        }
        // Only these two outcomes carry a refusal. NoExtra is an ordinary result whose right
        // column repeats the left one.
        const bool refused
            = c.outcome == BusterOutcome::ClearsInFirstMonth || c.outcome == BusterOutcome::NoPeriodWithin600Months;
        EXPECT_EQ(r.refusal.has_value(), refused);
        // The loan calculator sees the repayment the buster worked with.
        EXPECT_EQ(r.loanRepayment, c.outcome == BusterOutcome::Evaluated ? r.newRepayment : r.baseRepayment);
        // A saving is never more than the repayments of the loan.
        EXPECT_LE(r.totalSaving, r.baseTotal);
    }
}

TEST(calculateLoanBuster, RepeatingTheCalculationGivesTheSameFigures)
{
    const BusterResults first = calculateLoanBuster({ 100000, 240, 12.0f, 200 });
    // The first result holds the adjusted extra of about 200.34 and not the 200 typed. Calculating
    // from it must not adjust it again, so the figures are compared unrounded.
    const BusterResults again = calculateLoanBuster(first.loan, first);
    EXPECT_EQ(again.loan.extra, first.loan.extra);
    EXPECT_EQ(again.newPeriod, first.newPeriod);
    EXPECT_EQ(again.newRepayment, first.newRepayment);
}

TEST(calculateLoanBuster, KeepsThePreviousRightColumnForAnExtraAboveTenRepayments)
{
    const BusterResults before = calculateLoanBuster({ 100000, 240, 12.0f, 200 });
    // The limit is ten repayments: 10 × 1101.09 = 11010.90, which 12000 exceeds.
    const LoanBusterInputs tooMuch { 100000, 240, 12.0f, 12000 };
    const BusterResults r = calculateLoanBuster(tooMuch, before);
    EXPECT_EQ(r.outcome, BusterOutcome::ExtraNotEvaluated);
    EXPECT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.loan.extra, 12000.0);
    EXPECT_EQ(r.newPeriod, before.newPeriod);
    EXPECT_EQ(r.totalSaving, before.totalSaving);
    // The extra was not used, so the loan calculator gets the plain repayment although the kept
    // right column still shows the earlier, higher one.
    EXPECT_EQ(r.loanRepayment, r.baseRepayment);
    // In a freshly opened window there is nothing to keep.
    EXPECT_EQ(calculateLoanBuster(tooMuch).newPeriod, 0);
}

TEST(compareLoans, ComparesTheSixPeriodsOfTheWorkedBond)
{
    const ComparisonResults r = compareLoans({ 100000, 12.0f });
    // The totals come from the unrounded repayment: 60 × 2224.44 would be 133466.40, while the
    // total paid over five years is 133466.69. The interest is that total less the principal of
    // 100000.
    struct Row {
        const char* label;
        double repayment, interest, paid;
    } const expected[] = {
        { "5 yrs.", 2224.44, 33466.69, 133466.69 },
        { "10 yrs.", 1434.71, 72165.14, 172165.14 },
        { "15 yrs.", 1200.17, 116030.25, 216030.25 },
        { "20 yrs.", 1101.09, 164260.67, 264260.67 },
        { "25 yrs.", 1053.22, 215967.24, 315967.24 },
        { "30 yrs.", 1028.61, 270300.53, 370300.53 },
    };
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(expected[k].label);
        // The periods go up in steps of five years, from 60 months in row 0 to 360 in row 5.
        EXPECT_EQ(r.rows[k].months, 60 * static_cast<int>(k + 1));
        EXPECT_EQ(r.rows[k].label, expected[k].label);
        EXPECT_EQ(cents(r.rows[k].repayment), expected[k].repayment);
        EXPECT_EQ(cents(r.rows[k].totalInterest), expected[k].interest);
        EXPECT_EQ(cents(r.rows[k].totalPaid), expected[k].paid);
    }
    // Compared without rounding, so a change in the order or precision of the arithmetic shows
    // here even when the cents stay the same.
    EXPECT_EQ(r.rows[3].repayment, 1101.0861335696097);
    const GridText grid = comparisonGrid(r);
    // One heading row and six periods. The padding of the headings and the space after each amount
    // are part of the expected text.
    ASSERT_EQ(grid.size(), 7u);
    EXPECT_EQ(grid[0], (GridRow { " Period ", "Monthly repayment", "   Total Interest   ", "  Total Paid    " }));
    EXPECT_EQ(grid[1], (GridRow { "5 yrs.", "2 224.44 ", "33 466.69 ", "133 466.69 " }));
}

TEST(compareLoans, HoldsTheRateInSinglePrecision)
{
    // 10.3 is held as 10.30000019...: a cent more interest over 30 years
    // than a double-precision 10.3 gives.
    const ComparisonResults r = compareLoans({ 100000, 10.3f });
    EXPECT_EQ(cents(r.rows[5].totalInterest), 223935.34);
    // The same formula with a double-precision rate ends one cent lower, so holding the rate as a
    // double would break the line above.
    EXPECT_EQ(cents(360 * annuityRepayment(monthlyRate(10.3), 360, 100000) - 100000), 223935.33);
}

TEST(compareLoans, ARateOfZeroLeavesOnlyTheNegativeInterest)
{
    // At a rate of zero the repayment is 0 and not the principal spread over the months. Nothing
    // is paid, so the interest, total paid less principal, comes to 0 - 100000.
    const LoanComparisonInputs values { 100000, 0.0f };
    const ComparisonResults r = compareLoans(values);
    for (const ComparisonRow& row : r.rows) {
        EXPECT_EQ(row.repayment, 0.0);
        EXPECT_EQ(row.totalPaid, 0.0);
        EXPECT_EQ(row.totalInterest, -100000.0);
    }
    // Row 1 is the five-year period, below the headings, and column 2 is the total interest.
    EXPECT_EQ(comparisonGrid(r)[1][2], "-100 000.00 ");
    EXPECT_FALSE(loanComparisonPrintable(values));
    EXPECT_TRUE(loanComparisonPrintable({ 100000, 12.0f }));
}

} // namespace
} // namespace nettora
