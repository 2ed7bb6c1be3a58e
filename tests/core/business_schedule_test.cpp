#include "core/business/business_records.h"
#include "core/business/loan_schedule.h"
#include "core/business/loans.h"

#include "core/common/rounding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nettora {
namespace {

// A loan solved for its repayment, as the window holds it before a schedule.
LoanInputs solvedLoan(double principal, double period, double rate)
{
    return solveLoan({ .principal = principal, .period = period, .rate = rate }).loan;
}

double cents(double x)
{
    return roundHalfEven(x, 2);
}

class LoanScheduleTest : public ::testing::Test {
protected:
    // The store is large; keep it off the stack.
    std::unique_ptr<LoanSchedule> store = std::make_unique<LoanSchedule>();
};

TEST_F(LoanScheduleTest, MonthlyScheduleSplitsEachPaymentAndRunsTheBalanceDown)
{
    const LoanInputs loan = solvedLoan(10000, 30, 12);
    EXPECT_EQ(cents(loan.repayment), 387.48);
    ASSERT_TRUE(CalcMonAmort(loan, *store));
    const std::vector<ScheduleRow> rows = scheduleRows(*store, ScheduleKind::Monthly, loan.period);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0].year, 1);
    EXPECT_EQ(cents(rows[0].capital), 287.48);
    EXPECT_EQ(cents(rows[0].interest), 100.00);
    EXPECT_EQ(cents(rows[0].Required), 9712.52);
    for (const ScheduleRow& r : rows)
        EXPECT_DOUBLE_EQ(r.capital + r.interest, loan.repayment);
    EXPECT_NEAR(rows.back().Required, 0.0, 1e-8);
    EXPECT_GE(rows.back().Required, 0.0);
}

TEST_F(LoanScheduleTest, AnnualScheduleEndsInAPartYearWhenThePeriodIsNotWholeYears)
{
    const LoanInputs loan = solvedLoan(10000, 30, 12);
    ASSERT_TRUE(CalcAnnAmort(loan, *store));
    EXPECT_EQ(store->counters.annAmortKind, 2);
    EXPECT_EQ(store->counters.fullYears, 2);
    EXPECT_EQ(store->counters.amortYears, 3);
    const std::vector<ScheduleRow> rows = scheduleRows(*store, ScheduleKind::Annual, loan.period);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(cents(rows[0].capital), 3645.98);
    EXPECT_EQ(cents(rows[0].interest), 1003.79);
    EXPECT_EQ(cents(rows[0].Required), 6354.02);
    EXPECT_EQ(cents(rows[2].capital), 2245.64);
    EXPECT_EQ(rows[2].Required, 0.0);
    // The part year takes what the whole years leave of the principal and of
    // the repayments held.
    EXPECT_DOUBLE_EQ(rows[0].capital + rows[1].capital + rows[2].capital, 10000.0);
    EXPECT_DOUBLE_EQ(rows[0].interest + rows[1].interest + rows[2].interest, loan.repayment * 30 - 10000);

    const GridText grid = scheduleGrid(rows, ScheduleKind::Annual);
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[0], (GridRow { " Year ", "Capital payments", "Interest payment", "    Balance      " }));
    EXPECT_EQ(grid[1], (GridRow { "1", "3 645.98", "1 003.79", "6 354.02" }));
    EXPECT_EQ(grid[3][3], ".00");
}

TEST_F(LoanScheduleTest, AnnualScheduleOfWholeYearsCarriesTheYearEndBalances)
{
    const LoanInputs loan = solvedLoan(100000, 240, 12);
    ASSERT_TRUE(CalcMonAmort(loan, *store));
    const double afterMonth36 = store->balanceOwing[36];
    ASSERT_TRUE(CalcAnnAmort(loan, *store));
    EXPECT_EQ(store->counters.annAmortKind, 1);
    EXPECT_EQ(store->counters.fullYears, 20);
    const std::vector<ScheduleRow> rows = scheduleRows(*store, ScheduleKind::Annual, loan.period);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[2].Required, afterMonth36);
    EXPECT_NEAR(rows.back().Required, 0.0, 1e-6);
}

TEST_F(LoanScheduleTest, LoansOfAYearOrLessPrintOneAnnualRow)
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
        EXPECT_EQ(scheduleGridRefusal(loan, ScheduleKind::Annual), ScheduleRefusal::ShorterThan13Months);
        EXPECT_EQ(scheduleGridRefusal(loan, ScheduleKind::Monthly), ScheduleRefusal::None);
        const LoanPrintout out = LoanPrint(loan, *store, ScheduleKind::Annual);
        ASSERT_TRUE(out.amort.has_value());
        ASSERT_EQ(out.amort->size(), 1u);
        const PrintRecord& row = out.amort->front();
        EXPECT_EQ(std::get<double>(*row.find("Year")), 1.0);
        EXPECT_NEAR(std::get<double>(*row.find("Capital")), c.principal, 1e-8);
        EXPECT_NEAR(std::get<double>(*row.find("Interest")), loan.repayment * c.period - c.principal, 1e-8);
        EXPECT_NEAR(std::get<double>(*row.find("Required")), c.balance, 1e-8);
    }
}

TEST_F(LoanScheduleTest, GridsAreRefusedWhenALoanValueIsZero)
{
    const LoanInputs solved = solvedLoan(10000, 30, 12);
    double LoanInputs::*const values[]
        = { &LoanInputs::principal, &LoanInputs::period, &LoanInputs::rate, &LoanInputs::repayment };
    for (double LoanInputs::*value : values) {
        LoanInputs loan = solved;
        loan.*value = 0.0;
        EXPECT_EQ(scheduleGridRefusal(loan, ScheduleKind::Monthly), ScheduleRefusal::ZeroLoanValue);
        EXPECT_EQ(scheduleGridRefusal(loan, ScheduleKind::Annual), ScheduleRefusal::ZeroLoanValue);
        EXPECT_FALSE(loanPrintable(loan));
    }
    LoanInputs tooLong = solved;
    tooLong.period = 1001;
    EXPECT_EQ(scheduleGridRefusal(tooLong, ScheduleKind::Monthly), ScheduleRefusal::PeriodOutOfRange);
    EXPECT_FALSE(CalcMonAmort(tooLong, *store));
}

TEST_F(LoanScheduleTest, TheLongestLoanFillsSixHundredMonthlyRows)
{
    const LoanInputs loan = solvedLoan(99999999.99, 600, 50);
    ASSERT_TRUE(CalcMonAmort(loan, *store));
    const GridText grid = scheduleGrid(scheduleRows(*store, ScheduleKind::Monthly, loan.period), ScheduleKind::Monthly);
    ASSERT_EQ(grid.size(), 601u);
    EXPECT_EQ(grid[0], (GridRow { " Month   ", "Capital payment ", "Interest payment", "    Balance    " }));
    EXPECT_EQ(grid[600][0], "600");
    EXPECT_NEAR(store->balanceOwing[600], 0.0, 1e-3);
}

TEST_F(LoanScheduleTest, PrintWritesTheLoanRowAndTheScheduleOfTheChosenKind)
{
    LoanInputs loan = solvedLoan(10000, 30, 12);
    loan.finChargesShown = true;
    const LoanPrintout monthly = LoanPrint(loan, *store, ScheduleKind::Monthly);
    EXPECT_EQ(monthly.report.templateName, "LonrepaA.rpt");
    EXPECT_EQ(monthly.report.previewTitle,
        "Monthly repayment of a loan with amortisation - To export printout click on the suitcase button or goto "
        "Help");
    EXPECT_EQ(std::get<std::string>(*monthly.loans.find("YearMon")), "Month");
    ASSERT_TRUE(monthly.amort.has_value());
    EXPECT_EQ(monthly.amort->size(), 30u);
    EXPECT_EQ(monthly.amort->front().table, "Amort");

    const LoanPrintout plain = LoanPrint(loan, *store, std::nullopt);
    EXPECT_EQ(plain.report.templateName, "Lonrepa.rpt");
    EXPECT_FALSE(plain.amort.has_value());
    EXPECT_EQ(plain.loans.find("YearMon"), nullptr);
}

} // namespace
} // namespace nettora
