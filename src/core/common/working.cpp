/*
 * Lays out calculation steps one per line, padded so the amounts end in one column.
 */
#include "core/common/working.h"

#include "core/common/display_format.h"

#include <algorithm>

namespace nettora {

std::string workingText(const std::vector<WorkingStep>& working)
{
    std::string text;
    for (const WorkingStep& s : working) {
        const std::string amount = formatNumber(s.amount, pattern::kMoney);
        // A 10-byte step and an 8-byte amount get 60 spaces, 78 in all; past 76 bytes together,
        // two spaces remain and the line runs wider.
        text += s.step
            + std::string(std::max<std::size_t>(2, 78 - std::min<std::size_t>(76, s.step.size() + amount.size())), ' ')
            + amount + "\n";
    }
    return text;
}

} // namespace nettora
