#include "core/state/program_state.h"

namespace nettora {

void InitGlobals(ProgramState& s)
{
    s.incomeTax.NormalTax = 0.0;
    s.incomeTax.MarginalRate = 0.0;
    s.quickTax = QuickTaxResults {};
    s.travelAllowance = TravelAllowanceRecord {};
    s.companyCars = CompanyCarRegister {};
    const double principal = s.loan.LoanPrincipal;
    s.loan = LoanValues {};
    s.loan.LoanPrincipal = principal;
    s.schedule.counters = ScheduleCounters {};
    s.loanBuster = LoanBusterValues {};
    s.loanComparison = LoanComparisonValues {};
    s.dailyBalance = DailyBalanceValues {};
    s.inflation = InflationValues {};
}

} // namespace nettora
