#pragma once

#include "core/common/day_number.h"
#include "core/taxyear/tax_year.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nettora {

// The travel-allowance record: the car allowance calculator's inputs and the
// travel-allowance deduction's results, kept for the whole program run so a
// reopened window shows the last figures. Amounts are rand, distances
// kilometres.
struct TravelAllowanceRecord {
    // Inputs, as the car allowance window's fields hold them.
    std::string CarName; // at most 25 characters
    std::int16_t RecordKept = 0; // 1 = actual costs recorded, 0 = deemed costs
    double VehicleValue = 0.0;
    double AllowanceReceived = 0.0;
    double CloseKm = 0.0;
    double OpenKm = 0.0;
    double BusinessKmEntered = 0.0; // 0 or less: none given
    double FuelCost = 0.0;
    double RepairCost = 0.0;
    double InsuranceCost = 0.0;
    double OtherCost = 0.0;
    double WearAndTear = 0.0;
    double LeasePayments = 0.0;
    double PeriodDays = 0.0; // end date minus start date plus 1
    std::int16_t IncludeFuel = 1; // the fuel rate counts in the deemed cost
    std::int16_t IncludeMaintenance = 1; // the maintenance rate counts

    // Results, overwritten by every calculation.
    double TotalKm = 0.0;
    double BusinessKm = 0.0;
    double PrivateKm = 0.0;
    double TotalCosts = 0.0; // actual costs only
    double LessPrivateUse = 0.0; // actual costs only
    double FixedCost = 0.0; // rand a year
    double FuelRate = 0.0; // rand/km from the table, cents/km after the deemed calculation
    double MaintenanceRate = 0.0; // likewise
    double FixedCostPerKm = 0.0; // cents/km
    double TotalRate = 0.0; // cents/km, one decimal
    double DeductionClaim = 0.0;
};

// One car of the company-car register: what the user typed for it, and the
// two results the calculation keeps on the car (the fuel component and the
// adjustment to taxable income). A vehicle fresh from InitGlobals is all
// zeros; a vehicle the user adds gets the whole tax year as its period.
struct CompanyCarVehicle {
    std::string CCRegNumber; // at most 10 characters
    std::string CCMake; // at most 25
    std::string CCModel; // at most 25
    std::string YearOfManfact; // at most 25
    double CCPrice = 0.0; // determined value, VAT included
    std::int16_t MaintIncluded = 0; // 1 = a maintenance plan is in the price
    DayNumber CCStartDate = 0; // first day of use
    DayNumber CCEndDate = 0; // last day of use
    double EndMileage = 0.0;
    double StartMileage = 0.0;
    double TotalDistance = 0.0; // follows the odometer when the end reading is above 0
    double BusDistance = 0.0;
    std::int16_t BussMilage = 0; // 1 = a log book of business kilometres was kept
    double ActualExpEmployee = 0.0; // fuel paid by the employee
    std::int16_t SARSTable = 0; // 1 = fuel from the cost table's rate instead
    double FuelReimbEmployer = 0.0;
    double EmpPaidInsurance = 0.0;
    double EmpPaidLicence = 0.0;
    double EmpPaidMaintenance = 0.0;
    double FB3802ThisCar = 0.0; // this car's part of the code 3802 benefit
    double FuelComponent = 0.0; // stored result
    double AdjustTaxableInc = 0.0; // stored result

    friend bool operator==(const CompanyCarVehicle&, const CompanyCarVehicle&) = default;
};

// The company cars one employee used in the tax year. Vehicles are numbered
// from 1; `CurrentVehicle` is the one the window shows (0 while the register
// is empty, when the window edits `BlankVehicle`).
struct CompanyCarRegister {
    std::int16_t VehicleCount = 0;
    std::int16_t CurrentVehicle = 0;
    double Actual3802 = 0.0; // total code 3802 benefit on the IRP5 certificates
    std::int16_t AutoSplit3802 = 0; // 1 = split the total over the cars by days of use
    std::vector<CompanyCarVehicle> vehicles;
    CompanyCarVehicle BlankVehicle; // what a new vehicle starts from
};

} // namespace nettora
