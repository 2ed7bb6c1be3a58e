#pragma once

#include "core/common/working.h"
#include "core/taxyear/tax_year.h"

#include <vector>

namespace nettora {

// The normal tax on an annual taxable income and what is left of it after
// the rebate of the taxpayer's age.
struct IncomeTaxFigures {
    IncomeTaxValues table; // the look-up in the year's table
    double rebate = 0.0;
    double taxAfterRebate = 0.0; // never below nil
};

IncomeTaxFigures incomeTaxFigures(double taxableIncome, int age);

// The steps from the income to the tax after the rebate: the bracket, the
// tax up to its floor and on the excess, the normal tax, the rebate. The
// last step is the tax after the rebate, taken from incomeTaxFigures.
std::vector<WorkingStep> incomeTaxWorking(double taxableIncome, int age);

} // namespace nettora
