#pragma once

#include "core/period/period.h"
#include "core/print/print_record.h"

#include <cstddef>
#include <string_view>

namespace nettora {

// The row of the kind's print table (its labels in the chosen language,
// so one template prints either) (IRP5Ann, IRP5Mon, IRP5Week, IRP5Day)
// for the check sheet: the inputs as the window holds them now (annual: with
// the month counts Calculate left, PeriodResults::monthBeneficiaries) and
// the results of the last Calculate. Nothing is recalculated. UIF and
// S.D.L. carry the two decimals their boxes show; the other figures are
// written unrounded.
PrintRecord periodRecord(PeriodKind kind, const PeriodInputs& inputs, const PeriodResults& results,
    PrintLanguage language, std::string_view employeeName);

} // namespace nettora
