#pragma once

#include "core/business/loans.h"
#include "core/business/spin_button.h"
#include "core/common/day_number.h"
#include "core/common/field_spec.h"
#include "core/common/refusal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nettora {

// The daily-balance calculator's inputs, the program's: a reopened window
// shows them. A date not yet entered holds kNoDate.
struct DailyBalanceInputs {
    float capital = 0.0f;
    DayNumber start = kNoDate;
    DayNumber end = kNoDate;
    float rate = 0.0f; // percent per year
    double rateStep = 0.25; // step of the rate spin button
};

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
DailyBalanceResults calculateDailyBalance(const DailyBalanceInputs& inputs);

// Whether "&Print" prints: only a positive interest over a positive number of
// days.
bool dailyBalancePrintable(const DailyBalanceResults& results);

// The two dates are at most this many days (30 years) apart.
inline constexpr int kLongestDailyBalanceSpan = 10960;

// The days the end date takes once a start date after day 0 is entered:
// from the start date to 10 960 days later; before that, any date.
DateLimits dailyEndDateLimits(const DailyBalanceInputs& inputs);
// The days the start date takes once an end date after day 0 is entered:
// from 10 960 days before the end date to the day before it.
DateLimits dailyStartDateLimits(const DailyBalanceInputs& inputs);

// What the window says of a typed date it refuses: a date beyond the other
// date's 30 years names that date as its field shows it; kNoDate is text
// that is no date at all.
Refusal dailyStartDateRefusal(const DailyBalanceInputs& inputs, DayNumber typed);
Refusal dailyEndDateRefusal(const DailyBalanceInputs& inputs, DayNumber typed);

// The end date against the start date when both are entered: not before it
// and at most 10 960 days later.
std::optional<Refusal> checkDailyBalanceDates(const DailyBalanceInputs& inputs);

// The day a date field shows for a stored date: from 3 January 1800 on;
// before that (the no-date value) it stays blank.
DayNumber shownDailyBalanceDate(DayNumber day);

// The date spin button spDate: only when a start date is entered. Up moves
// the end date a day later without a limit of its own; down a day earlier,
// never before the start date. Empty when the press does nothing.
std::optional<DayNumber> dailyBalanceDateSpin(
    bool startDateEntered, DayNumber DayStart, DayNumber DayEnd, SpinDirection direction);

// The rate spin button spRate, from the rate field's value: nothing when it
// is 0. Down subtracts rateStep and wraps to 40 with a beep when that leaves
// 0 or less (a rate below the step would otherwise turn negative); up adds
// rateStep and wraps to rateStep above 40.
SpinResult dailyBalanceRateSpin(double rate, double rateStep, SpinDirection direction);

namespace dailybalancefield {
// 01/01/0001 and 31/12/9999: the dates a date field can hold.
inline constexpr double kFirstDate = -693593.0;
inline constexpr double kLastDate = 2958465.0;
inline constexpr std::string_view kInvalidDateMessage = "The date entered is invalid please enter a valid date.";
inline constexpr std::string_view kInvalidDateTitle = "INVALID DATE";
inline constexpr std::string_view kDateOutOfRangeTitle = "DATE OUT OF RANGE";

// The capital is held in single precision, which keeps cents only up to
// R131 072; it takes the largest amount of the other business windows.
inline constexpr FieldSpec kCapital { .name = "numCapAmount",
    .label = "Capital amount",
    .option = "capital",
    .unit = "R",
    .lowest = 0.0,
    .highest = loanfield::kLargestPrincipal };
inline constexpr FieldSpec kStartDate { .name = "dtStartDate",
    .label = "Start date",
    .kind = FieldKind::Date,
    .option = "start-date",
    .initial = kNoDate,
    .lowest = kFirstDate,
    .highest = kLastDate };
inline constexpr FieldSpec kEndDate { .name = "dtEndDate",
    .label = "End date",
    .kind = FieldKind::Date,
    .option = "end-date",
    .initial = kNoDate,
    .lowest = kFirstDate,
    .highest = kLastDate };
inline constexpr FieldSpec kRate { .name = "numIntRate",
    .label = "Interest rate",
    .option = "rate",
    .unit = "% p.a.",
    .pattern = "0.000",
    .lowest = 0.0,
    .highest = 40.0,
    .outOfRange = "The maximum Interest Rate allowed is 40%",
    .outOfRangeTitle = "Incorrect Interest Rate!" };
inline constexpr FieldSpec kInterest { .name = "numAnsDB1", .label = "Interest accrued", .unit = "R" };
inline constexpr FieldSpec kDays { .name = "numAnsDB2", .label = "Number of days", .pattern = "0" };
} // namespace dailybalancefield

} // namespace nettora
