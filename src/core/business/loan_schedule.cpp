/*
 * Splits each monthly annuity repayment into capital and interest, folds the months into years,
 * and lays either schedule out as grid text. The annual rows are summed from the monthly ones, so
 * both give nothing for the same periods. scheduleGridRefusal is a separate test that loanSchedule
 * does not consult: an annual loan of 12 months is refused there, yet loanSchedule still returns
 * its one row.
 */
#include "core/business/loan_schedule.h"

#include "core/business/annuity.h"
#include "core/common/display_format.h"
#include "core/common/rounding.h"

#include <cmath>

namespace nettora {

namespace {

// The number of months the schedule runs over: k = 1, 2, ... while k is not
// above the period.
std::optional<int> scheduleMonths(double period)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is turned away
    // before the cast to int.
    if (!(period >= 0.0) || period > kMostScheduleMonths)
        return std::nullopt;
    // A part month gets no row: 24.6 gives 24 rows, while the annuity formulas still work with
    // 24.6.
    return static_cast<int>(std::floor(period));
}

} // namespace

std::optional<std::vector<ScheduleRow>> monthlyAmortisation(const LoanInputs& loan)
{
    const std::optional<int> months = scheduleMonths(loan.period);
    if (!months)
        return std::nullopt;
    const double i = monthlyRate(loan.rate);
    const double n = loan.period;
    const double p = annuityRepayment(i, n, loan.principal);
    double balance = loan.principal;
    std::vector<ScheduleRow> rows;
    rows.reserve(static_cast<std::size_t>(*months));
    for (int k = 1; k <= *months; ++k) {
        const double capital = annuityCapitalPart(i, n, p, k);
        balance = std::fabs(balance - capital);
        rows.push_back({ k, capital, p - capital, balance });
    }
    return rows;
}

std::optional<std::vector<ScheduleRow>> annualAmortisation(const LoanInputs& loan)
{
    const std::optional<std::vector<ScheduleRow>> monthly = monthlyAmortisation(loan);
    if (!monthly)
        return std::nullopt;
    std::vector<ScheduleRow> years;
    double capitalSoFar = 0.0;
    double interestSoFar = 0.0;
    // `end` is one past a year's last month: with 30 monthly rows it takes the values 12 and 24,
    // and months 25 to 30 are left to the part year.
    for (std::size_t end = 12; end <= monthly->size(); end += 12) {
        double capital = 0.0;
        double interest = 0.0;
        for (std::size_t m = end - 12; m < end; ++m) {
            capital += (*monthly)[m].capital;
            interest += (*monthly)[m].interest;
        }
        capitalSoFar += capital;
        interestSoFar += interest;
        years.push_back({ static_cast<int>(end / 12), capital, interest, (*monthly)[end - 1].required });
    }
    if (std::fmod(roundHalfEven(loan.period), 12.0) != 0.0) {
        // Taken as what remains, not summed from the monthly rows, so the capital column adds up
        // to the principal. For 30 months two years are already in, and this row is number 3.
        years.push_back({ static_cast<int>(years.size()) + 1, loan.principal - capitalSoFar,
            loan.repayment * loan.period - loan.principal - interestSoFar, 0.0 });
    }
    return years;
}

std::vector<ScheduleRow> loanSchedule(const LoanInputs& loan, ScheduleKind kind)
{
    // An out-of-range period ends as an empty list here, just as a period of 0 does.
    return (kind == ScheduleKind::Annual ? annualAmortisation(loan) : monthlyAmortisation(loan))
        .value_or(std::vector<ScheduleRow> {});
}

ScheduleRefusal scheduleGridRefusal(const LoanInputs& loan, ScheduleKind kind)
{
    if (loan.principal == 0.0 || loan.period == 0.0 || loan.rate == 0.0 || loan.repayment == 0.0)
        return ScheduleRefusal::ZeroLoanValue;
    // Tested before the 13 months, so a negative period is reported as out of range in the annual
    // schedule too.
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
        // In a monthly schedule `year` holds the month number.
        grid.push_back({ formatNumber(r.year, pattern::kWhole), formatNumber(r.capital, pattern::kGridMoney),
            formatNumber(r.interest, pattern::kGridMoney), formatNumber(r.required, pattern::kGridMoney) });
    }
    return grid;
}

} // namespace nettora
