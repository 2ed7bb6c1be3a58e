#include "core/car/company_car.h"

#include "core/car/vehicle_cost_table.h"
#include "core/common/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace nettora {

namespace {

constexpr double kDaysInYear = 365.0;

// The vehicles the register really holds.
std::size_t vehicleCount(const CompanyCarRegister& reg)
{
    return std::min(reg.vehicles.size(), static_cast<std::size_t>(std::max<int>(reg.VehicleCount, 0)));
}

CompanyCarVehicle* currentVehicle(CompanyCarRegister& reg)
{
    if (reg.CurrentVehicle < 1 || static_cast<std::size_t>(reg.CurrentVehicle) > vehicleCount(reg))
        return nullptr;
    return &reg.vehicles[static_cast<std::size_t>(reg.CurrentVehicle - 1)];
}

double daysOf(const CompanyCarVehicle& v)
{
    return static_cast<double>(v.CCEndDate) - static_cast<double>(v.CCStartDate) + 1.0;
}

// A step that would give no number (a sum that overflows) is skipped: the
// value keeps what it held.
void set(double& target, double value)
{
    if (std::isfinite(value))
        target = value;
}

double rounded(double x)
{
    return roundHalfEven(x, 0);
}

// The distance a vehicle has once its odometer has been read.
double distanceAfterOdometer(const CompanyCarVehicle& v)
{
    return v.EndMileage > 0.0 ? v.EndMileage - v.StartMileage : v.TotalDistance;
}

// A vehicle with neither a price nor a distance has not been filled in: it
// takes no part of the code 3802 total, and its days do not count in the
// split either, so the parts of the cars that count add up to the total.
bool takesPartInSplit(const CompanyCarVehicle& v)
{
    return distanceAfterOdometer(v) != 0.0 || v.CCPrice != 0.0;
}

// Steps 4 to 11 of a vehicle, shared by the screen calculation and the print
// pass: business distance, the vehicle's part of the code 3802 total (when
// `splitDays` is above 0 and the vehicle takes part), true inclusion, fuel,
// other expenses, the adjustment to taxable income and the SARS claim.
void workOutVehicle(
    CompanyCarVehicle& v, const CompanyCarRegister& reg, double splitDays, bool takesPart, CompanyCarResults& res)
{
    const double total = v.TotalDistance;
    if (v.BusDistance > total)
        v.BusDistance = total;
    set(res.PrivateDistance, total - v.BusDistance);
    // An amount times the private distance over the total distance. Without
    // a total distance there is no private share: the steps that need it are
    // skipped and their values stay 0.
    const auto privatePart = [&](double amount) -> std::optional<double> {
        if (total == 0.0)
            return std::nullopt;
        return amount * res.PrivateDistance / total;
    };

    if (reg.AutoSplit3802 == 1) {
        if (!takesPart)
            v.FB3802ThisCar = 0.0;
        else if (splitDays != 0.0)
            set(v.FB3802ThisCar, res.DaysOfUse / splitDays * reg.Actual3802);
    }

    const double rate = v.MaintIncluded == 1 ? 3.25 : 3.5;
    const double inclusion = rate * 12.0 / 36500.0 * v.CCPrice * res.DaysOfUse;
    if (v.BussMilage != 1)
        set(res.TrueInclusion, rounded(inclusion));
    else if (const auto part = privatePart(inclusion))
        set(res.TrueInclusion, rounded(*part));

    double fuel = v.ActualExpEmployee;
    if (v.SARSTable == 1) {
        set(v.FuelComponent, rounded(total * FUEL_COMPONENT_TABLE(v.CCPrice)));
        fuel = v.FuelComponent;
    } else {
        v.FuelComponent = 0.0;
    }
    if (const auto part = privatePart(fuel - v.FuelReimbEmployer))
        set(res.Arr_FuelClaim, rounded(*part));
    if (const auto part = privatePart(v.EmpPaidInsurance + v.EmpPaidLicence + v.EmpPaidMaintenance))
        set(res.TotAddExpense, rounded(*part));
    if (v.BusDistance > 0.0)
        set(res.FuelExp, rounded(res.Arr_FuelClaim + res.TotAddExpense));
    else
        res.FuelExp = 0.0;

    set(v.AdjustTaxableInc, rounded(res.TrueInclusion - res.FuelExp - v.FB3802ThisCar));
    if (v.AdjustTaxableInc < -reg.Actual3802)
        v.AdjustTaxableInc = -reg.Actual3802;

    if (v.BusDistance > 0.0 && total > 0.0 && v.BussMilage == 1)
        set(res.SARSDeductionClaim, -(v.BusDistance / total * v.FB3802ThisCar + res.FuelExp));
    else
        res.SARSDeductionClaim = 0.0;
}

// The benefit amounts for employees' tax. The monthly ones are rounded
// after the 80%/20% split, the fortnightly and weekly ones before it.
void benefitAmounts(const CompanyCarVehicle& v, CompanyCarResults& res)
{
    const double r = v.MaintIncluded == 1 ? 0.0325 : 0.035;
    const double monthly = v.CCPrice * r;
    set(res.IRP53802, rounded(monthly * 12.0 * res.DaysOfUse / kDaysInYear));
    set(res.MonFB80, rounded(monthly * 0.8));
    set(res.MonFB20, rounded(monthly * 0.2));
    const double fortnightly = rounded(monthly * 12.0 / 26.0);
    set(res.FortFB80, 0.8 * fortnightly);
    set(res.FortFB20, 0.2 * fortnightly);
    const double weekly = rounded(monthly * 12.0 / 52.0);
    set(res.WeekFB80, 0.8 * weekly);
    set(res.WeekFB20, 0.2 * weekly);
}

void setDaysOfUse(const CompanyCarVehicle& v, std::int16_t& days)
{
    if (const auto d = toInt16(daysOf(v)))
        days = *d;
}

} // namespace

CompanyCarResults CompCarOutcome::vehicle(int number) const
{
    if (number < 1 || static_cast<std::size_t>(number) > vehicles.size())
        return {};
    return vehicles[static_cast<std::size_t>(number - 1)];
}

CompCarOutcome CompCarCalc(CompanyCarRegister& reg)
{
    const std::size_t count = vehicleCount(reg);
    CompCarOutcome out;
    out.vehicles.assign(count, CompanyCarResults {});

    double splitDays = 0.0;
    for (std::size_t j = 0; j < count; ++j) {
        if (takesPartInSplit(reg.vehicles[j]))
            splitDays += daysOf(reg.vehicles[j]);
    }

    for (std::size_t i = 0; i < count; ++i) {
        CompanyCarVehicle& v = reg.vehicles[i];
        CompanyCarResults& res = out.vehicles[i];
        setDaysOfUse(v, res.DaysOfUse);
        if (v.EndMileage > 0.0)
            set(v.TotalDistance, v.EndMileage - v.StartMileage);

        // The vehicle shown must have a price or a distance before anything
        // is worked out; the window says so instead of showing zeros alone.
        if (CompanyCarVehicle* shown = currentVehicle(reg);
            shown && shown->TotalDistance == 0.0 && shown->CCPrice == 0.0) {
            shown->TotalDistance = 0.0;
            shown->BusDistance = 0.0;
            shown->FB3802ThisCar = 0.0;
            out.vehicles.assign(count, CompanyCarResults {});
            for (std::size_t j = 0; j < count; ++j)
                out.TotAdjustTaxableInc += reg.vehicles[j].AdjustTaxableInc;
            out.TotSARSDeductionClaim = 0.0;
            out.stop = CompCarStop::NoPriceOrDistance;
            out.reason = kNoPriceOrDistanceReason;
            return out;
        }

        workOutVehicle(v, reg, splitDays, takesPartInSplit(v), res);
        benefitAmounts(v, res);
    }

    // A car without a price has no benefit of its own: what is left of it
    // is the SARS claim.
    if (CompanyCarVehicle* shown = currentVehicle(reg); shown && shown->CCPrice == 0.0)
        shown->AdjustTaxableInc = out.vehicle(reg.CurrentVehicle).SARSDeductionClaim;

    for (std::size_t i = 0; i < count; ++i) {
        out.TotAdjustTaxableInc += reg.vehicles[i].AdjustTaxableInc;
        out.TotSARSDeductionClaim += out.vehicles[i].SARSDeductionClaim;
    }
    return out;
}

CompCarOutcome calculateCompanyCars(CompanyCarRegister& reg)
{
    if (reg.VehicleCount == 1) {
        if (CompanyCarVehicle* only = currentVehicle(reg))
            only->FB3802ThisCar = reg.Actual3802;
    }
    CompCarCalc(reg);
    return CompCarCalc(reg);
}

std::vector<PrintCalcResults> PrintCalc(CompanyCarRegister& reg, const CompCarOutcome& screen)
{
    const std::size_t count = vehicleCount(reg);
    std::vector<PrintCalcResults> out(count);

    const auto leftOut = [](const CompanyCarVehicle& v) { return v.TotalDistance == 0.0 && v.CCPrice == 0.0; };
    double splitDays = 0.0;
    for (std::size_t j = 0; j < count; ++j) {
        if (!leftOut(reg.vehicles[j]))
            splitDays += daysOf(reg.vehicles[j]);
    }

    for (std::size_t i = 0; i < count; ++i) {
        CompanyCarVehicle& v = reg.vehicles[i];
        PrintCalcResults& p = out[i];
        // The print pass clears its values except the SARS claim, which
        // only a vehicle it works out overwrites.
        p.SARSDeductionClaim = screen.vehicle(static_cast<int>(i + 1)).SARSDeductionClaim;
        setDaysOfUse(v, p.DaysOfUse);
        if (leftOut(v))
            continue;
        if (v.EndMileage > 0.0)
            set(v.TotalDistance, v.EndMileage - v.StartMileage);

        CompanyCarResults res;
        res.DaysOfUse = p.DaysOfUse;
        workOutVehicle(v, reg, splitDays, true, res);
        p.PrivateDistance = res.PrivateDistance;
        p.TrueInclusion = res.TrueInclusion;
        p.Arr_FuelClaim = res.Arr_FuelClaim;
        p.TotAddExpense = res.TotAddExpense;
        p.FuelExp = res.FuelExp;
        p.SARSDeductionClaim = res.SARSDeductionClaim;
    }
    return out;
}

} // namespace nettora
