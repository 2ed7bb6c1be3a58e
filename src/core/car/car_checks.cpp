#include "core/car/car_checks.h"
#include "core/common/date_messages.h"

namespace nettora {

namespace {

CarRefusal refusal(CarRefusalCode code, std::string_view title, std::string message)
{
    return CarRefusal { code, std::string(title), std::move(message) };
}

// The wear-and-tear / lease rule for the field `typed` with `other` being
// the second of the two.
CarRefusal setSinglePayment(double& typed, double other, double value)
{
    if (value > 0.0 && other > 0.0) {
        typed = 0.0;
        return refusal(CarRefusalCode::SinglePayment, kSinglePaymentTitle, kSinglePaymentMessage);
    }
    if (value >= 0.0)
        typed = value;
    return {};
}

} // namespace

CarRefusal checkStartDate(DayNumber start, DayNumber currentEnd)
{
    if (start < taxyear::kYearStart || start > currentEnd)
        return refusal(CarRefusalCode::StartDateOutOfRange, kIncorrectDateTitle, kStartDateMessage);
    return {};
}

CarRefusal checkEndDate(DayNumber end, DayNumber currentStart)
{
    if (end < currentStart || end > taxyear::kYearEnd) {
        return refusal(CarRefusalCode::EndDateOutOfRange, kIncorrectDateTitle,
            "The date entered is not correct please enter a date between " + formatDayNumber(currentStart)
                + " and 28/02/2015");
    }
    return {};
}

CarRefusal checkPeriod(DayNumber start, DayNumber end)
{
    // The start date's upper limit is the end date, but never past the tax
    // year: a start typed with an end outside the year is still a start
    // date inside the year.
    CarRefusal r = checkStartDate(start, end < taxyear::kYearEnd ? end : taxyear::kYearEnd);
    if (r)
        return r;
    return checkEndDate(end, start);
}

CarRefusal periodOfUseRefusal()
{
    return refusal(CarRefusalCode::PeriodOfUse, kPeriodOfUseTitle, kPeriodOfUseMessage);
}

CarRefusal closeRefusal(bool dateErrorFlag)
{
    if (dateErrorFlag)
        return refusal(CarRefusalCode::DatesNotCorrect, kIncorrectDateTitle, kDatesNotCorrectMessage);
    return {};
}

CarRefusal setWearAndTear(TravelAllowanceRecord& record, double value)
{
    return setSinglePayment(record.wearAndTear, record.leasePayments, value);
}

CarRefusal setLeasePayments(TravelAllowanceRecord& record, double value)
{
    return setSinglePayment(record.leasePayments, record.wearAndTear, value);
}

} // namespace nettora
