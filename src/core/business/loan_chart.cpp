/*
 * Turns loan figures into chart lines that start at 0 with the full principal. The schedule chart
 * plots balances already held in the rows, while the buster chart has only totals to work from and
 * so replays the loan month by month.
 */
#include "core/business/loan_chart.h"

#include "core/business/annuity.h"

#include <algorithm>

namespace nettora {

namespace {

// The balance after each of `months` payments of `repayment`, interest added
// monthly first; it never shows below 0 (the last payment of a raised
// repayment overpays by cents).
ChartLine balanceByMonth(std::string name, double principal, double i, int months, double repayment)
{
    ChartLine line { std::move(name), {} };
    // A negative month count is treated as 0; the extra place is for the starting point.
    line.points.reserve(static_cast<std::size_t>(std::max(months, 0)) + 1);
    double balance = principal;
    line.points.push_back({ 0.0, balance });
    for (int k = 1; k <= months; ++k) {
        // Interest is added before the payment: 1000 at 0.01 a month with payments of 600 leaves
        // 410, then 0 instead of −185.9.
        balance = std::max(0.0, balance + balance * i - repayment);
        line.points.push_back({ static_cast<double>(k), balance });
    }
    return line;
}

} // namespace

LoanChart scheduleChart(const std::vector<ScheduleRow>& rows, double principal, ScheduleKind kind)
{
    const bool annual = kind == ScheduleKind::Annual;
    LoanChart chart { annual ? "Balance owing and interest paid, year by year"
                             : "Balance owing and interest paid, month by month",
        annual ? "Year" : "Month", {} };
    ChartLine balance { "Balance owing", {} };
    ChartLine interest { "Interest paid to date", {} };
    balance.points.reserve(rows.size() + 1);
    interest.points.reserve(rows.size() + 1);
    balance.points.push_back({ 0.0, principal });
    interest.points.push_back({ 0.0, 0.0 });
    double paid = 0.0;
    for (const ScheduleRow& r : rows) {
        // Rows hold the interest of their own line, so it is summed here: 10 then 8 plots as 10
        // and 18.
        paid += r.interest;
        balance.points.push_back({ static_cast<double>(r.year), r.required });
        interest.points.push_back({ static_cast<double>(r.year), paid });
    }
    chart.lines.push_back(std::move(balance));
    chart.lines.push_back(std::move(interest));
    return chart;
}

LoanChart busterChart(const BusterResults& results)
{
    LoanChart chart { "Balance owing, month by month", "Month", {} };
    const LoanBusterInputs& loan = results.loan;
    const double i = monthlyRate(static_cast<double>(loan.rate));
    chart.lines.push_back(
        balanceByMonth("Without extra payments", loan.principal, i, loan.period, results.baseRepayment));
    // For the other outcomes the new figures are a copy of the base loan, left from an earlier
    // calculation, or 0, so a second line would mislead.
    if (results.outcome == BusterOutcome::Evaluated)
        chart.lines.push_back(
            balanceByMonth("With extra payments", loan.principal, i, results.newPeriod, results.newRepayment));
    return chart;
}

} // namespace nettora
