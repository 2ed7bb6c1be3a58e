#pragma once

namespace nettora {

// One band of the vehicle cost table of the tax year.
struct VehicleCostRates {
    double fixedCost = 0.0; // rand a year
    double fuelRate = 0.0; // rand per kilometre
    double maintenanceRate = 0.0; // rand per kilometre
};

// The rates of the band of a vehicle's value: a value on a band's upper
// bound belongs to that band, and a value of 0 or less to the first.
VehicleCostRates vehicleCostRates(double vehicleValue);

// The fuel rate, rand per kilometre, of the band of a company car's price:
// the same lookup as the travel allowance's.
double FUEL_COMPONENT_TABLE(double price);
// The print pass's lookup; the same table.
double PRINT_FUEL_COMPONENT_TABLE(double price);

} // namespace nettora
