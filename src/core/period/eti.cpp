/*
 * Works out one employee's incentive for a month: employmentTaxIncentive tests whether the
 * employee can be claimed for, then etiBandAmount turns the pay into an amount. Each result
 * carries an outcome that etiOutcomeText puts into words.
 */
#include "core/period/eti.h"

#include <algorithm>

namespace nettora {

double etiBandAmount(double r, int monthsClaimed)
{
    if (monthsClaimed < 0 || monthsClaimed >= kEtiMonthsClaimable || r <= 0.0)
        return 0.0;
    // Pay of 1 500 gives 750, 3 000 gives 1 000 and 5 000 gives 500. At 7 000 the formula falls to
    // -500, which the max lifts to nil.
    double full = 0.0;
    if (r < 2000.0)
        full = 0.5 * r;
    else if (r <= 4000.0)
        full = 1000.0;
    else
        full = std::max(0.0, 1000.0 - 0.5 * (r - 4000.0));
    // With 11 months claimed this is the twelfth and still full; with 12 claimed the amount is
    // halved.
    return monthsClaimed < kEtiMonthsAtFull ? full : full / 2.0;
}

EtiMonth employmentTaxIncentive(const EtiEmployee& e, double monthRemuneration)
{
    // The tests run in a fixed order, so when several fail the first one is the reason reported.
    if (!e.qualifies)
        return { 0.0, EtiOutcome::NotConfirmed };
    if (e.age < kEtiLowestAge || e.age > kEtiHighestAge)
        return { 0.0, EtiOutcome::Age };
    if (e.employedSince < kEtiEarliestEmployment)
        return { 0.0, EtiOutcome::EmployedBefore };
    if (e.monthsClaimed >= kEtiMonthsClaimable)
        return { 0.0, EtiOutcome::MonthsUsed };
    return { etiBandAmount(monthRemuneration, e.monthsClaimed), EtiOutcome::Claimed };
}

std::string_view etiOutcomeText(EtiOutcome outcome)
{
    switch (outcome) {
    case EtiOutcome::Claimed:
        return "Employment tax incentive by the band of the month's remuneration";
    case EtiOutcome::NotConfirmed:
        return "No employment tax incentive: the employee is not confirmed as qualifying";
    case EtiOutcome::Age:
        return "No employment tax incentive: the employee is not aged 18 to 29";
    case EtiOutcome::EmployedBefore:
        return "No employment tax incentive: employed before 1 October 2013";
    case EtiOutcome::MonthsUsed:
        return "No employment tax incentive: 24 qualifying months already claimed";
    }
    return {};
}

} // namespace nettora
