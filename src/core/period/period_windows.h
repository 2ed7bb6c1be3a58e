#pragma once

#include "core/common/field_spec.h"
#include "core/period/period.h"

#include <optional>
#include <span>
#include <string_view>

namespace nettora {

// What tells the five pay-period windows apart besides their arithmetic:
// names, titles, the check sheet each prints and the texts of its checks.
struct PeriodWindow {
    PeriodKind kind;
    std::string_view name; // the kind on the command line: annual, monthly, ...
    std::string_view windowName; // the window's object name
    std::string_view title;
    std::string_view printTable; // table of the print-record database
    std::string_view reportTemplate; // file name in the program folder
    std::string_view previewTitle;
    std::string_view typeEnglish; // heading of the check sheet (TypeAM)
    std::string_view typeAfrikaans;
    std::string_view startDateControl; // annual, monthly
    std::string_view endDateControl;
    std::string_view dayCountMessage; // fortnightly, weekly: more days worked than a normal period
    std::string_view noDaysMessage; // fortnightly, weekly: no day worked
};

std::span<const PeriodWindow> periodWindows();
const PeriodWindow& periodWindow(PeriodKind kind);
// The kind named on the command line; empty for another name.
std::optional<PeriodKind> periodKindNamed(std::string_view name);

// Which working value an input field fills.
enum class PeriodInput {
    Age,
    Salary,
    EmployerMedAid,
    EmployeeMedAid,
    Commission,
    Bonus,
    TravelAllowance,
    Beneficiaries,
    PensionContrib,
    RAContrib,
    StartDate,
    EndDate,
    NormalDays,
    ThisDays,
    MonthBeneficiaries, // with the field's calendar month
};

enum class PeriodFieldType {
    Money, // rand, with `decimals` (0: whole rand)
    WholeNumber, // rounded half to even as it is read
    Date, // a day number, shown dd/mm/yyyy
};

// One input field of a pay-period window, in the order the window shows
// them. The command line takes the same fields as --<option>.
struct PeriodField {
    std::string_view control; // the control's name
    std::string_view label; // as the window shows it
    std::string_view unit; // "R" beside a rand amount whose label does not say so
    std::string_view option; // command-line option without the dashes
    PeriodInput input;
    int month = 0; // month boxes: the calendar month (1 January ... 12 December)
    PeriodFieldType type = PeriodFieldType::Money;
    int decimals = 0;
    double defaultValue = 0.0; // dates: the day number
    std::optional<double> lowest;
    std::optional<double> highest;
    // Shown when a value lies outside the limits. Empty for the end date,
    // whose message names the start date (checkEndDate).
    std::string_view outOfRange;
    // Month boxes: a value above the highest is set to the highest after
    // the message, rather than refused.
    bool capAtHighest = false;
};

inline constexpr std::string_view kMonthCountMessage
    = "Only a maximum of 24 are allowed i.e. Principal member & first beneficiary!";

std::span<const PeriodField> periodFields(PeriodKind kind);

// The field as the shared form and the command line's parsers take it: its
// control name, label, kind, limits and message. An amount may be negative
// but no larger than a field holds; a month box's message is the one for a
// count below 0 (checkField gives the one for a count above 24).
FieldSpec periodFieldSpec(const PeriodField& field);
// The field of the kind with this control name, or nullptr.
const PeriodField* periodField(PeriodKind kind, std::string_view control);

// A value typed into the field: whole numbers are rounded half to even,
// then held against the limits. The refusal names the field's control for
// the focus. A month box above 24 also gives a refusal (code
// FieldOutOfRange, the 24 message); the window shows it and sets the box to
// 24, see capAtHighest.
PeriodRefusal checkField(const PeriodField& field, double value);
// Stores a value into the working values the way the field holds it (whole
// numbers rounded half to even; a value outside the field's limits is
// brought to the nearer limit).
void setPeriodInput(PeriodInputs& inputs, const PeriodField& field, double value);
double periodInputValue(const PeriodInputs& inputs, const PeriodField& field);

// Where a result field stands.
enum class ResultPlace {
    Shown,
    OffWindow, // annual SITE and Total: outside the visible area, still results of the window
    HiddenCopy, // fortnightly, weekly, daily "Tax deduction": a hidden copy of the tax liability
};

struct PeriodResultField {
    std::string_view control;
    std::string_view label; // empty for the travel portion beside its input
    double (*value)(const PeriodResults&); // the figure, unrounded unless the box holds whole rand
    int decimals;
    ResultPlace place = ResultPlace::Shown;
};

// The result fields of the kind, in the order they stand on the window.
std::span<const PeriodResultField> periodResultFields(PeriodKind kind);

} // namespace nettora
