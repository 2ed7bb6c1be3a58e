#pragma once

#include "core/car/car_records.h"
#include "core/common/day_number.h"
#include "core/print/print_record.h"
#include "core/taxyear/tax_year.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nettora {

// The four quantities the loan calculator solves for, as LoanCalcMode holds
// them.
inline constexpr const char* kLoanModeRepayment = "Monthly repayment";
inline constexpr const char* kLoanModePrincipal = "Principal amount";
inline constexpr const char* kLoanModePeriod = "Repayment period";
inline constexpr const char* kLoanModeRate = "Interest rate";

// FinChargeState: the finance-charge totals hidden ("UP") or shown ("DOWN").
inline constexpr const char* kFinChargesHidden = "UP";
inline constexpr const char* kFinChargesShown = "DOWN";

// The loan calculator's values. They outlive its window, so a reopened
// window shows the last loan. The loan buster works on LoanRepayment too:
// its calculation leaves its own repayment there.
struct LoanValues {
    double LoanPrincipal = 0.0; // rand
    double LoanPeriod = 0.0; // months, a whole number
    double LoanRate = 0.0; // percent per year
    double LoanRepayment = 0.0; // rand per month
    std::string LoanCalcMode = kLoanModeRepayment;
    std::string FinChargeState = kFinChargesHidden;
};

// The counters of the amortisation schedule store.
struct ScheduleCounters {
    std::int16_t AnnAmortKind = 0; // 1: whole years; 2: ends in a part year
    std::int16_t FullYears = 0; // whole years in the period
    std::int16_t AmortYears = 0; // rows of a schedule ending in a part year
};

// The amortisation schedule store, shared by the monthly and the annual
// schedule. Entries are numbered from 1 (month k or year y); entry 0 is not
// used. The loan period's limit of 600 months keeps every index in range.
struct LoanSchedule {
    static constexpr int kEntries = 1000;
    using Column = std::array<double, kEntries + 1>;
    Column CapitalPart {}; // capital part of the payment of month k
    Column InterestPart {}; // interest part of the payment of month k
    // Balance after month k; the annual schedule then overwrites entry y with
    // the balance at the end of year y.
    Column BalanceOwing {};
    Column AnnCapital {}; // capital repaid in year y
    Column AnnInterest {}; // interest paid in year y
    ScheduleCounters counters;
};

// The loan buster's inputs that outlive its window. Its period belongs to the
// window, and its monthly repayment is the loan calculator's LoanRepayment.
struct LoanBusterValues {
    double BusterPrincipal = 0.0;
    float BusterRate = 0.0f; // percent per year, held in single precision
    double BusterExtra = 0.0; // extra payment each month
};

struct LoanComparisonValues {
    double CompPrincipal = 0.0;
    float CompRate = 0.0f; // percent per year, held in single precision
};

// The daily-balance calculator's inputs. A date not yet entered holds
// kNoDate.
struct DailyBalanceValues {
    float DayCapital = 0.0f;
    DayNumber DayStart = kNoDate;
    DayNumber DayEnd = kNoDate;
    float DayRate = 0.0f; // percent per year
    double RateStep = 0.25; // step of the rate spin button
};

// The inflation projection's inputs and results.
struct InflationValues {
    double PresentCost = 0.0; // whole rand
    double InflaPeriod = 0.0; // years
    double InflationRate = 0.0; // percent per year
    double FutureCost = 0.0;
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
    LoanSchedule schedule;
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
// principal as they are. Of the schedule store only the counters are reset:
// every schedule writes its entries before anything reads them.
void InitGlobals(ProgramState& state);

} // namespace nettora
