#pragma once

#include "core/car/car_records.h"

namespace nettora {

// The deduction is never more than the allowance received; without an
// allowance it stops here.
inline constexpr double kNoAllowanceLimit = 9999999.97;

// The distance travelled in a period, divided into business and private
// kilometres.
struct KilometreSplit {
    double totalKm = 0.0;
    double businessKm = 0.0;
    double privateKm = 0.0;
};

// Divides the distance travelled over `periodDays` into business and private
// kilometres: kilometres entered from the record always win; without them
// 18 000 km a year are private and the business distance is what lies
// above, at most 14 000 km a year, both pro rata for a period shorter than a
// year.
KilometreSplit splitKilometres(const TravelAllowanceInputs& inputs, double periodDays);

// The deduction from the actual costs the employee recorded, over the days
// of `from`: its distances, TotalCosts, LessPrivateUse and DeductionClaim.
// The deemed method's figures of `from` stay as they are.
TravelAllowanceResults calculateTravelDeductionActual(const TravelAllowanceInputs& inputs, TravelAllowanceResults from);

// The deduction from the deemed costs of the vehicle cost table, over the
// days of `from`: its distances, FixedCost, FuelRate, MaintenanceRate,
// FixedCostPerKm, TotalRate (cents/km, one decimal) and DeductionClaim.
// TotalCosts and LessPrivateUse of `from` stay as they are.
TravelAllowanceResults calculateTravelDeductionDeemed(const TravelAllowanceInputs& inputs, TravelAllowanceResults from);

// What Calculate does in the car allowance window: the period's days, then
// the deemed deduction (only with a vehicle value, a period and business
// kilometres; otherwise its figures are 0, whatever the method) when no
// record of costs is kept, and the actual-cost deduction when it is.
// `last` holds the figures of the last calculation, which the method that
// does not run keeps.
TravelAllowanceResults calculateTravelAllowance(
    const TravelAllowanceInputs& inputs, const TravelAllowanceResults& last = {});

} // namespace nettora
