#pragma once

#include "core/common/field_spec.h"
#include "core/period/period.h"
#include "core/print/print_record.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nettora {

// One pay period as the command line's options or a row of a payroll file
// give it: the values by the options that name them, the rates a row may
// give of its own, and the check sheet's language and employee. The kind
// may come after the values (a row names its columns in any order), so the
// values are kept as given and laid over the kind's opening values only
// when the job is checked and calculated.
struct PeriodJob {
    std::optional<PeriodKind> kind;
    // By periodOptionFields().
    std::vector<std::optional<double>> values;
    // The annual window's twelve month counts, March first.
    std::optional<std::array<double, 12>> months;
    PeriodSettings settings;
    bool afrikaans = false;
    std::string employeeName;
    std::string employeeNumber;
    // The day the pay is paid, which places the row in its calendar month
    // for the employer's monthly return; none: the period's end date
    // (monthly, annual) or the end of the tax year's first month.
    std::optional<DayNumber> payDate;
    // The employer states that its leviable payroll for the year is below
    // R500 000, so no skills development levy is paid over.
    bool sdlExempt = false;
    // Show the working behind the figures (the sheet and --json).
    bool explain = false;
    // Print the working on a page of its own after the check sheet.
    bool workingPage = false;
};

// The pay date's option and column: "pay-date".
extern const FieldSpec kPayDateField;

// The day a job's pay is paid (see PeriodJob::payDate).
DayNumber periodJobPayDate(const PeriodJob& job, const PeriodInputs& inputs);

// A job with no value given yet, on the rates of Setup.
PeriodJob startPeriodJob(const PeriodSettings& settings);

// The kind of pay period, by the words the command line and the payroll
// file use (annual, monthly, fortnightly, weekly, daily).
extern const FieldSpec kPeriodKindField;

// The employee's name on the check sheet and number on the run's rows.
inline constexpr FieldSpec kEmployeeNameField { .name = "txtName",
    .label = "Employee name on the check sheet",
    .kind = FieldKind::Text,
    .option = "name",
    .maxLength = static_cast<int>(kEmployeeNameLength) };
inline constexpr FieldSpec kEmployeeNumberField { .name = "EmpNumber",
    .label = "Employee number",
    .kind = FieldKind::Text,
    .option = "employee-number",
    .maxLength = 20 };

// The pay-period fields that take an option, each once, in the order the
// windows show them (the annual month boxes apart: they come as one list).
// Every kind names an input by the same option.
std::span<const FieldSpec* const> periodOptionFields();

// The annual window's twelve month boxes, given as one list.
inline constexpr std::string_view kMonthsOption = "month-beneficiaries";

// One option of the period command, which is also a column of a payroll
// file: how its text goes into a job. A bad text throws BadValue (the
// reason in a line), a value the window refuses with its own message
// RefusedValue.
struct PeriodColumn {
    std::string_view name;
    std::function<void(PeriodJob&, std::string_view)> apply;
    bool flag = false; // yes or no (an option without a value)
    std::string_view required = {}; // what must be given: "the kind of pay period"
};

// Every option of the period command, in the order of its --help.
std::span<const PeriodColumn> periodColumns();
// The column of that name, or nullptr.
const PeriodColumn* periodColumn(std::string_view name);

// The checks of a whole job once its values are read: every value given
// belongs to the kind's window and lies within its field's limits (a whole
// number outside them is refused with the window's message, RefusedValue,
// as the window refuses it). Throws BadInput naming the option at fault.
// The kind must be set.
void checkPeriodJob(const PeriodJob& job);

// The job's values laid over the kind's opening values. A date is held as
// given, not brought into the tax year: its own check refuses it with the
// window's message.
PeriodInputs periodJobInputs(const PeriodJob& job);

// A job calculated: the inputs, and the results or the window's refusal
// (then the results are those of a window that refused: all 0).
struct PeriodCase {
    PeriodInputs inputs;
    PeriodResults results;
    std::string refusal;
};
PeriodCase calculatePeriodJob(const PeriodJob& job);

// The check sheet of a calculated job, as --pdf and the payroll run print
// it: the kind's print record and report template.
PrintRecord periodJobRecord(const PeriodJob& job, const PeriodCase& calculated);

// The result columns a batch of pay periods writes, after the row's own
// cells: each result box any kind shows, in the order the windows show
// them (no value for a kind without the box, so that every row of a mixed
// batch has the same columns), then the annual equivalent of the taxable
// income, the month's incentive (monthly) and the net pay.
struct PeriodResultColumn {
    const FieldSpec* field; // its key (the control name) and label
    bool wholeRand; // the box shows whole rand: the travel portion
    std::optional<double> (*value)(PeriodKind kind, const PeriodCase& calculated);
    // Shown on the window (some results are held out of sight).
    bool (*shown)(PeriodKind kind);
};
std::span<const PeriodResultColumn> periodResultColumns();

// The column of a batch that holds a refused row's message.
inline constexpr std::string_view kPeriodMessageColumn = "message";

// A result as the window shows it: two decimals, the travel portion whole.
std::string periodResultText(const PeriodResultColumn& column, double value);

// The net pay's column of a batch: "net-pay".
extern const FieldSpec kNetPayColumnField;

// The annual equivalent's field: "TaxableIncome".
extern const FieldSpec kTaxableIncomeField;

// The inputs of a job as a kept calculation of its window holds them, for
// the window to open on them (the employee's name under its option).
std::vector<std::pair<std::string, std::string>> periodJobSavedInputs(const PeriodJob& job);

} // namespace nettora
