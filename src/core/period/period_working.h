#pragma once

#include "core/common/working.h"
#include "core/period/period.h"
#include "core/period/period_job.h"
#include "core/print/print_record.h"

#include <optional>
#include <string>
#include <vector>

namespace nettora {

// The working behind a pay period's figures, step by step: the UIF ceiling
// and base and the S.D.L. base (not annual), then for the tax the annual
// equivalent and its factor, the bracket and the normal tax, the rebate, the
// tax with and without the bonus, the part brought back to the period, the
// medical credits. Its last step is the total tax deduction the window
// shows, taken from the calculation itself. Empty when the calculation is
// refused.
std::vector<WorkingStep> periodWorking(PeriodKind kind, const PeriodInputs& inputs, const PeriodSettings& settings);

// The working page printed after a calculated job's check sheet (see
// workingRecord), in English whatever the sheet's language; none when the
// calculation is refused.
std::optional<PrintBatch> periodWorkingPage(const PeriodJob& job, const PeriodCase& calculated);

} // namespace nettora
