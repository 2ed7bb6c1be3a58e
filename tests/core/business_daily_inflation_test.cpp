#include "core/business/daily_balance.h"
#include "core/business/inflation.h"

#include "core/common/rounding.h"

#include <gtest/gtest.h>

#include <string>

namespace nettora {
namespace {

DayNumber dateOf(int year, int month, int day)
{
    return *dayNumberOf(year, month, day);
}

TEST(CalcDailyBalance, CountsActualDaysOverA365DayYearInSinglePrecision)
{
    struct Case {
        const char* name;
        DailyBalanceValues values;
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
        const DailyBalanceResults r = CalcDailyBalance(c.values);
        EXPECT_EQ(r.accruedInterest, c.interest);
        EXPECT_EQ(r.dayCount, c.days);
        EXPECT_EQ(dailyBalancePrintable(r), c.days > 0);
    }
    EXPECT_EQ(roundHalfEven(CalcDailyBalance(cases[1].values).accruedInterest, 2), 7864.03);
}

TEST(DailyBalanceDates, AllowAtMost10960DaysBetweenThem)
{
    const DayNumber start = dateOf(2014, 3, 1);
    const auto end = endDateLimits(start);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->earliest, start);
    EXPECT_EQ(end->latest, dateOf(2044, 3, 3));
    const auto begin = startDateLimits(dateOf(2015, 2, 28));
    ASSERT_TRUE(begin.has_value());
    EXPECT_EQ(begin->earliest, dateOf(2015, 2, 28) - 10960);
    EXPECT_EQ(begin->latest, dateOf(2015, 2, 27));
    // A date not yet entered sets no limits.
    EXPECT_FALSE(endDateLimits(kNoDate).has_value());
    EXPECT_FALSE(startDateLimits(0).has_value());

    EXPECT_EQ(endDateOutOfRangeMessage(start), "The date entered is more than 30 years(360 months) after 01/03/2014.");
    EXPECT_EQ(startDateOutOfRangeMessage(dateOf(2015, 2, 28)),
        "The date entered is more than 30 years(360 months) before 28/02/2015.");
}

TEST(DailyBalanceSpins, StepTheEndDateNeverBeforeTheStart)
{
    const DayNumber start = dateOf(2014, 3, 1);
    EXPECT_EQ(dailyBalanceDateSpin(true, start, start + 10, SpinDirection::Up), start + 11);
    EXPECT_EQ(dailyBalanceDateSpin(true, start, start + 10, SpinDirection::Down), start + 9);
    EXPECT_EQ(dailyBalanceDateSpin(true, start, start, SpinDirection::Down), start);
    EXPECT_EQ(dailyBalanceDateSpin(false, kNoDate, start, SpinDirection::Up), std::nullopt);
}

struct SpinCase {
    const char* name;
    double from;
    SpinDirection direction;
    bool applies;
    double to;
    bool beep;
};

void expectSpins(const SpinCase& c, const SpinResult& r)
{
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r.applies, c.applies);
    if (c.applies) {
        EXPECT_EQ(r.value, c.to);
    }
    EXPECT_EQ(r.beep, c.beep);
}

TEST(DailyBalanceSpins, StepTheRateAndWrapAroundWithABeepAtTheBottom)
{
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

TEST(CalcInflation, CompoundsOnceAYear)
{
    struct Case {
        const char* name;
        InflationValues values;
        double future;
        double power;
        bool tooLarge;
    } const cases[] = {
        { "10 000 over 10 years at 6 %", { 10000, 10, 6, 0, 0 }, 17908.48, 5583.95, false },
        { "period 0", { 10000, 0, 6, 0, 0 }, 10000, 10000, false },
        { "deflation", { 10000, 5, -5, 0, 0 }, 7737.81, 12923.55, false },
        { "too large to display", { 1000000, 40, 40, 0, 0 }, 0, 0, true },
        { "nothing to project", { 0, 10, 6, 0, 0 }, 0, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InflationValues v = c.values;
        EXPECT_EQ(CalcInflation(v), c.tooLarge);
        if (!c.tooLarge) {
            EXPECT_EQ(roundHalfEven(v.futureCost, 2), c.future);
            EXPECT_EQ(roundHalfEven(v.buyingPower, 2), c.power);
        }
        EXPECT_EQ(inflationPrintable(v), !c.tooLarge && c.values.presentCost != 0);
    }
}

TEST(InflationSpins, CycleThePeriodAndTheRate)
{
    const SpinCase periods[] = {
        { "period down from 1", 1, SpinDirection::Down, true, 40, true },
        { "period up from 40", 40, SpinDirection::Up, true, 1, false },
        { "period up", 10, SpinDirection::Up, true, 11, false },
        { "period 0", 0, SpinDirection::Down, false, 0, false },
    };
    for (const SpinCase& c : periods)
        expectSpins(c, inflationPeriodSpin(c.from, c.direction));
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
