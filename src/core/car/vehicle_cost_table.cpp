#include "core/car/vehicle_cost_table.h"

#include <array>

namespace nettora {

namespace {

struct Band {
    double upTo; // upper bound of the vehicle's value, inclusive
    VehicleCostRates rates;
};

// Above 560 000 the rates stay those of the band below.
constexpr std::array<Band, 7> kBands { {
    { 80000.0, { 25946.0, 0.923, 0.276 } },
    { 160000.0, { 46203.0, 1.031, 0.346 } },
    { 240000.0, { 66530.0, 1.120, 0.381 } },
    { 320000.0, { 84351.0, 1.205, 0.416 } },
    { 400000.0, { 102233.0, 1.289, 0.488 } },
    { 480000.0, { 120997.0, 1.479, 0.573 } },
    { 560000.0, { 139760.0, 1.529, 0.713 } },
} };

} // namespace

VehicleCostRates vehicleCostRates(double vehicleValue)
{
    for (const Band& band : kBands) {
        if (vehicleValue <= band.upTo)
            return band.rates;
    }
    return kBands.back().rates;
}

double FUEL_COMPONENT_TABLE(double price)
{
    return vehicleCostRates(price).fuelRate;
}

double PRINT_FUEL_COMPONENT_TABLE(double price)
{
    return FUEL_COMPONENT_TABLE(price);
}

} // namespace nettora
