#include "core/state/program_state.h"

#include <gtest/gtest.h>

namespace nettora {
namespace {

TEST(InitGlobals, ResetsTheCalculationStateButKeepsWhatOutlivesIt)
{
    ProgramState s;
    s.incomeTax.TaxableIncome = 300000;
    CalcIncomeTax(s.incomeTax);
    const IncomeTaxValues before = s.incomeTax;
    s.quickTax.TotalTax = 5;
    s.travelAllowance.CarName = "Polo";
    s.travelAllowance.IncludeFuel = 0;
    s.travelAllowance.DeductionClaim = 12;
    s.travelAllowance.IncludeMaintenance = 0;
    s.travelAllowance.RecordKept = 1;
    s.companyCars.VehicleCount = 2;
    s.companyCars.CurrentVehicle = 2;
    s.companyCars.Actual3802 = 73000;
    s.companyCars.AutoSplit3802 = 1;
    s.companyCars.vehicles.resize(2);
    s.companyCars.BlankVehicle.CCMake = "Typed while empty";
    s.companyCars.BlankVehicle.CCStartDate = 41699;
    s.companyCars.BlankVehicle.CCPrice = 1;
    s.loan = { 500000, 240, 9.5, 4660.6, "Interest rate", "DOWN" };
    s.schedule.counters.FullYears = 20;
    s.loanBuster.BusterExtra = 100;
    s.loanComparison.CompRate = 9.0f;
    s.dailyBalance = { 1000.0f, 41699, 42063, 7.0f, 0.5 };
    s.inflation.PresentCost = 10000;
    s.PrintDestination = ReportDestination::Printer;

    InitGlobals(s);

    EXPECT_EQ(s.incomeTax.NormalTax, 0.0);
    EXPECT_EQ(s.incomeTax.MarginalRate, 0.0);
    EXPECT_EQ(s.incomeTax.TaxableIncome, before.TaxableIncome);
    EXPECT_EQ(s.incomeTax.BracketFloor, before.BracketFloor);
    EXPECT_EQ(s.incomeTax.BracketCeiling, before.BracketCeiling);
    EXPECT_EQ(s.incomeTax.BracketBaseTax, before.BracketBaseTax);
    EXPECT_EQ(s.incomeTax.BracketExcessTax, before.BracketExcessTax);
    EXPECT_EQ(s.quickTax.TotalTax, 0.0);
    EXPECT_EQ(s.travelAllowance.CarName, "");
    EXPECT_EQ(s.travelAllowance.DeductionClaim, 0.0);
    EXPECT_EQ(s.travelAllowance.IncludeFuel, 1);
    EXPECT_EQ(s.travelAllowance.IncludeMaintenance, 1);
    EXPECT_EQ(s.travelAllowance.RecordKept, 0);
    EXPECT_EQ(s.companyCars.VehicleCount, 0);
    EXPECT_EQ(s.companyCars.CurrentVehicle, 0);
    EXPECT_EQ(s.companyCars.Actual3802, 0.0);
    EXPECT_EQ(s.companyCars.AutoSplit3802, 0);
    EXPECT_TRUE(s.companyCars.vehicles.empty());
    // The blank vehicle is all zeros too: the company-car window gives it
    // its period when it opens.
    EXPECT_EQ(s.companyCars.BlankVehicle, CompanyCarVehicle {});
    EXPECT_EQ(s.companyCars.BlankVehicle.CCStartDate, 0);
    EXPECT_EQ(s.loan.LoanPrincipal, 500000.0);
    EXPECT_EQ(s.loan.LoanPeriod, 0.0);
    EXPECT_EQ(s.loan.LoanRate, 0.0);
    EXPECT_EQ(s.loan.LoanRepayment, 0.0);
    EXPECT_EQ(s.loan.LoanCalcMode, "Monthly repayment");
    EXPECT_EQ(s.loan.FinChargeState, "UP");
    EXPECT_EQ(s.schedule.counters.FullYears, 0);
    EXPECT_EQ(s.loanBuster.BusterExtra, 0.0);
    EXPECT_EQ(s.loanComparison.CompRate, 0.0f);
    EXPECT_EQ(s.dailyBalance.DayStart, kNoDate);
    EXPECT_EQ(s.dailyBalance.DayEnd, kNoDate);
    EXPECT_EQ(s.dailyBalance.DayCapital, 0.0f);
    EXPECT_EQ(s.dailyBalance.RateStep, 0.25);
    EXPECT_EQ(s.inflation.PresentCost, 0.0);
    EXPECT_EQ(s.PrintDestination, ReportDestination::Printer);
}

} // namespace
} // namespace nettora
