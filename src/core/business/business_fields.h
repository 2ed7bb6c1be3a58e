#pragma once

#include "core/business/daily_balance.h"
#include "core/common/field_spec.h"
#include "core/state/program_state.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nettora {

// The input fields of the business calculators, described once for the
// windows that build them and the command line that takes the same inputs.

enum class BusinessFieldKind {
    Amount, // a number in its display pattern
    Whole, // a whole number (periods, the present cost)
    Date, // a day number, typed as dd/mm/yyyy
};

struct BusinessField {
    std::string_view control; // the control's name
    std::string_view label; // the label before the field
    std::string_view labelTail; // what follows the label (": R", ":"), may be empty
    std::string_view unit; // the text after the field ("months.", "% p.a."), may be empty
    BusinessFieldKind kind = BusinessFieldKind::Amount;
    std::string_view pattern; // display pattern; empty for whole numbers and dates
    double initial = 0.0; // the value after Initialise All
    double lowest = 0.0;
    double highest = 0.0;
    // The message box shown for a value outside the limits, and its title
    // (error icon). Empty: the field keeps within its limits without a
    // message.
    std::string_view message;
    std::string_view title;
    // Whether `message` also covers values below `lowest`; otherwise those
    // are refused without a message.
    bool messageCoversLowest = false;
    std::string_view cliOption; // the command line's option, without "--"
};

// frmLoans: numPrinAmount, numPeriod, numIntRate, numMonRePay.
std::span<const BusinessField> loanFields();
// frmLoanBuster: numPrinAmount, numPeriod, numIntRate, numXtraPay.
std::span<const BusinessField> loanBusterFields();
// frmLoanComp: numBAmt, numIntRate.
std::span<const BusinessField> loanComparisonFields();
// frmDayBal: numCapAmount, dtStartDate, dtEndDate, numIntRate. The dates'
// limits here are those of any date; their limits against each other are
// endDateLimits and startDateLimits.
std::span<const BusinessField> dailyBalanceFields();
// frmInflation: numPresCost, numPeriod, numInflaRate.
std::span<const BusinessField> inflationFields();

// The field as the shared form and the command line's parsers take it: its
// control name, label, kind and limits, with the window's message when it
// has one. Its texts point into the field table, which lives as long as the
// program.
FieldSpec fieldSpec(const BusinessField& field);

// The field of that control in a window's table; nullptr when there is none.
const BusinessField* findField(std::span<const BusinessField> fields, std::string_view control);

enum class FieldRefusalCode {
    OutOfRange, // the window shows `message` under `title`
    OutOfRangeSilently, // the window refuses without a message; `message` names the limits for the command line
    DateOutOfRange, // the end date is not within 30 years from the start date
};

// An input the window would not take.
struct FieldRefusal {
    FieldRefusalCode code = FieldRefusalCode::OutOfRange;
    std::string_view control;
    std::string message;
    std::string title; // empty for OutOfRangeSilently
};

// Whether the field takes this value.
std::optional<FieldRefusal> checkField(const BusinessField& field, double value);

// The first input of a window that its field would not take, in the order of
// the fields. The loan calculator checks the three fields its mode reads, not
// the one it solves. The daily balance also checks the end date against the
// start date (endDateLimits) when both are entered; the dates may be equal.
std::optional<FieldRefusal> checkLoanInputs(const LoanValues& loan);
std::optional<FieldRefusal> checkLoanBusterInputs(const LoanBusterValues& buster, double BusterPeriod);
std::optional<FieldRefusal> checkLoanComparisonInputs(const LoanComparisonValues& values);
std::optional<FieldRefusal> checkDailyBalanceInputs(const DailyBalanceValues& values);
std::optional<FieldRefusal> checkInflationInputs(const InflationValues& values);

} // namespace nettora
