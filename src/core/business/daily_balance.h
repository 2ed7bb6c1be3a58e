#pragma once

#include "core/business/spin_button.h"
#include "core/common/day_number.h"
#include "core/state/program_state.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nettora {

// What a date field reports while it holds no date.
inline constexpr DayNumber kEmptyDate = -693959;

// The results of the daily-balance calculator.
struct DailyBalanceResults {
    std::int32_t dayCount = 0; // numAnsDB2, "Number of days"
    float accruedInterest = 0.0f; // numAnsDB1, "Interest accrued"
};

// Simple interest on the capital between the two dates, actual days over a
// 365-day year (leap years included): DayCount = DayEnd − DayStart and
//   AccruedInterest = DayCapital × DayRate ÷ 100 × DayCount ÷ 365
// evaluated in this order in extended precision from the single-precision
// inputs, then held in single precision. A date not yet entered (kNoDate)
// counts like any other day number.
DailyBalanceResults CalcDailyBalance(const DailyBalanceValues& values);

// Whether "&Print" prints: only a positive interest over a positive number of
// days.
bool dailyBalancePrintable(const DailyBalanceResults& results);

// The two dates are at most this many days (30 years) apart.
inline constexpr int kLongestDailyBalanceSpan = 10960;

// The end date allowed once a start date after day 0 is entered: from the
// start date to 10 960 days later. Empty when the start date is not after
// day 0 (no limits).
std::optional<DateLimits> endDateLimits(DayNumber DayStart);
// The start date allowed once an end date after day 0 is entered: from 10 960
// days before the end date to the day before it.
std::optional<DateLimits> startDateLimits(DayNumber DayEnd);

inline constexpr const char* kInvalidDateMessage = "The date entered is invalid please enter a valid date.";
inline constexpr const char* kInvalidDateTitle = "INVALID DATE";
inline constexpr const char* kDateOutOfRangeTitle = "DATE OUT OF RANGE";
// "The date entered is more than 30 years(360 months) after 01/03/2014."
std::string endDateOutOfRangeMessage(DayNumber DayStart);
// "The date entered is more than 30 years(360 months) before 28/02/2015."
std::string startDateOutOfRangeMessage(DayNumber DayEnd);

// The date spin button spDate: only when a start date is entered. Up moves
// the end date a day later without a limit of its own; down a day earlier,
// never before the start date. Empty when the press does nothing.
std::optional<DayNumber> dailyBalanceDateSpin(
    bool startDateEntered, DayNumber DayStart, DayNumber DayEnd, SpinDirection direction);

// The rate spin button spRate, from the rate field's value: nothing when it
// is 0. Down subtracts RateStep and wraps to 40 with a beep when that leaves
// 0 or less (a rate below the step would otherwise turn negative); up adds
// RateStep and wraps to RateStep above 40.
SpinResult dailyBalanceRateSpin(double rate, double RateStep, SpinDirection direction);

} // namespace nettora
