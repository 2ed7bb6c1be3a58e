#pragma once

#include "core/common/day_number.h"

#include <cstdint>
#include <string_view>

namespace nettora {

// The Employment Tax Incentive as it stood for the 2015 tax year: an
// eligible employer sets an amount per qualifying employee per month off
// against the PAYE it pays over. The program knows the age, the day the
// employment began and the months already claimed; that the employee is
// not a domestic worker nor a connected person and is paid at least the
// applicable minimum wage the practitioner confirms (`qualifies`).

// The first day of an employment that can qualify: 1 October 2013.
inline constexpr DayNumber kEtiEarliestEmployment = 41548;
// The qualifying months an employee can be claimed for: twelve at the full
// amounts, twelve at half of them.
inline constexpr int kEtiMonthsAtFull = 12;
inline constexpr int kEtiMonthsClaimable = 24;
inline constexpr int kEtiLowestAge = 18;
inline constexpr int kEtiHighestAge = 29;

struct EtiEmployee {
    std::int16_t age = 0;
    DayNumber employedSince = kNoDate;
    int monthsClaimed = 0; // qualifying months claimed before this one
    bool qualifies = false; // confirmed by the practitioner
};

// Why a month gives what it gives.
enum class EtiOutcome {
    Claimed, // the band's amount (which may be nil above R6 000)
    NotConfirmed, // the practitioner has not confirmed the employee qualifies
    Age, // younger than 18 or older than 29
    EmployedBefore, // employed before 1 October 2013
    MonthsUsed, // 24 qualifying months already claimed
};

struct EtiMonth {
    double amount = 0.0;
    EtiOutcome outcome = EtiOutcome::NotConfirmed;
};

// The amount of the band for one month's remuneration, in the first year
// (monthsClaimed below 12): half the remuneration up to R2 000, R1 000 from
// R2 000 to R4 000, then R1 000 less half of what is above R4 000, nil from
// R6 000; in the second year half of that; nil after 24 months.
double etiBandAmount(double monthRemuneration, int monthsClaimed);

// The incentive of one employee for one month's remuneration (all the pay
// of the month, however many pay periods it came in).
EtiMonth employmentTaxIncentive(const EtiEmployee& employee, double monthRemuneration);

// A line saying why the month gives what it gives.
std::string_view etiOutcomeText(EtiOutcome outcome);

} // namespace nettora
