#pragma once

#include "core/common/working.h"
#include "core/print/print_record.h"

#include <string_view>
#include <vector>

namespace nettora {

// The working page's report template.
inline constexpr std::string_view kWorkingTemplate = "Working.rpt";

// The working page printed after a check sheet: the one-row table Working
// (its title, whose figures they are, the column heads and a note) and the
// steps, a row each in WorkingSteps, in their order; the last step is the
// figure the sheet shows.
PrintBatch workingRecord(
    std::string_view title, std::string_view employee, std::string_view figure, const std::vector<WorkingStep>& steps);

} // namespace nettora
