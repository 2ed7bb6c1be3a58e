/*
 * Checks the loan calculator that solves one of principal, period, rate or repayment from the
 * other three. A test fills a LoanValues, and LoanCalc writes the solved figure back into that
 * same object while its return value carries the outcome, message, error marker and totals. That
 * is why the tests read both the loan and the result after a call. The mode text decides which
 * field is solved, and it is also the key for looking up the report names and the field to focus.
 */
#include "core/business/loans.h"
#include "figures.h"

#include "core/common/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace nettora {
namespace {

using test::kAny;

// Leaves the finance charges in their default state, so a test that wants totals has to toggle
// them first.
LoanValues loanOf(const char* mode, double principal, double period, double rate, double repayment)
{
    LoanValues loan;
    loan.loanCalcMode = mode;
    loan.loanPrincipal = principal;
    loan.loanPeriod = period;
    loan.loanRate = rate;
    loan.loanRepayment = repayment;
    return loan;
}

// What the four fields show after Calculate, to the cent ("0.00", "0.000"
// for the rate); kAny where a case does not care.
struct SolvedCase {
    const char* name;
    LoanValues loan;
    double principal = kAny;
    double period = kAny;
    double rate = kAny;
    double repayment = kAny;
    LoanOutcome outcome = LoanOutcome::Solved;
    bool errorMarker = false;
};

void expectShown(double value, double expected, int decimals, const char* what)
{
    // A NaN expectation means the case makes no claim about this field. It has to be filtered out
    // first, because NaN equals nothing and the comparison would fail every time.
    if (!std::isnan(expected)) {
        EXPECT_EQ(roundHalfEven(value, decimals), expected) << what << " " << value;
    }
}

TEST(LoanCalc, SolvesEachModeAsTheWorkedLoansShow)
{
    // At 12 % a year the monthly rate is 1 %. The period search keeps the longest whole period
    // whose repayment still reaches the target less 0.01: for 1500 that is 110 months, and the
    // repayment becomes the 1503.07 those months need. A target of 900 does not even cover the
    // 1000 interest of the first month, so no period is found and the 900 stays as entered.
    const SolvedCase cases[] = {
        { "repayment of 100 000 over 20 years at 12 %", loanOf(kLoanModeRepayment, 100000, 240, 12, 0), 100000, 240, 12,
            1101.09 },
        { "principal that 1 101.09 a month repays", loanOf(kLoanModePrincipal, 0, 240, 12, 1101.0861335696097), 100000,
            240, 12, 1101.09 },
        { "period where the repayment fits exactly", loanOf(kLoanModePeriod, 100000, 0, 12, 1101.09), 100000, 240, 12,
            1101.09 },
        { "period rounded down, repayment raised to fit", loanOf(kLoanModePeriod, 100000, 0, 12, 1500), 100000, 110, 12,
            1503.07 },
        { "period beyond 600 months", loanOf(kLoanModePeriod, 100000, 0, 12, 900), 100000, 0, 12, 900,
            LoanOutcome::NoPeriodWithin600Months },
        // 600 repayments of 1 002.56 fall short, 601 repay more.
        { "period of exactly the longest 600 months", loanOf(kLoanModePeriod, 100000, 0, 12, 1002.57), 100000, 600, 12,
            1002.57 },
        { "period one month under the longest", loanOf(kLoanModePeriod, 100000, 0, 12, 1002.58), 100000, 599, 12,
            1002.59 },
        { "period when the first month repays more than the loan", loanOf(kLoanModePeriod, 6000, 0, 12, 10000), 6000, 0,
            12, 10000, LoanOutcome::ClearsInFirstMonth },
        { "rate of the worked loan", loanOf(kLoanModeRate, 100000, 240, 0, 1101.09), 100000, 240, 12.0, 1101.09 },
        { "rate on the 0.01 grid below the target", loanOf(kLoanModeRate, 100000, 240, 0, 1000), 100000, 240, 10.52,
            1000 },
        { "rate when the target is below principal over period", loanOf(kLoanModeRate, 100000, 240, 0, 400), 100000,
            240, 0.0, 400 },
        { "rate above 50 marked as an error", loanOf(kLoanModeRate, 100000, 12, 0, 12000), 100000, 12, kAny, 12000,
            LoanOutcome::Solved, true },
        { "rate far above the principal stops at the search limit", loanOf(kLoanModeRate, 100, 1, 0, 9999999.99), 100,
            1, 1000.0, 9999999.99, LoanOutcome::RateAboveSearchLimit, true },
    };
    for (const SolvedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy because LoanCalc overwrites its argument and the table is const.
        LoanValues loan = c.loan;
        const LoanCalcResult r = LoanCalc(loan);
        expectShown(loan.loanPrincipal, c.principal, 2, "principal");
        expectShown(loan.loanPeriod, c.period, 0, "period");
        expectShown(loan.loanRate, c.rate, 3, "rate");
        expectShown(loan.loanRepayment, c.repayment, 2, "repayment");
        EXPECT_EQ(r.outcome, c.outcome);
        // The marker and the outcome are separate: a rate above 50 is still Solved but marked. At
        // the search limit of 1000 %, a loan of 100 over one month repays about 183.33, far below
        // the 9 999 999.99 asked for, so the outcome changes as well.
        EXPECT_EQ(r.errorMarker, c.errorMarker);
        // Two outcomes carry a message. Finding no period within 600 months is not one of them, so
        // a caller must look at the outcome to notice it.
        EXPECT_EQ(r.message.empty(),
            c.outcome != LoanOutcome::ClearsInFirstMonth && c.outcome != LoanOutcome::RateAboveSearchLimit);
    }
}

TEST(LoanCalc, RepaymentIsTheAnnuityFormulaUnrounded)
{
    LoanValues loan = loanOf(kLoanModeRepayment, 100000, 240, 12, 0);
    LoanCalc(loan);
    // The field keeps full precision although the window shows 1101.09; feeding this same figure
    // back in the principal mode gives the 100 000 again.
    EXPECT_EQ(loan.loanRepayment, 1101.0861335696097);
}

// Each row sets the field to be solved to 5, so a calculation that gave up and left the field
// alone would be caught. The member pointer names the field that must come back as 0.
TEST(LoanCalc, AZeroAmongTheInputsGivesZeroWithoutAMessage)
{
    struct Case {
        const char* mode;
        double principal, period, rate, repayment;
        double LoanValues::*solved;
    } const cases[] = {
        { kLoanModeRepayment, 0, 240, 12, 5, &LoanValues::loanRepayment },
        { kLoanModeRepayment, 100000, 0, 12, 5, &LoanValues::loanRepayment },
        { kLoanModeRepayment, 100000, 240, 0, 5, &LoanValues::loanRepayment },
        { kLoanModePrincipal, 5, 0, 12, 1000, &LoanValues::loanPrincipal },
        { kLoanModePrincipal, 5, 240, 0, 1000, &LoanValues::loanPrincipal },
        { kLoanModePrincipal, 5, 240, 12, 0, &LoanValues::loanPrincipal },
        { kLoanModePeriod, 0, 5, 12, 1000, &LoanValues::loanPeriod },
        { kLoanModePeriod, 100000, 5, 0, 1000, &LoanValues::loanPeriod },
        { kLoanModePeriod, 100000, 5, 12, 0.01, &LoanValues::loanPeriod }, // lowered by 0.01 it is 0
        { kLoanModeRate, 0, 240, 5, 1000, &LoanValues::loanRate },
        { kLoanModeRate, 100000, 0, 5, 1000, &LoanValues::loanRate },
        { kLoanModeRate, 100000, 240, 5, 0, &LoanValues::loanRate },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.principal) + " " + std::to_string(c.period) + " "
            + std::to_string(c.rate) + " " + std::to_string(c.repayment));
        LoanValues loan = loanOf(c.mode, c.principal, c.period, c.rate, c.repayment);
        const LoanCalcResult r = LoanCalc(loan);
        EXPECT_EQ(loan.*c.solved, 0.0);
        EXPECT_EQ(r.outcome, LoanOutcome::ZeroInput);
        EXPECT_TRUE(r.message.empty());
    }
}

// A period search may change the repayment, so that one is not checked here. A rate search must
// leave the repayment as typed, even though the rate it finds on the 0.01 grid gives slightly
// less.
TEST(LoanCalc, PeriodSearchKeepsThePrincipalAndRateSearchTheRepayment)
{
    LoanValues period = loanOf(kLoanModePeriod, 123456.78, 0, 9.75, 2000);
    LoanCalc(period);
    EXPECT_EQ(period.loanPrincipal, 123456.78);
    EXPECT_EQ(period.loanRate, 9.75);

    LoanValues rate = loanOf(kLoanModeRate, 123456.78, 97, 0, 2000);
    LoanCalc(rate);
    EXPECT_EQ(rate.loanRepayment, 2000.0);
    EXPECT_EQ(rate.loanPrincipal, 123456.78);
    // The largest rate on the grid whose repayment does not exceed the target.
    EXPECT_LE(annuityRepayment(monthlyRate(rate.loanRate), 97, 123456.78), 2000.0);
    EXPECT_GT(annuityRepayment(monthlyRate(rate.loanRate + 0.01), 97, 123456.78), 2000.0);
}

// Totals come from the repayment held in the loan: 1101.09 x 240 = 264 261.60, less the principal
// of 100 000 gives 164 261.60. The unrounded annuity would give 264 260.67. While the charges are
// up, the interest total is left at 0.
TEST(LoanCalc, ShowsTheFinanceChargesOnlyWhenTheyAreDown)
{
    LoanValues loan = loanOf(kLoanModeRate, 100000, 240, 0, 1101.09);
    LoanCalcResult r = LoanCalc(loan);
    EXPECT_FALSE(r.totalsShown);
    EXPECT_EQ(r.totalInterest, 0.0);

    toggleFinCharges(loan);
    EXPECT_EQ(loan.finChargeState, "DOWN");
    r = LoanCalc(loan);
    EXPECT_TRUE(r.totalsShown);
    EXPECT_EQ(roundHalfEven(r.totalInterest, 2), 164261.60);
    EXPECT_EQ(roundHalfEven(r.totalRepayments, 2), 264261.60);

    toggleFinCharges(loan);
    EXPECT_EQ(loan.finChargeState, "UP");
}

TEST(LoanModes, NameTheSolvedFieldAndTheReportsOfEachOption)
{
    ASSERT_EQ(loanModes().size(), 4u);
    const char* texts[] = { kLoanModeRepayment, kLoanModePrincipal, kLoanModePeriod, kLoanModeRate };
    const char* solved[] = { "numMonRePay", "numPrinAmount", "numPeriod", "numIntRate" };
    // The cursor goes to the principal unless the principal is what is being solved; then it goes
    // to the period.
    const char* focus[] = { "numPrinAmount", "numPeriod", "numPrinAmount", "numPrinAmount" };
    for (int k = 0; k < 4; ++k) {
        const LoanMode* mode = loanMode(texts[k]);
        // Must stop the test here, since the lookup returns null for a text it does not know and
        // the pointer is followed below.
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->option, k);
        EXPECT_EQ(mode->solvedField, solved[k]);
        EXPECT_EQ(mode->focusField, focus[k]);
        // The schedule's report is the plain one's name with an A before ".rpt".
        std::string withSchedule(mode->report);
        // The extension takes the last 4 characters, so the letter lands just before the dot:
        // LonRPer.rpt becomes LonRPerA.rpt.
        withSchedule.insert(withSchedule.size() - 4, 1, 'A');
        EXPECT_EQ(mode->scheduleReport, withSchedule);
    }
    EXPECT_EQ(loanMode("Monthly Repayment"), nullptr);
}

} // namespace
} // namespace nettora
