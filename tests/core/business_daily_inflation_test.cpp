/*
 * Checks the daily-balance interest calculation with its date limits and spin steps, and the
 * inflation projection with spins of its own. The table-driven tests send each row through one
 * function and compare the result with figures worked out beforehand, under a trace that names the
 * row when it fails. Dates pass through as day numbers, so a limit can be stated as a day plus or
 * minus a count. The rate and inflation spins share one case type and one comparing helper.
 */
#include "core/business/daily_balance.h"
#include "core/business/inflation.h"

#include "core/common/rounding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nettora {
namespace {

// The result is dereferenced without a check, so pass real calendar dates here; an impossible one
// such as 30 February has no day number to return.
DayNumber dateOf(int year, int month, int day)
{
    return *dayNumberOf(year, month, day);
}

TEST(calculateDailyBalance, CountsActualDaysOverA365DayYearInSinglePrecision)
{
    struct Case {
        const char* name;
        DailyBalanceInputs values;
        float interest;
        int days;
    } const cases[] = {
        { "the tax year", { 100000.0f, dateOf(2014, 3, 1), dateOf(2015, 2, 28), 10.0f, 0.25 }, 9972.6025390625f, 364 },
        // The capital is held as 1 234 567.875.
        { "a capital beyond single precision's cents",
            { 1234567.89f, dateOf(2014, 3, 1), dateOf(2014, 4, 1), 7.5f, 0.25 }, 7864.0283203125f, 31 },
        { "equal dates", { 100000.0f, dateOf(2014, 3, 1), dateOf(2014, 3, 1), 10.0f, 0.25 }, 0.0f, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DailyBalanceResults r = calculateDailyBalance(c.values);
        // Exact equality pins the single-precision result: 100 000 at 10 % for 364 of 365 days is
        // 9972.60274, and the nearest float is 9972.6025390625. A result kept in double precision
        // would fail here.
        EXPECT_EQ(r.accruedInterest, c.interest);
        EXPECT_EQ(r.dayCount, c.days);
        // A result of 0 days, as for equal dates, is valid but has nothing to print.
        EXPECT_EQ(dailyBalancePrintable(r), c.days > 0);
    }
    // Single precision still gives the right cents once rounded: 7864.0283203125 becomes 7864.03.
    EXPECT_EQ(roundHalfEven(calculateDailyBalance(cases[1].values).accruedInterest, 2), 7864.03);
}

TEST(DailyBalanceDates, AllowAtMost10960DaysBetweenThem)
{
    const DayNumber start = dateOf(2014, 3, 1);
    const DayNumber end = dateOf(2015, 2, 28);
    const DateLimits ends = dailyEndDateLimits({ .start = start });
    EXPECT_EQ(ends.earliest, start);
    // Thirty years from 1 March 2014 are 10958 days (30 x 365 plus 8 leap days), so the 10960
    // allowed reach two days further, to 3 March 2044.
    EXPECT_EQ(ends.latest, dateOf(2044, 3, 3));
    const DateLimits starts = dailyStartDateLimits({ .end = end });
    EXPECT_EQ(starts.earliest, end - 10960);
    // The two limits are not mirror images: the end may fall on the start date itself, but the
    // start must lie at least one day before the end.
    EXPECT_EQ(starts.latest, dateOf(2015, 2, 27));
    // A date not yet entered leaves the other any date a field holds.
    EXPECT_EQ(dailyEndDateLimits({}).earliest, dateOf(1, 1, 1));
    // An end of 0 counts as not entered, so it does not hold the start date down to day 0.
    EXPECT_EQ(dailyStartDateLimits({ .end = 0 }).latest, dateOf(9999, 12, 31));

    const DailyBalanceInputs both { .start = start, .end = end };
    // 4 March 2044 is day 10961 after the start, the first one beyond the limit. The refusal
    // functions take the date being tried separately and quote the opposite date already held in
    // the inputs.
    const Refusal late = dailyEndDateRefusal(both, dateOf(2044, 3, 4));
    EXPECT_EQ(late.message, "The date entered is more than 30 years(360 months) after 01/03/2014.");
    EXPECT_EQ(late.title, "DATE OUT OF RANGE");
    EXPECT_EQ(late.field, "dtEndDate");
    EXPECT_EQ(dailyStartDateRefusal(both, dateOf(1984, 1, 1)).message,
        "The date entered is more than 30 years(360 months) before 28/02/2015.");
    // A date on the wrong side of the other is told so, not "30 years".
    EXPECT_EQ(dailyEndDateRefusal(both, dateOf(2014, 2, 1)).message,
        "The end date must not be before the start date, 01/03/2014.");
    EXPECT_EQ(dailyStartDateRefusal(both, dateOf(2015, 3, 1)).message,
        "The start date must be before the end date, 28/02/2015.");
    // An entry that is no date at all gets a title and message of its own, ahead of any comparison
    // with the other date.
    const Refusal invalid = dailyStartDateRefusal(both, kNoDate);
    EXPECT_EQ(invalid.message, "The date entered is invalid please enter a valid date.");
    EXPECT_EQ(invalid.title, "INVALID DATE");
}

TEST(DailyBalanceDates, AreCheckedTogetherOnlyWhenBothAreEntered)
{
    const DayNumber start = dateOf(2014, 3, 1);
    const struct {
        DayNumber start, end;
        const char* refusal; // none: taken
    } cases[] = {
        { start, start, nullptr },
        { start, start + 10960, nullptr },
        { start, start + 10961, "The date entered is more than 30 years(360 months) after 01/03/2014." },
        { start, start - 1, "The end date must not be before the start date, 01/03/2014." },
        { kNoDate, start, nullptr },
        { start, kNoDate, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        // Here both dates are judged as a pair, after entry. Equal dates pass, as they do in the
        // end field, and a pair with either date missing passes because there is nothing to
        // compare.
        const std::optional<Refusal> r = checkDailyBalanceDates({ .capital = 1000.0f, .start = c.start, .end = c.end });
        // Has to stop the test on a mismatch, since the message is read through the optional just
        // below.
        ASSERT_EQ(r.has_value(), c.refusal != nullptr);
        if (c.refusal) {
            EXPECT_EQ(r->message, c.refusal);
        }
    }
    // A stored date before 3 January 1800 (the no-date value) shows blank.
    EXPECT_EQ(shownDailyBalanceDate(kNoDate), kNoDate);
    // Day 0 is 30 December 1899, which makes -36520 the 3rd of January 1800, the earliest day
    // still shown; one day less comes back as no date.
    EXPECT_EQ(shownDailyBalanceDate(-36521), kNoDate);
    EXPECT_EQ(shownDailyBalanceDate(-36520), -36520);
}

TEST(DailyBalanceSpins, StepTheEndDateNeverBeforeTheStart)
{
    const DayNumber start = dateOf(2014, 3, 1);
    EXPECT_EQ(dailyBalanceDateSpin(true, start, start + 10, SpinDirection::Up), start + 11);
    EXPECT_EQ(dailyBalanceDateSpin(true, start, start + 10, SpinDirection::Down), start + 9);
    // The end date stops at the start instead of wrapping round as the rate does.
    EXPECT_EQ(dailyBalanceDateSpin(true, start, start, SpinDirection::Down), start);
    EXPECT_EQ(dailyBalanceDateSpin(false, kNoDate, start, SpinDirection::Up), std::nullopt);
}

// One press of a spin button: the value before it, the direction, and what should come out. When
// applies is false the expected value is not compared, so its figure in the table has no effect.
struct SpinCase {
    const char* name;
    double from;
    SpinDirection direction;
    bool applies;
    double to;
    bool beep;
};

// Compares the beep even when the spin does not apply, so a press that changes nothing must also
// be silent.
void expectSpins(const SpinCase& c, const SpinResult& r)
{
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r.applies, c.applies);
    if (c.applies) {
        // Exact comparison works because the steps are whole numbers or quarters, which binary
        // floating point holds without error.
        EXPECT_EQ(r.value, c.to);
    }
    EXPECT_EQ(r.beep, c.beep);
}

TEST(DailyBalanceSpins, StepTheRateAndWrapAroundWithABeepAtTheBottom)
{
    // With a step of 0.25 the cycle runs from 0.25 to 40 and leaves 0 out: 0.25 down would give 0
    // and goes to 40 instead, while 40 up would give 40.25 and goes to 0.25. The beep sounds on
    // the downward wrap and not on the upward one.
    const SpinCase cases[] = {
        { "down a quarter", 10.0, SpinDirection::Down, true, 9.75, false },
        { "down onto 0", 0.25, SpinDirection::Down, true, 40.0, true },
        // Below the step the rate would turn negative: that wraps too.
        { "down from below the step", 0.1, SpinDirection::Down, true, 40.0, true },
        { "up past 40", 40.0, SpinDirection::Up, true, 0.25, false },
        { "up to 40", 39.75, SpinDirection::Up, true, 40.0, false },
        { "nothing from 0", 0.0, SpinDirection::Up, false, 0.0, false },
    };
    for (const SpinCase& c : cases)
        expectSpins(c, dailyBalanceRateSpin(c.from, 0.25, c.direction));
}

// Future cost multiplies by the yearly factor and buying power divides by it: 1.06 to the 10th is
// 1.790848, so 10 000 becomes 17 908.48 or 5 583.95. With a negative rate the two change places
// around the present cost.
TEST(calculateInflation, CompoundsOnceAYear)
{
    struct Case {
        const char* name;
        InflationInputs inputs;
        double future;
        double power;
        bool tooLarge;
    } const cases[] = {
        { "10 000 over 10 years at 6 %", { 10000, 10, 6 }, 17908.48, 5583.95, false },
        { "period 0", { 10000, 0, 6 }, 10000, 10000, false },
        { "deflation", { 10000, 5, -5 }, 7737.81, 12923.55, false },
        { "too large to display", { 1000000, 40, 40 }, 0, 0, true },
        { "nothing to project", { 0, 10, 6 }, 0, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InflationResults r = calculateInflation(c.inputs);
        EXPECT_EQ(r.tooLarge, c.tooLarge);
        // The figures of a result marked too large are not looked at; 1 000 000 at 40 % over 40
        // years comes to about 700 thousand million.
        if (!c.tooLarge) {
            EXPECT_EQ(roundHalfEven(r.futureCost, 2), c.future);
            EXPECT_EQ(roundHalfEven(r.buyingPower, 2), c.power);
        }
        // Printing depends on the present cost and not on the period: a period of 0 can be printed
        // although nothing has changed.
        EXPECT_EQ(inflationPrintable(r), !c.tooLarge && c.inputs.presentCost != 0);
    }
}

TEST(InflationSpins, CycleThePeriodAndTheRate)
{
    // Periods cycle through 1 to 40 and beep on the wrap from 1 down to 40. A period of 0 stays
    // out of the cycle, as a rate of 0 does in the daily balance.
    const SpinCase periods[] = {
        { "period down from 1", 1, SpinDirection::Down, true, 40, true },
        { "period up from 40", 40, SpinDirection::Up, true, 1, false },
        { "period up", 10, SpinDirection::Up, true, 11, false },
        { "period 0", 0, SpinDirection::Down, false, 0, false },
    };
    for (const SpinCase& c : periods)
        expectSpins(c, inflationPeriodSpin(c.from, c.direction));
    // Unlike the daily-balance rate, 0 belongs to this cycle, which runs from -5 to 30. The beep
    // marks reaching 0 from below, not the wrap at either end. A typed 35 lies above the cycle and
    // goes to its bottom on the next step up.
    const SpinCase rates[] = {
        { "rate down from -5", -5, SpinDirection::Down, true, 30, false },
        { "rate up from 30", 30, SpinDirection::Up, true, -5, false },
        { "rate up onto 0", -0.25, SpinDirection::Up, true, 0, true },
        { "rate down onto 0", 0.25, SpinDirection::Down, true, 0, false },
        { "rate from 0 up", 0, SpinDirection::Up, true, 0.25, false },
        { "typed rate above the cycle", 35, SpinDirection::Up, true, -5, false },
    };
    for (const SpinCase& c : rates)
        expectSpins(c, inflationRateSpin(c.from, c.direction));
}

} // namespace
} // namespace nettora
