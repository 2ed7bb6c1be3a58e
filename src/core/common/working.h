#pragma once

#include <string>
#include <vector>

namespace nettora {

// One step of the working behind a figure: what it is and its amount.
struct WorkingStep {
    std::string step;
    double amount = 0.0;
};

// The working as lines of text: "step  amount", amounts as the windows show
// them.
std::string workingText(const std::vector<WorkingStep>& working);

} // namespace nettora
