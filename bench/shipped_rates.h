#pragma once

#include "core/period/period.h"
#include "core/settings/setup_values.h"

// The rates table Setup ships with, for the benchmarks to calculate on what
// a fresh install calculates on.
inline nettora::SetupValues shippedSetup()
{
    nettora::SetupValues s;
    s.pensionCont = 7.5;
    s.employerPenCont = 7.5;
    s.employeeUIF = 1.0;
    s.employerUIF = 1.0;
    s.skillLevy = 1.0;
    s.uifLimit = 14872.0;
    s.taIncRate8020 = 0.8;
    s.compCarFBRate8020 = 0.8;
    return s;
}

inline nettora::PeriodSettings shippedPeriodSettings()
{
    return nettora::periodSettings(shippedSetup());
}
