/*
 * Checks the amortisation schedules of a loan, month by month and year by year, from calculation
 * through grid text to the printed records. Each test starts with a solved loan, because a
 * schedule splits the repayment held in the loan and does not work one out. The row functions
 * return no value for a period out of range, and the grid has its own refusal check. Printing
 * follows looser rules than the grid: a loan too short for an annual grid still prints.
 */
#include "core/business/business_records.h"
#include "core/business/loan_schedule.h"
#include "core/business/loans.h"

#include "core/common/rounding.h"

#include <gtest/gtest.h>

#include <string>

namespace nettora {
namespace {

// A loan solved for its repayment, as the window holds it before a schedule.
LoanInputs solvedLoan(double principal, double period, double rate)
{
    // No mode is given, so this relies on the default mode being the one that solves the
    // repayment. The repayment stays unrounded, which lets the balance run down to 0.
    return solveLoan({ .principal = principal, .period = period, .rate = rate }).loan;
}

double cents(double x)
{
    return roundHalfEven(x, 2);
}

TEST(LoanSchedule, MonthlyScheduleSplitsEachPaymentAndRunsTheBalanceDown)
{
    // In the first month 1 % of 10 000 goes to interest, so of the 387.48 paid, 287.48 is capital
    // and 9 712.52 is still owed.
    const LoanInputs loan = solvedLoan(10000, 30, 12);
    EXPECT_EQ(cents(loan.repayment), 387.48);
    const std::vector<ScheduleRow> rows = monthlyAmortisation(loan).value();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0].year, 1);
    EXPECT_EQ(cents(rows[0].capital), 287.48);
    EXPECT_EQ(cents(rows[0].interest), 100.00);
    EXPECT_EQ(cents(rows[0].required), 9712.52);
    for (const ScheduleRow& r : rows)
        EXPECT_DOUBLE_EQ(r.capital + r.interest, loan.repayment);
    EXPECT_NEAR(rows.back().required, 0.0, 1e-8);
    // Rounding may leave a tiny remainder at the end but not a negative one, which could otherwise
    // be shown as a minus sign before a zero balance.
    EXPECT_GE(rows.back().required, 0.0);
}

TEST(LoanSchedule, AnnualScheduleEndsInAPartYearWhenThePeriodIsNotWholeYears)
{
    const LoanInputs loan = solvedLoan(10000, 30, 12);
    // Two whole years and the part year 3.
    const std::vector<ScheduleRow> rows = annualAmortisation(loan).value();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].year, 3);
    // Twelve payments of 387.48 make 4 649.77 in the first year, split into 3 645.98 capital and 1
    // 003.79 interest.
    EXPECT_EQ(cents(rows[0].capital), 3645.98);
    EXPECT_EQ(cents(rows[0].interest), 1003.79);
    EXPECT_EQ(cents(rows[0].required), 6354.02);
    EXPECT_EQ(cents(rows[2].capital), 2245.64);
    // Exactly 0, because the last 6 months take the whole remaining principal instead of adding up
    // monthly figures that carry rounding.
    EXPECT_EQ(rows[2].required, 0.0);
    // The part year takes what the whole years leave of the principal and of
    // the repayments held.
    EXPECT_DOUBLE_EQ(rows[0].capital + rows[1].capital + rows[2].capital, 10000.0);
    EXPECT_DOUBLE_EQ(rows[0].interest + rows[1].interest + rows[2].interest, loan.repayment * 30 - 10000);

    const GridText grid = scheduleGrid(rows, ScheduleKind::Annual);
    // The heading takes row 0, so the grid is one row longer than the schedule and a row's index
    // equals its year or month number.
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[0], (GridRow { " Year ", "Capital payments", "Interest payment", "    Balance      " }));
    EXPECT_EQ(grid[1], (GridRow { "1", "3 645.98", "1 003.79", "6 354.02" }));
    EXPECT_EQ(grid[3][3], "0.00") << "the paid-off balance";
}

TEST(LoanSchedule, AnnualScheduleOfWholeYearsCarriesTheYearEndBalances)
{
    const LoanInputs loan = solvedLoan(100000, 240, 12);
    const double afterMonth36 = monthlyAmortisation(loan).value()[35].required;
    const std::vector<ScheduleRow> rows = annualAmortisation(loan).value();
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.back().year, 20);
    // A year's balance is the very figure of its twelfth month: row 2 is year 3, which ends with
    // month 36 at index 35.
    EXPECT_EQ(rows[2].required, afterMonth36);
    // With no part year to absorb the remainder, the last balance is near 0 and not exactly 0.
    EXPECT_NEAR(rows.back().required, 0.0, 1e-6);
}

TEST(LoanSchedule, LoansOfAYearOrLessPrintOneAnnualRow)
{
    struct Case {
        double principal, period, rate;
        double balance;
    } const cases[] = {
        { 10000, 12, 12, 0.0 }, // the balance at month 12, zero up to rounding
        { 5000, 6, 10, 0.0 }, // a part year: the whole principal and interest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        LoanInputs loan = solvedLoan(c.principal, c.period, c.rate);
        // The annual grid needs at least 13 months and the monthly one does not. Printing ignores
        // that limit, so the same loan still gives one annual row.
        EXPECT_EQ(scheduleGridRefusal(loan, ScheduleKind::Annual), ScheduleRefusal::ShorterThan13Months);
        EXPECT_EQ(scheduleGridRefusal(loan, ScheduleKind::Monthly), ScheduleRefusal::None);
        const LoanPrintout out = loanPrintout(loan, ScheduleKind::Annual);
        ASSERT_TRUE(out.amort.has_value());
        ASSERT_EQ(out.amort->size(), 1u);
        const PrintRecord& row = out.amort->front();
        EXPECT_EQ(std::get<double>(*row.find("Year")), 1.0);
        EXPECT_NEAR(std::get<double>(*row.find("Capital")), c.principal, 1e-8);
        // Interest is what the repayments add up to beyond the principal, whether the row is a
        // whole year or a part of one.
        EXPECT_NEAR(std::get<double>(*row.find("Interest")), loan.repayment * c.period - c.principal, 1e-8);
        EXPECT_NEAR(std::get<double>(*row.find("Required")), c.balance, 1e-8);
    }
}

TEST(LoanSchedule, GridsAreRefusedWhenALoanValueIsZero)
{
    const LoanInputs solved = solvedLoan(10000, 30, 12);
    double LoanInputs::*const values[]
        = { &LoanInputs::principal, &LoanInputs::period, &LoanInputs::rate, &LoanInputs::repayment };
    for (double LoanInputs::*value : values) {
        LoanInputs loan = solved;
        loan.*value = 0.0;
        EXPECT_EQ(scheduleGridRefusal(loan, ScheduleKind::Monthly), ScheduleRefusal::ZeroLoanValue);
        // A period of 0 is also shorter than 13 months, so this holds because zero values are
        // tested before the length.
        EXPECT_EQ(scheduleGridRefusal(loan, ScheduleKind::Annual), ScheduleRefusal::ZeroLoanValue);
        EXPECT_FALSE(loanPrintable(loan));
    }
    LoanInputs tooLong = solved;
    tooLong.period = 1001;
    EXPECT_EQ(scheduleGridRefusal(tooLong, ScheduleKind::Monthly), ScheduleRefusal::PeriodOutOfRange);
    // The row functions refuse the period themselves, so a caller that skips the grid check gets
    // an empty optional and not a partial schedule.
    EXPECT_FALSE(monthlyAmortisation(tooLong).has_value());
    EXPECT_FALSE(annualAmortisation(tooLong).has_value());
}

TEST(LoanSchedule, TheLongestLoanFillsSixHundredMonthlyRows)
{
    const LoanInputs loan = solvedLoan(99999999.99, 600, 50);
    const std::vector<ScheduleRow> rows = loanSchedule(loan, ScheduleKind::Monthly);
    const GridText grid = scheduleGrid(rows, ScheduleKind::Monthly);
    ASSERT_EQ(grid.size(), 601u);
    EXPECT_EQ(grid[0], (GridRow { " Month   ", "Capital payment ", "Interest payment", "    Balance    " }));
    EXPECT_EQ(grid[600][0], "600");
    // The tolerance grows with the loan: rounding errors build up over 600 months on a principal
    // of nearly 100 million, so 1e-3 replaces the 1e-8 used for 10 000.
    EXPECT_NEAR(rows.back().required, 0.0, 1e-3);
}

TEST(LoanSchedule, PrintWritesTheLoanRowAndTheScheduleOfTheChosenKind)
{
    LoanInputs loan = solvedLoan(10000, 30, 12);
    loan.finChargesShown = true;
    const LoanPrintout monthly = loanPrintout(loan, ScheduleKind::Monthly);
    EXPECT_EQ(monthly.report.templateName, "LonrepaA.rpt");
    EXPECT_EQ(monthly.report.previewTitle,
        "Monthly repayment of a loan with amortisation - To export printout click on the suitcase button or goto "
        "Help");
    EXPECT_EQ(std::get<std::string>(*monthly.loans.find("YearMon")), "Month");
    ASSERT_TRUE(monthly.amort.has_value());
    EXPECT_EQ(monthly.amort->size(), 30u);
    EXPECT_EQ(monthly.amort->front().table, "Amort");

    const LoanPrintout plain = loanPrintout(loan, std::nullopt);
    EXPECT_EQ(plain.report.templateName, "Lonrepa.rpt");
    EXPECT_FALSE(plain.amort.has_value());
    // A plain print leaves the column out altogether, so the lookup gives null; test for that
    // before following the pointer.
    EXPECT_EQ(plain.loans.find("YearMon"), nullptr);
}

TEST(LoanSchedule, AScheduleHoldsNothingOfTheLoanPrintedBefore)
{
    // A period of under half a month has no whole month and no part year
    // to print, whatever an earlier print left.
    const LoanInputs earlier = solvedLoan(10000, 30, 12);
    // Printing a longer loan first matters: if rows were kept between calls, its 3 would turn up
    // in the empty schedule expected below.
    ASSERT_EQ(loanPrintout(earlier, ScheduleKind::Annual).schedule.size(), 3u);
    LoanInputs shortest = earlier;
    shortest.period = 0.4;
    const LoanPrintout out = loanPrintout(shortest, ScheduleKind::Annual);
    EXPECT_TRUE(out.schedule.empty());
    // A schedule that was asked for but has no rows is present and empty; an absent one means that
    // none was asked for.
    ASSERT_TRUE(out.amort.has_value());
    EXPECT_TRUE(out.amort->empty());
}

} // namespace
} // namespace nettora
