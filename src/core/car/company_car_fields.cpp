#include "core/car/company_car_fields.h"

#include <array>

namespace nettora {

namespace {

namespace ccf = companycarfield;
using V = CompanyCarVehicle;

const std::array<CompanyCarRecordField, 20> kRecordFields { {
    { "CCRegNumber", inputField<&V::ccRegNumber>(ccf::kRegNumber) },
    { "CCMake", inputField<&V::ccMake>(ccf::kMake) },
    { "CCModel", inputField<&V::ccModel>(ccf::kModel) },
    { "YearOfManfact", inputField<&V::yearOfManfact>(ccf::kYearOfManufacture) },
    { "CCPrice", inputField<&V::ccPrice>(ccf::kPrice) },
    { "MaintIncluded", inputField<&V::maintIncluded>(ccf::kMaintenancePlan) },
    { "CCStartDate", inputField<&V::ccStartDate>(ccf::kStartDate) },
    { "CCEndDate", inputField<&V::ccEndDate>(ccf::kEndDate) },
    { "EndMileage", inputField<&V::endMileage>(ccf::kEndMileage) },
    { "StartMileage", inputField<&V::startMileage>(ccf::kStartMileage) },
    { "TotalDistance", inputField<&V::totalDistance>(ccf::kTotalDistance) },
    { "BusDistance", inputField<&V::busDistance>(ccf::kBusinessDistance) },
    { "BussMilage", inputField<&V::bussMilage>(ccf::kLogBook) },
    { "ActualExpEmployee", inputField<&V::actualExpEmployee>(ccf::kActualFuel) },
    { "SARSTable", inputField<&V::sarsTable>(ccf::kSarsTable) },
    { "FuelReimbEmployer", inputField<&V::fuelReimbEmployer>(ccf::kFuelReimbursed) },
    { "EmpPaidInsurance", inputField<&V::empPaidInsurance>(ccf::kInsurance) },
    { "EmpPaidLicence", inputField<&V::empPaidLicence>(ccf::kLicence) },
    { "EmpPaidMaintenance", inputField<&V::empPaidMaintenance>(ccf::kMaintenance) },
    { "FB3802ThisCar", inputField<&V::fb3802ThisCar>(ccf::kFB3802ThisCar) },
} };

} // namespace

std::span<const CompanyCarRecordField> companyCarRecordFields()
{
    return kRecordFields;
}

} // namespace nettora
