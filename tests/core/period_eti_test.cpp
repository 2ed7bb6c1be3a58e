// The employment tax incentive's bands and rules, and the employer's
// monthly return a run's rows make.
#include "core/period/emp201.h"
#include "core/period/eti.h"
#include "core/period/period_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nettora {
namespace {

// Takes the date in the order day, month, year and turns it round for dayNumberOf, which wants the
// year first. The result is dereferenced unchecked, so pass only dates that exist in the calendar.
DayNumber day(int d, int m, int y)
{
    return *dayNumberOf(y, m, d);
}

// UIF 1% each side up to R14 872 a month, skills levy 1%.
PeriodSettings shippedSettings()
{
    return { 1.0, 1.0, 1.0, 14872.0, 0.8 };
}

// The amount is half the pay up to R2 000, stays at R1 000 up to R4 000, then falls by half of
// what lies above that: R4 000.02 gives 1 000 - 0.01 = 999.99, and R6 000 reaches nil. Pay just
// beside an edge is listed with the edge itself, so a shifted limit or a wrong slope shows.
TEST(EtiBands, GiveTheAmountOfEveryBandEdgeInBothYears)
{
    // monthsClaimed counts the months already claimed before this one, so 11 still earns the full
    // amount and 12 is the first month at half.
    struct Case {
        double remuneration;
        int monthsClaimed;
        double amount;
    } const cases[] = {
        // The first twelve qualifying months.
        { 0.0, 0, 0.0 }, { 1000.0, 0, 500.0 }, { 1999.98, 0, 999.99 }, { 2000.0, 0, 1000.0 }, { 3500.0, 0, 1000.0 },
        { 4000.0, 0, 1000.0 }, { 4000.02, 0, 999.99 }, { 5000.0, 0, 500.0 }, { 5999.98, 0, 0.01 }, { 6000.0, 0, 0.0 },
        { 12000.0, 0, 0.0 }, { 2000.0, 11, 1000.0 }, // the twelfth month
        // The next twelve: half.
        { 2000.0, 12, 500.0 }, // the thirteenth month
        { 1000.0, 12, 250.0 }, { 4000.0, 18, 500.0 }, { 5000.0, 23, 250.0 }, // the 24th month
        { 6000.0, 12, 0.0 },
        // The 25th month and after: nil.
        { 2000.0, 24, 0.0 }, { 3000.0, 30, 0.0 }, { -500.0, 0, 0.0 }, // a correction earns nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.remuneration) + " after " + std::to_string(c.monthsClaimed));
        EXPECT_NEAR(etiBandAmount(c.remuneration, c.monthsClaimed), c.amount, 1e-9);
    }
}

TEST(EtiEligibility, AsksForAgeEmploymentDateMonthsLeftAndTheConfirmation)
{
    // Sits exactly on the earliest employment date, so the first case also proves that this day
    // itself is included.
    const EtiEmployee eligible { .age = 22, .employedSince = day(1, 10, 2013), .monthsClaimed = 0, .qualifies = true };
    struct Case {
        const char* name;
        EtiEmployee employee;
        EtiOutcome outcome;
    };
    // Changes a copy of the eligible employee, so a case differs from it in one field and its
    // outcome can only come from that field.
    const auto with = [&eligible](auto change) {
        EtiEmployee e = eligible;
        change(e);
        return e;
    };
    // Both age limits are inclusive: 18 and 29 claim, 17 and 30 do not.
    const Case cases[] = {
        { "eligible on the first day", eligible, EtiOutcome::Claimed },
        { "aged 18", with([](EtiEmployee& e) { e.age = 18; }), EtiOutcome::Claimed },
        { "aged 29", with([](EtiEmployee& e) { e.age = 29; }), EtiOutcome::Claimed },
        { "aged 17", with([](EtiEmployee& e) { e.age = 17; }), EtiOutcome::Age },
        { "aged 30", with([](EtiEmployee& e) { e.age = 30; }), EtiOutcome::Age },
        { "employed the day before", with([](EtiEmployee& e) { e.employedSince = day(30, 9, 2013); }),
            EtiOutcome::EmployedBefore },
        { "not confirmed", with([](EtiEmployee& e) { e.qualifies = false; }), EtiOutcome::NotConfirmed },
        { "24 months claimed", with([](EtiEmployee& e) { e.monthsClaimed = 24; }), EtiOutcome::MonthsUsed },
    };
    EXPECT_EQ(kEtiEarliestEmployment, day(1, 10, 2013));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // R3 000 lies on the flat part of the bands, where a first-year claim is R1 000 whatever
        // the exact pay. A refused employee must get an amount of zero as well as the reason.
        const EtiMonth m = employmentTaxIncentive(c.employee, 3000.0);
        EXPECT_EQ(m.outcome, c.outcome);
        EXPECT_DOUBLE_EQ(m.amount, c.outcome == EtiOutcome::Claimed ? 1000.0 : 0.0);
    }
}

// A run's row through the period job, as a payroll file gives it.
struct Given {
    const char* number;
    PeriodKind kind;
    int age;
    double salary;
    bool qualifies;
    DayNumber payDate;
    // Zero leaves the day columns untouched, as the monthly rows do; a value above zero makes
    // rowsOf fill them.
    double normalDays = 0.0;
};

// Turns the given rows into return rows in the same order: set up a job, apply the columns as
// text, calculate, then build the row from the job and its result together. A refusal is reported
// with its message.
std::vector<Emp201Row> rowsOf(std::span<const Given> given)
{
    std::vector<Emp201Row> rows;
    for (const Given& g : given) {
        // A fresh job for each row, so no column of one employee carries over to the next.
        PeriodJob job = startPeriodJob(shippedSettings());
        job.kind = g.kind;
        job.employeeNumber = g.number;
        job.payDate = g.payDate;
        // The values go in as text through the column table, so parsing is exercised too. The
        // employment date of 1 January 2014 lies after the incentive's earliest date, which leaves
        // age and confirmation to decide who qualifies.
        for (const auto& [option, text] : std::vector<std::pair<std::string, std::string>> {
                 { "age", std::to_string(g.age) }, { "salary", std::to_string(g.salary) },
                 { "employed-since", "01/01/2014" }, { "eti-qualifies", g.qualifies ? "yes" : "no" } })
            periodColumn(option)->apply(job, text);
        if (g.normalDays > 0.0) {
            periodColumn("normal-days")->apply(job, "5");
            periodColumn("this-days")->apply(job, "5");
        }
        const PeriodCase c = calculatePeriodJob(job);
        EXPECT_TRUE(c.refusal.empty()) << c.refusal;
        rows.push_back(*emp201Row(job, c));
    }
    return rows;
}

TEST(Emp201, SetsTheIncentiveOffAgainstPayeAndCarriesTheExcess)
{
    // Aged 22 and 25 qualifying, 35 not: PAYE 1 099.50 (all the third's),
    // incentive 1 000 + 500, so 400.50 is carried and only UIF is paid.
    const DayNumber march = day(25, 3, 2014);
    const Given given[] = {
        { "E1", PeriodKind::Monthly, 22, 3500.0, true, march },
        { "E2", PeriodKind::Monthly, 25, 5000.0, true, march },
        { "E3", PeriodKind::Monthly, 35, 12000.0, false, march },
    };
    // Worked out once and used for both exemption settings: the exemption is applied when the
    // month is made, not in the rows.
    const std::vector<Emp201Row> rows = rowsOf(given);
    for (const bool exempt : { true, false }) {
        SCOPED_TRACE(exempt ? "exempt from S.D.L." : "paying S.D.L.");
        const std::vector<Emp201Month> months = emp201Months(rows, exempt);
        ASSERT_EQ(months.size(), 1u);
        const Emp201Month& m = months.front();
        EXPECT_EQ(m.monthText(), "2014-03");
        // Amounts are whole cents. The third employee's year is 144 000 at 18% = 25 920, less the
        // rebate of 12 726 = 13 194, and a twelfth of that is R1 099.50.
        EXPECT_EQ(m.paye, 109950);
        EXPECT_EQ(m.eti, 150000);
        EXPECT_EQ(m.etiUsed, 109950);
        EXPECT_EQ(m.etiCarried, 40050);
        // Both sides together: 2% of the 20 500 paid to the three employees is R410.
        EXPECT_EQ(m.uif(), 41000);
        EXPECT_EQ(m.sdl, exempt ? 0 : 20500);
        // PAYE less the incentive used is nil here, so the total is UIF plus any skills levy: 410
        // + 205 = R615. The carried incentive does not reduce UIF or the levy.
        EXPECT_EQ(m.total, exempt ? 41000 : 61500);
        // Every figure but the incentive is the sum of its rows.
        std::int64_t paye = 0;
        std::int64_t uif = 0;
        for (const Emp201Row& r : rows) {
            paye += r.figures.paye;
            uif += r.figures.uifEmployee + r.figures.uifEmployer;
        }
        EXPECT_EQ(m.paye, paye);
        EXPECT_EQ(m.uif(), uif);
    }
}

// The first month has an incentive but no PAYE to set it against, the second has PAYE but no
// incentive of its own, so what is used in April can only be the amount brought forward.
TEST(Emp201, BringsTheCarriedIncentiveIntoTheNextMonth)
{
    const Given given[] = {
        { "E1", PeriodKind::Monthly, 22, 3500.0, true, day(31, 3, 2014) },
        { "E2", PeriodKind::Monthly, 35, 12000.0, false, day(30, 4, 2014) },
    };
    const std::vector<Emp201Month> months = emp201Months(rowsOf(given), true);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].etiCarried, 100000);
    // Only UIF is due in March: 2% of R3 500 is R70.
    EXPECT_EQ(months[0].total, 7000);
    EXPECT_EQ(months[1].monthText(), "2014-04");
    EXPECT_EQ(months[1].etiBroughtForward, 100000);
    EXPECT_EQ(months[1].etiUsed, 100000);
    EXPECT_EQ(months[1].etiCarried, 0);
    // April's PAYE of 1 099.50 less the 1 000 brought forward, plus UIF of 240 on R12 000, comes
    // to R339.50.
    EXPECT_EQ(months[1].total, 109950 - 100000 + 24000);
}

TEST(Emp201, WorksAWeeklyEmployeesIncentiveOnTheMonthsPay)
{
    // Four weeks of R1 000 in March: R4 000 for the month gives R1 000,
    // where each week alone would give R500. A fifth week paid on 1 April
    // counts in April.
    std::vector<Given> given;
    // The rows share one employee number and a pay date in March, so their pay is added up before
    // the bands are applied.
    for (const int d : { 7, 14, 21, 28 })
        given.push_back({ "W1", PeriodKind::Weekly, 20, 1000.0, true, day(d, 3, 2014), 5.0 });
    given.push_back({ "W1", PeriodKind::Weekly, 20, 1000.0, true, day(4, 4, 2014), 5.0 });
    const std::vector<Emp201Month> months = emp201Months(rowsOf(given), true);
    ASSERT_EQ(months.size(), 2u);
    // Counts pay rows, not employees: one employee paid four times makes four.
    EXPECT_EQ(months[0].rows, 4);
    EXPECT_EQ(months[0].eti, 100000);
    EXPECT_EQ(months[0].uif(), 8000);
    EXPECT_EQ(months[1].rows, 1);
    // April holds a single week, so the bands see R1 000 and give half of it.
    EXPECT_EQ(months[1].eti, 50000);
}

} // namespace
} // namespace nettora
