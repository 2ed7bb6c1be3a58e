#include "core/business/loans.h"
#include "figures.h"

#include "core/common/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace nettora {
namespace {

using test::kAny;

LoanInputs loanOf(LoanMode mode, double principal, double period, double rate, double repayment)
{
    return { .principal = principal, .period = period, .rate = rate, .repayment = repayment, .mode = mode };
}

// What the four fields show after Calculate, to the cent ("0.00", "0.000"
// for the rate); kAny where a case does not care.
struct SolvedCase {
    const char* name;
    LoanInputs loan;
    double principal = kAny;
    double period = kAny;
    double rate = kAny;
    double repayment = kAny;
    LoanOutcome outcome = LoanOutcome::Solved;
    bool errorMarker = false;
};

void expectShown(double value, double expected, int decimals, const char* what)
{
    if (!std::isnan(expected)) {
        EXPECT_EQ(roundHalfEven(value, decimals), expected) << what << " " << value;
    }
}

TEST(SolveLoan, SolvesEachModeAsTheWorkedLoansShow)
{
    using M = LoanMode;
    const SolvedCase cases[] = {
        { "repayment of 100 000 over 20 years at 12 %", loanOf(M::Repayment, 100000, 240, 12, 0), 100000, 240, 12,
            1101.09 },
        { "principal that 1 101.09 a month repays", loanOf(M::Principal, 0, 240, 12, 1101.0861335696097), 100000, 240,
            12, 1101.09 },
        { "period where the repayment fits exactly", loanOf(M::Period, 100000, 0, 12, 1101.09), 100000, 240, 12,
            1101.09 },
        { "period rounded down, repayment raised to fit", loanOf(M::Period, 100000, 0, 12, 1500), 100000, 110, 12,
            1503.07 },
        { "period beyond 600 months", loanOf(M::Period, 100000, 0, 12, 900), 100000, 0, 12, 900,
            LoanOutcome::NoPeriodWithin600Months },
        // 600 repayments of 1 002.56 fall short, 601 repay more.
        { "period of exactly the longest 600 months", loanOf(M::Period, 100000, 0, 12, 1002.57), 100000, 600, 12,
            1002.57 },
        { "period one month under the longest", loanOf(M::Period, 100000, 0, 12, 1002.58), 100000, 599, 12, 1002.59 },
        { "period when the first month repays more than the loan", loanOf(M::Period, 6000, 0, 12, 10000), 6000, 0, 12,
            10000, LoanOutcome::ClearsInFirstMonth },
        { "rate of the worked loan", loanOf(M::Rate, 100000, 240, 0, 1101.09), 100000, 240, 12.0, 1101.09 },
        { "rate on the 0.01 grid below the target", loanOf(M::Rate, 100000, 240, 0, 1000), 100000, 240, 10.52, 1000 },
        { "rate when the target is below principal over period", loanOf(M::Rate, 100000, 240, 0, 400), 100000, 240, 0.0,
            400 },
        { "rate above 50 marked as an error", loanOf(M::Rate, 100000, 12, 0, 12000), 100000, 12, kAny, 12000,
            LoanOutcome::Solved, true },
        { "rate far above the principal stops at the search limit", loanOf(M::Rate, 100, 1, 0, 9999999.99), 100, 1,
            1000.0, 9999999.99, LoanOutcome::RateAboveSearchLimit, true },
    };
    for (const SolvedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LoanResults r = solveLoan(c.loan);
        expectShown(r.loan.principal, c.principal, 2, "principal");
        expectShown(r.loan.period, c.period, 0, "period");
        expectShown(r.loan.rate, c.rate, 3, "rate");
        expectShown(r.loan.repayment, c.repayment, 2, "repayment");
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.errorMarker, c.errorMarker);
        EXPECT_EQ(r.refusal.has_value(),
            c.outcome == LoanOutcome::ClearsInFirstMonth || c.outcome == LoanOutcome::RateAboveSearchLimit);
    }
}

TEST(SolveLoan, RepaymentIsTheAnnuityFormulaUnrounded)
{
    EXPECT_EQ(solveLoan(loanOf(LoanMode::Repayment, 100000, 240, 12, 0)).loan.repayment, 1101.0861335696097);
}

TEST(SolveLoan, AZeroAmongTheInputsGivesZeroWithoutAMessage)
{
    using M = LoanMode;
    struct Case {
        M mode;
        double principal, period, rate, repayment;
        double LoanInputs::*solved;
    } const cases[] = {
        { M::Repayment, 0, 240, 12, 5, &LoanInputs::repayment },
        { M::Repayment, 100000, 0, 12, 5, &LoanInputs::repayment },
        { M::Repayment, 100000, 240, 0, 5, &LoanInputs::repayment },
        { M::Principal, 5, 0, 12, 1000, &LoanInputs::principal },
        { M::Principal, 5, 240, 0, 1000, &LoanInputs::principal },
        { M::Principal, 5, 240, 12, 0, &LoanInputs::principal },
        { M::Period, 0, 5, 12, 1000, &LoanInputs::period },
        { M::Period, 100000, 5, 0, 1000, &LoanInputs::period },
        { M::Period, 100000, 5, 12, 0.01, &LoanInputs::period }, // lowered by 0.01 it is 0
        { M::Rate, 0, 240, 5, 1000, &LoanInputs::rate },
        { M::Rate, 100000, 0, 5, 1000, &LoanInputs::rate },
        { M::Rate, 100000, 240, 5, 0, &LoanInputs::rate },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(loanModeText(c.mode)) + " " + std::to_string(c.principal) + " "
            + std::to_string(c.period) + " " + std::to_string(c.rate) + " " + std::to_string(c.repayment));
        const LoanResults r = solveLoan(loanOf(c.mode, c.principal, c.period, c.rate, c.repayment));
        EXPECT_EQ(r.loan.*c.solved, 0.0);
        EXPECT_EQ(r.outcome, LoanOutcome::ZeroInput);
        EXPECT_FALSE(r.refusal.has_value());
    }
}

TEST(SolveLoan, PeriodSearchKeepsThePrincipalAndRateSearchTheRepayment)
{
    const LoanResults period = solveLoan(loanOf(LoanMode::Period, 123456.78, 0, 9.75, 2000));
    EXPECT_EQ(period.loan.principal, 123456.78);
    EXPECT_EQ(period.loan.rate, 9.75);

    const LoanResults rate = solveLoan(loanOf(LoanMode::Rate, 123456.78, 97, 0, 2000));
    EXPECT_EQ(rate.loan.repayment, 2000.0);
    EXPECT_EQ(rate.loan.principal, 123456.78);
    // The largest rate on the grid whose repayment does not exceed the target.
    EXPECT_LE(annuityRepayment(monthlyRate(rate.loan.rate), 97, 123456.78), 2000.0);
    EXPECT_GT(annuityRepayment(monthlyRate(rate.loan.rate + 0.01), 97, 123456.78), 2000.0);
}

TEST(SolveLoan, GivesTheFinanceChargesOfTheSolvedLoan)
{
    const LoanResults r = solveLoan(loanOf(LoanMode::Rate, 100000, 240, 0, 1101.09));
    EXPECT_EQ(roundHalfEven(r.totalInterest, 2), 164261.60);
    EXPECT_EQ(roundHalfEven(r.totalRepayments, 2), 264261.60);
    // Unrounded: the repayment of the worked loan, not the 1 101.09 shown.
    const LoanResults repayment = solveLoan(loanOf(LoanMode::Repayment, 100000, 240, 12, 0));
    EXPECT_EQ(roundHalfEven(repayment.totalInterest, 2), 164260.67);
}

// Each mode solves the field the window marks as solved (yellow, read-only)
// from the other three, which it leaves as they were: the worked loan with
// its solved field cleared comes back whole.
TEST(LoanModes, EachSolvesTheFieldItMarksAndLeavesTheOthers)
{
    const LoanInputs worked = loanOf(LoanMode::Repayment, 100000, 240, 12, 1101.09);
    const struct {
        const FieldSpec* field;
        double LoanInputs::*value;
        double tolerance; // the solved value against the worked one
    } fields[] = {
        { &loanfield::kPrincipal, &LoanInputs::principal, 0.5 },
        { &loanfield::kPeriod, &LoanInputs::period, 0.0 },
        { &loanfield::kRate, &LoanInputs::rate, 0.005 },
        { &loanfield::kRepayment, &LoanInputs::repayment, 0.005 },
    };
    for (const LoanMode mode : { LoanMode::Repayment, LoanMode::Principal, LoanMode::Period, LoanMode::Rate }) {
        SCOPED_TRACE(std::string(loanModeText(mode)));
        EXPECT_NE(&firstFieldOf(mode), &solvedField(mode));
        LoanInputs loan = worked;
        loan.mode = mode;
        int solved = 0;
        for (const auto& f : fields)
            if (f.field == &solvedField(mode)) {
                loan.*f.value = 0.0;
                ++solved;
            }
        ASSERT_EQ(solved, 1);
        const LoanResults r = solveLoan(loan);
        for (const auto& f : fields) {
            SCOPED_TRACE(std::string(f.field->name));
            if (f.field == &solvedField(mode))
                EXPECT_NEAR(r.loan.*f.value, worked.*f.value, f.tolerance);
            else
                EXPECT_NEAR(r.loan.*f.value, loan.*f.value, 1e-9);
        }
    }
}

} // namespace
} // namespace nettora
