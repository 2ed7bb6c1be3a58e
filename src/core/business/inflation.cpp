#include "core/business/inflation.h"

namespace nettora {

namespace {

constexpr double kLongestSpunPeriod = 40.0;
constexpr double kRateSpinStep = 0.25;
constexpr double kLowestSpunRate = -5.0;
constexpr double kHighestSpunRate = 30.0;

} // namespace

bool CalcInflation(InflationValues& values)
{
    values.futureCost = values.presentCost;
    values.buyingPower = values.presentCost;
    const double r = values.inflationRate;
    for (double year = 1.0; year <= values.inflaPeriod; year += 1.0) {
        values.futureCost = values.futureCost + values.futureCost * r / 100.0;
        values.buyingPower = values.buyingPower - r * values.buyingPower / (r + 100.0);
    }
    return values.futureCost > kLargestShownFutureCost;
}

bool inflationPrintable(const InflationValues& values)
{
    return values.futureCost != 0.0 && !(values.futureCost > kLargestShownFutureCost);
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
        if (r.value == 0.0)
            r.beep = true;
        if (r.value > kHighestSpunRate)
            r.value = kLowestSpunRate;
    }
    return r;
}

} // namespace nettora
