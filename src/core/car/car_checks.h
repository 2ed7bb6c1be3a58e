#pragma once

#include "core/car/car_records.h"

#include <string>

namespace nettora {

// Why a car window will not take what was typed. The window shows `message`
// in a message box titled `title` with the error icon; the command line
// prints the message and stops.
enum class CarRefusalCode {
    None,
    SinglePayment, // wear and tear together with lease payments
    StartDateOutOfRange,
    EndDateOutOfRange,
    PeriodOfUse, // the company car's days field
    DatesNotCorrect, // the company-car window cannot close while an end date is wrong
};

struct CarRefusal {
    CarRefusalCode code = CarRefusalCode::None;
    std::string title;
    std::string message;

    explicit operator bool() const { return code != CarRefusalCode::None; }
};

inline constexpr const char* kSinglePaymentTitle = "Single Payment";
inline constexpr const char* kSinglePaymentMessage
    = "Only one amount for either Wear & Tear or Lease payments will be accepted";
inline constexpr const char* kStartDateMessage
    = "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015";
inline constexpr const char* kPeriodOfUseTitle = "Incorrect period of use!";
inline constexpr const char* kPeriodOfUseMessage = "The period of use may only be between 1 and 12 months";
// What the company car's days field is set to after that message.
inline constexpr double kPeriodOfUseReset = 12.0;
inline constexpr const char* kDatesNotCorrectMessage
    = "The dates entered are not correct please enter a dates between 01/03/2014 and 28/02/2015";

// The limits a start date is typed within: from the first day of the tax
// year up to the period's current end date.
CarRefusal checkStartDate(DayNumber start, DayNumber currentEnd);
// The limits of an end date: from the period's current start date up to the
// last day of the tax year. The message names the start date as its field
// shows it.
CarRefusal checkEndDate(DayNumber end, DayNumber currentStart);
// Both dates of a period typed at once (the command line): the start date
// is checked against the end date, then the end date against the start.
CarRefusal checkPeriod(DayNumber start, DayNumber end);

// The refusal of the company car's days field.
CarRefusal periodOfUseRefusal();
// The company-car window refuses to close while the end-date field holds a
// date it rejected.
CarRefusal closeRefusal(bool dateErrorFlag);

// What typing an amount into the wear-and-tear or lease field does. Only
// one of the two may hold an amount: a value above 0 while the other is
// above 0 is refused, and the field is set to 0, which is what the record
// then holds. A negative value is not stored; the record keeps what it had.
CarRefusal setWearAndTear(TravelAllowanceRecord& record, double value);
CarRefusal setLeasePayments(TravelAllowanceRecord& record, double value);

} // namespace nettora
