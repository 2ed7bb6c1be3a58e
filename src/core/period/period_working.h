#pragma once

#include "core/period/period.h"

#include <string>
#include <vector>

namespace nettora {

// One step of the working behind a figure: what it is and its amount.
struct WorkingStep {
    std::string step;
    double amount = 0.0;
};

// The working behind a pay period's figures, step by step: the UIF ceiling
// and base and the S.D.L. base (not annual), then for the tax the annual
// equivalent and its factor, the bracket and the normal tax, the rebate, the
// tax with and without the bonus, the part brought back to the period, the
// medical credits. Its last step is the total tax deduction the window
// shows, taken from the calculation itself. Empty when the calculation is
// refused.
std::vector<WorkingStep> periodWorking(PeriodKind kind, const PeriodInputs& inputs, const PeriodSettings& settings);

// The working as lines of text: "step  amount", amounts as the windows show
// them.
std::string workingText(const std::vector<WorkingStep>& working);

} // namespace nettora
