#include "core/car/car_allowance_fields.h"
#include "core/common/date_messages.h"

#include <array>
#include <cstddef>

namespace nettora {

namespace {

using Kind = CarAllowanceFieldKind;
using Methods = CarAllowanceMethods;
using R = TravelAllowanceRecord;

// The most a whole-number field takes: eight digits, beyond any car's value
// or any odometer.
constexpr double kHighest = 99999999.0;

constexpr CarAllowanceField amount(std::string_view control, std::string_view label, std::string_view field,
    std::string_view option, Methods methods, int focus, double R::*member, std::string_view message)
{
    return { .controlName = control,
        .label = label,
        .suffix = {},
        .recordField = field,
        .option = option,
        .kind = Kind::WholeNumber,
        .enabledWith = methods,
        .focusIndex = focus,
        .defaultValue = 0.0,
        .lowest = 0.0,
        .highest = kHighest,
        .outOfRange = message,
        .outOfRangeTitle = {},
        .number = member };
}

constexpr std::array<CarAllowanceField, 19> kFields { {
    { .controlName = "Text1",
        .label = "Car :",
        .recordField = "CarName",
        .option = "car",
        .kind = Kind::Text,
        .focusIndex = 1,
        .highest = 25,
        .text = &R::carName },
    // The two answers to "Accurate record kept".
    { .controlName = "Option4",
        .label = "&Yes",
        .recordField = "RecordKept",
        .option = "method",
        .kind = Kind::Option,
        .defaultValue = 1,
        .flag = &R::recordKept },
    { .controlName = "Option3",
        .label = "&No",
        .recordField = "RecordKept",
        .option = "method",
        .kind = Kind::Option,
        .defaultValue = 0,
        .flag = &R::recordKept },
    { .controlName = "Check1",
        .label = "Include Fuel Costs",
        .recordField = "IncludeFuel",
        .option = "include-fuel",
        .kind = Kind::Check,
        .defaultValue = 1,
        .flag = &R::includeFuel },
    { .controlName = "Check2",
        .label = "Include Maintenance Costs",
        .recordField = "IncludeMaintenance",
        .option = "include-maintenance",
        .kind = Kind::Check,
        .defaultValue = 1,
        .flag = &R::includeMaintenance },
    amount("silgEdit1", "Original value of vehicle ", "VehicleValue", "vehicle-value", Methods::Both, 2,
        &R::vehicleValue, "Original value of vehicle must be a whole number from 0 to 99999999."),
    amount("silgEdit2", "Allowance received        ", "AllowanceReceived", "allowance", Methods::Both, 3,
        &R::allowanceReceived, "Allowance received must be a whole number from 0 to 99999999."),
    amount("silgEdit3", "Close km reading", "CloseKm", "close-km", Methods::Both, 4, &R::closeKm,
        "Close km reading must be a whole number from 0 to 99999999."),
    amount("silgEdit4", "Open km reading", "OpenKm", "open-km", Methods::Both, 5, &R::openKm,
        "Open km reading must be a whole number from 0 to 99999999."),
    { .controlName = "silgEdit5",
        .label = "Business km",
        .suffix = " (if kept)",
        .recordField = "BusinessKmEntered",
        .option = "business-km",
        .kind = Kind::WholeNumber,
        .focusIndex = 6,
        .highest = kHighest,
        .outOfRange = "Business km must be a whole number from 0 to 99999999.",
        .number = &R::businessKmEntered },
    amount("silgEdit6", "Fuel/Oil                        ", "FuelCost", "fuel", Methods::ActualOnly, 7, &R::fuelCost,
        "Fuel/Oil must be a whole number from 0 to 99999999."),
    amount("silgEdit7", "Repairs/Miantenance     ", "RepairCost", "repairs", Methods::ActualOnly, 8, &R::repairCost,
        "Repairs/Maintenance must be a whole number from 0 to 99999999."),
    amount("silgEdit8", "Insurance/Licence         ", "InsuranceCost", "insurance", Methods::ActualOnly, 9,
        &R::insuranceCost, "Insurance/Licence must be a whole number from 0 to 99999999."),
    amount("silgEdit9", "Other expenses             ", "OtherCost", "other", Methods::ActualOnly, 10, &R::otherCost,
        "Other expenses must be a whole number from 0 to 99999999."),
    amount("silgEdit10", "Wear and tear               ", "WearAndTear", "wear-and-tear", Methods::ActualOnly, 11,
        &R::wearAndTear, "Wear and tear must be a whole number from 0 to 99999999."),
    amount("silgEdit11", "Lease payments             ", "LeasePayments", "lease", Methods::ActualOnly, 12,
        &R::leasePayments, "Lease payments must be a whole number from 0 to 99999999."),
    { .controlName = "silgEdit12",
        .label = "Period (number of days)",
        .recordField = "PeriodDays",
        .kind = Kind::Days,
        .enabledWith = Methods::DeemedOnly,
        .focusIndex = 13,
        .number = &R::periodDays },
    // The start date's upper limit follows the end date and the end date's
    // lower limit the start date; these are the limits of the tax year.
    { .controlName = "dtCarAlStartDate",
        .label = "Start Date",
        .recordField = "PeriodStart",
        .option = "start-date",
        .kind = Kind::Date,
        .enabledWith = Methods::DeemedOnly,
        .focusIndex = 14,
        .defaultValue = taxyear::kYearStart,
        .lowest = taxyear::kYearStart,
        .highest = taxyear::kYearEnd,
        .outOfRange = kStartDateMessage,
        .outOfRangeTitle = kIncorrectDateTitle,
        .date = CarAllowanceDate::Start },
    { .controlName = "dtCarAlEndDate",
        .label = "End Date",
        .recordField = "PeriodEnd",
        .option = "end-date",
        .kind = Kind::Date,
        .enabledWith = Methods::DeemedOnly,
        .focusIndex = 15,
        .defaultValue = taxyear::kYearEnd,
        .lowest = taxyear::kYearStart,
        .highest = taxyear::kYearEnd,
        .outOfRange = "The date entered is not correct please enter a date between ",
        .outOfRangeTitle = kIncorrectDateTitle,
        .date = CarAllowanceDate::End },
} };

} // namespace

std::span<const CarAllowanceField> carAllowanceFields()
{
    return kFields;
}

const CarAllowanceField* carAllowanceField(std::string_view controlName)
{
    for (const CarAllowanceField& f : kFields) {
        if (f.controlName == controlName)
            return &f;
    }
    return nullptr;
}

const FieldSpec& fieldSpec(const CarAllowanceField& field)
{
    static const std::array<FieldSpec, kFields.size()> specs = [] {
        std::array<FieldSpec, kFields.size()> out {};
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            const CarAllowanceField& f = kFields[i];
            FieldSpec& s = out[i];
            s.name = f.controlName;
            s.label = f.label;
            switch (f.kind) {
            case Kind::Text:
                s.kind = FieldKind::Text;
                s.maxLength = static_cast<int>(f.highest);
                break;
            case Kind::WholeNumber:
                s.kind = FieldKind::WholeNumber;
                s.lowest = f.lowest;
                s.highest = f.highest;
                s.outOfRange = f.outOfRange;
                break;
            case Kind::Date:
                s.kind = FieldKind::Date;
                s.lowest = f.lowest;
                s.highest = f.highest;
                if (f.date == CarAllowanceDate::Start)
                    s.outOfRange = f.outOfRange;
                break;
            case Kind::Days:
                s.kind = FieldKind::WholeNumber;
                break;
            case Kind::Option:
            case Kind::Check:
                s.kind = FieldKind::WholeNumber;
                s.lowest = 0.0;
                s.highest = 1.0;
                break;
            }
        }
        return out;
    }();
    const std::ptrdiff_t at = &field - kFields.data();
    if (at < 0 || static_cast<std::size_t>(at) >= kFields.size()) {
        // A copy of a row: find the row by its control name.
        const CarAllowanceField* row = carAllowanceField(field.controlName);
        return row ? fieldSpec(*row) : specs[0];
    }
    return specs[static_cast<std::size_t>(at)];
}

std::optional<std::string> outOfRangeMessage(const CarAllowanceField& field, double value)
{
    if (field.kind != Kind::WholeNumber)
        return std::nullopt;
    if (value >= field.lowest && value <= field.highest)
        return std::nullopt;
    return std::string(field.outOfRange);
}

} // namespace nettora
