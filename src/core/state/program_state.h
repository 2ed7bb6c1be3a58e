#pragma once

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
    double loanPrincipal = 0.0; // rand
    double loanPeriod = 0.0; // months, a whole number
    double loanRate = 0.0; // percent per year
    double loanRepayment = 0.0; // rand per month
    std::string loanCalcMode = kLoanModeRepayment;
    std::string finChargeState = kFinChargesHidden;
};

// The counters of the amortisation schedule store.
struct ScheduleCounters {
    std::int16_t annAmortKind = 0; // 1: whole years; 2: ends in a part year
    std::int16_t fullYears = 0; // whole years in the period
    std::int16_t amortYears = 0; // rows of a schedule ending in a part year
};

// The amortisation schedule store, shared by the monthly and the annual
// schedule. Entries are numbered from 1 (month k or year y); entry 0 is not
// used. The loan period's limit of 600 months keeps every index in range.
struct LoanSchedule {
    static constexpr int kEntries = 1000;
    using Column = std::array<double, kEntries + 1>;
    Column capitalPart {}; // capital part of the payment of month k
    Column interestPart {}; // interest part of the payment of month k
    // Balance after month k; the annual schedule then overwrites entry y with
    // the balance at the end of year y.
    Column balanceOwing {};
    Column annCapital {}; // capital repaid in year y
    Column annInterest {}; // interest paid in year y
    ScheduleCounters counters;
};

// The loan buster's inputs that outlive its window. Its period belongs to the
// window, and its monthly repayment is the loan calculator's LoanRepayment.
struct LoanBusterValues {
    double busterPrincipal = 0.0;
    float busterRate = 0.0f; // percent per year, held in single precision
    double busterExtra = 0.0; // extra payment each month
};

struct LoanComparisonValues {
    double compPrincipal = 0.0;
    float compRate = 0.0f; // percent per year, held in single precision
};

// The daily-balance calculator's inputs. A date not yet entered holds
// kNoDate.
struct DailyBalanceValues {
    float dayCapital = 0.0f;
    DayNumber dayStart = kNoDate;
    DayNumber dayEnd = kNoDate;
    float dayRate = 0.0f; // percent per year
    double rateStep = 0.25; // step of the rate spin button
};

// The inflation projection's inputs and results.
struct InflationValues {
    double presentCost = 0.0; // whole rand
    double inflaPeriod = 0.0; // years
    double inflationRate = 0.0; // percent per year
    double futureCost = 0.0;
    double buyingPower = 0.0;
};

// Everything that outlives a calculator window, owned by the application
// and handed by reference to whatever needs it.
struct ProgramState {
    IncomeTaxValues incomeTax;
    QuickTaxInputs quickTax; // the age typed into the quick tax window (its income is the taxable income above)
    TravelAllowanceRecord travelAllowance;
    CompanyCarRegister companyCars;
    LoanValues loan;
    LoanSchedule schedule;
    LoanBusterValues loanBuster;
    LoanComparisonValues loanComparison;
    DailyBalanceValues dailyBalance;
    InflationValues inflation;
    // The last print choice.
    ReportDestination printDestination = ReportDestination::Preview;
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
