#pragma once

#include "core/common/day_number.h"
#include "core/taxyear/tax_year.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nettora {

// "Accurate record kept": the deduction from the deemed costs of the vehicle
// cost table ("&No") or from the actual costs the employee recorded
// ("&Yes"). The value is the record's RecordKept.
enum class CostMethod : std::int16_t {
    Deemed = 0,
    Actual = 1,
};

// What the car allowance calculator works on, as its window's fields hold
// it. Amounts are rand, distances kilometres. The period is the window's
// own: every opening starts it afresh as the whole tax year.
struct TravelAllowanceInputs {
    std::string carName; // at most 25 characters
    CostMethod method = CostMethod::Deemed;
    bool includeFuel = true; // the fuel rate counts in the deemed cost
    bool includeMaintenance = true; // the maintenance rate counts
    double vehicleValue = 0.0;
    double allowanceReceived = 0.0;
    double closeKm = 0.0;
    double openKm = 0.0;
    double businessKmEntered = 0.0; // 0 or less: none given
    double fuelCost = 0.0;
    double repairCost = 0.0;
    double insuranceCost = 0.0;
    double otherCost = 0.0;
    double wearAndTear = 0.0;
    double leasePayments = 0.0;
    DayNumber periodStart = taxyear::kYearStart;
    DayNumber periodEnd = taxyear::kYearEnd;
};

// The travel-allowance deduction. Each method writes its own figures and
// leaves the other method's as its last calculation left them, so that
// switching the method shows that method's last figures.
struct TravelAllowanceResults {
    double periodDays = 0.0; // end date minus start date plus 1
    double totalKm = 0.0;
    double businessKm = 0.0;
    double privateKm = 0.0;
    double totalCosts = 0.0; // actual costs only
    double lessPrivateUse = 0.0; // actual costs only
    double fixedCost = 0.0; // rand a year
    double fuelRate = 0.0; // cents/km
    double maintenanceRate = 0.0; // cents/km
    double fixedCostPerKm = 0.0; // cents/km
    double totalRate = 0.0; // cents/km, one decimal
    double deductionClaim = 0.0;
};

// The travel-allowance record, kept for the whole program run so a reopened
// window shows the last inputs and figures.
struct TravelAllowanceRecord {
    TravelAllowanceInputs inputs;
    TravelAllowanceResults results;
};

// One car of the company-car register: what the user typed for it, and the
// two results the calculation keeps on the car (the fuel component and the
// adjustment to taxable income). A vehicle fresh from initProgramState is all
// zeros; a vehicle the user adds gets the whole tax year as its period.
struct CompanyCarVehicle {
    std::string ccRegNumber; // at most 10 characters
    std::string ccMake; // at most 25
    std::string ccModel; // at most 25
    std::string yearOfManfact; // at most 25
    double ccPrice = 0.0; // determined value, VAT included
    std::int16_t maintIncluded = 0; // 1 = a maintenance plan is in the price
    DayNumber ccStartDate = 0; // first day of use
    DayNumber ccEndDate = 0; // last day of use
    double endMileage = 0.0;
    double startMileage = 0.0;
    double totalDistance = 0.0; // follows the odometer when the end reading is above 0
    double busDistance = 0.0;
    std::int16_t bussMilage = 0; // 1 = a log book of business kilometres was kept
    double actualExpEmployee = 0.0; // fuel paid by the employee
    std::int16_t sarsTable = 0; // 1 = fuel from the cost table's rate instead
    double fuelReimbEmployer = 0.0;
    double empPaidInsurance = 0.0;
    double empPaidLicence = 0.0;
    double empPaidMaintenance = 0.0;
    double fb3802ThisCar = 0.0; // this car's part of the code 3802 benefit
    double fuelComponent = 0.0; // stored result
    double adjustTaxableInc = 0.0; // stored result

    friend bool operator==(const CompanyCarVehicle&, const CompanyCarVehicle&) = default;
};

// The company cars one employee used in the tax year. Vehicles are numbered
// from 1; `CurrentVehicle` is the one the window shows (0 while the register
// is empty, when the window edits `BlankVehicle`).
struct CompanyCarRegister {
    std::int16_t vehicleCount = 0;
    std::int16_t currentVehicle = 0;
    double actual3802 = 0.0; // total code 3802 benefit on the IRP5 certificates
    std::int16_t autoSplit3802 = 0; // 1 = split the total over the cars by days of use
    std::vector<CompanyCarVehicle> vehicles;
    CompanyCarVehicle blankVehicle; // what a new vehicle starts from
};

} // namespace nettora
