#pragma once

#include "core/car/car_records.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nettora {

// The results of one vehicle in one calculation, rebuilt from 0 every time.
struct CompanyCarResults {
    std::int16_t daysOfUse = 0;
    double privateDistance = 0.0;
    double trueInclusion = 0.0; // benefit for the days of use, private share when a log book was kept
    double arrFuelClaim = 0.0; // fuel paid by the employee for the private share
    double totAddExpense = 0.0; // insurance, licence and maintenance for the private share
    double fuelExp = 0.0;
    double sarsDeductionClaim = 0.0; // 0 or negative
    double irp53802 = 0.0;
    double monFB80 = 0.0;
    double monFB20 = 0.0;
    double fortFB80 = 0.0;
    double fortFB20 = 0.0;
    double weekFB80 = 0.0;
    double weekFB20 = 0.0;

    friend bool operator==(const CompanyCarResults&, const CompanyCarResults&) = default;
};

// What a calculation stores on a vehicle, for the register that holds it to
// keep: the total distance from the odometer, the business distance cut to
// the total, the vehicle's part of the code 3802 total, its fuel component
// and its adjustment to taxable income. A step that would divide by a zero
// total distance is skipped, and its value stays what the vehicle held.
struct CompanyCarStored {
    double totalDistance = 0.0;
    double busDistance = 0.0;
    double fb3802ThisCar = 0.0;
    double fuelComponent = 0.0;
    double adjustTaxableInc = 0.0;
};

// Why a calculation stopped before working out any vehicle.
enum class CompCarStop {
    None,
    // The vehicle shown has neither a price nor a total distance: typing
    // the total distance (or the price) lets the calculation run.
    NoPriceOrDistance,
};

inline constexpr const char* kNoPriceOrDistanceReason
    = "Nothing was calculated: enter the price of the vehicle or its total distance.";

// One run of calculateCompanyCar: a result per vehicle in register order, what it
// stores on each vehicle, and the register's two totals.
struct CompCarOutcome {
    std::vector<CompanyCarResults> vehicles;
    std::vector<CompanyCarStored> stored;
    double totAdjustTaxableInc = 0.0;
    double totSARSDeductionClaim = 0.0;
    CompCarStop stop = CompCarStop::None;
    std::string reason; // what the window shows when the calculation stopped; empty otherwise

    // The results of vehicle `number` (1-based); all zeros for a number
    // outside the register, as the window shows for an empty register.
    CompanyCarResults vehicle(int number) const;
};

// Works out every vehicle of the register: the true inclusion, the fuel
// and expense reductions, the adjustment to taxable income, the SARS claim
// and the benefit amounts for employees' tax, and what it stores on each
// vehicle (its part of the code 3802 total only when the split is on).
CompCarOutcome calculateCompanyCar(const CompanyCarRegister& reg);

// Keeps on the register's vehicles what a calculation stored on them.
void storeOnVehicles(CompanyCarRegister& reg, std::span<const CompanyCarStored> stored);

// calculateCompanyCar with what it stores kept on the register.
CompCarOutcome calculateAndStore(CompanyCarRegister& reg);

// What Calculate (and Print before its panel) does in the company-car
// window: with one vehicle the car carries the whole code 3802 total, then
// calculateCompanyCar runs twice so the split follows the distances the first run
// stored. What the second run stores includes that copied total.
CompCarOutcome calculateCompanyCars(const CompanyCarRegister& reg);

// The print pass's own results of one vehicle.
struct PrintCalcResults {
    std::int16_t daysOfUse = 0;
    double privateDistance = 0.0;
    double trueInclusion = 0.0;
    double arrFuelClaim = 0.0;
    double totAddExpense = 0.0;
    double fuelExp = 0.0;
    double sarsDeductionClaim = 0.0;
};

// One run of companyCarPrintPass: a result per vehicle and what it stores on each.
struct PrintCalcOutcome {
    std::vector<PrintCalcResults> vehicles;
    std::vector<CompanyCarStored> stored;
};

// The recalculation before a print, from the stored fields of the register:
// a vehicle with neither a total distance nor a price is left out (its
// values stay 0, but its SARS claim stays that of `screen`, the last
// calculateCompanyCar). It stores on the vehicles what calculateCompanyCar stores.
PrintCalcOutcome companyCarPrintPass(const CompanyCarRegister& reg, const CompCarOutcome& screen);

} // namespace nettora
