#pragma once

#include "core/common/working.h"
#include "core/package/package.h"

#include <vector>

namespace nettora {

// The working behind a salary package's tax, step by step: the salary the
// tax is worked on (the gross found for the net required, or the package
// less the allowances it holds), the car benefit and the taxable part of the
// travel allowance, the pension and the R/A deduction with its three
// limits, the annual equivalent, the bracket and the normal tax, the rebate,
// the tax of the period, the medical credits. Its last step is the tax
// deduction (PAYE) the window shows, taken from the calculation itself.
// Empty when the calculation is refused.
std::vector<WorkingStep> packageWorking(const PackageInputs& inputs, const SetupValues& setup, PackageKind kind);

} // namespace nettora
