#pragma once

#include "core/business/daily_balance.h"
#include "core/business/inflation.h"
#include "core/business/loan_buster.h"
#include "core/business/loan_comparison.h"
#include "core/business/loans.h"
#include "core/car/car_records.h"
#include "core/common/day_number.h"
#include "core/period/quick_tax.h"
#include "core/print/print_record.h"
#include "core/taxyear/tax_year.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nettora {

// Everything that outlives a calculator window, owned by the application
// and handed by reference to whatever needs it.
struct ProgramState {
    IncomeTaxValues incomeTax;
    QuickTaxInputs quickTax; // the age typed into the quick tax window (its income is the taxable income above)
    TravelAllowanceRecord travelAllowance;
    CompanyCarRegister companyCars;
    LoanInputs loan;
    LoanBusterInputs loanBuster;
    LoanComparisonInputs loanComparison;
    DailyBalanceInputs dailyBalance;
    InflationInputs inflation;
    // The last print choice.
    ReportDestination printDestination = ReportDestination::Preview;
};

// Puts the calculation state back to its start: everything to zero or empty,
// except the travel record's fuel and maintenance flags (1), the loan mode
// (the monthly repayment) and finance charges (hidden), the daily-balance
// dates (no date) and rate step (0.25). It leaves the taxable income and the
// bracket figures of the last tax look-up, the print choice and the loan
// principal as they are.
void initProgramState(ProgramState& state);

} // namespace nettora
