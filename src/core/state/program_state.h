#pragma once

#include "car/car_records.h"
#include "common/day_number.h"
#include "report/print_record.h"
#include "taxyear/tax_year.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nettora {

inline constexpr const char* kLoanModeRepayment = "Monthly repayment";

// The loan calculator's values; the loan buster shares LoanRepayment.
struct LoanValues {
    double LoanPrincipal = 0.0;
    double LoanPeriod = 0.0;
    double LoanRate = 0.0;
    double LoanRepayment = 0.0;
    std::string LoanCalcMode = kLoanModeRepayment;
    std::string FinChargeState = "UP";
};

// Counters of the amortisation schedule store.
struct ScheduleCounters {
    std::int16_t AnnAmortKind = 0;
    std::int16_t FullYears = 0;
    std::int16_t AmortYears = 0;
};

struct LoanBusterValues {
    double BusterPrincipal = 0.0;
    float BusterRate = 0.0f;
    double BusterExtra = 0.0;
};

struct LoanComparisonValues {
    double CompPrincipal = 0.0;
    float CompRate = 0.0f;
};

struct DailyBalanceValues {
    float DayCapital = 0.0f;
    DayNumber DayStart = kNoDate;
    DayNumber DayEnd = kNoDate;
    float DayRate = 0.0f;
    double RateStep = 0.25;
};

struct InflationValues {
    double PresentCost = 0.0;
    double InflaPeriod = 0.0;
    double InflaRate = 0.0;
    double FutureValue = 0.0;
    double BuyingPower = 0.0;
};

// The quick tax window's results and its own age field.
struct QuickTaxResults {
    std::int16_t Age = 0;
    double TaxOnIncome = 0.0; // the bracket's fixed tax
    double MarginalRate = 0.0; // percent
    double MarginalPortion = 0.0; // tax on the part above the bracket's floor
    double TotalTax = 0.0;
    double Rebates = 0.0;
    double TaxPayable = 0.0; // the tax commitment, not below 0
    double AverageRateBefore = 0.0; // percent
    double AverageRateAfter = 0.0; // percent, not below 0
};

// Everything that outlives a calculator window, owned by the application
// and handed by reference to whatever needs it.
struct ProgramState {
    IncomeTaxValues incomeTax;
    QuickTaxResults quickTax;
    TravelAllowanceRecord travelAllowance;
    CompanyCarRegister companyCars;
    LoanValues loan;
    ScheduleCounters schedule;
    LoanBusterValues loanBuster;
    LoanComparisonValues loanComparison;
    DailyBalanceValues dailyBalance;
    InflationValues inflation;
    // The last print choice.
    ReportDestination PrintDestination = ReportDestination::Preview;
};

// Puts the calculation state back to its start: everything to zero or empty,
// except the travel record's fuel and maintenance flags (1), the loan mode
// ("Monthly repayment") and finance-charge state ("UP"), the daily-balance
// dates (no date) and rate step (0.25). It leaves the taxable income and the
// bracket figures of the last tax look-up, the print choice and the loan
// principal as they are.
void InitGlobals(ProgramState& state);

} // namespace nettora
