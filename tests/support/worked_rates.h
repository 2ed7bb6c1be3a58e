#pragma once

#include "core/settings/setup_values.h"

namespace nettora::test {

// The company's rates of the worked examples: no fund contributions, UIF 1%
// each side up to R15 000 a month, skills levy 1%, 80% inclusion of the
// travel allowance and the company car, no maintenance plan.
inline SetupValues workedExampleRates()
{
    SetupValues v;
    v.EmployeeUIF = 1.0;
    v.EmployerUIF = 1.0;
    v.SkillLevy = 1.0;
    v.UIFLimit = 15000.0;
    v.TAIncRate8020 = 0.8;
    v.CompCarFBRate8020 = 0.8;
    v.CompCarMPYesNo = false;
    return v;
}

} // namespace nettora::test
