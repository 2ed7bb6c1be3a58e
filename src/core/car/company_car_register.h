#pragma once

#include "core/car/car_records.h"
#include "core/car/company_car.h"

#include <string>
#include <string_view>

namespace nettora {

// What the company-car window is about, as its caption begins.
inline constexpr const char* kCompanyCarCaption = "Full use of Company Car";

// The window's caption for vehicle `shownNumber` of `vehicleCount`:
// "Full use of Company Car :  Vehicle number 2 of 3".
std::string companyCarCaption(int shownNumber, int vehicleCount);

// The vehicle the window edits: the current one, or BlankVehicle while the
// register is empty.
CompanyCarVehicle& editedVehicle(CompanyCarRegister& reg);
const CompanyCarVehicle& editedVehicle(const CompanyCarRegister& reg);

// A vehicle with no log book and the whole tax year as its period, as the
// window gives a new vehicle and an empty register.
void startWholeYear(CompanyCarVehicle& vehicle);

// What a register step did and the calculation it ran last (its stored
// values kept on the register), for the window to show.
struct RegisterStep {
    bool changed = false; // false: the step did nothing (and ran no calculation)
    CompCarOutcome calc;
};

// Opening the window: an empty register is set to no vehicles, no split and
// a blank vehicle for the whole year; otherwise vehicle 1 becomes current
// and is calculated.
RegisterStep openRegister(CompanyCarRegister& reg);

// Add: refused while the vehicle shown has no registration number. The new
// vehicle starts from BlankVehicle, without a log book, the SARS fuel table
// off, for the whole tax year; from the second vehicle on the code 3802
// total is split by days of use.
RegisterStep addVehicle(CompanyCarRegister& reg);

// Delete, without confirmation: the vehicles after the current one move
// down a place and vehicle 1 is shown. Deleting the last vehicle empties
// the register and clears the code 3802 total.
RegisterStep deleteVehicle(CompanyCarRegister& reg);

// Forward and Back, wrapping from the last vehicle to the first and back.
// Nothing happens on an empty register.
RegisterStep moveForward(CompanyCarRegister& reg);
RegisterStep moveBack(CompanyCarRegister& reg);

// Ticking "Or use SARS's cents/km fuel table?" clears the actual fuel
// expenses of the vehicle.
void setSARSTable(CompanyCarVehicle& vehicle, bool ticked);

// What made the window apply its availability rule.
enum class AvailabilityCause {
    Other, // opening, Add, Delete
    RegistrationChange, // the registration number was typed or cleared
    Move, // Forward or Back
};

// The availability rule: the registration number of the vehicle shown
// gates the window. `others` is every control not named here, labels and
// fields included (Calculate and Print among them).
struct CompanyCarAvailability {
    bool others = false;
    bool registration = false; // the registration number and its label
    bool ok = false;
    bool add = false;
    bool del = false;
    bool back = false;
    bool forward = false;
    bool focusRegistration = false; // the registration number takes the focus

    friend bool operator==(const CompanyCarAvailability&, const CompanyCarAvailability&) = default;
};

CompanyCarAvailability availability(std::string_view registrationNumber, int vehicleCount, AvailabilityCause cause);

} // namespace nettora
