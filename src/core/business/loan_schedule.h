#pragma once

#include "core/business/grid_rows.h"
#include "core/business/loans.h"

#include <optional>
#include <vector>

namespace nettora {

// The longest schedule, in months; the loan period's limit of 600 months
// keeps within it.
inline constexpr int kMostScheduleMonths = 1000;

// The two schedules of the loan calculator, numbered as the print panel's
// choice holds them.
enum class ScheduleKind {
    Monthly = 1,
    Annual = 2,
};

// One line of a schedule: month or year number (from 1), capital, interest
// and the balance owing after it.
struct ScheduleRow {
    int year = 0;
    double capital = 0.0;
    double interest = 0.0;
    double required = 0.0;
};

// A schedule is a result of the loan alone: each call works it out afresh,
// so nothing of an earlier loan can show in it.

// The monthly schedule of the loan as it stands: with p the repayment of the
// annuity formula for the principal, period and rate (recomputed here,
// the repayment is not used) and b(0) the principal, for month k = 1..n:
//   capital c(k) = p × (1 + i)^−(n + 1 − k), interest p − c(k),
//   balance b(k) = |b(k − 1) − c(k)|
// The absolute value keeps the last balance, zero up to rounding, from
// showing as a negative amount. One line for each whole month of the
// period; nothing when the period is not within 0..1000 months.
std::optional<std::vector<ScheduleRow>> monthlyAmortisation(const LoanInputs& loan);

// The annual schedule: the monthly one summed by whole years (twelve months
// each, in order, with the balance at the end of each year), then, when the
// period rounded to whole months is not a whole number of years, a part
// year that takes the rest of the principal (principal less the capital of
// the whole years) and the rest of the interest (repayment × period −
// principal − the interest of the whole years, so it uses the repayment
// held, while the whole years use the recomputed p), with a balance of 0.
// Nothing when the period is not within 0..1000 months.
std::optional<std::vector<ScheduleRow>> annualAmortisation(const LoanInputs& loan);

// The schedule of that kind; no lines when the period is out of range.
std::vector<ScheduleRow> loanSchedule(const LoanInputs& loan, ScheduleKind kind);

// Why the schedule grid shows nothing (no message; the focus goes to the
// principal).
enum class ScheduleRefusal {
    None,
    ZeroLoanValue, // one of the four loan values is 0
    ShorterThan13Months, // the annual grid needs at least 13 months
    PeriodOutOfRange, // negative, or more months than a schedule runs to
};

// Whether "Mo&nthly Amort." or "&Annual Amort." shows its grid.
ScheduleRefusal scheduleGridRefusal(const LoanInputs& loan, ScheduleKind kind);

// The grid of a schedule: the heading row, then one row per line, the
// number with "##" and the amounts with "# ### ### ##0.00".
GridText scheduleGrid(const std::vector<ScheduleRow>& rows, ScheduleKind kind);

} // namespace nettora
