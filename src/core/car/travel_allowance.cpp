#include "core/car/travel_allowance.h"

#include "core/car/vehicle_cost_table.h"
#include "core/common/rounding.h"

#include <cmath>

namespace nettora {

namespace {

constexpr double kDaysInYear = 365.0;

// Rand per kilometre cut to six decimals, towards minus infinity. A figure
// that already has six decimals keeps them: 3.494 must not lose a millionth
// to its binary representation.
double cutToMillionths(double x)
{
    const double scaled = x * 1000000.0;
    const double nearest = std::nearbyint(scaled);
    if (std::fabs(scaled - nearest) < 1e-7)
        return nearest / 1000000.0;
    return std::floor(scaled) / 1000000.0;
}

// The rate shown to one decimal, halves to the even digit. Rounding to four
// decimals first takes away what binary arithmetic added to the cents of
// the sum, so 415.15 shows as a person working it out by hand gets it.
double roundTotalRate(double rate)
{
    return roundHalfEven(roundHalfEven(rate, 4), 1);
}

void limitToAllowance(const TravelAllowanceInputs& in, TravelAllowanceResults& r)
{
    const double limit = in.allowanceReceived == 0.0 ? kNoAllowanceLimit : in.allowanceReceived;
    if (r.deductionClaim > limit)
        r.deductionClaim = limit;
}

void takeSplit(TravelAllowanceResults& r, const KilometreSplit& split)
{
    r.totalKm = split.totalKm;
    r.businessKm = split.businessKm;
    r.privateKm = split.privateKm;
}

} // namespace

KilometreSplit splitKilometres(const TravelAllowanceInputs& in, double periodDays)
{
    const double D = periodDays;
    const double B = in.businessKmEntered;
    KilometreSplit r;

    // Each step overwrites what the ones before it set; business kilometres
    // entered are put back after every step that could have changed them.
    r.totalKm = in.closeKm - in.openKm;
    const double T = r.totalKm;

    if (T > 32000.0) {
        r.businessKm = 14000.0 * D / kDaysInYear;
        r.privateKm = cutToCents(T - r.businessKm);
        if (B > 0.0) {
            r.businessKm = B;
            r.privateKm = T - B;
        }
    } else {
        r.privateKm = cutToCents(18000.0 * D / kDaysInYear);
        if (r.privateKm > T) {
            r.businessKm = 0.0;
            r.privateKm = T;
        } else {
            r.businessKm = T - r.privateKm;
        }
    }

    if (T < 18000.0) {
        r.businessKm = 0.0;
        r.privateKm = T;
        if (B > 0.0) {
            r.businessKm = B;
            r.privateKm = T - B;
        }
    }

    if (B > 0.0) {
        r.businessKm = B;
        r.privateKm = T - B;
    }

    if (D < kDaysInYear && T < 32001.0) {
        const double L32 = 32000.0 * D / kDaysInYear;
        const double L18 = 18000.0 * D / kDaysInYear;
        if (T > L32) {
            r.businessKm = cutToCents(L32 - L18);
            r.privateKm = T - r.businessKm;
        } else {
            r.privateKm = cutToCents(L18);
            if (r.privateKm > T) {
                r.privateKm = T;
                r.businessKm = 0.0;
            } else {
                r.businessKm = T - r.privateKm;
            }
        }
    }

    if (B > 0.0) {
        r.businessKm = B;
        r.privateKm = T - B;
    }
    return r;
}

TravelAllowanceResults calculateTravelDeductionActual(const TravelAllowanceInputs& in, TravelAllowanceResults r)
{
    const double D = r.periodDays;
    r.totalCosts = in.fuelCost + in.repairCost + in.insuranceCost + in.otherCost + in.wearAndTear + in.leasePayments;
    takeSplit(r, splitKilometres(in, D));

    if (in.closeKm != 0.0 || in.openKm != 0.0 || in.businessKmEntered != 0.0) {
        // The business share of the costs; a distance of a kilometre or
        // less gives no share.
        if (in.closeKm - in.openKm > 1.0)
            r.deductionClaim = r.totalCosts * r.businessKm / r.totalKm;
        else
            r.deductionClaim = 0.0;
        r.lessPrivateUse = r.totalCosts - r.deductionClaim;
        // The allowance caps the claim only; the private part stays as it
        // was worked out before the cap.
        limitToAllowance(in, r);
        return r;
    }

    // Without any distance the private use is taken as 2.5% of the value a
    // month, less the fuel and maintenance parts that the value covers.
    double P = in.vehicleValue * 0.025 * 12.0 * D / kDaysInYear;
    if (in.vehicleValue > 0.0) {
        if (in.includeFuel)
            P = P - 0.0022 * in.vehicleValue * D / kDaysInYear * 12.0;
        if (in.includeMaintenance)
            P = P - 0.0018 * in.vehicleValue * D / kDaysInYear * 12.0;
    }
    r.lessPrivateUse = P > r.totalCosts ? 0.0 : P;
    r.deductionClaim = r.totalCosts - P;
    if (r.deductionClaim < 0.0)
        r.deductionClaim = 0.0;
    if (in.allowanceReceived != 0.0 && in.allowanceReceived < r.deductionClaim)
        r.deductionClaim = in.allowanceReceived;
    return r;
}

TravelAllowanceResults calculateTravelDeductionDeemed(const TravelAllowanceInputs& in, TravelAllowanceResults r)
{
    const double D = r.periodDays;
    takeSplit(r, splitKilometres(in, D));
    const VehicleCostRates rates = vehicleCostRates(in.vehicleValue);
    r.fixedCost = rates.fixedCost;
    r.fuelRate = in.includeFuel ? rates.fuelRate : 0.0;
    r.maintenanceRate = in.includeMaintenance ? rates.maintenanceRate : 0.0;

    r.fixedCostPerKm = r.totalKm >= 1.0 ? r.fixedCost / r.totalKm : 0.0;
    if (D > 0.0 && D < kDaysInYear)
        r.fixedCostPerKm = r.fixedCostPerKm * D / kDaysInYear;
    r.fixedCostPerKm = cutToMillionths(r.fixedCostPerKm);

    // From rand to cents per kilometre.
    r.fixedCostPerKm *= 100.0;
    r.fuelRate *= 100.0;
    r.maintenanceRate *= 100.0;
    r.totalRate = r.fixedCostPerKm + r.fuelRate + r.maintenanceRate;

    // The claim uses the rate before it is rounded for display.
    r.deductionClaim = r.businessKm * r.totalRate;
    r.totalRate = roundTotalRate(r.totalRate);
    r.deductionClaim = r.deductionClaim / 100.0;
    limitToAllowance(in, r);
    return r;
}

TravelAllowanceResults calculateTravelAllowance(const TravelAllowanceInputs& in, const TravelAllowanceResults& last)
{
    TravelAllowanceResults r = last;
    r.periodDays = static_cast<double>(in.periodEnd) - static_cast<double>(in.periodStart) + 1.0;

    if (in.vehicleValue == 0.0 || r.periodDays == 0.0 || in.businessKmEntered == 0.0) {
        // The deemed layout then reads 0 throughout, and so does the record,
        // so that a print shows what the window shows.
        r.businessKm = 0.0;
        r.privateKm = 0.0;
        r.totalKm = 0.0;
        r.fixedCost = 0.0;
        r.fixedCostPerKm = 0.0;
        r.fuelRate = 0.0;
        r.maintenanceRate = 0.0;
        r.totalRate = 0.0;
        r.deductionClaim = 0.0;
    } else if (in.method == CostMethod::Deemed) {
        r = calculateTravelDeductionDeemed(in, r);
    }

    if (in.method == CostMethod::Actual)
        r = calculateTravelDeductionActual(in, r);
    return r;
}

} // namespace nettora
