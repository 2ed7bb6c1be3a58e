#include "core/business/loan_schedule.h"

#include "core/business/annuity.h"
#include "core/common/display_format.h"
#include "core/common/rounding.h"

#include <cmath>

namespace nettora {

namespace {

// The number of months the store's loops run over: k = 1, 2, ... while k is
// not above the period.
std::optional<int> scheduleMonths(double LoanPeriod)
{
    if (!(LoanPeriod >= 0.0) || LoanPeriod > LoanSchedule::kEntries)
        return std::nullopt;
    return static_cast<int>(std::floor(LoanPeriod));
}

} // namespace

bool CalcMonAmort(const LoanValues& loan, LoanSchedule& schedule)
{
    const std::optional<int> months = scheduleMonths(loan.LoanPeriod);
    if (!months)
        return false;
    const double i = monthlyRate(loan.LoanRate);
    const double n = loan.LoanPeriod;
    const double p = annuityRepayment(i, n, loan.LoanPrincipal);
    double balance = loan.LoanPrincipal;
    for (int k = 1; k <= *months; ++k) {
        const double capital = annuityCapitalPart(i, n, p, k);
        balance = std::fabs(balance - capital);
        const auto at = static_cast<std::size_t>(k);
        schedule.CapitalPart[at] = capital;
        schedule.InterestPart[at] = p - capital;
        schedule.BalanceOwing[at] = balance;
    }
    return true;
}

bool CalcAnnAmort(const LoanValues& loan, LoanSchedule& schedule)
{
    if (!CalcMonAmort(loan, schedule))
        return false;
    const int months = *scheduleMonths(loan.LoanPeriod);
    ScheduleCounters& c = schedule.counters;
    double capitalSoFar = 0.0;
    double interestSoFar = 0.0;
    c.FullYears = 0;
    for (int k = 12; k <= months; k += 12) {
        const auto y = static_cast<std::size_t>(k / 12);
        c.AnnAmortKind = 1;
        c.FullYears = static_cast<std::int16_t>(y);
        double capital = 0.0;
        double interest = 0.0;
        for (int m = k - 11; m <= k; ++m) {
            capital += schedule.CapitalPart[static_cast<std::size_t>(m)];
            interest += schedule.InterestPart[static_cast<std::size_t>(m)];
        }
        schedule.AnnCapital[y] = capital;
        capitalSoFar += capital;
        schedule.AnnInterest[y] = interest;
        interestSoFar += interest;
        // Entry y is written only after month y has been read (y < k).
        schedule.BalanceOwing[y] = schedule.BalanceOwing[static_cast<std::size_t>(k)];
    }
    if (std::fmod(roundHalfEven(loan.LoanPeriod), 12.0) != 0.0) {
        const auto y = static_cast<std::size_t>(c.FullYears + 1);
        c.AnnAmortKind = 2;
        schedule.AnnCapital[y] = loan.LoanPrincipal - capitalSoFar;
        schedule.AnnInterest[y] = loan.LoanRepayment * loan.LoanPeriod - loan.LoanPrincipal - interestSoFar;
        schedule.BalanceOwing[y] = 0.0;
        c.AmortYears = static_cast<std::int16_t>(y);
    }
    return true;
}

std::vector<ScheduleRow> scheduleRows(const LoanSchedule& schedule, ScheduleKind kind, double LoanPeriod)
{
    std::vector<ScheduleRow> rows;
    if (kind == ScheduleKind::Monthly) {
        const int months = scheduleMonths(LoanPeriod).value_or(0);
        for (int k = 1; k <= months; ++k) {
            const auto at = static_cast<std::size_t>(k);
            rows.push_back({ k, schedule.CapitalPart[at], schedule.InterestPart[at], schedule.BalanceOwing[at] });
        }
        return rows;
    }
    const ScheduleCounters& c = schedule.counters;
    const int years = c.AnnAmortKind == 2 ? c.AmortYears : c.FullYears;
    for (int y = 1; y <= years && y <= LoanSchedule::kEntries; ++y) {
        const auto at = static_cast<std::size_t>(y);
        rows.push_back({ y, schedule.AnnCapital[at], schedule.AnnInterest[at], schedule.BalanceOwing[at] });
    }
    return rows;
}

ScheduleRefusal scheduleGridRefusal(const LoanValues& loan, ScheduleKind kind)
{
    if (loan.LoanPrincipal == 0.0 || loan.LoanPeriod == 0.0 || loan.LoanRate == 0.0 || loan.LoanRepayment == 0.0)
        return ScheduleRefusal::ZeroLoanValue;
    if (!scheduleMonths(loan.LoanPeriod))
        return ScheduleRefusal::PeriodOutOfRange;
    if (kind == ScheduleKind::Annual && loan.LoanPeriod < 13.0)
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
        grid.push_back({ formatNumber(r.Year, pattern::kWhole), formatNumber(r.Capital, pattern::kGridMoney),
            formatNumber(r.Interest, pattern::kGridMoney), formatNumber(r.Required, pattern::kGridMoney) });
    }
    return grid;
}

} // namespace nettora
