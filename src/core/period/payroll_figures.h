#pragma once

#include "core/period/period.h"

#include <cstdint>
#include <string>

namespace nettora {

// An amount in whole cents as a two-decimal field shows it (halves to even).
std::int64_t shownCentsOf(double amount);
// Cents as a plain two-decimal figure: "1234.50", "-0.05".
std::string centsText(std::int64_t cents);

// The figures of one employee that the run shows and adds up. PAYE is the
// period's total tax deduction (the tax after the medical credits), the
// figure the employer pays over. Net pay is what the employee is paid: the
// cash of the period (salary, commission, bonus and travel allowance) less
// PAYE, the employee's UIF, the employee's medical aid contribution and the
// pension and R/A contributions; the employer's medical aid contribution is
// a benefit, never cash. Each part is taken in the cents it shows.
struct PayrollFigures {
    std::int64_t paye = 0;
    std::int64_t uifEmployee = 0;
    std::int64_t uifEmployer = 0;
    std::int64_t sdl = 0;
    std::int64_t netPay = 0;
};

PayrollFigures payrollFigures(const PeriodInputs& inputs, const PeriodResults& results);

} // namespace nettora
