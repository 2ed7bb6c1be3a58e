#pragma once

#include "core/business/grid_rows.h"
#include "core/business/loans.h"
#include "core/common/field_spec.h"

#include <array>
#include <cstdint>
#include <string>

namespace nettora {

// One bond amount and rate, the program's: a reopened window shows them.
struct LoanComparisonInputs {
    double principal = 0.0;
    float rate = 0.0f; // percent per year, held in single precision
};

// The monthly repayment of `principal` over `months` months at `rate`
// (single precision; i = rate ÷ 12 ÷ 100): the annuity formula, 0 when
// one of the three is 0.
double comparisonRepayment(double principal, std::int16_t months, float rate);

// One of the six loans compared.
struct ComparisonRow {
    std::int16_t months = 0; // 60, 120, ... 360
    std::string label; // "5 yrs." ... "30 yrs."
    double repayment = 0.0;
    double totalInterest = 0.0; // months × repayment − principal, not limited at 0
    double totalPaid = 0.0; // months × repayment
};

struct ComparisonResults {
    std::array<ComparisonRow, 6> rows {}; // 5, 10, 15, 20, 25 and 30 years
};

// The loan over 5, 10, 15, 20, 25 and 30 years.
ComparisonResults compareLoans(const LoanComparisonInputs& inputs);

// The 7 × 4 grid of ShowComparison: the heading row, then one row per period
// with its label and the amounts in "# ### ### ##0.00 ".
GridText comparisonGrid(const ComparisonResults& results);

namespace loancomparisonfield {
inline constexpr FieldSpec kPrincipal { .name = "numBAmt",
    .label = "Bond amount",
    .option = "principal",
    .caption = "Bond amount : R",
    .lowest = 0.0,
    .highest = loanfield::kLargestPrincipal };
inline constexpr FieldSpec kRate { .name = "numIntRate",
    .label = "Interest rate",
    .option = "rate",
    .unit = "%p.a.",
    .pattern = "0.000",
    .lowest = 0.0,
    .highest = kHighestLoanRate,
    .outOfRange = loanfield::kRateMessage,
    .outOfRangeTitle = loanfield::kRateTitle };
} // namespace loancomparisonfield

} // namespace nettora
