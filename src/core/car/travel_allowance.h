#pragma once

#include "core/car/car_records.h"

namespace nettora {

// The deduction is never more than the allowance received; without an
// allowance it stops here.
inline constexpr double kNoAllowanceLimit = 9999999.97;

// Divides the distance travelled into business and private kilometres:
// kilometres entered from the record always win; without them 18 000 km a
// year are private and the business distance is what lies above, at most
// 14 000 km a year, both pro rata for a period shorter than a year. Writes
// TotalKm, BusinessKm and PrivateKm.
void splitKilometres(TravelAllowanceRecord& record);

// The deduction from the actual costs the employee recorded. Writes
// TotalKm, BusinessKm, PrivateKm, TotalCosts, LessPrivateUse and
// DeductionClaim.
void CalcTravelDeductionActual(TravelAllowanceRecord& record);

// The deduction from the deemed costs of the vehicle cost table. Writes
// TotalKm, BusinessKm, PrivateKm, FixedCost, FuelRate, MaintenanceRate
// (cents/km), FixedCostPerKm (cents/km), TotalRate (cents/km, one decimal)
// and DeductionClaim; TotalCosts and LessPrivateUse stay as they were.
void CalcTravelDeductionDeemed(TravelAllowanceRecord& record);

// What Calculate does in the car allowance window for the period from
// `periodStart` to `periodEnd`: the period's days, then the deemed
// deduction (only with a vehicle value, a period and business kilometres;
// otherwise its results are set to 0, whatever the method) when no record
// of costs is kept, and the actual-cost deduction when it is.
void CarAllCalc(TravelAllowanceRecord& record, DayNumber periodStart, DayNumber periodEnd);

} // namespace nettora
