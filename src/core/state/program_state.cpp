#include "core/state/program_state.h"

namespace nettora {

void InitGlobals(ProgramState& s)
{
    s.incomeTax.normalTax = 0.0;
    s.incomeTax.marginalRate = 0.0;
    s.quickTax = QuickTaxInputs {};
    s.travelAllowance = TravelAllowanceRecord {};
    s.companyCars = CompanyCarRegister {};
    const double principal = s.loan.loanPrincipal;
    s.loan = LoanValues {};
    s.loan.loanPrincipal = principal;
    s.schedule.counters = ScheduleCounters {};
    s.loanBuster = LoanBusterValues {};
    s.loanComparison = LoanComparisonValues {};
    s.dailyBalance = DailyBalanceValues {};
    s.inflation = InflationValues {};
}

} // namespace nettora
