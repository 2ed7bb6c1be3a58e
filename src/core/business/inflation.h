#pragma once

#include "core/business/spin_button.h"
#include "core/state/program_state.h"

namespace nettora {

// Above this the future value is not shown ("Amount too large to display")
// and cannot be printed.
inline constexpr double kLargestShownFutureCost = 9999999999.0;
inline constexpr const char* kAmountTooLargeText = "Amount too large to display";

// Projects the present cost over InflaPeriod years at InflationRate,
// compounding once a year, step by step in double precision:
//   FutureCost  += FutureCost × InflationRate ÷ 100
//   BuyingPower −= InflationRate × BuyingPower ÷ (InflationRate + 100)
// that is present × (1 + r ÷ 100)^n and present ÷ (1 + r ÷ 100)^n. Period 0
// leaves both at the present cost. Returns whether the future value is too
// large to display.
bool CalcInflation(InflationValues& values);

// Whether "&Print" prints: a future value that is not 0 and is shown.
bool inflationPrintable(const InflationValues& values);

// The period spin button spPeriod, from the period field's value: nothing when
// it is 0. Down subtracts a year and wraps to 40 with a beep at 0; up adds a
// year and wraps to 1 above 40.
SpinResult inflationPeriodSpin(double period, SpinDirection direction);

// The rate spin button spInflation, always: steps of 0.25 cycling between −5
// and 30 (down below −5 gives 30, up above 30 gives −5); stepping up onto
// exactly 0 beeps. Typed rates may still go up to 40.
SpinResult inflationRateSpin(double rate, SpinDirection direction);

} // namespace nettora
