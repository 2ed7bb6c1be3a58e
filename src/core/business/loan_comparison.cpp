#include "core/business/loan_comparison.h"

#include "core/business/annuity.h"
#include "core/common/display_format.h"

namespace nettora {

double BCPayCalc(double CompPrincipal, std::int16_t CompPeriod, float CompRate)
{
    return annuityRepayment(monthlyRate(static_cast<double>(CompRate)), CompPeriod, CompPrincipal);
}

ComparisonResults CompareLoans(const LoanComparisonInputs& inputs)
{
    ComparisonResults results;
    for (std::size_t k = 0; k < results.rows.size(); ++k) {
        const auto CompPeriod = static_cast<std::int16_t>(60 * (k + 1));
        const double CompRepayment = BCPayCalc(inputs.principal, CompPeriod, inputs.rate);
        ComparisonRow& row = results.rows[k];
        row.months = CompPeriod;
        row.label = std::to_string(CompPeriod / 12) + " yrs.";
        row.repayment = CompRepayment;
        row.totalInterest = CompPeriod * CompRepayment - inputs.principal;
        row.totalPaid = CompPeriod * CompRepayment;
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
