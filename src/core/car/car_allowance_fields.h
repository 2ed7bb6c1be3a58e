#pragma once

#include "core/car/car_checks.h"
#include "core/car/car_records.h"
#include "core/common/field_spec.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nettora {

inline constexpr const char* kCarAllowanceWindow = "frmCarAll1";
inline constexpr const char* kCarAllowanceCaption = "Travel Allowance";

enum class CarAllowanceFieldKind {
    Text, // the car's description
    Option, // "Accurate record kept": one entry per answer
    Check, // a yes/no box
    WholeNumber, // an amount in rand or a distance in kilometres
    Date, // a day of the period
    Days, // the period's days, filled by the calculation
};

// Which answer to "Accurate record kept" enables a field.
enum class CarAllowanceMethods {
    Both,
    ActualOnly, // "&Yes": the six costs
    DeemedOnly, // "&No": the dates (the days field is shown only then)
};

// Which of the window's two dates a date field holds.
enum class CarAllowanceDate { None, Start, End };

// One input field of the car allowance window, for the window that builds
// itself from this table and for the command line that takes the same
// inputs. Exactly one binding is set, matching the kind.
struct CarAllowanceField {
    std::string_view controlName {};
    std::string_view label {}; // as the window shows it, padding included
    std::string_view suffix {}; // a second label after the field, or empty
    std::string_view recordField {}; // the TravelAllowanceRecord field, or the window's date
    std::string_view option {}; // the command-line option, without "--"; empty when none
    CarAllowanceFieldKind kind = CarAllowanceFieldKind::WholeNumber;
    CarAllowanceMethods enabledWith = CarAllowanceMethods::Both;
    int focusIndex = 0; // what Escape restores; 0 for options and boxes
    // The value after InitGlobals; for a date, the day the window opens on;
    // for an option, the RecordKept value it stands for.
    double defaultValue = 0.0;
    double lowest = 0.0; // lower limit; for a date the first day it may take
    double highest = 0.0; // upper limit; for text the most characters
    std::string_view outOfRange {}; // the message at the limits (an end date's names the start date)
    std::string_view outOfRangeTitle {};
    std::string TravelAllowanceRecord::*text = nullptr;
    double TravelAllowanceRecord::*number = nullptr;
    std::int16_t TravelAllowanceRecord::*flag = nullptr;
    CarAllowanceDate date = CarAllowanceDate::None;
};

// The window's input fields, from the car's description down to the dates.
std::span<const CarAllowanceField> carAllowanceFields();
// The field with this control name, or nullptr.
const CarAllowanceField* carAllowanceField(std::string_view controlName);

// The field as the shared form and the command-line parsers take it: its
// control name, label, kind and limits (a text field's length, a date's
// first and last day of the tax year) with the message at the limits. A
// date's message is the start date's; the end date's names the start date
// and comes from checkEndDate.
const FieldSpec& fieldSpec(const CarAllowanceField& field);

// Checks a whole number typed into a field against its limits: empty when
// it fits, otherwise the field's message. Dates are checked with
// checkStartDate and checkEndDate, which know the other date of the period.
std::optional<std::string> outOfRangeMessage(const CarAllowanceField& field, double value);

} // namespace nettora
