/*
 * Projects a cost forward and the buying power of the same amount backward, one year at a time,
 * and steps the period and rate fields for their spin buttons. Each function depends only on its
 * arguments.
 */
#include "core/business/inflation.h"

namespace nettora {

namespace {

constexpr double kLongestSpunPeriod = 40.0;
constexpr double kRateSpinStep = 0.25;
constexpr double kLowestSpunRate = -5.0;
constexpr double kHighestSpunRate = 30.0;

} // namespace

InflationResults calculateInflation(const InflationInputs& inputs)
{
    InflationResults r { .futureCost = inputs.presentCost, .buyingPower = inputs.presentCost };
    const double rate = inputs.rate;
    for (double year = 1.0; year <= inputs.years; year += 1.0) {
        r.futureCost = r.futureCost + r.futureCost * rate / 100.0;
        // Taking off rate ÷ (rate + 100) equals dividing by 1 + rate ÷ 100: at 25 percent, 100
        // loses 20 and leaves 80. The divisor stays positive for rates above −100.
        r.buyingPower = r.buyingPower - rate * r.buyingPower / (rate + 100.0);
    }
    r.tooLarge = r.futureCost > kLargestShownFutureCost;
    return r;
}

bool inflationPrintable(const InflationResults& results)
{
    return results.futureCost != 0.0 && !results.tooLarge;
}

SpinResult inflationPeriodSpin(double period, SpinDirection direction)
{
    if (period == 0.0)
        return {};
    SpinResult r { true, 0.0, false };
    if (direction == SpinDirection::Down) {
        r.value = period - 1.0;
        if (r.value <= 0.0) {
            r.beep = true;
            r.value = kLongestSpunPeriod;
        }
    } else {
        r.value = period + 1.0;
        if (r.value > kLongestSpunPeriod)
            r.value = 1.0;
    }
    return r;
}

SpinResult inflationRateSpin(double rate, SpinDirection direction)
{
    SpinResult r { true, 0.0, false };
    if (direction == SpinDirection::Down) {
        r.value = rate - kRateSpinStep;
        if (r.value < kLowestSpunRate)
            r.value = kHighestSpunRate;
    } else {
        r.value = rate + kRateSpinStep;
        // The exact comparison works because multiples of 0.25 have no rounding error: −0.25 plus
        // 0.25 is exactly 0.
        if (r.value == 0.0)
            r.beep = true;
        if (r.value > kHighestSpunRate)
            r.value = kLowestSpunRate;
    }
    return r;
}

} // namespace nettora
