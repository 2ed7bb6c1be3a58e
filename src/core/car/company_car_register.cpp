/*
 * Carries out the steps a user takes through the company cars: opening the register, adding,
 * deleting and paging. A step changes which vehicle is current and recalculates the register, so
 * the figures stored on the cars follow. Adding and paging also calculate before they leave the
 * current car. A step that cannot be taken returns an empty RegisterStep and leaves the register
 * as it was.
 */
#include "core/car/company_car_register.h"

#include <cstddef>
#include <limits>

namespace nettora {

namespace {

// The count and the vector can disagree, so the number must lie within both before it is used as
// an index.
bool holdsCurrent(const CompanyCarRegister& reg)
{
    return reg.currentVehicle >= 1 && reg.currentVehicle <= reg.vehicleCount
        && static_cast<std::size_t>(reg.currentVehicle) <= reg.vehicles.size();
}

// Showing a vehicle puts its values into the fields; the SARS fuel table
// box, when ticked, clears the actual fuel field and so the vehicle's
// actual fuel expenses.
void showVehicle(CompanyCarRegister& reg)
{
    CompanyCarVehicle& v = editedVehicle(reg);
    setSARSTable(v, v.sarsTable == 1);
}

RegisterStep moveTo(CompanyCarRegister& reg, int step)
{
    const int count = reg.vehicleCount;
    if (count < 1 || static_cast<std::size_t>(count) > reg.vehicles.size())
        return {};
    // The calculation treats the current vehicle specially (one without a price gets its SARS
    // claim as adjustment), so it runs before the number changes.
    calculateAndStore(reg);
    int next = reg.currentVehicle + step;
    // Paging wraps round: with 3 cars, forward from 3 gives 4 and so 1, back from 1 gives 0 and so
    // 3.
    if (next > count)
        next = 1;
    if (next < 1)
        next = count;
    reg.currentVehicle = static_cast<std::int16_t>(next);
    showVehicle(reg);
    // Runs again because the current vehicle is another one now and showing it may have cleared
    // its fuel expenses.
    return { true, calculateAndStore(reg) };
}

} // namespace

std::string companyCarCaption(int shownNumber, int vehicleCount)
{
    return std::string(kCompanyCarCaption) + " : " + " Vehicle number " + std::to_string(shownNumber) + " of "
        + std::to_string(vehicleCount);
}

// The reference can point into the vector, so do not hold it across adding or deleting a vehicle.
CompanyCarVehicle& editedVehicle(CompanyCarRegister& reg)
{
    if (holdsCurrent(reg))
        return reg.vehicles[static_cast<std::size_t>(reg.currentVehicle - 1)];
    return reg.blankVehicle;
}

const CompanyCarVehicle& editedVehicle(const CompanyCarRegister& reg)
{
    if (holdsCurrent(reg))
        return reg.vehicles[static_cast<std::size_t>(reg.currentVehicle - 1)];
    return reg.blankVehicle;
}

void startWholeYear(CompanyCarVehicle& vehicle)
{
    vehicle.bussMilage = 0;
    vehicle.ccStartDate = taxyear::kYearStart;
    vehicle.ccEndDate = taxyear::kYearEnd;
}

RegisterStep openRegister(CompanyCarRegister& reg)
{
    // Either sign of emptiness resets both, so count and vector agree again; the code 3802 total
    // is kept.
    if (reg.vehicleCount < 1 || reg.vehicles.empty()) {
        reg.vehicleCount = 0;
        reg.vehicles.clear();
        reg.currentVehicle = 0;
        reg.autoSplit3802 = 0;
        startWholeYear(reg.blankVehicle);
        setSARSTable(reg.blankVehicle, false);
        return { true, {} };
    }
    reg.currentVehicle = 1;
    showVehicle(reg);
    return { true, calculateAndStore(reg) };
}

RegisterStep addVehicle(CompanyCarRegister& reg)
{
    if (reg.vehicleCount > 0 && editedVehicle(reg).ccRegNumber.empty())
        return {};
    // The count is 16 bits wide, so one more than 32767 would not fit.
    if (reg.vehicleCount >= std::numeric_limits<std::int16_t>::max())
        return {};
    calculateAndStore(reg);

    // While the register is empty the window edits the blank vehicle, so the first car takes over
    // what was typed there, except the period, log book and fuel table box.
    CompanyCarVehicle added = reg.blankVehicle;
    startWholeYear(added);
    setSARSTable(added, false);
    // Cuts entries beyond the count, so the new car's place matches its number: with a count of 2
    // and 3 entries, the third goes and the new car becomes number 3.
    reg.vehicles.resize(static_cast<std::size_t>(reg.vehicleCount));
    reg.vehicles.push_back(added);
    reg.vehicleCount = static_cast<std::int16_t>(reg.vehicleCount + 1);
    reg.currentVehicle = reg.vehicleCount;
    if (reg.vehicleCount > 1)
        reg.autoSplit3802 = 1;
    return { true, calculateAndStore(reg) };
}

RegisterStep deleteVehicle(CompanyCarRegister& reg)
{
    if (!holdsCurrent(reg))
        return {};
    // Later cars move down one number.
    reg.vehicles.erase(reg.vehicles.begin() + (reg.currentVehicle - 1));
    reg.vehicleCount = static_cast<std::int16_t>(reg.vehicleCount - 1);
    reg.blankVehicle = CompanyCarVehicle {};
    reg.currentVehicle = 1;
    if (reg.vehicleCount > 0) {
        showVehicle(reg);
    } else {
        // Number 0 makes editedVehicle fall back to the blank vehicle.
        reg.currentVehicle = 0;
        reg.actual3802 = 0.0;
        startWholeYear(reg.blankVehicle);
    }
    return { true, calculateAndStore(reg) };
}

RegisterStep moveForward(CompanyCarRegister& reg)
{
    return moveTo(reg, +1);
}

RegisterStep moveBack(CompanyCarRegister& reg)
{
    return moveTo(reg, -1);
}

// Unticking does not bring back the amount that ticking cleared.
void setSARSTable(CompanyCarVehicle& vehicle, bool ticked)
{
    vehicle.sarsTable = ticked ? 1 : 0;
    if (ticked)
        vehicle.actualExpEmployee = 0.0;
}

CompanyCarAvailability availability(std::string_view registrationNumber, int vehicleCount, AvailabilityCause cause)
{
    CompanyCarAvailability a;
    if (!registrationNumber.empty()) {
        a = { true, true, true, true, true, true, true, false };
        if (vehicleCount <= 1) {
            a.back = false;
            a.forward = false;
        }
        return a;
    }
    // Without a registration number only the buttons that lead elsewhere,
    // and the number itself once it was cleared, stay usable.
    const bool typed = cause == AvailabilityCause::RegistrationChange;
    a.registration = typed;
    if (vehicleCount <= 1) {
        a.ok = true;
        a.add = true;
        a.focusRegistration = typed;
    } else {
        a.del = true;
        // With 3 cars and no registration number, paging onto the car keeps the move buttons
        // usable; clearing its number leaves only the number field and delete.
        if (cause == AvailabilityCause::Move) {
            a.back = true;
            a.forward = true;
            a.ok = true;
            a.add = true;
        }
    }
    return a;
}

} // namespace nettora
