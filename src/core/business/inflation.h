#pragma once

#include "core/business/spin_button.h"
#include "core/common/display_format.h"
#include "core/common/field_spec.h"

namespace nettora {

// The inflation projection's inputs, the program's: a reopened window shows
// them.
struct InflationInputs {
    double presentCost = 0.0; // whole rand
    double years = 0.0;
    double rate = 0.0; // inflation, percent per year
};

struct InflationResults {
    double futureCost = 0.0;
    double buyingPower = 0.0;
    // Above kLargestShownFutureCost the future value is not shown ("Amount
    // too large to display") and cannot be printed.
    bool tooLarge = false;
};

inline constexpr double kLargestShownFutureCost = 9999999999.0;
inline constexpr const char* kAmountTooLargeText = "Amount too large to display";

// Projects the present cost over the years at the rate, compounding once a
// year, step by step in double precision:
//   FutureCost  += FutureCost × InflationRate ÷ 100
//   BuyingPower −= InflationRate × BuyingPower ÷ (InflationRate + 100)
// that is present × (1 + r ÷ 100)^n and present ÷ (1 + r ÷ 100)^n. Period 0
// leaves both at the present cost.
InflationResults calculateInflation(const InflationInputs& inputs);

// Whether "&Print" prints: a future value that is not 0 and is shown.
bool inflationPrintable(const InflationResults& results);

// The period spin button spPeriod, from the period field's value: nothing when
// it is 0. Down subtracts a year and wraps to 40 with a beep at 0; up adds a
// year and wraps to 1 above 40.
SpinResult inflationPeriodSpin(double period, SpinDirection direction);

// The rate spin button spInflation, always: steps of 0.25 cycling between −5
// and 30 (down below −5 gives 30, up above 30 gives −5); stepping up onto
// exactly 0 beeps. Typed rates may still go up to 40.
SpinResult inflationRateSpin(double rate, SpinDirection direction);

namespace inflationfield {
inline constexpr FieldSpec kPresentCost { .name = "numPresCost",
    .label = "Present cost",
    .kind = FieldKind::WholeNumber,
    .option = "present-cost",
    .unit = "R",
    .pattern = pattern::kWholeAmount,
    .lowest = 0.0,
    .highest = 2147483647.0 };
inline constexpr FieldSpec kYears { .name = "numPeriod",
    .label = "Period",
    .kind = FieldKind::WholeNumber,
    .option = "years",
    .unit = "year/s.",
    .lowest = 0.0,
    .highest = 40.0,
    .outOfRange = "The maximum period allowed 40 years",
    .outOfRangeTitle = "Incorrect Period!" };
inline constexpr FieldSpec kRate { .name = "numInflaRate",
    .label = "Inflation rate",
    .option = "rate",
    .unit = "% p.a.",
    .pattern = "0.000",
    .lowest = -5.0,
    .highest = 40.0,
    .outOfRange = "The range of the Inflation Rate is between -5% and 40%",
    .outOfRangeTitle = "Incorrect Inflation Rate!" };
inline constexpr FieldSpec kFutureCost {
    .name = "numAns1", .label = "Future value/cost", .unit = "R", .pattern = pattern::kWholeAmount
};
inline constexpr FieldSpec kBuyingPower {
    .name = "numAns2", .label = "Buying power", .unit = "R", .pattern = pattern::kWholeAmount
};
} // namespace inflationfield

} // namespace nettora
