/*
 * Holds the car travel allowance to worked figures, from the cost table and the kilometre split
 * through the deemed-cost and actual-cost deductions to the input checks and the print record. The
 * builders deemed() and actual() return inputs together with starting results, and a case then
 * changes the members it is about. Both deduction functions read the period's days from the
 * results passed to them, so direct calls need periodDays set first. calculateTravelAllowance
 * counts the days from the dates instead, and clears the deemed results when the value, the
 * business distance or the days are missing.
 */
#include "core/car/car_allowance_fields.h"
#include "core/car/travel_allowance.h"
#include "core/car/traveldeduction_record.h"
#include "core/car/vehicle_cost_table.h"
#include "core/common/field_check.h"
#include "figures.h"
#include "record_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace nettora {
namespace {

using test::columnNames;
using test::number;
using test::text;

using test::kAny;

using test::expectFigure;

// --- The vehicle cost table -------------------------------------------------

struct BandCase {
    const char* name;
    double value;
    // The fixed cost is in rand for a whole year, the two rates in rand a kilometre: 1.120 here
    // becomes the 112 cents of the deemed-cost cases.
    VehicleCostRates rates;
};

class VehicleCostTable : public testing::TestWithParam<BandCase> { };

// A bound belongs to the band below it: 80000 still costs 25946 and 80001 already 46203. One cent
// over 240000 moves up a band, so the value must not be cut to whole rand before the lookup. Zero
// and negative values take the first band instead of failing, and 560000 and 900000 share the last
// rates.
TEST_P(VehicleCostTable, PutsAValueOnABoundInTheLowerBand)
{
    const BandCase& c = GetParam();
    const VehicleCostRates r = vehicleCostRates(c.value);
    EXPECT_EQ(r.fixedCost, c.rates.fixedCost);
    EXPECT_EQ(r.fuelRate, c.rates.fuelRate);
    EXPECT_EQ(r.maintenanceRate, c.rates.maintenanceRate);
    // The company car's fuel component looks up the same table.
    EXPECT_EQ(FUEL_COMPONENT_TABLE(c.value), c.rates.fuelRate);
    // Both fuel lookups are held to the rate of the full table, so changing a band in one place
    // and not in the others fails here.
    EXPECT_EQ(PRINT_FUEL_COMPONENT_TABLE(c.value), c.rates.fuelRate);
}

INSTANTIATE_TEST_SUITE_P(Bands, VehicleCostTable,
    testing::Values(BandCase { "Nothing", 0.0, { 25946, 0.923, 0.276 } },
        BandCase { "Negative", -1.0, { 25946, 0.923, 0.276 } },
        BandCase { "Exactly80000", 80000.0, { 25946, 0.923, 0.276 } },
        BandCase { "Just over80000", 80001.0, { 46203, 1.031, 0.346 } },
        BandCase { "Exactly160000", 160000.0, { 46203, 1.031, 0.346 } },
        BandCase { "Exactly240000", 240000.0, { 66530, 1.120, 0.381 } },
        BandCase { "Cents over240000", 240000.01, { 84351, 1.205, 0.416 } },
        BandCase { "Exactly320000", 320000.0, { 84351, 1.205, 0.416 } },
        BandCase { "Exactly400000", 400000.0, { 102233, 1.289, 0.488 } },
        BandCase { "Exactly480000", 480000.0, { 120997, 1.479, 0.573 } },
        BandCase { "Exactly560000", 560000.0, { 139760, 1.529, 0.713 } },
        BandCase { "Over560000", 900000.0, { 139760, 1.529, 0.713 } }),
    [](const testing::TestParamInfo<BandCase>& row) {
        // googletest accepts only letters, digits and underscores in a parameterised test's name,
        // so the spaces in the row names have to go. The names must still differ from one another
        // afterwards.
        std::string name = row.param.name;
        std::erase(name, ' ');
        return name;
    });

// --- The kilometre split -----------------------------------------------------

struct SplitCase {
    const char* name;
    // Scales the yearly distances: for 181 days the business limit of 14000 km becomes 14000 x 181
    // / 365, or 6942.46 after the cut to two decimals.
    double days;
    double totalKm;
    // 0 means that no business distance was entered and the yearly rule applies. An entered
    // distance is taken as it is: 6000 of 10000 km leaves 4000 private, though the rule alone
    // would make all of it private.
    double businessEntered;
    double businessKm;
    double privateKm;
};

class SplitKilometres : public testing::TestWithParam<SplitCase> { };

// By the yearly rule the first 18000 km are private, the next 14000 business and the rest private
// again, so 32001 km splits into 14000 and 18001. For 12000 km in 181 days the private share is
// 18000 x 181 / 365 = 8926.027, cut to 8926.02, which leaves 3073.98 for business. A negative
// total stays negative and is put down to private use.
TEST_P(SplitKilometres, DividesTheDistanceIntoBusinessAndPrivate)
{
    const SplitCase& c = GetParam();
    TravelAllowanceInputs in;
    // An opening reading other than 0 makes the test cover the subtraction of the readings.
    // Whole-number distances keep the difference exact, so the total can be compared without a
    // tolerance.
    in.openKm = 1000.0;
    in.closeKm = 1000.0 + c.totalKm;
    in.businessKmEntered = c.businessEntered;
    const KilometreSplit r = splitKilometres(in, c.days);
    EXPECT_EQ(r.totalKm, c.totalKm);
    EXPECT_NEAR(r.businessKm, c.businessKm, 1e-9);
    EXPECT_NEAR(r.privateKm, c.privateKm, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitKilometres,
    testing::Values(SplitCase { "YearAbove32000KeepsBusinessAt14000", 365, 40000, 0, 14000, 26000 },
        SplitCase { "YearOf32000HasBusinessAbove18000", 365, 32000, 0, 14000, 18000 },
        SplitCase { "YearJustAbove32000PutsTheRestInPrivate", 365, 32001, 0, 14000, 18001 },
        SplitCase { "YearOf25000HasBusinessAbove18000", 365, 25000, 0, 7000, 18000 },
        SplitCase { "YearOf18000IsAllPrivate", 365, 18000, 0, 0, 18000 },
        SplitCase { "YearOf10000IsAllPrivate", 365, 10000, 0, 0, 10000 },
        SplitCase { "HalfYearAboveItsShareOf32000", 181, 20000, 0, 6942.46, 13057.54 },
        SplitCase { "HalfYearBetweenItsShares", 181, 12000, 0, 3073.98, 8926.02 },
        SplitCase { "HalfYearBelowItsShareOf18000", 181, 5000, 0, 0, 5000 },
        // Above 32 000 km the period's share is not worked out again: the
        // business distance keeps its fraction while the private one is cut.
        SplitCase { "HalfYearAbove32000", 181, 40000, 0, 14000.0 * 181 / 365, 33057.53 },
        SplitCase { "BusinessEnteredWinsOverTheYearRule", 365, 30000, 12000, 12000, 18000 },
        SplitCase { "BusinessEnteredWinsBelow18000", 365, 10000, 6000, 6000, 4000 },
        SplitCase { "BusinessEnteredWinsInAShortPeriod", 181, 20000, 15000, 15000, 5000 },
        SplitCase { "ReversedReadingsAreAllPrivate", 365, -500, 0, 0, -500 }),
    [](const testing::TestParamInfo<SplitCase>& row) { return std::string(row.param.name); });

// --- The deemed-cost deduction -----------------------------------------------

struct DeemedCase {
    const char* name;
    TravelAllowanceRecord in;
    // The rates are in cents a kilometre and the claim is in rand. A figure that a row does not
    // give stays at kAny, as the claim does in HalfwayRateRoundsToTheEvenDigit.
    double fixedCostPerKm = kAny;
    double fuelRate = kAny;
    double maintenanceRate = kAny;
    double totalRate = kAny;
    double deductionClaim = kAny;
};

// The inputs of a deemed-cost case, with the days of its period in the
// results a calculation starts from.
TravelAllowanceRecord deemed(double value, double totalKm, double businessKm, double days = 365)
{
    TravelAllowanceRecord r;
    r.inputs.vehicleValue = value;
    // The opening reading stays at its default of 0, so the closing reading is the total distance,
    // and a negative one stands for reversed readings.
    r.inputs.closeKm = totalKm;
    r.inputs.businessKmEntered = businessKm;
    r.results.periodDays = days;
    return r;
}

std::vector<DeemedCase> deemedCases()
{
    std::vector<DeemedCase> cases;
    // 66 530 / 30 000 km = 2.217666 rand a kilometre after the cut to six
    // decimals; 20 000 business km at 371.8666 cents.
    cases.push_back({ "Vehicle200000WholeYear", deemed(200000, 30000, 20000), 221.7666, 112, 38.1, 371.9, 74373.32 });
    {
        TravelAllowanceRecord r = deemed(200000, 30000, 20000);
        // The rates are the same as in the row above, but the claim of 74373.32 stops at the
        // allowance received.
        r.inputs.allowanceReceived = 60000;
        cases.push_back({ "LimitedToTheAllowance", r, 221.7666, 112, 38.1, 371.9, 60000 });
    }
    {
        TravelAllowanceRecord r = deemed(200000, 30000, 20000);
        // A part that is left out gets a rate of 0, so 20000 km at 221.7666 cents makes the whole
        // claim of 44353.32.
        r.inputs.includeFuel = false;
        r.inputs.includeMaintenance = false;
        cases.push_back({ "FixedCostAloneWithoutFuelAndMaintenance", r, 221.7666, 0, 0, 221.8, 44353.32 });
    }
    // The fixed cost per kilometre is 190.95 cents after the period's share
    // and the cut, so the total is 415.15 exactly; rounding the binary sum
    // straight to one decimal would show 415.1.
    cases.push_back({ "HalfwayRateRoundsToTheEvenDigit", deemed(605442, 65973, 0, 329), 190.95, 152.9, 71.3, 415.2 });
    // 9 million business km at 225.5976 cents is 20 303 784: without an
    // allowance the claim stops below ten million.
    cases.push_back(
        { "LimitedWithoutAnAllowance", deemed(900000, 10000000, 9000000), 1.3976, 152.9, 71.3, 225.6, 9999999.97 });
    // No distance: no fixed cost per kilometre, and no division by zero.
    cases.push_back({ "NoDistanceHasNoFixedCostPerKm", deemed(200000, 0, 100), 0, 112, 38.1, 150.1, 150.1 });
    // A negative distance is treated like none at all, otherwise the fixed cost per kilometre
    // would be negative. Fuel and maintenance remain: 112 + 38.1 = 150.1 cents, which over 100 km
    // is 150.1 rand.
    cases.push_back({ "ReversedReadingsHaveNoFixedCostPerKm", deemed(200000, -300, 100), 0, 112, 38.1, 150.1, 150.1 });
    // 46 203 / 20 000 x 181 / 365 = 1.145581... rand a kilometre.
    cases.push_back({ "ShortPeriodTakesItsShareOfTheFixedCost", deemed(100000, 20000, 10000, 181), 114.5581, 103.1,
        34.6, 252.3, 25225.81 });
    return cases;
}

class DeemedDeduction : public testing::TestWithParam<DeemedCase> { };

TEST_P(DeemedDeduction, GivesTheRatesAndClaimOfTheWorkedExample)
{
    const DeemedCase& c = GetParam();
    TravelAllowanceResults from = c.in.results;
    // Arbitrary marks in the two actual-cost results. They must come back unchanged, which shows
    // that the function builds on the results passed in and not on an empty set.
    from.totalCosts = 123.0;
    from.lessPrivateUse = 45.0;
    const TravelAllowanceResults r = calculateTravelDeductionDeemed(c.in.inputs, from);
    expectFigure("FixedCostPerKm", c.fixedCostPerKm, r.fixedCostPerKm);
    expectFigure("FuelRate", c.fuelRate, r.fuelRate);
    expectFigure("MaintenanceRate", c.maintenanceRate, r.maintenanceRate);
    expectFigure("TotalRate", c.totalRate, r.totalRate);
    expectFigure("DeductionClaim", c.deductionClaim, r.deductionClaim);
    // Checked for every row, because a row may leave the claim at kAny and the claim must be a
    // finite number even then.
    EXPECT_TRUE(std::isfinite(r.deductionClaim));
    // The actual-cost results belong to the other method.
    EXPECT_EQ(r.totalCosts, 123.0);
    EXPECT_EQ(r.lessPrivateUse, 45.0);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, DeemedDeduction, testing::ValuesIn(deemedCases()),
    [](const testing::TestParamInfo<DeemedCase>& row) { return std::string(row.param.name); });

// --- The actual-cost deduction -----------------------------------------------

TravelAllowanceRecord actual(double totalKm, double businessKm)
{
    TravelAllowanceRecord r;
    r.inputs.method = CostMethod::Actual;
    r.inputs.vehicleValue = 200000;
    r.inputs.closeKm = totalKm;
    r.inputs.businessKmEntered = businessKm;
    // The five costs add up to 30000, so over a distance of 30000 km each business kilometre is
    // worth one rand of the claim.
    r.inputs.fuelCost = 10000;
    r.inputs.repairCost = 5000;
    r.inputs.insuranceCost = 3000;
    r.inputs.otherCost = 2000;
    // Lease payments stay at 0 beside this amount, in keeping with the input rule that takes only
    // one of the two.
    r.inputs.wearAndTear = 10000;
    r.results.periodDays = 365;
    return r;
}

struct ActualCase {
    const char* name;
    TravelAllowanceRecord in;
    // The private part of the costs in rand, as it stands before the claim is limited to the
    // allowance.
    double lessPrivateUse;
    double deductionClaim;
};

std::vector<ActualCase> actualCases()
{
    std::vector<ActualCase> cases;
    // With a distance, the costs are shared out by kilometres: 18000 of 30000 km are private, so
    // 18000 of the 30000 rand are too, and 12000 can be claimed.
    cases.push_back({ "BusinessShareOfTheCosts", actual(30000, 12000), 18000, 12000 });
    {
        // The private part is not worked out again after the limit.
        TravelAllowanceRecord r = actual(30000, 12000);
        r.inputs.allowanceReceived = 10000;
        cases.push_back({ "LimitedToTheAllowance", r, 18000, 10000 });
    }
    {
        TravelAllowanceRecord r = actual(0, 0);
        // One kilometre already counts as a distance, so the costs are shared by kilometres and
        // all 30000 are private. The same costs with no distance go by the vehicle's value and
        // give 0 for both figures.
        r.inputs.openKm = 5000;
        r.inputs.closeKm = 5001;
        cases.push_back({ "OneKilometreGivesNoShare", r, 30000, 0 });
    }
    // Without any distance, 2.5% of the value a month is private, less the
    // fuel (0.22%) and maintenance (0.18%) parts: 60 000 - 5 280 - 4 320.
    {
        TravelAllowanceRecord r = actual(0, 0);
        // Brings the costs to 80000, above the private use of 50400, so that 29600 is left to
        // claim.
        r.inputs.otherCost = 52000;
        cases.push_back({ "PrivateUseFromTheValue", r, 50400, 29600 });
    }
    {
        TravelAllowanceRecord r = actual(0, 0);
        r.inputs.otherCost = 52000;
        r.inputs.allowanceReceived = 20000;
        cases.push_back({ "PrivateUseFromTheValueLimitedToTheAllowance", r, 50400, 20000 });
    }
    {
        TravelAllowanceRecord r = actual(0, 0);
        r.inputs.otherCost = 52000;
        // With fuel and maintenance out, nothing is taken off the private use: 200000 x 2.5% x 12
        // = 60000, which leaves 20000 of the 80000.
        r.inputs.includeFuel = false;
        r.inputs.includeMaintenance = false;
        cases.push_back({ "PrivateUseFromTheValueWithFuelAndMaintenanceOut", r, 60000, 20000 });
    }
    // Costs of 30 000 below the private use of 50 400: nothing to claim.
    cases.push_back({ "PrivateUseAboveTheCostsLeavesNothing", actual(0, 0), 0, 0 });
    {
        TravelAllowanceRecord r = actual(0, 0);
        r.results.periodDays = 73;
        // A fifth of the year: 10 080 private of 30 000.
        cases.push_back({ "PrivateUseForPartOfTheYear", r, 10080, 19920 });
    }
    return cases;
}

class ActualDeduction : public testing::TestWithParam<ActualCase> { };

// When the private use worked out from the value is more than the costs, both figures come out as
// 0, not just the claim. The sum of the costs is still reported in full.
TEST_P(ActualDeduction, SplitsTheRecordedCosts)
{
    const ActualCase& c = GetParam();
    const TravelAllowanceInputs& in = c.in.inputs;
    const TravelAllowanceResults r = calculateTravelDeductionActual(in, c.in.results);
    EXPECT_EQ(r.totalCosts,
        in.fuelCost + in.repairCost + in.insuranceCost + in.otherCost + in.wearAndTear + in.leasePayments);
    EXPECT_NEAR(r.lessPrivateUse, c.lessPrivateUse, 1e-6);
    EXPECT_NEAR(r.deductionClaim, c.deductionClaim, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActualDeduction, testing::ValuesIn(actualCases()),
    [](const testing::TestParamInfo<ActualCase>& row) { return std::string(row.param.name); });

// A plain TEST may share the name of the parameterised fixture, because the instantiated suite
// runs under its prefix as Cases/ActualDeduction.
TEST(ActualDeduction, IsLimitedJustBelowTenMillionWithoutAnAllowance)
{
    TravelAllowanceRecord c = actual(30000, 30000);
    // The costs rise to 20028000 and all 30000 km are business, so without the limit the full
    // amount would be claimed.
    c.inputs.otherCost = 20000000;
    const TravelAllowanceResults r = calculateTravelDeductionActual(c.inputs, c.results);
    // The constant and its figure are both checked: a change to kNoAllowanceLimit alone would pass
    // this line but fail the next.
    EXPECT_EQ(r.deductionClaim, kNoAllowanceLimit);
    EXPECT_EQ(r.deductionClaim, 9999999.97);
}

// --- Calculate in the car allowance window -----------------------------------

// What a print of the deemed layout shows after a refused guard.
void expectDeemedResultsZero(const TravelAllowanceResults& r)
{
    for (double v : { r.businessKm, r.privateKm, r.totalKm, r.fixedCost, r.fixedCostPerKm, r.fuelRate,
             r.maintenanceRate, r.totalRate, r.deductionClaim })
        EXPECT_EQ(v, 0.0);
}

TEST(calculateTravelAllowance, RunsTheDeemedDeductionOverTheWholeYear)
{
    // Passing on only the inputs drops the record's 0 days. The 365 must come from the dates,
    // whose defaults span the whole tax year.
    const TravelAllowanceResults r = calculateTravelAllowance(deemed(200000, 30000, 20000, 0).inputs);
    EXPECT_EQ(r.periodDays, 365.0);
    EXPECT_EQ(r.fixedCost, 66530.0);
    EXPECT_EQ(r.totalRate, 371.9);
    EXPECT_NEAR(r.deductionClaim, 74373.32, 1e-9);
}

// The guard looks at the business distance as entered. With 0 entered it clears the results,
// although the yearly rule would find 12000 business kilometres in 30000.
TEST(calculateTravelAllowance, ZeroesTheDeemedResultsWithoutValueOrBusinessKilometres)
{
    for (const TravelAllowanceRecord& c : { deemed(200000, 30000, 0), deemed(0, 30000, 20000) }) {
        // The figures of an earlier calculation.
        const TravelAllowanceResults earlier = calculateTravelDeductionDeemed(c.inputs, c.results);
        // Makes sure there is something to clear. Even a value of 0 finds a fixed cost of 25946 in
        // the table, so the zeros afterwards are the guard's work.
        ASSERT_NE(earlier.fixedCost, 0.0);
        expectDeemedResultsZero(calculateTravelAllowance(c.inputs, earlier));
    }
}

TEST(calculateTravelAllowance, ZeroesTheDeemedResultsForAPeriodOfNoDays)
{
    TravelAllowanceRecord c = deemed(200000, 30000, 20000);
    const TravelAllowanceResults earlier = calculateTravelDeductionDeemed(c.inputs, c.results);
    // Both ends count as days, so an end one day before the start gives end - start + 1 = 0 days.
    c.inputs.periodStart = taxyear::kYearStart + 1;
    c.inputs.periodEnd = taxyear::kYearStart;
    const TravelAllowanceResults r = calculateTravelAllowance(c.inputs, earlier);
    EXPECT_EQ(r.periodDays, 0.0);
    expectDeemedResultsZero(r);
}

TEST(calculateTravelAllowance, CountsTheDaysOfThePeriodBothEndsIncluded)
{
    TravelAllowanceInputs in = deemed(200000, 30000, 20000).inputs;
    // dayNumberOf returns an empty optional for a date that does not exist, so only real dates may
    // be dereferenced like this. The period has 16 days in June and 14 in July.
    in.periodStart = *dayNumberOf(2014, 6, 15);
    in.periodEnd = *dayNumberOf(2014, 7, 14);
    EXPECT_EQ(calculateTravelAllowance(in).periodDays, 30.0);
}

TEST(calculateTravelAllowance, RunsTheActualDeductionWhateverTheGuard)
{
    TravelAllowanceInputs in = actual(30000, 0).inputs;
    // A value of 0 trips the guard, but the actual method does not need the value when there is a
    // distance. The yearly rule makes 30000 - 18000 = 12000 km business, and that share of the
    // 30000 rand of costs is 12000.
    in.vehicleValue = 0;
    const TravelAllowanceResults r = calculateTravelAllowance(in);
    // The guard zeroed the distances; the actual deduction split them again.
    EXPECT_EQ(r.totalKm, 30000.0);
    EXPECT_EQ(r.businessKm, 12000.0);
    EXPECT_EQ(r.deductionClaim, 12000.0);
}

// The results passed in are the starting point, and the actual method does not touch the deemed
// rates. After a switch of method they stand beside a new claim, here 1000 x 20000 / 30000, about
// 666.67.
TEST(calculateTravelAllowance, LeavesTheDeemedRatesOfTheLastDeemedCalculationToTheActualMethod)
{
    TravelAllowanceInputs in = deemed(200000, 30000, 20000).inputs;
    const TravelAllowanceResults deemedFigures = calculateTravelAllowance(in);
    in.method = CostMethod::Actual;
    in.fuelCost = 1000;
    const TravelAllowanceResults r = calculateTravelAllowance(in, deemedFigures);
    EXPECT_EQ(r.totalRate, 371.9);
    EXPECT_EQ(r.fixedCost, 66530.0);
    EXPECT_NEAR(r.deductionClaim, 1000.0 * 20000 / 30000, 1e-9);
}

// --- Input checks --------------------------------------------------------------

namespace caf = carallowancefield;

// The rule compares the two amounts already in the inputs, so a typed amount has to be stored
// before the check is made. The field passed in decides whether the rule applies and which field
// the refusal names.
TEST(WearAndTearOrLease, TakesOnlyOneOfTheTwo)
{
    TravelAllowanceInputs in;
    in.wearAndTear = 1000;
    EXPECT_FALSE(singlePaymentRefusal(in, caf::kWearAndTear));

    in.leasePayments = 500;
    for (const FieldSpec* typed : { &caf::kLease, &caf::kWearAndTear }) {
        const std::optional<Refusal> refused = singlePaymentRefusal(in, *typed);
        ASSERT_TRUE(refused) << typed->name;
        EXPECT_EQ(refused->message, "Only one amount for either Wear & Tear or Lease payments will be accepted");
        EXPECT_EQ(refused->title, "Single Payment");
        // The field just typed is the one that goes back to 0.
        EXPECT_EQ(refused->field, typed->name);
    }
    // Other amounts have nothing to do with the rule.
    EXPECT_FALSE(singlePaymentRefusal(in, caf::kFuel));

    // With one of the two back at 0 the other takes an amount.
    in.wearAndTear = 0;
    EXPECT_FALSE(singlePaymentRefusal(in, caf::kLease));
}

TEST(CarAllowanceFields, RefuseAnAmountOutsideTheirLimitsWithTheirOwnMessage)
{
    for (const InputField<TravelAllowanceInputs>& f : carAllowanceInputFields()) {
        // The range and the wording checked below belong to whole-number fields, so fields of
        // other kinds are passed over.
        if (f.spec->kind != FieldKind::WholeNumber)
            continue;
        SCOPED_TRACE(std::string(f.spec->name));
        EXPECT_FALSE(checkField(*f.spec, 0));
        EXPECT_FALSE(checkField(*f.spec, 99999999));
        // The nearest whole numbers outside the range, one on each side; the limits themselves
        // were accepted just above.
        for (const double outside : { -1.0, 100000000.0 }) {
            const std::optional<Refusal> refused = checkField(*f.spec, outside);
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->message, std::string(f.spec->label) + " must be a whole number from 0 to 99999999.");
            EXPECT_FALSE(refused->silent);
        }
    }
}

TEST(CarAllowanceFields, GiveEveryInputItsOwnControlAndOption)
{
    std::set<std::string_view> controls;
    std::set<std::string_view> options;
    TravelAllowanceInputs in;
    for (const InputField<TravelAllowanceInputs>& f : carAllowanceInputFields()) {
        // insert() reports false in second when the name is already in the set, so a control or
        // option used twice fails at its second field.
        EXPECT_TRUE(controls.insert(f.spec->name).second) << f.spec->name;
        EXPECT_TRUE(options.insert(f.spec->option).second) << f.spec->option;
        // Each field stores where it reads from.
        if (f.storeText) {
            f.storeText(in, "Polo");
            EXPECT_EQ(f.loadText(in), "Polo") << f.spec->name;
        } else {
            // Each field without text functions must be able to hold 1.0 and give it back: the
            // method turns it into CostMethod::Actual and the end date into day 1.
            f.store(in, 1.0);
            EXPECT_EQ(f.load(in), 1.0) << f.spec->name;
        }
    }
    // Adding or removing an input field means changing this count. The lines after it show that
    // the stores reached real members of the inputs.
    EXPECT_EQ(controls.size(), 17u);
    EXPECT_EQ(in.method, CostMethod::Actual);
    EXPECT_EQ(in.leasePayments, 1.0);
    EXPECT_EQ(in.periodEnd, 1);
}

struct DateCase {
    const char* name;
    DayNumber start;
    DayNumber end;
    const char* field; // the date refused; empty: none
    const char* message;
};

class PeriodDates : public testing::TestWithParam<DateCase> { };

// The start is checked first, so an end before the start is reported against the start date. The
// end is then held between the start and the end of the tax year, which is why the message for
// EndAfterTheYear opens with 15/06/2014, the date of day 41805.
TEST_P(PeriodDates, StayInsideTheTaxYearAndInOrder)
{
    const DateCase& c = GetParam();
    TravelAllowanceInputs in;
    in.periodStart = c.start;
    in.periodEnd = c.end;
    const std::optional<Refusal> r = checkTravelPeriod(in);
    // An empty field name in the row means the period must be accepted. A mismatch ends the test
    // here, before the texts are compared.
    ASSERT_EQ(r.has_value(), *c.field != '\0');
    if (r) {
        EXPECT_EQ(r->field, c.field);
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->title, "Incorrect Date");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PeriodDates,
    testing::Values(DateCase { "WholeYear", taxyear::kYearStart, taxyear::kYearEnd, "", "" },
        DateCase { "OneDay", 41800, 41800, "", "" },
        DateCase { "StartBeforeTheYear", taxyear::kYearStart - 1, taxyear::kYearEnd, "dtCarAlStartDate",
            "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015" },
        DateCase { "StartAfterTheEnd", 41801, 41800, "dtCarAlStartDate",
            "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015" },
        DateCase { "EndAfterTheYear", 41805, taxyear::kYearEnd + 1, "dtCarAlEndDate",
            "The date entered is not correct please enter a date between 15/06/2014 and 28/02/2015" },
        // The start is held to the tax year, not to an end past it.
        DateCase { "StartAfterTheYearWithTheEndPastIt", taxyear::kYearEnd + 1, taxyear::kYearEnd + 2,
            "dtCarAlStartDate",
            "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015" },
        DateCase { "EndBeforeTheStart", 41805, 41804, "dtCarAlStartDate",
            "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015" }),
    [](const testing::TestParamInfo<DateCase>& row) { return std::string(row.param.name); });

// --- The print record --------------------------------------------------------

TEST(travelDeductionRecord, WritesTheCostColumnsForActualCosts)
{
    TravelAllowanceInputs in = actual(30000, 12000).inputs;
    in.carName = "Polo";
    const PrintRecord rec = travelDeductionRecord(in, calculateTravelAllowance(in), "A. Employee");
    EXPECT_EQ(rec.table, "traveldeduction");
    EXPECT_EQ(carAllowanceTemplate(in), "caeprk.rpt");
    // Names and order are both compared. The first eleven columns are the same as in the deemed
    // record, and those from mta08 on are particular to actual costs.
    const std::vector<std::string> expected { "TPName", "CARNO", "mta01", "mta04", "mta05", "mta06", "mta07",
        "tadeduction", "MTD", "MBD", "mpd", "mta08", "mta09", "mta10", "mta11", "mta12", "mta13", "totcost", "pu" };
    EXPECT_EQ(columnNames(rec), expected);
    EXPECT_EQ(std::get<std::string>(*rec.find("mta01")), "Polo");
    // std::get also fixes the type held in the column: the car number is a double, and reading a
    // column as the wrong type throws.
    EXPECT_EQ(std::get<double>(*rec.find("CARNO")), 1.0);
    EXPECT_EQ(std::get<double>(*rec.find("tadeduction")), 12000.0);
    EXPECT_EQ(std::get<double>(*rec.find("totcost")), 30000.0);
    EXPECT_EQ(std::get<double>(*rec.find("pu")), 18000.0);
}

TEST(travelDeductionRecord, WritesTheRatesAndDatesForDeemedCosts)
{
    TravelAllowanceInputs in = deemed(200000, 30000, 20000).inputs;
    in.includeMaintenance = false;
    in.periodStart = *dayNumberOf(2014, 6, 1);
    in.periodEnd = *dayNumberOf(2014, 12, 31);
    const TravelAllowanceResults r = calculateTravelAllowance(in);
    // A name of 60 characters, longer than the 50 that the TPName column keeps.
    const PrintRecord rec = travelDeductionRecord(in, r, std::string(60, 'x'));
    EXPECT_EQ(carAllowanceTemplate(in), "caepnrk.rpt");
    const std::vector<std::string> expected { "TPName", "CARNO", "mta01", "mta04", "mta05", "mta06", "mta07",
        "tadeduction", "MTD", "MBD", "mpd", "mta03", "mta14", "cv", "fce", "fc", "mc", "tatc", "FCDet", "MCDet",
        "DateStart", "DateEnd" };
    EXPECT_EQ(columnNames(rec), expected);
    EXPECT_EQ(std::get<std::string>(*rec.find("TPName")).size(), 50u);
    // The days of the period with both ends counted: 30 + 31 + 31 + 30 + 31 + 30 + 31 = 214.
    EXPECT_EQ(std::get<double>(*rec.find("mta14")), 214.0);
    EXPECT_EQ(std::get<double>(*rec.find("tatc")), r.totalRate);
    // The text follows the include flags: fuel is left at its default of included, while
    // maintenance was switched off above.
    EXPECT_EQ(std::get<std::string>(*rec.find("FCDet")), "Fuel costs");
    EXPECT_EQ(std::get<std::string>(*rec.find("MCDet")), "Maintenance costs not included");
    EXPECT_EQ(std::get<std::string>(*rec.find("DateStart")), "01/06/2014");
    EXPECT_EQ(std::get<std::string>(*rec.find("DateEnd")), "31/12/2014");
}

} // namespace
} // namespace nettora
