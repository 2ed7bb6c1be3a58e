/*
 * Prices one loan over six periods and lays the results out as grid text. The numbers stay
 * unrounded in the rows and become text only when the grid is built.
 */
#include "core/business/loan_comparison.h"

#include "core/business/annuity.h"
#include "core/common/display_format.h"

namespace nettora {

double comparisonRepayment(double principal, std::int16_t months, float rate)
{
    return annuityRepayment(monthlyRate(static_cast<double>(rate)), months, principal);
}

ComparisonResults compareLoans(const LoanComparisonInputs& inputs)
{
    ComparisonResults results;
    for (std::size_t k = 0; k < results.rows.size(); ++k) {
        // The index gives the period: 0 makes 60 months, 5 makes 360.
        const auto months = static_cast<std::int16_t>(60 * (k + 1));
        const double repayment = comparisonRepayment(inputs.principal, months, inputs.rate);
        ComparisonRow& row = results.rows[k];
        row.months = months;
        row.label = std::to_string(months / 12) + " yrs.";
        row.repayment = repayment;
        // For example, 60 payments of 200 on a principal of 10000 total 12000, of which 2000 is
        // interest.
        row.totalInterest = months * repayment - inputs.principal;
        row.totalPaid = months * repayment;
    }
    return results;
}

GridText comparisonGrid(const ComparisonResults& results)
{
    GridText grid;
    grid.push_back({ " Period ", "Monthly repayment", "   Total Interest   ", "  Total Paid    " });
    for (const ComparisonRow& r : results.rows) {
        grid.push_back({ r.label, formatNumber(r.repayment, pattern::kGridMoneyPad),
            formatNumber(r.totalInterest, pattern::kGridMoneyPad), formatNumber(r.totalPaid, pattern::kGridMoneyPad) });
    }
    return grid;
}

} // namespace nettora
