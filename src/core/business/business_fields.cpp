/*
 * Describes each input of the business windows as a row in a constant table and judges values
 * against those rows. The accessor functions hand out views of the tables, and fieldSpec turns one
 * row into the form shared with other code. The checks for a whole window list their values in
 * table order and go through firstRefusal, which asks checkField about each pair and stops at the
 * first refusal. Values are matched to rows by position alone, so reordering a table means
 * reordering the list in its check as well. The daily balance adds a second stage that weighs one
 * date against the other.
 */
#include "core/business/business_fields.h"

#include "core/business/loans.h"
#include "core/common/display_format.h"

#include <array>
#include <vector>

namespace nettora {

namespace {

constexpr double kLargestAmount = 99999999.99;
constexpr double kLargestRepayment = 9999999.99;
// The largest signed 32-bit integer, used as the upper limit of the present cost.
constexpr double kLargestPresentCost = 2147483647.0;
// 01/01/0001 and 31/12/9999: the dates a date field can hold.
constexpr double kFirstDate = -693593.0;
constexpr double kLastDate = 2958465.0;

// The text names the limit but does not set it. The 50.0 in each table that uses this message has
// to change together with it.
constexpr const char* kLoanRateMessage = "The maximum interest rate allowed is 50%";
// Also the title over the daily balance's 40% message, so it must not name a particular limit.
constexpr const char* kRateTitle = "Incorrect Interest Rate!";
// Two blanks before "allowed", as the window has always shown it.
constexpr const char* kLoanPeriodMessage = "The maximum period  allowed is 600 months";
constexpr const char* kPeriodTitle = "Incorrect Period!";

using K = BusinessFieldKind;

// Row order is the argument order in checkLoanInputs, and the control names are also what that
// check compares with the mode's solved field. A lowest limit of 0 lets an untouched field pass.
constexpr std::array<BusinessField, 4> kLoanFields { {
    { "numPrinAmount", "Principal amount", ": R", "", K::Amount, "0.00", 0.0, 0.0, kLargestAmount, "", "", false,
        "principal" },
    { "numPeriod", "Period", "", "months.", K::Whole, "", 0.0, 0.0, 600.0, kLoanPeriodMessage, kPeriodTitle, false,
        "period" },
    { "numIntRate", "Interest rate", "", "% p.a.", K::Amount, "0.000", 0.0, 0.0, 50.0, kLoanRateMessage, kRateTitle,
        false, "rate" },
    { "numMonRePay", "Monthly repayment", ": R", "", K::Amount, "0.00", 0.0, 0.0, kLargestRepayment, "", "", false,
        "repayment" },
} };

constexpr std::array<BusinessField, 4> kLoanBusterFields { {
    { "numPrinAmount", "Principal amount", ": R", "", K::Amount, "0.00", 0.0, 0.0, kLargestAmount, "", "", false,
        "principal" },
    { "numPeriod", "Period", ":", "months", K::Whole, "", 0.0, 0.0, 600.0, kLoanPeriodMessage, kPeriodTitle, false,
        "period" },
    { "numIntRate", "Interest rate", ":", "% p.a.", K::Amount, "0.000", 0.0, 0.0, 50.0, kLoanRateMessage, kRateTitle,
        false, "rate" },
    { "numXtraPay", "Extra voluntary payments", ": R", "", K::Amount, "0.00", 0.0, 0.0, kLargestAmount, "", "", false,
        "extra" },
} };

constexpr std::array<BusinessField, 2> kLoanComparisonFields { {
    { "numBAmt", "Bond amount", ": R", "", K::Amount, "0.00", 0.0, 0.0, kLargestAmount, "", "", false, "principal" },
    { "numIntRate", "Interest rate", "", "%p.a.", K::Amount, "0.000", 0.0, 0.0, 50.0, kLoanRateMessage, kRateTitle,
        false, "rate" },
} };

// The date rows carry only the limits of the calendar. Whether the end suits the start is decided
// afterwards in checkDailyBalanceInputs.
constexpr std::array<BusinessField, 4> kDailyBalanceFields { {
    // The capital is held in single precision, which keeps cents only up to
    // R131 072; it takes the largest amount of the other business windows.
    { "numCapAmount", "Capital amount", "", "R", K::Amount, "0.00", 0.0, 0.0, kLargestAmount, "", "", false,
        "capital" },
    { "dtStartDate", "Start date", "", "", K::Date, "", kNoDate, kFirstDate, kLastDate, "", "", false, "start-date" },
    { "dtEndDate", "End date", "", "", K::Date, "", kNoDate, kFirstDate, kLastDate, "", "", false, "end-date" },
    { "numIntRate", "Interest rate", "", "% p.a.", K::Amount, "0.000", 0.0, 0.0, 40.0,
        "The maximum Interest Rate allowed is 40%", kRateTitle, false, "rate" },
} };

// The inflation rate is the one row here with a negative lowest limit and a message for both
// sides: -6 and 41 both give that message, whereas a period of -1 is refused silently.
constexpr std::array<BusinessField, 3> kInflationFields { {
    { "numPresCost", "Present cost", "", "R", K::Whole, "", 0.0, 0.0, kLargestPresentCost, "", "", false,
        "present-cost" },
    { "numPeriod", "Period", "", "year/s.", K::Whole, "", 0.0, 0.0, 40.0, "The maximum period allowed 40 years",
        kPeriodTitle, false, "years" },
    { "numInflaRate", "Inflation rate", "", "% p.a.", K::Amount, "0.000", 0.0, -5.0, 40.0,
        "The range of the Inflation Rate is between -5% and 40%", "Incorrect Inflation Rate!", true, "rate" },
} };

// Writes a limit the way its field displays values, for the sentence checkField builds when it has
// no window message to give. Dates and whole numbers have no pattern in their rows, so they are
// handled before the pattern is used.
std::string limitText(const BusinessField& field, double limit)
{
    if (field.kind == K::Date)
        return formatDayNumber(static_cast<DayNumber>(limit));
    if (field.kind == K::Whole)
        return formatNumber(limit, "0");
    return formatNumber(limit, field.pattern);
}

// Returns the refusal of the earliest failing field, so a later bad value stays unreported until
// the earlier one is corrected. The field named by `skipped` is passed over whatever its value.
std::optional<FieldRefusal> firstRefusal(
    std::span<const BusinessField> fields, const std::vector<double>& values, std::string_view skipped = {})
{
    // Stopping at the shorter of the two lists prevents reading past either end, but a value left
    // out of the list means its field goes unchecked.
    for (std::size_t k = 0; k < fields.size() && k < values.size(); ++k) {
        if (fields[k].control == skipped)
            continue;
        if (auto refusal = checkField(fields[k], values[k]))
            return refusal;
    }
    return std::nullopt;
}

} // namespace

// The view refers to a constant with static lifetime, so callers may keep it, along with pointers
// and string views taken from its rows.
std::span<const BusinessField> loanFields()
{
    return kLoanFields;
}

std::span<const BusinessField> loanBusterFields()
{
    return kLoanBusterFields;
}

std::span<const BusinessField> loanComparisonFields()
{
    return kLoanComparisonFields;
}

std::span<const BusinessField> dailyBalanceFields()
{
    return kDailyBalanceFields;
}

std::span<const BusinessField> inflationFields()
{
    return kInflationFields;
}

FieldSpec fieldSpec(const BusinessField& field)
{
    // Amount is the fallback: a kind added to BusinessFieldKind without a branch here would be
    // passed on as an amount.
    FieldKind kind = FieldKind::Amount;
    if (field.kind == K::Whole)
        kind = FieldKind::WholeNumber;
    else if (field.kind == K::Date)
        kind = FieldKind::Date;
    return FieldSpec { .name = field.control,
        .label = field.label,
        .kind = kind,
        .lowest = field.lowest,
        .highest = field.highest,
        .outOfRange = field.message };
}

// The result points into the storage behind `fields`, so it lives only as long as that storage;
// for the tables above that is the whole run.
const BusinessField* findField(std::span<const BusinessField> fields, std::string_view control)
{
    for (const BusinessField& f : fields)
        if (f.control == control)
            return &f;
    return nullptr;
}

// Both limits are allowed values: a loan rate of 50 passes, 50.5 returns the window's message, and
// -1 returns a sentence naming the limits, because that row's message does not cover low values.
std::optional<FieldRefusal> checkField(const BusinessField& field, double value)
{
    const bool above = value > field.highest;
    const bool below = value < field.lowest;
    // Comparing the value with itself fails only for NaN, which is neither above nor below a limit
    // and would otherwise be accepted.
    if (!above && !below && value == value)
        return std::nullopt;
    // NaN counts as not above, so it gets the window's message only where that message also covers
    // low values.
    if (!field.message.empty() && (above || field.messageCoversLowest))
        return FieldRefusal { FieldRefusalCode::OutOfRange, field.control, std::string(field.message),
            std::string(field.title) };
    return FieldRefusal { FieldRefusalCode::OutOfRangeSilently, field.control,
        std::string(field.label) + " must be from " + limitText(field, field.lowest) + " to "
            + limitText(field, field.highest) + ".",
        {} };
}

std::optional<FieldRefusal> checkLoanInputs(const LoanValues& loan)
{
    // The mode decides which field is solved and therefore not checked. If no mode is found,
    // nothing is skipped and all four values must pass.
    const LoanMode* mode = loanMode(loan.loanCalcMode);
    return firstRefusal(kLoanFields, { loan.loanPrincipal, loan.loanPeriod, loan.loanRate, loan.loanRepayment },
        mode ? mode->solvedField : std::string_view {});
}

// The period comes in as its own argument and must stay second in the list, where the table has
// it.
std::optional<FieldRefusal> checkLoanBusterInputs(const LoanBusterValues& buster, double BusterPeriod)
{
    return firstRefusal(kLoanBusterFields,
        { buster.busterPrincipal, BusterPeriod, static_cast<double>(buster.busterRate), buster.busterExtra });
}

std::optional<FieldRefusal> checkLoanComparisonInputs(const LoanComparisonValues& values)
{
    return firstRefusal(kLoanComparisonFields, { values.compPrincipal, static_cast<double>(values.compRate) });
}

std::optional<FieldRefusal> checkDailyBalanceInputs(const DailyBalanceValues& values)
{
    // The fixed limits come first, so the comparison of the two dates below only sees days that
    // the date fields can hold.
    if (auto refusal = firstRefusal(kDailyBalanceFields,
            { static_cast<double>(values.dayCapital), static_cast<double>(values.dayStart),
                static_cast<double>(values.dayEnd), static_cast<double>(values.dayRate) }))
        return refusal;
    // The comparison runs only when the start date yields limits and the end day is above 0. An
    // end date equal to either limit is accepted.
    if (const auto limits = endDateLimits(values.dayStart);
        limits && values.dayEnd > 0 && (values.dayEnd < limits->earliest || values.dayEnd > limits->latest))
        return FieldRefusal { FieldRefusalCode::DateOutOfRange, "dtEndDate", endDateOutOfRangeMessage(values.dayStart),
            kDateOutOfRangeTitle };
    return std::nullopt;
}

// The order is cost, years, rate, as in the table; swapping two of them would test a value against
// the wrong limits.
std::optional<FieldRefusal> checkInflationInputs(const InflationValues& values)
{
    return firstRefusal(kInflationFields, { values.presentCost, values.inflaPeriod, values.inflationRate });
}

} // namespace nettora
