/*
 * Ties each typed member of a company car to the FieldSpec that holds its label, limits and record
 * column, so that a caller can walk one list to read or write a vehicle.
 */
#include "core/car/company_car_fields.h"

#include <array>

namespace nettora {

namespace {

namespace ccf = companycarfield;
using V = CompanyCarVehicle;

// The size must match the entries: one entry too many does not compile, one too few leaves an
// empty field at the end of the list.
const std::array<InputField<CompanyCarVehicle>, 20> kRecordFields {
    inputField<&V::ccRegNumber>(ccf::kRegNumber),
    inputField<&V::ccMake>(ccf::kMake),
    inputField<&V::ccModel>(ccf::kModel),
    inputField<&V::yearOfManfact>(ccf::kYearOfManufacture),
    inputField<&V::ccPrice>(ccf::kPrice),
    inputField<&V::maintIncluded>(ccf::kMaintenancePlan),
    inputField<&V::ccStartDate>(ccf::kStartDate),
    inputField<&V::ccEndDate>(ccf::kEndDate),
    inputField<&V::endMileage>(ccf::kEndMileage),
    inputField<&V::startMileage>(ccf::kStartMileage),
    inputField<&V::totalDistance>(ccf::kTotalDistance),
    inputField<&V::busDistance>(ccf::kBusinessDistance),
    inputField<&V::bussMilage>(ccf::kLogBook),
    inputField<&V::actualExpEmployee>(ccf::kActualFuel),
    inputField<&V::sarsTable>(ccf::kSarsTable),
    inputField<&V::fuelReimbEmployer>(ccf::kFuelReimbursed),
    inputField<&V::empPaidInsurance>(ccf::kInsurance),
    inputField<&V::empPaidLicence>(ccf::kLicence),
    inputField<&V::empPaidMaintenance>(ccf::kMaintenance),
    inputField<&V::fb3802ThisCar>(ccf::kFB3802ThisCar),
};

} // namespace

std::span<const InputField<CompanyCarVehicle>> companyCarRecordFields()
{
    // The span only views the array, which lives as long as the program.
    return kRecordFields;
}

} // namespace nettora
