#pragma once

#include "core/business/grid_rows.h"
#include "core/business/loans.h"

#include <array>
#include <cstdint>
#include <vector>

namespace nettora {

// The counters of the amortisation schedule store.
struct ScheduleCounters {
    std::int16_t annAmortKind = 0; // 1: whole years; 2: ends in a part year
    std::int16_t fullYears = 0; // whole years in the period
    std::int16_t amortYears = 0; // rows of a schedule ending in a part year
};

// The amortisation schedule store, shared by the monthly and the annual
// schedule. Entries are numbered from 1 (month k or year y); entry 0 is not
// used. The loan period's limit of 600 months keeps every index in range.
struct LoanSchedule {
    static constexpr int kEntries = 1000;
    using Column = std::array<double, kEntries + 1>;
    Column capitalPart {}; // capital part of the payment of month k
    Column interestPart {}; // interest part of the payment of month k
    // Balance after month k; the annual schedule then overwrites entry y with
    // the balance at the end of year y.
    Column balanceOwing {};
    Column annCapital {}; // capital repaid in year y
    Column annInterest {}; // interest paid in year y
    ScheduleCounters counters;
};

// The two schedules of the loan calculator, numbered as the print panel's
// choice holds them.
enum class ScheduleKind {
    Monthly = 1,
    Annual = 2,
};

// The monthly schedule of the loan as it stands: with p the repayment of the
// annuity formula for the principal, period and rate (recomputed here,
// the repayment is not used) and b(0) the principal, for month k = 1..n:
//   capital c(k) = p × (1 + i)^−(n + 1 − k), interest p − c(k),
//   balance b(k) = |b(k − 1) − c(k)|
// The absolute value keeps the last balance, zero up to rounding, from
// showing as a negative amount. Writes CapitalPart, InterestPart and
// BalanceOwing for months 1..n; false (nothing written) when the period is
// not within 0..1000 months, more than the store holds.
bool CalcMonAmort(const LoanInputs& loan, LoanSchedule& schedule);

// The annual schedule: the monthly one summed by whole years (twelve months
// each, in order), then, when the period is not a whole number of years, a
// part year that takes the rest of the principal (principal less the capital
// of the whole years) and the rest of the interest (repayment × period −
// principal − the interest of the whole years, so it uses the repayment
// held, while the whole years use the recomputed p). BalanceOwing[y] becomes
// the balance at the end of year y, 0 after a part year. Also sets the
// counters: AnnAmortKind 1 (whole years) or 2 (part year), FullYears and,
// with a part year, AmortYears = FullYears + 1.
bool CalcAnnAmort(const LoanInputs& loan, LoanSchedule& schedule);

// One line of a schedule: month or year number (from 1), capital, interest
// and the balance owing after it.
struct ScheduleRow {
    int year = 0;
    double capital = 0.0;
    double interest = 0.0;
    double Required = 0.0;
};

// The lines of the schedule last calculated into the store: months 1..n of
// the monthly schedule, years 1..FullYears (whole years) or 1..AmortYears
// (part year) of the annual one.
std::vector<ScheduleRow> scheduleRows(const LoanSchedule& schedule, ScheduleKind kind, double period);

// Why the schedule grid shows nothing (no message; the focus goes to the
// principal).
enum class ScheduleRefusal {
    None,
    ZeroLoanValue, // one of the four loan values is 0
    ShorterThan13Months, // the annual grid needs at least 13 months
    PeriodOutOfRange, // negative, or more months than the schedule store holds
};

// Whether "Mo&nthly Amort." or "&Annual Amort." shows its grid.
ScheduleRefusal scheduleGridRefusal(const LoanInputs& loan, ScheduleKind kind);

// The grid of a schedule: the heading row, then one row per line, the
// number with "##" and the amounts with "# ### ### ###.00".
GridText scheduleGrid(const std::vector<ScheduleRow>& rows, ScheduleKind kind);

} // namespace nettora
