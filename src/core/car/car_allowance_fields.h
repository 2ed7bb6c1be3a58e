#pragma once

#include "core/car/car_checks.h"
#include "core/car/car_records.h"
#include "core/common/date_messages.h"
#include "core/common/display_format.h"
#include "core/common/field_spec.h"
#include "core/common/refusal.h"
#include "core/taxyear/tax_year.h"

#include <optional>
#include <span>
#include <string_view>

namespace nettora {

namespace carallowancefield {

// The most a whole-number field takes: eight digits, beyond any car's value
// or any odometer.
inline constexpr double kHighest = 99999999.0;

// A whole number of rand or kilometres from 0, with the window's message at
// its limits; `caption` is the label as the window pads it.
constexpr FieldSpec wholeFromZero(std::string_view control, std::string_view label, std::string_view option,
    std::string_view caption, std::string_view outOfRange)
{
    return { .name = control,
        .label = label,
        .kind = FieldKind::WholeNumber,
        .option = option,
        .caption = caption,
        .pattern = pattern::kWholeAmount,
        .lowest = 0.0,
        .highest = kHighest,
        .outOfRange = outOfRange };
}

// The car allowance window's inputs, in the order it shows them.
inline constexpr FieldSpec kCar { .name = "Text1",
    .label = "Description of the car",
    .kind = FieldKind::Text,
    .option = "car",
    .caption = "Car :",
    .maxLength = 25 };
// "Accurate record kept": the answers in the order of CostMethod.
inline constexpr FieldChoice kMethods[] = {
    { "deemed", "&No", "Option3" },
    { "actual", "&Yes", "Option4" },
};
inline constexpr FieldSpec kMethod { .name = "fraRecordKept",
    .label = "Accurate record kept",
    .kind = FieldKind::Choice,
    .option = "method",
    .choices = kMethods };
inline constexpr FieldSpec kIncludeFuel {
    .name = "Check1", .label = "Include Fuel Costs", .kind = FieldKind::Flag, .option = "include-fuel", .initial = 1.0
};
inline constexpr FieldSpec kIncludeMaintenance { .name = "Check2",
    .label = "Include Maintenance Costs",
    .kind = FieldKind::Flag,
    .option = "include-maintenance",
    .initial = 1.0 };
inline constexpr FieldSpec kVehicleValue = wholeFromZero("silgEdit1", "Original value of vehicle", "vehicle-value",
    "Original value of vehicle ", "Original value of vehicle must be a whole number from 0 to 99999999.");
inline constexpr FieldSpec kAllowance = wholeFromZero("silgEdit2", "Allowance received", "allowance",
    "Allowance received        ", "Allowance received must be a whole number from 0 to 99999999.");
inline constexpr FieldSpec kCloseKm = wholeFromZero(
    "silgEdit3", "Close km reading", "close-km", {}, "Close km reading must be a whole number from 0 to 99999999.");
inline constexpr FieldSpec kOpenKm = wholeFromZero(
    "silgEdit4", "Open km reading", "open-km", {}, "Open km reading must be a whole number from 0 to 99999999.");
// " (if kept)" shows with the deemed costs only.
inline constexpr FieldSpec kBusinessKm = [] {
    FieldSpec f = wholeFromZero(
        "silgEdit5", "Business km", "business-km", {}, "Business km must be a whole number from 0 to 99999999.");
    f.unit = " (if kept)";
    return f;
}();
// The six actual costs.
inline constexpr FieldSpec kFuel = wholeFromZero("silgEdit6", "Fuel/Oil", "fuel", "Fuel/Oil                        ",
    "Fuel/Oil must be a whole number from 0 to 99999999.");
inline constexpr FieldSpec kRepairs = wholeFromZero("silgEdit7", "Repairs/Maintenance", "repairs",
    "Repairs/Miantenance     ", "Repairs/Maintenance must be a whole number from 0 to 99999999.");
inline constexpr FieldSpec kInsurance = wholeFromZero("silgEdit8", "Insurance/Licence", "insurance",
    "Insurance/Licence         ", "Insurance/Licence must be a whole number from 0 to 99999999.");
inline constexpr FieldSpec kOther = wholeFromZero("silgEdit9", "Other expenses", "other", "Other expenses             ",
    "Other expenses must be a whole number from 0 to 99999999.");
inline constexpr FieldSpec kWearAndTear = wholeFromZero("silgEdit10", "Wear and tear", "wear-and-tear",
    "Wear and tear               ", "Wear and tear must be a whole number from 0 to 99999999.");
inline constexpr FieldSpec kLease = wholeFromZero("silgEdit11", "Lease payments", "lease",
    "Lease payments             ", "Lease payments must be a whole number from 0 to 99999999.");
// The period, inside the tax year; each date's limit on the other side
// follows the other date.
inline constexpr FieldSpec kStartDate = carStartDate("dtCarAlStartDate", "Start Date", "start-date");
inline constexpr FieldSpec kEndDate = carEndDate("dtCarAlEndDate", "End Date", "end-date");

// What Calculate shows. The period's days stand under the dates.
inline constexpr FieldSpec kPeriodDays { .name = "silgEdit12", .label = "Period (number of days)", .pattern = "0" };

// The deemed costs: the distances, the fixed cost per kilometre worked out
// as a fraction (fixed cost over total kilometres, times the period's days
// over 365), the costs per kilometre and the claim.
inline constexpr FieldSpec kDeemedBusinessKm { .name = "sidbEdit3_0", .label = "Business distance", .unit = "Kms." };
inline constexpr FieldSpec kDeemedPrivateKm { .name = "sidbEdit3_1", .label = "Private distance", .unit = "Kms." };
inline constexpr FieldSpec kDeemedTotalKm { .name = "sidbEdit3_2", .label = "Total distance", .unit = "Kms." };
inline constexpr FieldSpec kFixedCost { .name = "sidbEdit3_3", .label = "Fixed cost", .unit = "R" };
inline constexpr FieldSpec kFixedCostKm {
    .name = "sidbEdit3_4", .label = "Total distance, under the fixed cost", .unit = "Kms."
};
inline constexpr FieldSpec kFixedCostDays {
    .name = "silgEdit13_4", .label = "Days of the period", .unit = "days", .pattern = "0"
};
inline constexpr FieldSpec kYearDays {
    .name = "silgEdit13_6", .label = "Days of a year, under the period's", .unit = "days", .pattern = "0"
};
// A cost per kilometre, in cents to one decimal.
constexpr FieldSpec centsPerKm(std::string_view control, std::string_view caption)
{
    return { .name = control, .label = caption, .caption = caption, .unit = "cents/km", .pattern = "0.0" };
}
inline constexpr FieldSpec kFixedCostPerKm = centsPerKm("sidbEdit1_0", "Fixed cost");
inline constexpr FieldSpec kFuelRate = centsPerKm("sidbEdit1_1", "Fuel costs");
inline constexpr FieldSpec kMaintenanceRate = centsPerKm("sidbEdit1_2", "Maintenance costs");
inline constexpr FieldSpec kTotalRate = centsPerKm("sidbEdit1_3", "Total costs");
inline constexpr FieldSpec kDeemedClaim {
    .name = "sidbEdit1_4", .label = "Deduction claim", .caption = "Deduction claim          R"
};
// The days a deemed fixed cost is shared over.
inline constexpr double kDaysInYear = 365.0;

// The actual costs.
inline constexpr FieldSpec kActualBusinessKm { .name = "sidbEdit2_0", .label = "Business Km's" };
inline constexpr FieldSpec kActualPrivateKm { .name = "sidbEdit2_1", .label = "Private Km's" };
inline constexpr FieldSpec kActualTotalKm { .name = "sidbEdit2_2", .label = "Total Km's" };
inline constexpr FieldSpec kTotalCosts { .name = "sidbEdit2_3", .label = "Total costs" };
inline constexpr FieldSpec kLessPrivateUse { .name = "sidbEdit2_4", .label = "Less private use" };
inline constexpr FieldSpec kTravelExpenses { .name = "sidbEdit2_5", .label = "Travel expenses" };
inline constexpr FieldSpec kActualClaim { .name = "sidbEdit2_6", .label = "Deduction claim" };

} // namespace carallowancefield

// The car allowance's inputs in the order its window shows them, each bound
// to its place in the inputs: for the window and the command line alike.
std::span<const InputField<TravelAllowanceInputs>> carAllowanceInputFields();

// Only one of wear and tear and lease payments may hold an amount.
inline constexpr std::string_view kSinglePaymentTitle = "Single Payment";
inline constexpr std::string_view kSinglePaymentMessage
    = "Only one amount for either Wear & Tear or Lease payments will be accepted";

// The refusal of the amount just given to `typed` when wear and tear and
// lease payments both hold one: the amount goes back to 0.
std::optional<Refusal> singlePaymentRefusal(const TravelAllowanceInputs& inputs, const FieldSpec& typed);

// The refusal of the first date of the period outside its limits (the start
// date first): the whole period given at once, on the command line.
std::optional<Refusal> checkTravelPeriod(const TravelAllowanceInputs& inputs);

} // namespace nettora
