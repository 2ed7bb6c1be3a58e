/*
 * Checks what a register of company cars yields: the taxable benefit per car, the deduction set
 * against the code 3802 total, the printed compcar rows, and the steps that add, remove and show
 * vehicles. car() and registerOf() build the input in memory; a calculation reads it and returns
 * results together with the values to keep. Those values must be stored back before a test reads
 * them from the vehicles, because the calculation leaves the register alone. currentVehicle counts
 * from 1, while the vectors are indexed from 0. The last tests cover the window's enabling rule
 * and the refusal messages.
 */
#include "core/car/car_checks.h"
#include "core/car/company_car.h"
#include "core/car/company_car_register.h"
#include "core/car/company_car_register_json.h"
#include "core/car/compcar_record.h"
#include "figures.h"
#include "record_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace nettora {
namespace {

using test::columnNames;
using test::number;
using test::text;

using test::kAny;

// A car used for the whole tax year, with the fields not set here left at their defaults. A test
// switches on the log book, the SARS fuel table or the maintenance plan itself, so a plain car(…,
// 300000, 40000) gives the unreduced benefit of 126 000.
CompanyCarVehicle car(const char* registration, double price, double totalDistance)
{
    CompanyCarVehicle v;
    v.ccRegNumber = registration;
    v.ccMake = "Make";
    v.ccModel = "Model";
    v.yearOfManfact = "2013";
    v.ccPrice = price;
    v.totalDistance = totalDistance;
    startWholeYear(v);
    return v;
}

// current is the 1-based number of the vehicle shown, which matters because the price and distance
// check looks at that vehicle.
CompanyCarRegister registerOf(std::vector<CompanyCarVehicle> vehicles, int current = 1)
{
    CompanyCarRegister reg;
    // The count is a field of its own, so it has to be read before the vector is moved from, and a
    // test that pushes another vehicle later must raise it too.
    reg.vehicleCount = static_cast<std::int16_t>(vehicles.size());
    reg.currentVehicle = static_cast<std::int16_t>(current);
    reg.vehicles = std::move(vehicles);
    return reg;
}

using test::expectFigure;

// Catches a division by a zero distance, which in floating point raises no error but leaves an
// infinity or a NaN that would spread into the totals.
void expectAllFinite(const CompCarOutcome& out)
{
    for (const CompanyCarResults& r : out.vehicles) {
        for (double v :
            { r.privateDistance, r.trueInclusion, r.arrFuelClaim, r.totAddExpense, r.fuelExp, r.sarsDeductionClaim,
                r.irp53802, r.monFB80, r.monFB20, r.fortFB80, r.fortFB20, r.weekFB80, r.weekFB20 })
            EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_TRUE(std::isfinite(out.totAdjustTaxableInc));
    EXPECT_TRUE(std::isfinite(out.totSARSDeductionClaim));
}

// --- One car, worked through ----------------------------------------------------

struct Expected {
    // A figure a case does not state stays kAny, so each case names just the figures it is about.
    double trueInclusion = kAny;
    double irp53802 = kAny;
    double monFB80 = kAny;
    double monFB20 = kAny;
    double fortFB80 = kAny;
    double fortFB20 = kAny;
    double weekFB80 = kAny;
    double weekFB20 = kAny;
    double busDistance = kAny;
    double privateDistance = kAny;
    double fuelComponent = kAny;
    double arrFuelClaim = kAny;
    double fuelExp = kAny;
    double adjustTaxableInc = kAny;
    double sarsDeductionClaim = kAny;
};

struct OneCarCase {
    const char* name;
    CompanyCarVehicle vehicle;
    // The IRP5 total belongs to the register and not to a vehicle, so it is carried beside the
    // vehicle and set on the register by the test.
    double actual3802;
    Expected expected;
};

// Most cases start from a price of 300 000 over 40 000 km and change one thing, so a failing name
// points at the rule that broke. The expected values are written as the sums that lead to them
// where that shows the rule.
std::vector<OneCarCase> oneCarCases()
{
    std::vector<OneCarCase> cases;
    {
        Expected e;
        // 3.5 % of 300 000 is 10 500 a month, or 126 000 over twelve months. The monthly amount
        // splits into 80 %, 8 400, and 20 %, 2 100.
        e.trueInclusion = 126000;
        e.irp53802 = 126000;
        e.monFB80 = 8400;
        e.monFB20 = 2100;
        // 4 846 a fortnight and 2 423 a week, split after rounding.
        e.fortFB80 = 3876.8;
        e.fortFB20 = 969.2;
        e.weekFB80 = 1938.4;
        e.weekFB20 = 484.6;
        // Nothing was taxed under code 3802 here, so the whole benefit is still to be added to
        // taxable income and there is nothing to claim back.
        e.adjustTaxableInc = 126000;
        e.sarsDeductionClaim = 0;
        cases.push_back({ "Price300000WholeYear", car("CA 1", 300000, 40000), 0, e });
    }
    {
        CompanyCarVehicle v = car("CA 1", 300000, 40000);
        v.maintIncluded = 1;
        Expected e;
        // With the plan the rate is 3.25 %: 9 750 a month, 117 000 a year, and 80 % of the month
        // is 7 800.
        e.trueInclusion = 117000;
        e.monFB80 = 7800;
        cases.push_back({ "MaintenancePlanTakesTheLowerRate", v, 0, e });
    }
    // Shared by the log book cases below: 30 000 of 40 000 km are business, so a quarter of the
    // use is private. Cases that need more changes work on a copy.
    CompanyCarVehicle logBook = car("CA 1", 300000, 40000);
    logBook.bussMilage = 1;
    logBook.busDistance = 30000;
    {
        Expected e;
        // 10 000 private km of 40 000 leave a quarter of 126 000.
        e.trueInclusion = 31500;
        e.privateDistance = 10000;
        cases.push_back({ "LogBookKeepsThePrivateShare", logBook, 0, e });
    }
    {
        Expected e;
        e.trueInclusion = 31500;
        e.fuelExp = 0;
        // The adjustment replaces the 126 000 already taxed by the 31 500 that is due, giving -94
        // 500. The claim reaches the same figure from the other side, as the business three
        // quarters of the IRP5 total.
        e.adjustTaxableInc = 31500 - 126000;
        e.sarsDeductionClaim = -(0.75 * 126000);
        cases.push_back({ "LogBookAgainstTheIRP5Total", logBook, 126000, e });
    }
    {
        CompanyCarVehicle v = logBook;
        v.actualExpEmployee = 20000;
        Expected e;
        // Of the 20 000 the employee paid for fuel, the private quarter counts, so 5 000 comes off
        // the benefit. Adjustment and claim then agree at -99 500.
        e.arrFuelClaim = 5000;
        e.fuelExp = 5000;
        e.adjustTaxableInc = 31500 - 5000 - 126000;
        e.sarsDeductionClaim = -(0.75 * 126000 + 5000);
        cases.push_back({ "FuelPaidForThePrivateShare", v, 126000, e });
    }
    {
        CompanyCarVehicle v = logBook;
        v.actualExpEmployee = 400000;
        Expected e;
        e.fuelExp = 100000;
        // The private quarter of 400 000 is 100 000, which would take the adjustment to 31 500 -
        // 100 000 - 126 000 = -194 500. It stops at -126 000, since no more than the taxed total
        // can be undone, while the claim below is not limited and stays at -194 500.
        e.adjustTaxableInc = -126000;
        e.sarsDeductionClaim = -(0.75 * 126000 + 100000);
        cases.push_back({ "AdjustmentNeverBelowMinusTheIRP5Total", v, 126000, e });
    }
    {
        CompanyCarVehicle v = car("CA 1", 200000, 30000);
        v.busDistance = 10000;
        v.sarsTable = 1;
        Expected e;
        // At this price the table rate is 1.12 a kilometre: 30 000 km give a fuel component of 33
        // 600, and the 20 000 private km give a claim of 22 400. bussMilage is not set, so the
        // benefit stays at the full 84 000 and the distance affects the fuel alone.
        e.fuelComponent = 33600;
        e.arrFuelClaim = 22400;
        e.fuelExp = 22400;
        e.adjustTaxableInc = 84000 - 22400;
        cases.push_back({ "SARSFuelTableAtTheRateOfThePrice", v, 0, e });
    }
    {
        CompanyCarVehicle v = car("CA 1", 300000, 40000);
        v.busDistance = 50000;
        Expected e;
        // A business distance above the total is lowered to it, 50 000 to 40 000, which keeps the
        // private distance at zero instead of -10 000.
        e.busDistance = 40000;
        e.privateDistance = 0;
        cases.push_back({ "BusinessDistanceCutToTheTotal", v, 0, e });
    }
    {
        CompanyCarVehicle v = car("CA 1", 300000, 40000);
        // Both end dates count, which gives 214 days, and 126 000 × 214 / 365 is rounded to a
        // whole amount. The monthly fringe benefit further down is not cut to the days and stays
        // at 8 400.
        v.ccStartDate = *dayNumberOf(2014, 6, 1);
        v.ccEndDate = *dayNumberOf(2014, 12, 31);
        Expected e;
        e.trueInclusion = 73874; // 73 873.97 for 214 days
        e.irp53802 = 73874;
        e.monFB80 = 8400;
        cases.push_back({ "PartOfTheYear", v, 0, e });
    }
    return cases;
}

class OneCompanyCar : public testing::TestWithParam<OneCarCase> { };

TEST_P(OneCompanyCar, GivesTheBenefitOfTheWorkedExample)
{
    const OneCarCase& c = GetParam();
    CompanyCarRegister reg = registerOf({ c.vehicle });
    reg.actual3802 = c.actual3802;
    const CompCarOutcome out = calculateCompanyCars(reg);
    // Business distance, fuel component and adjustment are read from the vehicle below, so the
    // outcome has to be stored first; the other figures come straight from the outcome.
    storeOnVehicles(reg, out.stored);
    ASSERT_EQ(out.stop, CompCarStop::None);
    const CompanyCarResults& r = out.vehicles.at(0);
    const CompanyCarVehicle& v = reg.vehicles.at(0);
    const Expected& e = c.expected;
    expectFigure("TrueInclusion", e.trueInclusion, r.trueInclusion);
    expectFigure("IRP53802", e.irp53802, r.irp53802);
    expectFigure("MonFB80", e.monFB80, r.monFB80);
    expectFigure("MonFB20", e.monFB20, r.monFB20);
    expectFigure("FortFB80", e.fortFB80, r.fortFB80);
    expectFigure("FortFB20", e.fortFB20, r.fortFB20);
    expectFigure("WeekFB80", e.weekFB80, r.weekFB80);
    expectFigure("WeekFB20", e.weekFB20, r.weekFB20);
    expectFigure("BusDistance", e.busDistance, v.busDistance);
    expectFigure("PrivateDistance", e.privateDistance, r.privateDistance);
    expectFigure("FuelComponent", e.fuelComponent, v.fuelComponent);
    expectFigure("Arr_FuelClaim", e.arrFuelClaim, r.arrFuelClaim);
    expectFigure("FuelExp", e.fuelExp, r.fuelExp);
    expectFigure("AdjustTaxableInc", e.adjustTaxableInc, v.adjustTaxableInc);
    expectFigure("SARSDeductionClaim", e.sarsDeductionClaim, r.sarsDeductionClaim);
    // With one car the totals are that car's.
    EXPECT_EQ(out.totAdjustTaxableInc, v.adjustTaxableInc);
    EXPECT_EQ(out.totSARSDeductionClaim, r.sarsDeductionClaim);
    // The one car carries the whole code 3802 total.
    EXPECT_EQ(v.fb3802ThisCar, c.actual3802);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores; googletest rejects spaces.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, OneCompanyCar, testing::ValuesIn(oneCarCases()),
    [](const testing::TestParamInfo<OneCarCase>& row) { return std::string(row.param.name); });

// --- The register as a whole ---------------------------------------------------

TEST(calculateCompanyCar, TakesTheTotalDistanceFromTheOdometer)
{
    // The typed distance of 1 km is there to be replaced: the odometer readings differ by 40 000
    // and win over it.
    CompanyCarVehicle v = car("CA 1", 300000, 1);
    v.startMileage = 5000;
    v.endMileage = 45000;
    CompanyCarRegister reg = registerOf({ v });
    calculateAndStore(reg);
    EXPECT_EQ(reg.vehicles[0].totalDistance, 40000.0);
}

// The two cars follow each other without a gap or an overlap, so their days add up to 365. With a
// total of 73 000 that makes 200 a day, which keeps the expected shares whole numbers.
class CodeSplit : public testing::Test {
protected:
    // Two cars used 200 and 165 days.
    CompanyCarRegister twoCars()
    {
        CompanyCarVehicle first = car("CA 1", 300000, 20000);
        // 199 days after the start makes 200 days, because the first and the last day both count.
        first.ccEndDate = first.ccStartDate + 199;
        CompanyCarVehicle second = car("CA 2", 200000, 15000);
        second.ccStartDate = first.ccEndDate + 1;
        CompanyCarRegister reg = registerOf({ first, second });
        reg.actual3802 = 73000;
        reg.autoSplit3802 = 1;
        return reg;
    }
};

TEST_F(CodeSplit, SharesTheIRP5TotalByDaysOfUse)
{
    CompanyCarRegister reg = twoCars();
    const CompCarOutcome out = calculateAndStore(reg);
    // 200 days at 200 a day give 40 000 and 165 days give 33 000. The comparison allows for
    // rounding in the division.
    EXPECT_NEAR(reg.vehicles[0].fb3802ThisCar, 40000.0, 1e-9);
    EXPECT_NEAR(reg.vehicles[1].fb3802ThisCar, 33000.0, 1e-9);
    EXPECT_EQ(out.vehicles[0].daysOfUse, 200);
    EXPECT_EQ(out.vehicles[1].daysOfUse, 165);
}

// A vehicle that was added but not filled in gets no part of the total, and
// its days do not shrink the parts of the cars that count.
TEST_F(CodeSplit, LeavesAVehicleWithoutPriceOrDistanceOut)
{
    CompanyCarRegister reg = twoCars();
    // This car is dated for the whole year. Were its 365 days counted, the daily share would halve
    // to 100 and the first two cars would get 20 000 and 16 500.
    reg.vehicles.push_back(car("CA 3", 0, 0));
    reg.vehicleCount = 3;
    calculateAndStore(reg);
    EXPECT_NEAR(reg.vehicles[0].fb3802ThisCar, 40000.0, 1e-9);
    EXPECT_NEAR(reg.vehicles[1].fb3802ThisCar, 33000.0, 1e-9);
    EXPECT_EQ(reg.vehicles[2].fb3802ThisCar, 0.0);

    // The print pass splits the same way.
    const CompCarOutcome screen = calculateAndStore(reg);
    storeOnVehicles(reg, companyCarPrintPass(reg, screen).stored);
    EXPECT_NEAR(reg.vehicles[0].fb3802ThisCar + reg.vehicles[1].fb3802ThisCar, 73000.0, 1e-9);
}

TEST_F(CodeSplit, LeavesTheTypedAmountsAloneWhenOff)
{
    CompanyCarRegister reg = twoCars();
    reg.autoSplit3802 = 0;
    // These add up to 3 000 and not to the 73 000 on the register: with the split off, typed
    // amounts are not forced to match the total.
    reg.vehicles[0].fb3802ThisCar = 1000;
    reg.vehicles[1].fb3802ThisCar = 2000;
    calculateAndStore(reg);
    EXPECT_EQ(reg.vehicles[0].fb3802ThisCar, 1000.0);
    EXPECT_EQ(reg.vehicles[1].fb3802ThisCar, 2000.0);
}

TEST(calculateCompanyCar, SkipsTheStepsThatNeedAZeroTotalDistanceAndGoesOn)
{
    CompanyCarVehicle noDistance = car("CA 1", 300000, 0);
    noDistance.bussMilage = 1;
    noDistance.actualExpEmployee = 5000;
    noDistance.empPaidInsurance = 3000;
    noDistance.fb3802ThisCar = 0;
    // The second vehicle is the one shown, so the check passes and the calculation reaches the
    // first, which has no distance to divide by.
    CompanyCarRegister reg = registerOf({ noDistance, car("CA 2", 300000, 40000) }, 2);
    const CompCarOutcome out = calculateCompanyCar(reg);
    expectAllFinite(out);
    EXPECT_EQ(out.vehicles[0].trueInclusion, 0.0);
    // Without a total distance there is no private share to apply, so the 5 000 for fuel and the 3
    // 000 for insurance count for nothing. The monthly benefit needs the price alone and is still
    // worked out.
    EXPECT_EQ(out.vehicles[0].arrFuelClaim, 0.0);
    EXPECT_EQ(out.vehicles[0].totAddExpense, 0.0);
    EXPECT_EQ(out.vehicles[0].monFB80, 8400.0);
    EXPECT_EQ(out.vehicles[1].trueInclusion, 126000.0);
}

TEST(calculateCompanyCar, StopsWithAReasonWhenTheVehicleShownHasNoPriceOrDistance)
{
    // The odometer would give 4 000 km, but it belongs to the second vehicle and the check comes
    // before it is read. The test for a first vehicle, below, shows the other order.
    CompanyCarVehicle odometerOnly = car("CA 2", 0, 0);
    odometerOnly.startMileage = 1000;
    odometerOnly.endMileage = 5000;
    odometerOnly.busDistance = 300;
    odometerOnly.fb3802ThisCar = 700;
    CompanyCarVehicle first = car("CA 1", 300000, 40000);
    first.adjustTaxableInc = 126000; // kept from an earlier calculation
    CompanyCarRegister reg = registerOf({ first, odometerOnly }, 2);

    const CompCarOutcome out = calculateAndStore(reg);
    EXPECT_EQ(out.stop, CompCarStop::NoPriceOrDistance);
    EXPECT_EQ(out.reason, kNoPriceOrDistanceReason);
    for (const CompanyCarResults& r : out.vehicles)
        EXPECT_EQ(r, CompanyCarResults {});
    // The distance never followed the odometer; the fields shown are cleared.
    EXPECT_EQ(reg.vehicles[1].totalDistance, 0.0);
    EXPECT_EQ(reg.vehicles[1].busDistance, 0.0);
    EXPECT_EQ(reg.vehicles[1].fb3802ThisCar, 0.0);
    // On a stop the total still adds up the adjustments held on the vehicles: 126 000 from the
    // earlier calculation and nothing from the vehicle shown. The claim total has no such source
    // and is zero.
    EXPECT_EQ(out.totAdjustTaxableInc, 126000.0);
    EXPECT_EQ(out.totSARSDeductionClaim, 0.0);

    // Typing the total distance gets the user through.
    reg.vehicles[1].totalDistance = 4000;
    // The price is still zero, so a distance alone is enough to pass the check.
    EXPECT_EQ(calculateCompanyCar(reg).stop, CompCarStop::None);
}

// The same readings as the second vehicle in the test above, but in first place: here 5 000 - 1
// 000 is taken as the distance before the check looks at it, so there is no stop.
TEST(calculateCompanyCar, ReadsTheOdometerOfTheFirstVehicleBeforeItsCheck)
{
    CompanyCarVehicle odometerOnly = car("CA 1", 0, 0);
    odometerOnly.startMileage = 1000;
    odometerOnly.endMileage = 5000;
    CompanyCarRegister reg = registerOf({ odometerOnly });
    EXPECT_EQ(calculateAndStore(reg).stop, CompCarStop::None);
    EXPECT_EQ(reg.vehicles[0].totalDistance, 4000.0);
}

// Without a price there is no benefit to tax, but the log book still shows three quarters business
// use. That share of the 10 000 on the IRP5 is claimed back, and the adjustment takes the same -7
// 500.
TEST(calculateCompanyCar, GivesACarWithoutAPriceItsSARSClaimAsTheAdjustment)
{
    CompanyCarVehicle v = car("CA 1", 0, 40000);
    v.bussMilage = 1;
    v.busDistance = 30000;
    CompanyCarRegister reg = registerOf({ v });
    reg.actual3802 = 10000;
    const CompCarOutcome out = calculateCompanyCars(reg);
    storeOnVehicles(reg, out.stored);
    EXPECT_EQ(out.vehicles[0].sarsDeductionClaim, -7500.0);
    EXPECT_EQ(reg.vehicles[0].adjustTaxableInc, -7500.0);
    EXPECT_EQ(out.totAdjustTaxableInc, -7500.0);
    EXPECT_EQ(out.totSARSDeductionClaim, -7500.0);
}

// The calculation reads the register and leaves it as it was: what it
// stores comes back with its results, for the register's owner to keep.
TEST(calculateCompanyCar, LeavesTheRegisterAsItWasAndReturnsWhatItStores)
{
    CompanyCarVehicle odometer = car("CA 1", 300000, 1);
    odometer.startMileage = 5000;
    odometer.endMileage = 45000;
    // Above the odometer distance of 40 000 but also above the typed 1 km, so the stored result
    // shows which one it was cut to.
    odometer.busDistance = 50000;
    odometer.sarsTable = 1;
    CompanyCarRegister reg = registerOf({ odometer, car("CA 2", 200000, 30000) });
    reg.actual3802 = 73000;
    reg.autoSplit3802 = 1;
    const CompanyCarRegister before = reg;

    // Both calculations run before the first pass through the loop, since the list is built up
    // front, so comparing the vehicles covers the pair of them.
    for (const CompCarOutcome& out : { calculateCompanyCar(reg), calculateCompanyCars(reg) }) {
        EXPECT_EQ(reg.vehicles, before.vehicles);
        ASSERT_EQ(out.stored.size(), 2u);
        const CompanyCarStored& first = out.stored[0];
        EXPECT_EQ(first.totalDistance, 40000.0);
        EXPECT_EQ(first.busDistance, 40000.0);
        EXPECT_NEAR(first.fb3802ThisCar + out.stored[1].fb3802ThisCar, 73000.0, 1e-9);
        EXPECT_EQ(first.fuelComponent, 48200.0); // 40 000 km at 1.205
    }
    const CompCarOutcome out = calculateCompanyCar(reg);
    // The register changes here and not before: storing is a separate step that the caller takes.
    storeOnVehicles(reg, out.stored);
    EXPECT_EQ(reg.vehicles[0].totalDistance, 40000.0);
    EXPECT_EQ(reg.vehicles[0].adjustTaxableInc, out.stored[0].adjustTaxableInc);
}

TEST(calculateCompanyCar, OfAnEmptyRegisterGivesNothing)
{
    CompanyCarRegister reg;
    const CompCarOutcome out = calculateCompanyCar(reg);
    EXPECT_TRUE(out.vehicles.empty());
    EXPECT_EQ(out.totAdjustTaxableInc, 0.0);
    EXPECT_EQ(out.stop, CompCarStop::None);
    // Asking for a vehicle number that is not there gives blank results instead of failing.
    EXPECT_EQ(out.vehicle(1), CompanyCarResults {});
}

// --- The compcar rows ------------------------------------------------------------

// Calculate and then Print in the window: each keeps on the register what
// it stores.
CompCarPrintout printAfterCalculate(CompanyCarRegister& reg)
{
    const CompCarOutcome screen = calculateCompanyCars(reg);
    // Must come before the printout, which reads the register again and would otherwise find the
    // distances and adjustments from before the calculation.
    storeOnVehicles(reg, screen.stored);
    CompCarPrintout out = companyCarPrintout(reg, screen);
    // The print pass has values of its own to keep, so tests that look at the register afterwards
    // see it as it stands after printing.
    storeOnVehicles(reg, out.stored);
    return out;
}

TEST(companyCarPrintout, WritesOneRowPerVehicleWithTheColumnsInOrder)
{
    CompanyCarVehicle planned = car("CA 2", 250000, 30000);
    planned.maintIncluded = 1;
    planned.sarsTable = 1;
    planned.bussMilage = 1;
    planned.busDistance = 10000;
    planned.ccStartDate = *dayNumberOf(2014, 6, 1);
    planned.ccEndDate = *dayNumberOf(2014, 12, 31);
    CompanyCarRegister reg = registerOf({ car("CA 1", 300000, 40000), planned, car("CA 3", 100000, 10000) });
    const CompCarPrintout out = printAfterCalculate(reg);
    ASSERT_EQ(out.rows.size(), 3u);

    // The order is part of the check: names are compared as a sequence, so a column moved, added
    // or dropped fails here.
    const std::vector<std::string> expected { "CarNum", "CMVMaxNum", "CCRegNumber", "CCMake", "CCModel", "CCPrice",
        "MaintIncluded", "CCMonths", "EndMileage", "StartMileage", "TotalDistance", "BusDistance", "ActualExpEmployee",
        "SARSTable", "FuelReimbEmployer", "EmpPaidInsurance", "EmpPaidLicence", "EmpPaidMaintenance", "Actual3802",
        "FB3802ThisCar", "AdjustTaxableInc", "SARSDeductionClaim", "TrueInclusion", "PrivateDistance", "FuelComponent",
        "Arr_FuelClaim", "TotAddExpense", "FuelExp", "BussMilage", "YearOfManfact", "CCStartDate", "CCEndDate",
        "IRP53802", "MonFB80", "MonFB20", "FortFB80", "FortFB20", "WeekFB80", "WeekFB20" };
    for (std::size_t i = 0; i < out.rows.size(); ++i) {
        const PrintRecord& row = out.rows[i];
        EXPECT_EQ(row.table, "compcar");
        std::vector<std::string> names;
        for (const auto& [name, value] : row.columns)
            names.push_back(name);
        EXPECT_EQ(names, expected);
        // Rows number the cars from 1, and each row repeats the count of vehicles.
        EXPECT_EQ(number(row, "CarNum"), static_cast<double>(i + 1));
        EXPECT_EQ(number(row, "CMVMaxNum"), 3.0);
    }
    const PrintRecord& second = out.rows[1];
    EXPECT_EQ(text(second, "CCRegNumber"), "CA 2");
    EXPECT_EQ(text(second, "MaintIncluded"), "Yes");
    EXPECT_EQ(text(second, "SARSTable"), "Yes");
    EXPECT_EQ(text(second, "BussMilage"), "Yes");
    EXPECT_EQ(text(out.rows[0], "MaintIncluded"), "No");
    // The column holds days of use and not months: 1 June to 31 December is 214, and a whole year
    // prints as 365.
    EXPECT_EQ(number(second, "CCMonths"), 214.0);
    EXPECT_EQ(text(second, "CCStartDate"), "01/06/2014");
    EXPECT_EQ(text(second, "CCEndDate"), "31/12/2014");
    // 30 000 km at 1.205 a kilometre.
    EXPECT_EQ(number(second, "FuelComponent"), 36150.0);
    // 30 000 km less the 10 000 on business.
    EXPECT_EQ(number(second, "PrivateDistance"), 20000.0);
}

TEST(companyCarPrintout, GivesTheFiguresTheCommandLineIsCheckedAgainst)
{
    CompanyCarRegister reg = registerOf({ car("CA 1", 300000, 40000) });
    const CompCarPrintout out = printAfterCalculate(reg);
    ASSERT_EQ(out.rows.size(), 1u);
    const PrintRecord& row = out.rows[0];
    EXPECT_EQ(number(row, "CarNum"), 1.0);
    EXPECT_EQ(number(row, "CMVMaxNum"), 1.0);
    EXPECT_EQ(number(row, "MonFB80"), 8400.0);
    EXPECT_EQ(number(row, "MonFB20"), 2100.0);
    EXPECT_EQ(number(row, "CCMonths"), 365.0);
    EXPECT_EQ(number(row, "TrueInclusion"), 126000.0);
    EXPECT_EQ(number(row, "IRP53802"), 126000.0);
    EXPECT_EQ(out.totAdjustTaxableInc, 126000.0);
    EXPECT_EQ(out.totSARSDeductionClaim, 0.0);
}

// The print rows have to show the same -7 500 in both columns as the calculation gives for this
// car.
TEST(companyCarPrintout, PrintsACarWithoutAPriceByItsSARSClaim)
{
    CompanyCarVehicle v = car("CA 1", 0, 40000);
    v.bussMilage = 1;
    v.busDistance = 30000;
    CompanyCarRegister reg = registerOf({ v });
    reg.actual3802 = 10000;
    const CompCarPrintout out = printAfterCalculate(reg);
    const PrintRecord& row = out.rows.at(0);
    EXPECT_EQ(number(row, "TrueInclusion"), 0.0);
    EXPECT_EQ(number(row, "SARSDeductionClaim"), -7500.0);
    EXPECT_EQ(number(row, "AdjustTaxableInc"), -7500.0);
}

// The price alone lets the car through the check, so the rows are printed and the mileage figures
// have to fall back to zero instead of dividing by the missing distance.
TEST(companyCarPrintout, PrintsACarWithAPriceButNoDistanceWithoutMileageFigures)
{
    CompanyCarVehicle v = car("CA 1", 300000, 0);
    v.bussMilage = 1;
    v.actualExpEmployee = 5000;
    CompanyCarRegister reg = registerOf({ v });
    const CompCarPrintout out = printAfterCalculate(reg);
    const PrintRecord& row = out.rows.at(0);
    for (const auto& [name, value] : row.columns) {
        // Columns hold text or numbers; get_if gives null for text, so those are passed over.
        if (const double* d = std::get_if<double>(&value)) {
            EXPECT_TRUE(std::isfinite(*d)) << name;
        }
    }
    EXPECT_EQ(number(row, "TrueInclusion"), 0.0);
    EXPECT_EQ(number(row, "Arr_FuelClaim"), 0.0);
    EXPECT_EQ(number(row, "PrivateDistance"), 0.0);
    EXPECT_EQ(number(row, "MonFB80"), 8400.0);
}

TEST(companyCarPrintout, OfAnEmptyRegisterHasNoRows)
{
    CompanyCarRegister reg;
    openRegister(reg);
    EXPECT_TRUE(printAfterCalculate(reg).rows.empty());
}

// --- Register steps ----------------------------------------------------------------

TEST(CompanyCarRegister, AddsTheFirstVehicleForTheWholeYearFromTheBlankOne)
{
    CompanyCarRegister reg;
    openRegister(reg);
    EXPECT_EQ(
        companyCarCaption(reg.currentVehicle, reg.vehicleCount), "Full use of Company Car :  Vehicle number 0 of 0");
    // With no vehicles the edits go to the blank vehicle. Adding then takes its make over but
    // resets the log book choice, as the checks below show.
    editedVehicle(reg).ccMake = "Typed while empty";
    editedVehicle(reg).bussMilage = 1;

    const RegisterStep step = addVehicle(reg);
    EXPECT_TRUE(step.changed);
    EXPECT_EQ(reg.vehicleCount, 1);
    EXPECT_EQ(reg.currentVehicle, 1);
    const CompanyCarVehicle& v = reg.vehicles.at(0);
    EXPECT_EQ(v.ccMake, "Typed while empty");
    EXPECT_EQ(v.bussMilage, 0);
    EXPECT_EQ(v.ccStartDate, taxyear::kYearStart);
    EXPECT_EQ(v.ccEndDate, taxyear::kYearEnd);
    // One vehicle has nothing to share the code 3802 total with, so the split stays off; adding a
    // second turns it on.
    EXPECT_EQ(reg.autoSplit3802, 0);
    EXPECT_EQ(
        companyCarCaption(reg.currentVehicle, reg.vehicleCount), "Full use of Company Car :  Vehicle number 1 of 1");
}

TEST(CompanyCarRegister, AddsNothingWhileTheVehicleShownHasNoRegistrationNumber)
{
    CompanyCarRegister reg;
    openRegister(reg);
    addVehicle(reg);
    // The vehicle just added has no registration number yet, so a second one is refused and the
    // count stays at 1.
    EXPECT_FALSE(addVehicle(reg).changed);
    EXPECT_EQ(reg.vehicleCount, 1);

    editedVehicle(reg).ccRegNumber = "CA 1";
    EXPECT_TRUE(addVehicle(reg).changed);
    EXPECT_EQ(reg.vehicleCount, 2);
    EXPECT_EQ(reg.currentVehicle, 2);
    EXPECT_EQ(reg.autoSplit3802, 1);
}

TEST(CompanyCarRegister, WrapsForwardAndBack)
{
    CompanyCarRegister reg
        = registerOf({ car("CA 1", 300000, 1000), car("CA 2", 300000, 1000), car("CA 3", 300000, 1000) }, 3);
    moveForward(reg);
    EXPECT_EQ(reg.currentVehicle, 1);
    moveBack(reg);
    EXPECT_EQ(reg.currentVehicle, 3);
    moveBack(reg);
    EXPECT_EQ(reg.currentVehicle, 2);

    // With nothing to show, the steps report no change and the current number stays 0, without
    // wrapping to a vehicle that does not exist.
    CompanyCarRegister empty;
    EXPECT_FALSE(moveForward(empty).changed);
    EXPECT_FALSE(moveBack(empty).changed);
    EXPECT_EQ(empty.currentVehicle, 0);
}

// Fuel from the SARS table and fuel actually paid exclude each other. The typed amount is cleared
// both when the table is switched on and when a vehicle that already uses it comes into view.
TEST(CompanyCarRegister, ClearsTheActualFuelOfAVehicleShownWithTheSARSTable)
{
    CompanyCarVehicle tabled = car("CA 2", 300000, 1000);
    tabled.sarsTable = 1;
    tabled.actualExpEmployee = 900;
    CompanyCarRegister reg = registerOf({ car("CA 1", 300000, 1000), tabled });
    moveForward(reg);
    EXPECT_EQ(reg.vehicles[1].actualExpEmployee, 0.0);

    CompanyCarVehicle& first = reg.vehicles[0];
    first.actualExpEmployee = 400;
    setSARSTable(first, true);
    EXPECT_EQ(first.sarsTable, 1);
    EXPECT_EQ(first.actualExpEmployee, 0.0);
    setSARSTable(first, false);
    EXPECT_EQ(first.sarsTable, 0);
}

TEST(CompanyCarRegister, DeletesTheMiddleVehicleAndShowsTheFirst)
{
    CompanyCarRegister reg
        = registerOf({ car("CA 1", 300000, 1000), car("CA 2", 300000, 1000), car("CA 3", 300000, 1000) }, 2);
    EXPECT_TRUE(deleteVehicle(reg).changed);
    ASSERT_EQ(reg.vehicleCount, 2);
    EXPECT_EQ(reg.vehicles[0].ccRegNumber, "CA 1");
    // The later vehicle moves down into the gap, keeping the order. The first vehicle is then
    // shown, not the neighbour of the deleted one.
    EXPECT_EQ(reg.vehicles[1].ccRegNumber, "CA 3");
    EXPECT_EQ(reg.currentVehicle, 1);
}

TEST(CompanyCarRegister, DeletingTheLastVehicleClearsTheIRP5Total)
{
    CompanyCarRegister reg = registerOf({ car("CA 1", 300000, 1000) });
    reg.actual3802 = 50000;
    // Left over from earlier typing. Deleting the last vehicle has to empty it and set whole-year
    // dates again, or the next vehicle added would start with the old make.
    reg.blankVehicle.ccMake = "Old";
    deleteVehicle(reg);
    EXPECT_EQ(reg.vehicleCount, 0);
    EXPECT_TRUE(reg.vehicles.empty());
    EXPECT_EQ(reg.currentVehicle, 0);
    EXPECT_EQ(reg.actual3802, 0.0);
    EXPECT_EQ(reg.blankVehicle.ccMake, "");
    EXPECT_EQ(reg.blankVehicle.ccStartDate, taxyear::kYearStart);
    EXPECT_EQ(reg.blankVehicle.ccEndDate, taxyear::kYearEnd);
    // Nothing is left to delete, which is reported as no change.
    EXPECT_FALSE(deleteVehicle(reg).changed);
}

TEST(CompanyCarRegister, OpensOnTheFirstVehicle)
{
    CompanyCarRegister reg = registerOf({ car("CA 1", 300000, 40000), car("CA 2", 300000, 1000) }, 2);
    const RegisterStep step = openRegister(reg);
    EXPECT_EQ(reg.currentVehicle, 1);
    // Opening also calculates, and the step carries the outcome. vehicle() takes the 1-based
    // number, so this is the first car.
    EXPECT_EQ(step.calc.vehicle(1).trueInclusion, 126000.0);
}

// One row of the rule: the registration number as typed, how many vehicles there are and what led
// to the question, against the state expected for the window.
struct AvailabilityCase {
    const char* name;
    const char* registration;
    int vehicles;
    AvailabilityCause cause;
    CompanyCarAvailability expected; // others, registration, ok, add, del, back, forward, focus
};

class RegistrationGate : public testing::TestWithParam<AvailabilityCase> { };

TEST_P(RegistrationGate, EnablesTheWindowByTheRegistrationNumber)
{
    const AvailabilityCase& c = GetParam();
    EXPECT_EQ(availability(c.registration, c.vehicles, c.cause), c.expected);
}

using Cause = AvailabilityCause;
// With a number, the count decides just the arrows: off for one vehicle, on for three. Without
// one, the cause matters too. Of two vehicles, a blank one reached by a move leaves OK, Add and
// the arrows on, while clearing the number turns them off and leaves Delete. A lone vehicle keeps
// OK and Add but cannot be deleted, and clearing its number sets the focus flag.
INSTANTIATE_TEST_SUITE_P(Rule, RegistrationGate,
    testing::Values(AvailabilityCase { "NumberedOnlyVehicle", "CA 1", 1, Cause::Other,
                        { true, true, true, true, true, false, false, false } },
        AvailabilityCase {
            "NumberedOfSeveral", "CA 1", 3, Cause::Move, { true, true, true, true, true, true, true, false } },
        AvailabilityCase { "ClearedOnlyVehicle", "", 1, Cause::RegistrationChange,
            { false, true, true, true, false, false, false, true } },
        AvailabilityCase {
            "BlankOnlyVehicleShown", "", 1, Cause::Other, { false, false, true, true, false, false, false, false } },
        AvailabilityCase { "ClearedOfSeveral", "", 2, Cause::RegistrationChange,
            { false, true, false, false, true, false, false, false } },
        AvailabilityCase {
            "BlankOfSeveralAfterAMove", "", 2, Cause::Move, { false, false, true, true, true, true, true, false } },
        AvailabilityCase {
            "BlankOfSeveralShown", "", 2, Cause::Other, { false, false, false, false, true, false, false, false } }),
    [](const testing::TestParamInfo<AvailabilityCase>& row) { return std::string(row.param.name); });

TEST(CompanyCarChecks, RefuseToCloseWithTheWindowsMessage)
{
    const Refusal close = closeRefusal();
    EXPECT_EQ(
        close.message, "The dates entered are not correct please enter a dates between 01/03/2014 and 28/02/2015");
    EXPECT_EQ(close.title, "Incorrect Date");
}

// A register's refusal names what the file holds on one line, whatever
// control characters a key, a number or a date carries (found by fuzzing).
TEST(CompanyCarRegisterJson, ARefusalStaysOneLineWhateverTheFileHolds)
{
    // These are raw strings, so \n reaches the JSON reader as an escape and becomes a real line
    // break only once parsed. The four put it in a key of the register, a key of a vehicle, a
    // registration number beside a price that is not a number, and a date.
    for (const char* json : { R"({"Curr\ntVehicle": 2})", R"({"vehicles": [{"CCReg\nNumber": "CA 1"}]})",
             R"({"vehicles": [{"CCRegNumber": "CA\n1", "CCPrice": "lots"}]})",
             R"({"vehicles": [{"CCRegNumber": "CA 1", "CCStartDate": "01/03\n/2014"}]})" }) {
        SCOPED_TRACE(json);
        try {
            readCompanyCarRegister(json);
            // Reaching this line means no refusal was thrown, which is a failure as well.
            ADD_FAILURE() << "taken";
        } catch (const BadRegister& e) {
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace nettora
