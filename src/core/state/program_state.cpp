/*
 * Resets the calculators' stored inputs by assigning fresh default structs, so their starting
 * values come from the member initialisers.
 */
#include "core/state/program_state.h"

namespace nettora {

void initProgramState(ProgramState& s)
{
    // Set singly, since a fresh struct would also wipe the taxable income.
    s.incomeTax.normalTax = 0.0;
    s.incomeTax.marginalRate = 0.0;
    s.quickTax = QuickTaxInputs {};
    s.travelAllowance = TravelAllowanceRecord {};
    s.companyCars = CompanyCarRegister {};
    const double principal = s.loan.principal;
    s.loan = LoanInputs {};
    s.loan.principal = principal;
    s.loanBuster = LoanBusterInputs {};
    s.loanComparison = LoanComparisonInputs {};
    s.dailyBalance = DailyBalanceInputs {};
    s.inflation = InflationInputs {};
}

} // namespace nettora
