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
    return std::min(reg.vehicles.size(), static_cast<std::size_t>(std::max<int>(reg.vehicleCount, 0)));
}

CompanyCarVehicle* currentVehicle(CompanyCarRegister& reg)
{
    if (reg.currentVehicle < 1 || static_cast<std::size_t>(reg.currentVehicle) > vehicleCount(reg))
        return nullptr;
    return &reg.vehicles[static_cast<std::size_t>(reg.currentVehicle - 1)];
}

double daysOf(const CompanyCarVehicle& v)
{
    return static_cast<double>(v.ccEndDate) - static_cast<double>(v.ccStartDate) + 1.0;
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
    return v.endMileage > 0.0 ? v.endMileage - v.startMileage : v.totalDistance;
}

// A vehicle with neither a price nor a distance has not been filled in: it
// takes no part of the code 3802 total, and its days do not count in the
// split either, so the parts of the cars that count add up to the total.
bool takesPartInSplit(const CompanyCarVehicle& v)
{
    return distanceAfterOdometer(v) != 0.0 || v.ccPrice != 0.0;
}

// Steps 4 to 11 of a vehicle, shared by the screen calculation and the print
// pass: business distance, the vehicle's part of the code 3802 total (when
// `splitDays` is above 0 and the vehicle takes part), true inclusion, fuel,
// other expenses, the adjustment to taxable income and the SARS claim.
void workOutVehicle(
    CompanyCarVehicle& v, const CompanyCarRegister& reg, double splitDays, bool takesPart, CompanyCarResults& res)
{
    const double total = v.totalDistance;
    if (v.busDistance > total)
        v.busDistance = total;
    set(res.privateDistance, total - v.busDistance);
    // An amount times the private distance over the total distance. Without
    // a total distance there is no private share: the steps that need it are
    // skipped and their values stay 0.
    const auto privatePart = [&](double amount) -> std::optional<double> {
        if (total == 0.0)
            return std::nullopt;
        return amount * res.privateDistance / total;
    };

    if (reg.autoSplit3802 == 1) {
        if (!takesPart)
            v.fb3802ThisCar = 0.0;
        else if (splitDays != 0.0)
            set(v.fb3802ThisCar, res.daysOfUse / splitDays * reg.actual3802);
    }

    const double rate = v.maintIncluded == 1 ? 3.25 : 3.5;
    const double inclusion = rate * 12.0 / 36500.0 * v.ccPrice * res.daysOfUse;
    if (v.bussMilage != 1)
        set(res.trueInclusion, rounded(inclusion));
    else if (const auto part = privatePart(inclusion))
        set(res.trueInclusion, rounded(*part));

    double fuel = v.actualExpEmployee;
    if (v.sarsTable == 1) {
        set(v.fuelComponent, rounded(total * FUEL_COMPONENT_TABLE(v.ccPrice)));
        fuel = v.fuelComponent;
    } else {
        v.fuelComponent = 0.0;
    }
    if (const auto part = privatePart(fuel - v.fuelReimbEmployer))
        set(res.arrFuelClaim, rounded(*part));
    if (const auto part = privatePart(v.empPaidInsurance + v.empPaidLicence + v.empPaidMaintenance))
        set(res.totAddExpense, rounded(*part));
    if (v.busDistance > 0.0)
        set(res.fuelExp, rounded(res.arrFuelClaim + res.totAddExpense));
    else
        res.fuelExp = 0.0;

    set(v.adjustTaxableInc, rounded(res.trueInclusion - res.fuelExp - v.fb3802ThisCar));
    if (v.adjustTaxableInc < -reg.actual3802)
        v.adjustTaxableInc = -reg.actual3802;

    if (v.busDistance > 0.0 && total > 0.0 && v.bussMilage == 1)
        set(res.sarsDeductionClaim, -(v.busDistance / total * v.fb3802ThisCar + res.fuelExp));
    else
        res.sarsDeductionClaim = 0.0;
}

// The benefit amounts for employees' tax. The monthly ones are rounded
// after the 80%/20% split, the fortnightly and weekly ones before it.
void benefitAmounts(const CompanyCarVehicle& v, CompanyCarResults& res)
{
    const double r = v.maintIncluded == 1 ? 0.0325 : 0.035;
    const double monthly = v.ccPrice * r;
    set(res.irp53802, rounded(monthly * 12.0 * res.daysOfUse / kDaysInYear));
    set(res.monFB80, rounded(monthly * 0.8));
    set(res.monFB20, rounded(monthly * 0.2));
    const double fortnightly = rounded(monthly * 12.0 / 26.0);
    set(res.fortFB80, 0.8 * fortnightly);
    set(res.fortFB20, 0.2 * fortnightly);
    const double weekly = rounded(monthly * 12.0 / 52.0);
    set(res.weekFB80, 0.8 * weekly);
    set(res.weekFB20, 0.2 * weekly);
}

void setDaysOfUse(const CompanyCarVehicle& v, std::int16_t& days)
{
    if (const auto d = toInt16(daysOf(v)))
        days = *d;
}

std::vector<CompanyCarStored> storedOn(const CompanyCarRegister& reg)
{
    std::vector<CompanyCarStored> out;
    for (std::size_t i = 0; i < vehicleCount(reg); ++i) {
        const CompanyCarVehicle& v = reg.vehicles[i];
        out.push_back({ v.totalDistance, v.busDistance, v.fb3802ThisCar, v.fuelComponent, v.adjustTaxableInc });
    }
    return out;
}

// The calculation on a working copy of the register: every step stores on
// the copy's vehicles as it goes, so a later step reads what an earlier one
// stored.
CompCarOutcome workOut(CompanyCarRegister& reg)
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
        setDaysOfUse(v, res.daysOfUse);
        if (v.endMileage > 0.0)
            set(v.totalDistance, v.endMileage - v.startMileage);

        // The vehicle shown must have a price or a distance before anything
        // is worked out; the window says so instead of showing zeros alone.
        if (CompanyCarVehicle* shown = currentVehicle(reg);
            shown && shown->totalDistance == 0.0 && shown->ccPrice == 0.0) {
            shown->totalDistance = 0.0;
            shown->busDistance = 0.0;
            shown->fb3802ThisCar = 0.0;
            out.vehicles.assign(count, CompanyCarResults {});
            for (std::size_t j = 0; j < count; ++j)
                out.totAdjustTaxableInc += reg.vehicles[j].adjustTaxableInc;
            out.totSARSDeductionClaim = 0.0;
            out.stop = CompCarStop::NoPriceOrDistance;
            out.reason = kNoPriceOrDistanceReason;
            return out;
        }

        workOutVehicle(v, reg, splitDays, takesPartInSplit(v), res);
        benefitAmounts(v, res);
    }

    // A car without a price has no benefit of its own: what is left of it
    // is the SARS claim.
    if (CompanyCarVehicle* shown = currentVehicle(reg); shown && shown->ccPrice == 0.0)
        shown->adjustTaxableInc = out.vehicle(reg.currentVehicle).sarsDeductionClaim;

    for (std::size_t i = 0; i < count; ++i) {
        out.totAdjustTaxableInc += reg.vehicles[i].adjustTaxableInc;
        out.totSARSDeductionClaim += out.vehicles[i].sarsDeductionClaim;
    }
    return out;
}

} // namespace

CompanyCarResults CompCarOutcome::vehicle(int number) const
{
    if (number < 1 || static_cast<std::size_t>(number) > vehicles.size())
        return {};
    return vehicles[static_cast<std::size_t>(number - 1)];
}

CompCarOutcome calculateCompanyCar(const CompanyCarRegister& reg)
{
    CompanyCarRegister work = reg;
    CompCarOutcome out = workOut(work);
    out.stored = storedOn(work);
    return out;
}

void storeOnVehicles(CompanyCarRegister& reg, std::span<const CompanyCarStored> stored)
{
    for (std::size_t i = 0; i < vehicleCount(reg) && i < stored.size(); ++i) {
        CompanyCarVehicle& v = reg.vehicles[i];
        const CompanyCarStored& s = stored[i];
        v.totalDistance = s.totalDistance;
        v.busDistance = s.busDistance;
        v.fb3802ThisCar = s.fb3802ThisCar;
        v.fuelComponent = s.fuelComponent;
        v.adjustTaxableInc = s.adjustTaxableInc;
    }
}

CompCarOutcome calculateAndStore(CompanyCarRegister& reg)
{
    CompCarOutcome out = calculateCompanyCar(reg);
    storeOnVehicles(reg, out.stored);
    return out;
}

CompCarOutcome calculateCompanyCars(const CompanyCarRegister& reg)
{
    CompanyCarRegister work = reg;
    if (work.vehicleCount == 1) {
        if (CompanyCarVehicle* only = currentVehicle(work))
            only->fb3802ThisCar = work.actual3802;
    }
    workOut(work);
    CompCarOutcome out = workOut(work);
    out.stored = storedOn(work);
    return out;
}

PrintCalcOutcome companyCarPrintPass(const CompanyCarRegister& original, const CompCarOutcome& screen)
{
    CompanyCarRegister reg = original;
    const std::size_t count = vehicleCount(reg);
    PrintCalcOutcome outcome;
    std::vector<PrintCalcResults>& out = outcome.vehicles;
    out.resize(count);

    const auto leftOut = [](const CompanyCarVehicle& v) { return v.totalDistance == 0.0 && v.ccPrice == 0.0; };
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
        p.sarsDeductionClaim = screen.vehicle(static_cast<int>(i + 1)).sarsDeductionClaim;
        setDaysOfUse(v, p.daysOfUse);
        if (leftOut(v))
            continue;
        if (v.endMileage > 0.0)
            set(v.totalDistance, v.endMileage - v.startMileage);

        CompanyCarResults res;
        res.daysOfUse = p.daysOfUse;
        workOutVehicle(v, reg, splitDays, true, res);
        p.privateDistance = res.privateDistance;
        p.trueInclusion = res.trueInclusion;
        p.arrFuelClaim = res.arrFuelClaim;
        p.totAddExpense = res.totAddExpense;
        p.fuelExp = res.fuelExp;
        p.sarsDeductionClaim = res.sarsDeductionClaim;
    }
    outcome.stored = storedOn(reg);
    return outcome;
}

} // namespace nettora
