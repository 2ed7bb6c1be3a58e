/*
 * Checks what resetting the program state clears and what it leaves. The test first gives the
 * parts of the state values that differ from their defaults, then calls the reset and compares
 * field by field. Results and most inputs return to their defaults, while the taxable income with
 * its bracket figures, the loan principal and the print destination stay.
 */
#include "core/state/program_state.h"

#include <gtest/gtest.h>

namespace nettora {
namespace {

TEST(initProgramState, ResetsTheCalculationStateButKeepsWhatOutlivesIt)
{
    ProgramState s;
    s.incomeTax.taxableIncome = 300000;
    // Run first so that the bracket fields and the tax hold real results; the copy taken next is
    // what the kept fields are compared with.
    calculateIncomeTax(s.incomeTax);
    const IncomeTaxValues before = s.incomeTax;
    s.quickTax.age = 5;
    s.travelAllowance.inputs.carName = "Polo";
    s.travelAllowance.inputs.includeFuel = false;
    s.travelAllowance.results.deductionClaim = 12;
    s.travelAllowance.inputs.includeMaintenance = false;
    s.travelAllowance.inputs.method = CostMethod::Actual;
    s.companyCars.vehicleCount = 2;
    s.companyCars.currentVehicle = 2;
    s.companyCars.actual3802 = 73000;
    s.companyCars.autoSplit3802 = 1;
    // Two entries to match the vehicle count of 2 set above, so the state being reset is a
    // consistent one.
    s.companyCars.vehicles.resize(2);
    s.companyCars.blankVehicle.ccMake = "Typed while empty";
    s.companyCars.blankVehicle.ccStartDate = 41699;
    s.companyCars.blankVehicle.ccPrice = 1;
    // Every field gets a value other than its default, so a field the reset skipped would show up
    // below.
    s.loan = { 500000, 240, 9.5, 4660.6, LoanMode::Rate, true };
    s.loanBuster.extra = 100;
    s.loanComparison.rate = 9.0f;
    s.dailyBalance = { 1000.0f, 41699, 42063, 7.0f, 0.5 };
    s.inflation.presentCost = 10000;
    s.printDestination = ReportDestination::Printer;

    initProgramState(s);

    // The tax and the marginal rate go back to zero, yet the bracket they were found in is kept
    // along with the income.
    EXPECT_EQ(s.incomeTax.normalTax, 0.0);
    EXPECT_EQ(s.incomeTax.marginalRate, 0.0);
    EXPECT_EQ(s.incomeTax.taxableIncome, before.taxableIncome);
    EXPECT_EQ(s.incomeTax.bracketFloor, before.bracketFloor);
    EXPECT_EQ(s.incomeTax.bracketCeiling, before.bracketCeiling);
    EXPECT_EQ(s.incomeTax.bracketBaseTax, before.bracketBaseTax);
    EXPECT_EQ(s.incomeTax.bracketExcessTax, before.bracketExcessTax);
    EXPECT_EQ(s.quickTax.age, 0);
    EXPECT_EQ(s.travelAllowance.inputs.carName, "");
    EXPECT_EQ(s.travelAllowance.results.deductionClaim, 0.0);
    // The default of both cost switches is true, so clearing the inputs to plain zeros would not
    // pass here.
    EXPECT_TRUE(s.travelAllowance.inputs.includeFuel);
    EXPECT_TRUE(s.travelAllowance.inputs.includeMaintenance);
    EXPECT_EQ(s.travelAllowance.inputs.method, CostMethod::Deemed);
    EXPECT_EQ(s.companyCars.vehicleCount, 0);
    EXPECT_EQ(s.companyCars.currentVehicle, 0);
    EXPECT_EQ(s.companyCars.actual3802, 0.0);
    EXPECT_EQ(s.companyCars.autoSplit3802, 0);
    EXPECT_TRUE(s.companyCars.vehicles.empty());
    // The blank vehicle is all zeros too: the company-car window gives it
    // its period when it opens.
    EXPECT_EQ(s.companyCars.blankVehicle, CompanyCarVehicle {});
    EXPECT_EQ(s.companyCars.blankVehicle.ccStartDate, 0);
    // The principal is the one loan field that survives; term, rate, repayment, mode and the
    // charges flag are reset.
    EXPECT_EQ(s.loan.principal, 500000.0);
    EXPECT_EQ(s.loan.period, 0.0);
    EXPECT_EQ(s.loan.rate, 0.0);
    EXPECT_EQ(s.loan.repayment, 0.0);
    EXPECT_EQ(s.loan.mode, LoanMode::Repayment);
    EXPECT_FALSE(s.loan.finChargesShown);
    EXPECT_EQ(s.loanBuster.extra, 0.0);
    EXPECT_EQ(s.loanComparison.rate, 0.0f);
    // Empty dates are kNoDate, and the rate step below returns to 0.25, not to zero.
    EXPECT_EQ(s.dailyBalance.start, kNoDate);
    EXPECT_EQ(s.dailyBalance.end, kNoDate);
    EXPECT_EQ(s.dailyBalance.capital, 0.0f);
    EXPECT_EQ(s.dailyBalance.rateStep, 0.25);
    EXPECT_EQ(s.inflation.presentCost, 0.0);
    EXPECT_EQ(s.printDestination, ReportDestination::Printer);
}

} // namespace
} // namespace nettora
