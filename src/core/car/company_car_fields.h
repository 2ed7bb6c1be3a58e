#pragma once

#include "core/car/car_checks.h"
#include "core/car/car_records.h"
#include "core/car/company_car_register.h"
#include "core/common/date_messages.h"
#include "core/common/display_format.h"
#include "core/common/field_spec.h"
#include "core/taxyear/tax_year.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace nettora {

namespace companycarfield {

// The most a whole-number field of the register takes: as wide as an
// amount field, whole rand or whole kilometres.
inline constexpr double kHighest = 99999999999.0;

constexpr FieldSpec text(std::string_view control, std::string_view label, int maxLength)
{
    return { .name = control, .label = label, .kind = FieldKind::Text, .maxLength = maxLength };
}

// A whole number of rand or kilometres from 0; `unit` after the field.
constexpr FieldSpec whole(std::string_view control, std::string_view label, std::string_view unit = {})
{
    return { .name = control,
        .label = label,
        .kind = FieldKind::WholeNumber,
        .unit = unit,
        .pattern = pattern::kWholeAmount,
        .lowest = 0.0,
        .highest = kHighest };
}

constexpr FieldSpec flag(std::string_view control, std::string_view label, std::string_view caption = {})
{
    return { .name = control, .label = label, .kind = FieldKind::Flag, .caption = caption };
}

constexpr FieldSpec shown(
    std::string_view control, std::string_view label, std::string_view caption = {}, std::string_view unit = {})
{
    return { .name = control, .label = label, .caption = caption, .unit = unit };
}

// The vehicle on view, down the window's left side.
inline constexpr FieldSpec kRegNumber
    = text("txtCCRegNumber", "Vehicle registration number", 10).inRecord("CCRegNumber");
inline constexpr FieldSpec kMake = text("txtCCMake", "Car Make", 25).inRecord("CCMake");
inline constexpr FieldSpec kModel = text("txtCCModel", "Car Model", 25).inRecord("CCModel");
inline constexpr FieldSpec kYearOfManufacture
    = text("txtYearOfManfact", "Year of manufacture", 25).inRecord("YearOfManfact");
inline constexpr FieldSpec kPrice = whole("numCCPrice", "Price of vehicle (incl VAT)").inRecord("CCPrice");
inline constexpr FieldSpec kMaintenancePlan
    = flag("chkMaintIncluded", "Maint. plan included?", "Maint. plan included?   ").inRecord("MaintIncluded");
// The period of use, inside the tax year; each date's limit on the other
// side follows the other date (carStartDateLimits, carEndDateLimits).
inline constexpr FieldSpec kStartDate
    = carStartDate("dtCCStartDate", "Start date", {}, "Start date ").inRecord("CCStartDate");
inline constexpr FieldSpec kEndDate = carEndDate("dtCCEndDate", "End date", {}).inRecord("CCEndDate");
// The days of use always come from the dates: the window shows them and
// never takes them typed.
inline constexpr FieldSpec kDaysOfUse {
    .name = "numCCMonths", .label = "No of days", .caption = "No of days ", .pattern = "0"
};
inline constexpr FieldSpec kEndMileage = whole("numEndMileage", "End mileage", "kms").inRecord("EndMileage");
inline constexpr FieldSpec kStartMileage = whole("numStartMileage", "Start mileage", "kms").inRecord("StartMileage");
inline constexpr FieldSpec kTotalDistance
    = whole("numTotalDistance", "Total distance", "kms").inRecord("TotalDistance");
inline constexpr FieldSpec kBusinessDistance
    = whole("numBusDistance", "Business distance", "kms").inRecord("BusDistance");
inline constexpr FieldSpec kLogBook
    = flag("chkBussMilage", "Did you keep a log book detailing business mileage?").inRecord("BussMilage");
inline constexpr FieldSpec kPrivateDistance = shown("numPrivateDistance", "Private distance", {}, "kms");
inline constexpr FieldSpec kTrueInclusion = shown("numTrueInclusion", "True inclusion amount");
inline constexpr FieldSpec kActual3802 = whole("numActual3802", "Total code 3802 f/benefits on IRP5's");
inline constexpr FieldSpec kFB3802ThisCar
    = whole("numFB3802ThisCar", "Code 3802 f/benefit for this car").inRecord("FB3802ThisCar");
inline constexpr FieldSpec kAutoSplit3802 = flag("chkAutoCalc3802", "Auto-calculate f/benefit splits");
inline constexpr FieldSpec kTrueInclusionAgain = shown("numTrueInclusion_1", "True inclusion amount");
// "&&" shows one ampersand: the caption names its field, not an access key.
inline constexpr FieldSpec kFuelAndExpenses = shown("numFuelExp", "Less fuel & expenses", "Less fuel && expenses");
inline constexpr FieldSpec kAdjustment = shown("numAdjustTaxableInc", "Adjustment to taxable income");
inline constexpr FieldSpec kSarsClaim = shown("numAdjustTaxableIncSARS", "SARS's claim awarded against taxable income",
    "(SARS's claim awarded against taxable income)");

// Fuel and other expenses paid by the employee, the benefit amounts for
// employees' tax and the register's totals, down the right side.
inline constexpr FieldSpec kActualFuel
    = whole("numActualExpEmployee", "Actual fuel expenses paid by the employee").inRecord("ActualExpEmployee");
inline constexpr FieldSpec kSarsTable
    = flag("chkSARSTable", "Use SARS's cents/km fuel table", "Or use SARS's cents/km fuel table? ")
          .inRecord("SARSTable");
inline constexpr FieldSpec kFuelComponent = shown("numFuelComponent", "Fuel component");
inline constexpr FieldSpec kFuelReimbursed
    = whole("numFuelReimbEmployer", "Fuel expenses reimbursed by employer").inRecord("FuelReimbEmployer");
inline constexpr FieldSpec kFuelClaim = shown("numFuelClaim", "Fuel claim (adjusted for mileage)");
inline constexpr FieldSpec kInsurance
    = whole("numEmpPaidInsurance", "Employee paid ALL insurance costs").inRecord("EmpPaidInsurance");
inline constexpr FieldSpec kLicence
    = whole("numEmpPaidLicence", "Employee paid ALL licensing fees").inRecord("EmpPaidLicence");
inline constexpr FieldSpec kMaintenance
    = whole("numEmpPaidMaintenance", "Employee paid ALL maintenance costs").inRecord("EmpPaidMaintenance");
inline constexpr FieldSpec kAdditionalExpenses
    = shown("numTotAddExpense", "Total additional expenses (adjusted for mileage)");
inline constexpr FieldSpec kIRP53802 = shown("numIRP53802", "IRP5 code 3802 amount for this car");
inline constexpr FieldSpec kMonthly80 = shown("numMonFB80", "Monthly f/benefit amount for this car");
inline constexpr FieldSpec kMonthly20 = shown("numMonFB20", "Monthly f/benefit amount for this car, 20%");
inline constexpr FieldSpec kFortnightly80
    = shown("numFortFB80", "Fortnightly f/benefit amount for this car", "Fortnightly f/benefit amount for this car ");
inline constexpr FieldSpec kFortnightly20 = shown("numFortFB20", "Fortnightly f/benefit amount for this car, 20%");
inline constexpr FieldSpec kWeekly80 = shown("numWeekFB80", "Weekly f/benefit amount for this car");
inline constexpr FieldSpec kWeekly20 = shown("numWeekFB20", "Weekly f/benefit amount for this car, 20%");
inline constexpr FieldSpec kTotalAdjustment = shown("numTotAdjustTaxableInc", "Total Adjustment to taxable income");
inline constexpr FieldSpec kTotalSarsClaim = shown("numTotAdjustTaxableIncSARS",
    "Total SARS's claim awarded against taxable income", "(SARS's claim awarded against taxable income)");

} // namespace companycarfield

// Every field of a vehicle that is typed (the stored results are not), in
// the order of the record; each FieldSpec names its record column, the name
// a register read from a file uses ("CCPrice").
std::span<const InputField<CompanyCarVehicle>> companyCarRecordFields();

// A field of the vehicle the company-car window shows, bound through the
// register: the current vehicle, or the blank one while the register is
// empty.
template <auto Member> constexpr InputField<CompanyCarRegister> vehicleOnView(const FieldSpec& spec)
{
    using T = typename detail::MemberOf<decltype(Member)>::Type;
    InputField<CompanyCarRegister> f { .spec = &spec };
    if constexpr (std::is_same_v<T, std::string>) {
        f.loadText = [](const CompanyCarRegister& r) { return editedVehicle(r).*Member; };
        f.storeText = [](CompanyCarRegister& r, const std::string& t) { editedVehicle(r).*Member = t; };
    } else {
        f.load = [](const CompanyCarRegister& r) { return detail::toNumber(editedVehicle(r).*Member); };
        f.store = [](CompanyCarRegister& r, double v) { editedVehicle(r).*Member = detail::fromNumber<T>(v); };
    }
    return f;
}

} // namespace nettora
