#pragma once

#include "common/day_number.h"
#include "report/print_record.h"
#include "taxyear/tax_year.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nettora {

// The travel-allowance record: the car allowance calculator's inputs and the
// travel-allowance deduction's results, kept for the whole program run so a
// reopened window shows the last figures.
struct TravelAllowanceRecord {
    std::string CarName;
    std::int16_t RecordKept = 0;
    double VehicleValue = 0.0;
    double AllowanceReceived = 0.0;
    double CloseKm = 0.0;
    double OpenKm = 0.0;
    double BusinessKmEntered = 0.0;
    double FuelCost = 0.0;
    double RepairCost = 0.0;
    double InsuranceCost = 0.0;
    double OtherCost = 0.0;
    double WearAndTear = 0.0;
    double LeasePayments = 0.0;
    double PeriodDays = 0.0;
    std::int16_t IncludeFuel = 1;
    std::int16_t IncludeMaintenance = 1;

    double TotalKm = 0.0;
    double BusinessKm = 0.0;
    double PrivateKm = 0.0;
    double TotalCosts = 0.0;
    double LessPrivateUse = 0.0;
    double FixedCost = 0.0;
    double FuelRate = 0.0;
    double MaintenanceRate = 0.0;
    double FixedCostPerKm = 0.0;
    double TotalRate = 0.0;
    double DeductionClaim = 0.0;
};

// One car of the company-car register. The company-car calculator adds the
// rest of a vehicle's inputs and results.
struct CompanyCarVehicle {
    std::string CCRegNumber;
    std::string CCMake;
    std::string CCModel;
    std::string YearOfManfact;
};

struct CompanyCarRegister {
    std::int16_t VehicleCount = 0;
    std::int16_t CurrentVehicle = 0;
    double Actual3802 = 0.0;
    std::int16_t AutoSplit3802 = 0;
    std::vector<CompanyCarVehicle> vehicles;
    CompanyCarVehicle BlankVehicle;
};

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
