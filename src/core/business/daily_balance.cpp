#include "core/business/daily_balance.h"

namespace nettora {

namespace {

constexpr double kHighestSpunRate = 40.0;

} // namespace

DailyBalanceResults CalcDailyBalance(const DailyBalanceValues& values)
{
    DailyBalanceResults r;
    r.dayCount = values.dayEnd - values.dayStart;
    const long double interest = static_cast<long double>(values.dayCapital) * values.dayRate / 100 * r.dayCount / 365;
    r.accruedInterest = static_cast<float>(interest);
    return r;
}

bool dailyBalancePrintable(const DailyBalanceResults& results)
{
    return results.accruedInterest > 0.0f && results.dayCount > 0;
}

std::optional<DateLimits> endDateLimits(DayNumber DayStart)
{
    if (DayStart <= 0)
        return std::nullopt;
    return DateLimits { DayStart, DayStart + kLongestDailyBalanceSpan };
}

std::optional<DateLimits> startDateLimits(DayNumber DayEnd)
{
    if (DayEnd <= 0)
        return std::nullopt;
    return DateLimits { DayEnd - kLongestDailyBalanceSpan, DayEnd - 1 };
}

std::string endDateOutOfRangeMessage(DayNumber DayStart)
{
    return "The date entered is more than 30 years(360 months) after " + formatDayNumber(DayStart) + ".";
}

std::string startDateOutOfRangeMessage(DayNumber DayEnd)
{
    return "The date entered is more than 30 years(360 months) before " + formatDayNumber(DayEnd) + ".";
}

std::optional<DayNumber> dailyBalanceDateSpin(
    bool startDateEntered, DayNumber DayStart, DayNumber DayEnd, SpinDirection direction)
{
    if (!startDateEntered)
        return std::nullopt;
    if (direction == SpinDirection::Up)
        return DayEnd + 1;
    return DayEnd - 1 < DayStart ? DayStart : DayEnd - 1;
}

SpinResult dailyBalanceRateSpin(double rate, double RateStep, SpinDirection direction)
{
    if (rate == 0.0)
        return {};
    SpinResult r { true, 0.0, false };
    if (direction == SpinDirection::Down) {
        r.value = rate - RateStep;
        if (r.value <= 0.0) {
            r.beep = true;
            r.value = kHighestSpunRate;
        }
    } else {
        r.value = rate + RateStep;
        if (r.value > kHighestSpunRate)
            r.value = RateStep;
    }
    return r;
}

} // namespace nettora
