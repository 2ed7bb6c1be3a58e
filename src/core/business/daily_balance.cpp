/*
 * Works out simple interest between two dates, and keeps those dates in order and at most 30 years
 * apart. The limits functions give the range one date may take from the other, and any date while
 * the other is still missing. The refusal functions word the message for a date already found
 * outside that range, so they don't check it again. Nothing is stored between calls.
 */
#include "core/business/daily_balance.h"

namespace nettora {

namespace {

constexpr double kHighestSpunRate = 40.0;

// A date field shows a stored date only from 3 January 1800 on.
constexpr DayNumber kFirstShownDate = -36520;

// Any date a date field holds.
constexpr DateLimits kAnyDate { static_cast<DayNumber>(dailybalancefield::kFirstDate),
    static_cast<DayNumber>(dailybalancefield::kLastDate) };

Refusal outOfRange(std::string message, const FieldSpec& field)
{
    return { .message = std::move(message),
        .title = std::string(dailybalancefield::kDateOutOfRangeTitle),
        .field = field.name };
}

Refusal invalidDate(const FieldSpec& field)
{
    return { .message = std::string(dailybalancefield::kInvalidDateMessage),
        .title = std::string(dailybalancefield::kInvalidDateTitle),
        .field = field.name };
}

} // namespace

DailyBalanceResults calculateDailyBalance(const DailyBalanceInputs& inputs)
{
    DailyBalanceResults r;
    // Equal dates give 0 days, and an end before the start gives a negative count.
    r.dayCount = inputs.end - inputs.start;
    // The cast comes first so that the whole chain runs in extended precision, and dividing by 365
    // is never an integer division. For example, 10000 at 10 percent over 73 days gives 1000 × 73
    // ÷ 365 = 200.
    const long double interest = static_cast<long double>(inputs.capital) * inputs.rate / 100 * r.dayCount / 365;
    r.accruedInterest = static_cast<float>(interest);
    return r;
}

bool dailyBalancePrintable(const DailyBalanceResults& results)
{
    return results.accruedInterest > 0.0f && results.dayCount > 0;
}

DateLimits dailyEndDateLimits(const DailyBalanceInputs& inputs)
{
    if (inputs.start <= 0)
        return kAnyDate;
    return { inputs.start, inputs.start + kLongestDailyBalanceSpan };
}

DateLimits dailyStartDateLimits(const DailyBalanceInputs& inputs)
{
    if (inputs.end <= 0)
        return kAnyDate;
    // The start must lie strictly before the end, while an end date may equal its start.
    return { inputs.end - kLongestDailyBalanceSpan, inputs.end - 1 };
}

Refusal dailyStartDateRefusal(const DailyBalanceInputs& inputs, DayNumber typed)
{
    if (typed == kNoDate)
        return invalidDate(dailybalancefield::kStartDate);
    if (inputs.end > 0 && typed >= inputs.end)
        return outOfRange("The start date must be before the end date, " + formatDayNumber(inputs.end) + ".",
            dailybalancefield::kStartDate);
    // Reached by elimination: a typed date that is valid and not too late can only have been
    // refused for being too early.
    return outOfRange("The date entered is more than 30 years(360 months) before " + formatDayNumber(inputs.end) + ".",
        dailybalancefield::kStartDate);
}

Refusal dailyEndDateRefusal(const DailyBalanceInputs& inputs, DayNumber typed)
{
    if (typed == kNoDate)
        return invalidDate(dailybalancefield::kEndDate);
    if (inputs.start > 0 && typed < inputs.start)
        return outOfRange("The end date must not be before the start date, " + formatDayNumber(inputs.start) + ".",
            dailybalancefield::kEndDate);
    return outOfRange("The date entered is more than 30 years(360 months) after " + formatDayNumber(inputs.start) + ".",
        dailybalancefield::kEndDate);
}

std::optional<Refusal> checkDailyBalanceDates(const DailyBalanceInputs& inputs)
{
    if (inputs.start <= 0 || inputs.end <= 0)
        return std::nullopt;
    // Testing the end date alone covers the pair, since its range is measured from the start date.
    const DateLimits limits = dailyEndDateLimits(inputs);
    if (!limits.holds(inputs.end))
        return dailyEndDateRefusal(inputs, inputs.end);
    return std::nullopt;
}

DayNumber shownDailyBalanceDate(DayNumber day)
{
    return day >= kFirstShownDate ? day : kNoDate;
}

std::optional<DayNumber> dailyBalanceDateSpin(
    bool startDateEntered, DayNumber DayStart, DayNumber DayEnd, SpinDirection direction)
{
    if (!startDateEntered)
        return std::nullopt;
    if (direction == SpinDirection::Up)
        return DayEnd + 1;
    // With start and end both on day 100, the press leaves 100; an end already before the start
    // jumps up to the start.
    return DayEnd - 1 < DayStart ? DayStart : DayEnd - 1;
}

SpinResult dailyBalanceRateSpin(double rate, double rateStep, SpinDirection direction)
{
    if (rate == 0.0)
        return {};
    SpinResult r { true, 0.0, false };
    if (direction == SpinDirection::Down) {
        r.value = rate - rateStep;
        // With a step of 0.25, a rate of 0.25 would reach 0, so it becomes 40 and beeps.
        if (r.value <= 0.0) {
            r.beep = true;
            r.value = kHighestSpunRate;
        }
    } else {
        r.value = rate + rateStep;
        // Exactly 40 is kept; 40 plus 0.25 restarts at 0.25, without a beep.
        if (r.value > kHighestSpunRate)
            r.value = rateStep;
    }
    return r;
}

} // namespace nettora
