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

void limitToAllowance(TravelAllowanceRecord& r)
{
    const double limit = r.AllowanceReceived == 0.0 ? kNoAllowanceLimit : r.AllowanceReceived;
    if (r.DeductionClaim > limit)
        r.DeductionClaim = limit;
}

} // namespace

void splitKilometres(TravelAllowanceRecord& r)
{
    const double D = r.PeriodDays;
    const double B = r.BusinessKmEntered;

    // Each step overwrites what the ones before it set; business kilometres
    // entered are put back after every step that could have changed them.
    r.TotalKm = r.CloseKm - r.OpenKm;
    const double T = r.TotalKm;

    if (T > 32000.0) {
        r.BusinessKm = 14000.0 * D / kDaysInYear;
        r.PrivateKm = cutToCents(T - r.BusinessKm);
        if (B > 0.0) {
            r.BusinessKm = B;
            r.PrivateKm = T - B;
        }
    } else {
        r.PrivateKm = cutToCents(18000.0 * D / kDaysInYear);
        if (r.PrivateKm > T) {
            r.BusinessKm = 0.0;
            r.PrivateKm = T;
        } else {
            r.BusinessKm = T - r.PrivateKm;
        }
    }

    if (T < 18000.0) {
        r.BusinessKm = 0.0;
        r.PrivateKm = T;
        if (B > 0.0) {
            r.BusinessKm = B;
            r.PrivateKm = T - B;
        }
    }

    if (B > 0.0) {
        r.BusinessKm = B;
        r.PrivateKm = T - B;
    }

    if (D < kDaysInYear && T < 32001.0) {
        const double L32 = 32000.0 * D / kDaysInYear;
        const double L18 = 18000.0 * D / kDaysInYear;
        if (T > L32) {
            r.BusinessKm = cutToCents(L32 - L18);
            r.PrivateKm = T - r.BusinessKm;
        } else {
            r.PrivateKm = cutToCents(L18);
            if (r.PrivateKm > T) {
                r.PrivateKm = T;
                r.BusinessKm = 0.0;
            } else {
                r.BusinessKm = T - r.PrivateKm;
            }
        }
    }

    if (B > 0.0) {
        r.BusinessKm = B;
        r.PrivateKm = T - B;
    }
}

void CalcTravelDeductionActual(TravelAllowanceRecord& r)
{
    const double D = r.PeriodDays;
    r.TotalCosts = r.FuelCost + r.RepairCost + r.InsuranceCost + r.OtherCost + r.WearAndTear + r.LeasePayments;
    splitKilometres(r);

    if (r.CloseKm != 0.0 || r.OpenKm != 0.0 || r.BusinessKmEntered != 0.0) {
        // The business share of the costs; a distance of a kilometre or
        // less gives no share.
        if (r.CloseKm - r.OpenKm > 1.0)
            r.DeductionClaim = r.TotalCosts * r.BusinessKm / r.TotalKm;
        else
            r.DeductionClaim = 0.0;
        r.LessPrivateUse = r.TotalCosts - r.DeductionClaim;
        // The allowance caps the claim only; the private part stays as it
        // was worked out before the cap.
        limitToAllowance(r);
        return;
    }

    // Without any distance the private use is taken as 2.5% of the value a
    // month, less the fuel and maintenance parts that the value covers.
    double P = r.VehicleValue * 0.025 * 12.0 * D / kDaysInYear;
    if (r.VehicleValue > 0.0) {
        if (r.IncludeFuel == 1)
            P = P - 0.0022 * r.VehicleValue * D / kDaysInYear * 12.0;
        if (r.IncludeMaintenance == 1)
            P = P - 0.0018 * r.VehicleValue * D / kDaysInYear * 12.0;
    }
    r.LessPrivateUse = P > r.TotalCosts ? 0.0 : P;
    r.DeductionClaim = r.TotalCosts - P;
    if (r.DeductionClaim < 0.0)
        r.DeductionClaim = 0.0;
    if (r.AllowanceReceived != 0.0 && r.AllowanceReceived < r.DeductionClaim)
        r.DeductionClaim = r.AllowanceReceived;
}

void CalcTravelDeductionDeemed(TravelAllowanceRecord& r)
{
    const double D = r.PeriodDays;
    splitKilometres(r);
    SetCarCostRates(r);
    if (r.IncludeFuel == 0)
        r.FuelRate = 0.0;
    if (r.IncludeMaintenance == 0)
        r.MaintenanceRate = 0.0;

    r.FixedCostPerKm = r.TotalKm >= 1.0 ? r.FixedCost / r.TotalKm : 0.0;
    if (D > 0.0 && D < kDaysInYear)
        r.FixedCostPerKm = r.FixedCostPerKm * D / kDaysInYear;
    r.FixedCostPerKm = cutToMillionths(r.FixedCostPerKm);

    // From rand to cents per kilometre.
    r.FixedCostPerKm *= 100.0;
    r.FuelRate *= 100.0;
    r.MaintenanceRate *= 100.0;
    r.TotalRate = r.FixedCostPerKm + r.FuelRate + r.MaintenanceRate;

    // The claim uses the rate before it is rounded for display.
    r.DeductionClaim = r.BusinessKm * r.TotalRate;
    r.TotalRate = roundTotalRate(r.TotalRate);
    r.DeductionClaim = r.DeductionClaim / 100.0;
    limitToAllowance(r);
}

void CarAllCalc(TravelAllowanceRecord& r, DayNumber periodStart, DayNumber periodEnd)
{
    r.PeriodDays = static_cast<double>(periodEnd) - static_cast<double>(periodStart) + 1.0;

    if (r.VehicleValue == 0.0 || r.PeriodDays == 0.0 || r.BusinessKmEntered == 0.0) {
        // The deemed layout then reads 0 throughout, and so does the record,
        // so that a print shows what the window shows.
        r.BusinessKm = 0.0;
        r.PrivateKm = 0.0;
        r.TotalKm = 0.0;
        r.FixedCost = 0.0;
        r.FixedCostPerKm = 0.0;
        r.FuelRate = 0.0;
        r.MaintenanceRate = 0.0;
        r.TotalRate = 0.0;
        r.DeductionClaim = 0.0;
    } else if (r.RecordKept == 0) {
        CalcTravelDeductionDeemed(r);
    }

    if (r.RecordKept == 1)
        CalcTravelDeductionActual(r);
}

} // namespace nettora
