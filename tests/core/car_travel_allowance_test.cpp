#include "core/car/car_allowance_fields.h"
#include "core/car/car_checks.h"
#include "core/car/travel_allowance.h"
#include "core/car/traveldeduction_record.h"
#include "core/car/vehicle_cost_table.h"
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
    VehicleCostRates rates;
};

class VehicleCostTable : public testing::TestWithParam<BandCase> { };

TEST_P(VehicleCostTable, PutsAValueOnABoundInTheLowerBand)
{
    const BandCase& c = GetParam();
    TravelAllowanceRecord r;
    r.vehicleValue = c.value;
    SetCarCostRates(r);
    EXPECT_EQ(r.fixedCost, c.rates.fixedCost);
    EXPECT_EQ(r.fuelRate, c.rates.fuelRate);
    EXPECT_EQ(r.maintenanceRate, c.rates.maintenanceRate);
    // The company car's fuel component looks up the same table.
    EXPECT_EQ(FUEL_COMPONENT_TABLE(c.value), c.rates.fuelRate);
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
        std::string name = row.param.name;
        std::erase(name, ' ');
        return name;
    });

// --- The kilometre split -----------------------------------------------------

struct SplitCase {
    const char* name;
    double days;
    double totalKm;
    double businessEntered;
    double businessKm;
    double privateKm;
};

class KilometreSplit : public testing::TestWithParam<SplitCase> { };

TEST_P(KilometreSplit, DividesTheDistanceIntoBusinessAndPrivate)
{
    const SplitCase& c = GetParam();
    TravelAllowanceRecord r;
    r.periodDays = c.days;
    r.openKm = 1000.0;
    r.closeKm = 1000.0 + c.totalKm;
    r.businessKmEntered = c.businessEntered;
    splitKilometres(r);
    EXPECT_EQ(r.totalKm, c.totalKm);
    EXPECT_NEAR(r.businessKm, c.businessKm, 1e-9);
    EXPECT_NEAR(r.privateKm, c.privateKm, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, KilometreSplit,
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
    double fixedCostPerKm = kAny;
    double fuelRate = kAny;
    double maintenanceRate = kAny;
    double totalRate = kAny;
    double deductionClaim = kAny;
};

TravelAllowanceRecord deemed(double value, double totalKm, double businessKm, double days = 365)
{
    TravelAllowanceRecord r;
    r.vehicleValue = value;
    r.closeKm = totalKm;
    r.businessKmEntered = businessKm;
    r.periodDays = days;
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
        r.allowanceReceived = 60000;
        cases.push_back({ "LimitedToTheAllowance", r, 221.7666, 112, 38.1, 371.9, 60000 });
    }
    {
        TravelAllowanceRecord r = deemed(200000, 30000, 20000);
        r.includeFuel = 0;
        r.includeMaintenance = 0;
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
    TravelAllowanceRecord r = c.in;
    r.totalCosts = 123.0;
    r.lessPrivateUse = 45.0;
    CalcTravelDeductionDeemed(r);
    expectFigure("FixedCostPerKm", c.fixedCostPerKm, r.fixedCostPerKm);
    expectFigure("FuelRate", c.fuelRate, r.fuelRate);
    expectFigure("MaintenanceRate", c.maintenanceRate, r.maintenanceRate);
    expectFigure("TotalRate", c.totalRate, r.totalRate);
    expectFigure("DeductionClaim", c.deductionClaim, r.deductionClaim);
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
    r.recordKept = 1;
    r.vehicleValue = 200000;
    r.periodDays = 365;
    r.closeKm = totalKm;
    r.businessKmEntered = businessKm;
    r.fuelCost = 10000;
    r.repairCost = 5000;
    r.insuranceCost = 3000;
    r.otherCost = 2000;
    r.wearAndTear = 10000;
    return r;
}

struct ActualCase {
    const char* name;
    TravelAllowanceRecord in;
    double lessPrivateUse;
    double deductionClaim;
};

std::vector<ActualCase> actualCases()
{
    std::vector<ActualCase> cases;
    cases.push_back({ "BusinessShareOfTheCosts", actual(30000, 12000), 18000, 12000 });
    {
        // The private part is not worked out again after the limit.
        TravelAllowanceRecord r = actual(30000, 12000);
        r.allowanceReceived = 10000;
        cases.push_back({ "LimitedToTheAllowance", r, 18000, 10000 });
    }
    {
        TravelAllowanceRecord r = actual(0, 0);
        r.openKm = 5000;
        r.closeKm = 5001;
        cases.push_back({ "OneKilometreGivesNoShare", r, 30000, 0 });
    }
    // Without any distance, 2.5% of the value a month is private, less the
    // fuel (0.22%) and maintenance (0.18%) parts: 60 000 - 5 280 - 4 320.
    {
        TravelAllowanceRecord r = actual(0, 0);
        r.otherCost = 52000;
        cases.push_back({ "PrivateUseFromTheValue", r, 50400, 29600 });
    }
    {
        TravelAllowanceRecord r = actual(0, 0);
        r.otherCost = 52000;
        r.allowanceReceived = 20000;
        cases.push_back({ "PrivateUseFromTheValueLimitedToTheAllowance", r, 50400, 20000 });
    }
    {
        TravelAllowanceRecord r = actual(0, 0);
        r.otherCost = 52000;
        r.includeFuel = 0;
        r.includeMaintenance = 0;
        cases.push_back({ "PrivateUseFromTheValueWithFuelAndMaintenanceOut", r, 60000, 20000 });
    }
    // Costs of 30 000 below the private use of 50 400: nothing to claim.
    cases.push_back({ "PrivateUseAboveTheCostsLeavesNothing", actual(0, 0), 0, 0 });
    {
        TravelAllowanceRecord r = actual(0, 0);
        r.periodDays = 73;
        // A fifth of the year: 10 080 private of 30 000.
        cases.push_back({ "PrivateUseForPartOfTheYear", r, 10080, 19920 });
    }
    return cases;
}

class ActualDeduction : public testing::TestWithParam<ActualCase> { };

TEST_P(ActualDeduction, SplitsTheRecordedCosts)
{
    const ActualCase& c = GetParam();
    TravelAllowanceRecord r = c.in;
    CalcTravelDeductionActual(r);
    EXPECT_EQ(r.totalCosts,
        c.in.fuelCost + c.in.repairCost + c.in.insuranceCost + c.in.otherCost + c.in.wearAndTear + c.in.leasePayments);
    EXPECT_NEAR(r.lessPrivateUse, c.lessPrivateUse, 1e-6);
    EXPECT_NEAR(r.deductionClaim, c.deductionClaim, 1e-6);
    EXPECT_EQ(r.allowanceReceived, c.in.allowanceReceived);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActualDeduction, testing::ValuesIn(actualCases()),
    [](const testing::TestParamInfo<ActualCase>& row) { return std::string(row.param.name); });

TEST(ActualDeduction, IsLimitedJustBelowTenMillionWithoutAnAllowance)
{
    TravelAllowanceRecord r = actual(30000, 30000);
    r.otherCost = 20000000;
    CalcTravelDeductionActual(r);
    EXPECT_EQ(r.deductionClaim, kNoAllowanceLimit);
    EXPECT_EQ(r.deductionClaim, 9999999.97);
}

// --- Calculate in the car allowance window -----------------------------------

// What a print of the deemed layout shows after a refused guard.
void expectDeemedResultsZero(const TravelAllowanceRecord& r)
{
    for (double v : { r.businessKm, r.privateKm, r.totalKm, r.fixedCost, r.fixedCostPerKm, r.fuelRate,
             r.maintenanceRate, r.totalRate, r.deductionClaim })
        EXPECT_EQ(v, 0.0);
}

TEST(CarAllCalc, RunsTheDeemedDeductionOverTheWholeYear)
{
    TravelAllowanceRecord r = deemed(200000, 30000, 20000, 0);
    CarAllCalc(r, taxyear::kYearStart, taxyear::kYearEnd);
    EXPECT_EQ(r.periodDays, 365.0);
    EXPECT_EQ(r.fixedCost, 66530.0);
    EXPECT_EQ(r.totalRate, 371.9);
    EXPECT_NEAR(r.deductionClaim, 74373.32, 1e-9);
}

TEST(CarAllCalc, ZeroesTheDeemedResultsWithoutValueOrBusinessKilometres)
{
    for (const TravelAllowanceRecord& in : { deemed(200000, 30000, 0), deemed(0, 30000, 20000) }) {
        TravelAllowanceRecord r = in;
        CalcTravelDeductionDeemed(r); // the figures of an earlier calculation
        ASSERT_NE(r.fixedCost, 0.0);
        CarAllCalc(r, taxyear::kYearStart, taxyear::kYearEnd);
        expectDeemedResultsZero(r);
    }
}

TEST(CarAllCalc, ZeroesTheDeemedResultsForAPeriodOfNoDays)
{
    TravelAllowanceRecord r = deemed(200000, 30000, 20000);
    CalcTravelDeductionDeemed(r);
    CarAllCalc(r, taxyear::kYearStart + 1, taxyear::kYearStart);
    EXPECT_EQ(r.periodDays, 0.0);
    expectDeemedResultsZero(r);
}

TEST(CarAllCalc, CountsTheDaysOfThePeriodBothEndsIncluded)
{
    TravelAllowanceRecord r = deemed(200000, 30000, 20000);
    CarAllCalc(r, *dayNumberOf(2014, 6, 15), *dayNumberOf(2014, 7, 14));
    EXPECT_EQ(r.periodDays, 30.0);
}

TEST(CarAllCalc, RunsTheActualDeductionWhateverTheGuard)
{
    TravelAllowanceRecord r = actual(30000, 0);
    r.vehicleValue = 0;
    CarAllCalc(r, taxyear::kYearStart, taxyear::kYearEnd);
    // The guard zeroed the distances; the actual deduction split them again.
    EXPECT_EQ(r.totalKm, 30000.0);
    EXPECT_EQ(r.businessKm, 12000.0);
    EXPECT_EQ(r.deductionClaim, 12000.0);
}

TEST(CarAllCalc, LeavesTheDeemedRatesOfTheLastDeemedCalculationToTheActualMethod)
{
    TravelAllowanceRecord r = deemed(200000, 30000, 20000);
    CarAllCalc(r, taxyear::kYearStart, taxyear::kYearEnd);
    r.recordKept = 1;
    r.fuelCost = 1000;
    CarAllCalc(r, taxyear::kYearStart, taxyear::kYearEnd);
    EXPECT_EQ(r.totalRate, 371.9);
    EXPECT_EQ(r.fixedCost, 66530.0);
    EXPECT_NEAR(r.deductionClaim, 1000.0 * 20000 / 30000, 1e-9);
}

// --- Input checks --------------------------------------------------------------

TEST(WearAndTearOrLease, TakesOnlyOneOfTheTwo)
{
    TravelAllowanceRecord r;
    EXPECT_FALSE(setWearAndTear(r, 1000));
    EXPECT_EQ(r.wearAndTear, 1000.0);

    const CarRefusal refused = setLeasePayments(r, 500);
    EXPECT_EQ(refused.code, CarRefusalCode::SinglePayment);
    EXPECT_EQ(refused.message, "Only one amount for either Wear & Tear or Lease payments will be accepted");
    EXPECT_EQ(refused.title, "Single Payment");
    EXPECT_EQ(r.leasePayments, 0.0);
    EXPECT_EQ(r.wearAndTear, 1000.0);

    // Clearing one lets the other take an amount.
    EXPECT_FALSE(setLeasePayments(r, 0));
    EXPECT_FALSE(setWearAndTear(r, 0));
    EXPECT_FALSE(setLeasePayments(r, 500));
    EXPECT_EQ(r.leasePayments, 500.0);
    EXPECT_TRUE(setWearAndTear(r, 1));
    EXPECT_EQ(r.wearAndTear, 0.0);
}

TEST(WearAndTearOrLease, DoesNotStoreANegativeAmount)
{
    TravelAllowanceRecord r;
    r.wearAndTear = 700;
    EXPECT_FALSE(setWearAndTear(r, -5));
    EXPECT_EQ(r.wearAndTear, 700.0);
}

struct DateCase {
    const char* name;
    DayNumber start;
    DayNumber end;
    CarRefusalCode code;
    const char* message;
};

class PeriodDates : public testing::TestWithParam<DateCase> { };

TEST_P(PeriodDates, StayInsideTheTaxYearAndInOrder)
{
    const DateCase& c = GetParam();
    const CarRefusal r = checkPeriod(c.start, c.end);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.message, c.message);
    if (r) {
        EXPECT_EQ(r.title, "Incorrect Date");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PeriodDates,
    testing::Values(DateCase { "WholeYear", taxyear::kYearStart, taxyear::kYearEnd, CarRefusalCode::None, "" },
        DateCase { "OneDay", 41800, 41800, CarRefusalCode::None, "" },
        DateCase { "StartBeforeTheYear", taxyear::kYearStart - 1, taxyear::kYearEnd,
            CarRefusalCode::StartDateOutOfRange,
            "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015" },
        DateCase { "StartAfterTheEnd", 41801, 41800, CarRefusalCode::StartDateOutOfRange,
            "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015" },
        DateCase { "EndAfterTheYear", 41805, taxyear::kYearEnd + 1, CarRefusalCode::EndDateOutOfRange,
            "The date entered is not correct please enter a date between 15/06/2014 and 28/02/2015" }),
    [](const testing::TestParamInfo<DateCase>& row) { return std::string(row.param.name); });

TEST(PeriodDates, EndDateBeforeTheStartNamesTheStartDate)
{
    const CarRefusal r = checkEndDate(41804, 41805);
    EXPECT_EQ(r.code, CarRefusalCode::EndDateOutOfRange);
    EXPECT_EQ(r.message, "The date entered is not correct please enter a date between 15/06/2014 and 28/02/2015");
    EXPECT_FALSE(checkStartDate(41805, 41805));
}

// --- The field table ---------------------------------------------------------

TEST(CarAllowanceFields, BindEveryInputOnceWithItsLimitsAndOption)
{
    std::set<std::string_view> controls;
    std::set<std::string_view> options;
    for (const CarAllowanceField& f : carAllowanceFields()) {
        EXPECT_TRUE(controls.insert(f.controlName).second) << f.controlName;
        EXPECT_EQ(carAllowanceField(f.controlName), &f);
        if (f.kind != CarAllowanceFieldKind::Option && f.kind != CarAllowanceFieldKind::Days) {
            EXPECT_TRUE(options.insert(f.option).second) << f.option;
        }
        switch (f.kind) {
        case CarAllowanceFieldKind::WholeNumber:
            EXPECT_NE(f.number, nullptr) << f.controlName;
            EXPECT_EQ(outOfRangeMessage(f, f.lowest), std::nullopt);
            EXPECT_EQ(outOfRangeMessage(f, f.highest), std::nullopt);
            EXPECT_EQ(outOfRangeMessage(f, -1), std::string(f.outOfRange)) << f.controlName;
            break;
        case CarAllowanceFieldKind::Text:
            EXPECT_NE(f.text, nullptr);
            break;
        case CarAllowanceFieldKind::Option:
        case CarAllowanceFieldKind::Check:
            EXPECT_NE(f.flag, nullptr) << f.controlName;
            break;
        case CarAllowanceFieldKind::Date:
            EXPECT_NE(f.date, CarAllowanceDate::None);
            EXPECT_EQ(f.outOfRangeTitle, "Incorrect Date");
            break;
        case CarAllowanceFieldKind::Days:
            EXPECT_EQ(f.number, &TravelAllowanceRecord::periodDays);
            break;
        }
    }
    EXPECT_EQ(controls.size(), 19u);
    // The record's numeric inputs, each bound by one field.
    const CarAllowanceField* lease = carAllowanceField("silgEdit11");
    ASSERT_NE(lease, nullptr);
    EXPECT_EQ(lease->number, &TravelAllowanceRecord::leasePayments);
    EXPECT_EQ(lease->option, "lease");
    EXPECT_EQ(lease->enabledWith, CarAllowanceMethods::ActualOnly);
    EXPECT_EQ(carAllowanceField("silgEdit1")->enabledWith, CarAllowanceMethods::Both);
    EXPECT_EQ(carAllowanceField("dtCarAlStartDate")->defaultValue, taxyear::kYearStart);
    EXPECT_EQ(carAllowanceField("dtCarAlEndDate")->defaultValue, taxyear::kYearEnd);
}

// --- The print record --------------------------------------------------------

TEST(PrintCarAll1, WritesTheCostColumnsForActualCosts)
{
    TravelAllowanceRecord r = actual(30000, 12000);
    r.carName = "Polo";
    CarAllCalc(r, taxyear::kYearStart, taxyear::kYearEnd);
    const PrintRecord rec = PrintCarAll1(r, taxyear::kYearStart, taxyear::kYearEnd, "A. Employee");
    EXPECT_EQ(rec.table, "traveldeduction");
    EXPECT_EQ(carAllowanceTemplate(r), "caeprk.rpt");
    const std::vector<std::string> expected { "TPName", "CARNO", "mta01", "mta04", "mta05", "mta06", "mta07",
        "tadeduction", "MTD", "MBD", "mpd", "mta08", "mta09", "mta10", "mta11", "mta12", "mta13", "totcost", "pu" };
    EXPECT_EQ(columnNames(rec), expected);
    EXPECT_EQ(std::get<std::string>(*rec.find("mta01")), "Polo");
    EXPECT_EQ(std::get<double>(*rec.find("CARNO")), 1.0);
    EXPECT_EQ(std::get<double>(*rec.find("tadeduction")), 12000.0);
    EXPECT_EQ(std::get<double>(*rec.find("totcost")), 30000.0);
    EXPECT_EQ(std::get<double>(*rec.find("pu")), 18000.0);
}

TEST(PrintCarAll1, WritesTheRatesAndDatesForDeemedCosts)
{
    TravelAllowanceRecord r = deemed(200000, 30000, 20000);
    r.includeMaintenance = 0;
    const DayNumber start = *dayNumberOf(2014, 6, 1);
    const DayNumber end = *dayNumberOf(2014, 12, 31);
    CarAllCalc(r, start, end);
    const PrintRecord rec = PrintCarAll1(r, start, end, std::string(60, 'x'));
    EXPECT_EQ(carAllowanceTemplate(r), "caepnrk.rpt");
    const std::vector<std::string> expected { "TPName", "CARNO", "mta01", "mta04", "mta05", "mta06", "mta07",
        "tadeduction", "MTD", "MBD", "mpd", "mta03", "mta14", "cv", "fce", "fc", "mc", "tatc", "FCDet", "MCDet",
        "DateStart", "DateEnd" };
    EXPECT_EQ(columnNames(rec), expected);
    EXPECT_EQ(std::get<std::string>(*rec.find("TPName")).size(), 50u);
    EXPECT_EQ(std::get<double>(*rec.find("mta14")), 214.0);
    EXPECT_EQ(std::get<double>(*rec.find("tatc")), r.totalRate);
    EXPECT_EQ(std::get<std::string>(*rec.find("FCDet")), "Fuel costs");
    EXPECT_EQ(std::get<std::string>(*rec.find("MCDet")), "Maintenance costs not included");
    EXPECT_EQ(std::get<std::string>(*rec.find("DateStart")), "01/06/2014");
    EXPECT_EQ(std::get<std::string>(*rec.find("DateEnd")), "31/12/2014");
}

} // namespace
} // namespace nettora
