/*
 * Binds each car allowance input field to its member of TravelAllowanceInputs, and holds the two
 * checks that look at a pair of inputs together. The period check hands its work to
 * checkCarPeriod, supplying this window's own date fields.
 */
#include "core/car/car_allowance_fields.h"

#include "core/car/car_checks.h"

#include <array>
#include <string>

namespace nettora {

namespace {

namespace caf = carallowancefield;
using In = TravelAllowanceInputs;

// The array's type and length are deduced, so every entry must yield the same InputField type.
const std::array kInputs {
    inputField<&In::carName>(caf::kCar),
    inputField<&In::method>(caf::kMethod),
    inputField<&In::includeFuel>(caf::kIncludeFuel),
    inputField<&In::includeMaintenance>(caf::kIncludeMaintenance),
    inputField<&In::vehicleValue>(caf::kVehicleValue),
    inputField<&In::allowanceReceived>(caf::kAllowance),
    inputField<&In::closeKm>(caf::kCloseKm),
    inputField<&In::openKm>(caf::kOpenKm),
    inputField<&In::businessKmEntered>(caf::kBusinessKm),
    inputField<&In::fuelCost>(caf::kFuel),
    inputField<&In::repairCost>(caf::kRepairs),
    inputField<&In::insuranceCost>(caf::kInsurance),
    inputField<&In::otherCost>(caf::kOther),
    inputField<&In::wearAndTear>(caf::kWearAndTear),
    inputField<&In::leasePayments>(caf::kLease),
    inputField<&In::periodStart>(caf::kStartDate),
    inputField<&In::periodEnd>(caf::kEndDate),
};

} // namespace

std::span<const InputField<TravelAllowanceInputs>> carAllowanceInputFields()
{
    return kInputs;
}

std::optional<Refusal> singlePaymentRefusal(const TravelAllowanceInputs& in, const FieldSpec& typed)
{
    // Fields are told apart by address, so the caller must pass the carallowancefield constant
    // itself; a copy of it would not match.
    const bool eitherOfTheTwo = &typed == &caf::kWearAndTear || &typed == &caf::kLease;
    // Amounts of 500 and 0 pass; 500 and 300 are refused, under the field just typed.
    if (!eitherOfTheTwo || in.wearAndTear <= 0.0 || in.leasePayments <= 0.0)
        return std::nullopt;
    return Refusal {
        .message = std::string(kSinglePaymentMessage), .title = std::string(kSinglePaymentTitle), .field = typed.name
    };
}

std::optional<Refusal> checkTravelPeriod(const TravelAllowanceInputs& in)
{
    return checkCarPeriod(caf::kStartDate, caf::kEndDate, in.periodStart, in.periodEnd);
}

} // namespace nettora
