#include "core/business/loan_schedule.h"

#include "core/business/annuity.h"
#include "core/common/display_format.h"
#include "core/common/rounding.h"

#include <cmath>

namespace nettora {

namespace {

// The number of months the store's loops run over: k = 1, 2, ... while k is
// not above the period.
std::optional<int> scheduleMonths(double period)
{
    if (!(period >= 0.0) || period > LoanSchedule::kEntries)
        return std::nullopt;
    return static_cast<int>(std::floor(period));
}

} // namespace

bool CalcMonAmort(const LoanInputs& loan, LoanSchedule& schedule)
{
    const std::optional<int> months = scheduleMonths(loan.period);
    if (!months)
        return false;
    const double i = monthlyRate(loan.rate);
    const double n = loan.period;
    const double p = annuityRepayment(i, n, loan.principal);
    double balance = loan.principal;
    for (int k = 1; k <= *months; ++k) {
        const double capital = annuityCapitalPart(i, n, p, k);
        balance = std::fabs(balance - capital);
        const auto at = static_cast<std::size_t>(k);
        schedule.capitalPart[at] = capital;
        schedule.interestPart[at] = p - capital;
        schedule.balanceOwing[at] = balance;
    }
    return true;
}

bool CalcAnnAmort(const LoanInputs& loan, LoanSchedule& schedule)
{
    if (!CalcMonAmort(loan, schedule))
        return false;
    const int months = *scheduleMonths(loan.period);
    ScheduleCounters& c = schedule.counters;
    double capitalSoFar = 0.0;
    double interestSoFar = 0.0;
    c.fullYears = 0;
    for (int k = 12; k <= months; k += 12) {
        const auto y = static_cast<std::size_t>(k / 12);
        c.annAmortKind = 1;
        c.fullYears = static_cast<std::int16_t>(y);
        double capital = 0.0;
        double interest = 0.0;
        for (int m = k - 11; m <= k; ++m) {
            capital += schedule.capitalPart[static_cast<std::size_t>(m)];
            interest += schedule.interestPart[static_cast<std::size_t>(m)];
        }
        schedule.annCapital[y] = capital;
        capitalSoFar += capital;
        schedule.annInterest[y] = interest;
        interestSoFar += interest;
        // Entry y is written only after month y has been read (y < k).
        schedule.balanceOwing[y] = schedule.balanceOwing[static_cast<std::size_t>(k)];
    }
    if (std::fmod(roundHalfEven(loan.period), 12.0) != 0.0) {
        const auto y = static_cast<std::size_t>(c.fullYears + 1);
        c.annAmortKind = 2;
        schedule.annCapital[y] = loan.principal - capitalSoFar;
        schedule.annInterest[y] = loan.repayment * loan.period - loan.principal - interestSoFar;
        schedule.balanceOwing[y] = 0.0;
        c.amortYears = static_cast<std::int16_t>(y);
    }
    return true;
}

std::vector<ScheduleRow> scheduleRows(const LoanSchedule& schedule, ScheduleKind kind, double period)
{
    std::vector<ScheduleRow> rows;
    if (kind == ScheduleKind::Monthly) {
        const int months = scheduleMonths(period).value_or(0);
        for (int k = 1; k <= months; ++k) {
            const auto at = static_cast<std::size_t>(k);
            rows.push_back({ k, schedule.capitalPart[at], schedule.interestPart[at], schedule.balanceOwing[at] });
        }
        return rows;
    }
    const ScheduleCounters& c = schedule.counters;
    const int years = c.annAmortKind == 2 ? c.amortYears : c.fullYears;
    for (int y = 1; y <= years && y <= LoanSchedule::kEntries; ++y) {
        const auto at = static_cast<std::size_t>(y);
        rows.push_back({ y, schedule.annCapital[at], schedule.annInterest[at], schedule.balanceOwing[at] });
    }
    return rows;
}

ScheduleRefusal scheduleGridRefusal(const LoanInputs& loan, ScheduleKind kind)
{
    if (loan.principal == 0.0 || loan.period == 0.0 || loan.rate == 0.0 || loan.repayment == 0.0)
        return ScheduleRefusal::ZeroLoanValue;
    if (!scheduleMonths(loan.period))
        return ScheduleRefusal::PeriodOutOfRange;
    if (kind == ScheduleKind::Annual && loan.period < 13.0)
        return ScheduleRefusal::ShorterThan13Months;
    return ScheduleRefusal::None;
}

GridText scheduleGrid(const std::vector<ScheduleRow>& rows, ScheduleKind kind)
{
    GridText grid;
    if (kind == ScheduleKind::Monthly)
        grid.push_back({ " Month   ", "Capital payment ", "Interest payment", "    Balance    " });
    else
        grid.push_back({ " Year ", "Capital payments", "Interest payment", "    Balance      " });
    for (const ScheduleRow& r : rows) {
        grid.push_back({ formatNumber(r.year, pattern::kWhole), formatNumber(r.capital, pattern::kGridMoney),
            formatNumber(r.interest, pattern::kGridMoney), formatNumber(r.Required, pattern::kGridMoney) });
    }
    return grid;
}

} // namespace nettora
