#pragma once

#include "core/settings/setup_values.h"

namespace nettora::test {

// The company's rates of the worked examples: no fund contributions, UIF 1%
// each side up to R15 000 a month, skills levy 1%, 80% inclusion of the
// travel allowance and the company car, no maintenance plan.
inline SetupValues workedExampleRates()
{
    SetupValues v;
    v.employeeUIF = 1.0;
    v.employerUIF = 1.0;
    v.skillLevy = 1.0;
    v.uifLimit = 15000.0;
    v.taIncRate8020 = 0.8;
    v.compCarFBRate8020 = 0.8;
    v.compCarMPYesNo = false;
    return v;
}

} // namespace nettora::test
