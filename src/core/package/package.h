#pragma once

#include "core/settings/setup_values.h"
#include "core/taxyear/tax_year.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace nettora {

// The four salary-package windows: two directions times two periods.
enum class PackageDirection {
    NetToGross, // from the net salary required, find the gross and the cost to company
    GrossToNet, // from the total package, find the take-home pay
};

enum class PackagePeriod {
    Monthly, // amounts per month
    Annual, // amounts per year
};

struct PackageKind {
    PackageDirection direction = PackageDirection::NetToGross;
    PackagePeriod period = PackagePeriod::Monthly;
    friend bool operator==(const PackageKind&, const PackageKind&) = default;
};

// The four windows' kinds.
inline constexpr PackageKind kNetToGrossMonthly { PackageDirection::NetToGross, PackagePeriod::Monthly };
inline constexpr PackageKind kNetToGrossAnnual { PackageDirection::NetToGross, PackagePeriod::Annual };
inline constexpr PackageKind kGrossToNetMonthly { PackageDirection::GrossToNet, PackagePeriod::Monthly };
inline constexpr PackageKind kGrossToNetAnnual { PackageDirection::GrossToNet, PackagePeriod::Annual };

// Months in one period of the window: the car benefit and the UIF limit are
// monthly figures multiplied by this.
inline double monthsPerPeriod(PackagePeriod period)
{
    return period == PackagePeriod::Monthly ? 1.0 : 12.0;
}

// One of the four "Other Expenses" rows.
struct OtherDeduction {
    std::string description; // txtOtherDet(i)
    double amount = 0.0; // numOtherDet(i)
    double employerAmount = 0.0; // numOtherDetCC(i)
};

// The working values of a salary-package window: what its input fields hold,
// per month or per year as the window.
struct PackageInputs {
    std::int16_t age = 0; // numAge, already rounded to whole years
    double mainAmount = 0.0; // numNetMonSalReq: net salary required, or the total package
    double carValue = 0.0; // numCompCar
    double employerCarCost = 0.0; // what the company car costs the company
    double travelAllowance = 0.0; // numTravAll
    double medicalAid = 0.0; // numMedAidCont, the employee's contribution
    double employerMedicalAid = 0.0; // numCCMedAidCont
    int beneficiaries = 0; // numPMems (beneficiary-months in the annual windows)
    double otherFringeBenefits = 0.0; // numOTaxFB
    double retirementAnnuity = 0.0; // numRADeduct as entered
    bool hasDirective = false; // true when the taxpayer has a directive for the R/A deduction
    double medicalDeductions = 0.0; // numMedDeduct
    std::array<OtherDeduction, 4> otherDeductions {};
    double otherDeductionTotal = 0.0; // sum of the four other-deduction amounts
};

// What typing an amount into other-deduction row `row` does: the employer
// column takes the same amount and the total is formed again.
void setOtherDeductionAmount(PackageInputs& inputs, std::size_t row, double amount);

enum class PackageRefusal {
    None,
    ZeroAmount, // main amount 0: nothing calculated, no message
    FringeBenefitsMoreThanSalary, // net-to-gross: allowances exceed the net required
    NoGrossFound, // net-to-gross: the net pay never exceeds the net required
};

inline constexpr const char* kFringeBenefitsMessage = "Fringe benefits more than salary required!";
inline constexpr const char* kNoGrossFoundMessage
    = "No gross salary gives the net salary required with these settings. "
      "Check the pension, provident and UIF percentages.";

// The result fields as the window shows them: every amount rounded to cents
// (half to even), the way a field with two decimals displays it.
struct PackageFields {
    double numPenDeduct = 0.0;
    double numCCPenDeduct = 0.0;
    double numProvFund = 0.0;
    double numCCProvFund = 0.0;
    double numRADeduct = 0.0; // the allowed R/A deduction
    double numUIFCont = 0.0;
    double numCCUIFCont = 0.0;
    double numCCSkillLev = 0.0;
    double numMAns = 0.0; // tax due, before the medical credits
    double numTaxCredit = 0.0;
    double numTaxDeduct = 0.0;
    double numGrossSal = 0.0; // gross salary (net to gross) or take-home pay (gross to net)
    double numTotCostComp = 0.0;
    double numOnceOff = 0.0; // 0 unless the once-off notice shows
    bool onceOffShown = false; // the company-car once-off notice and its two labels
};

// Everything one Calculate leaves behind.
struct PackageResults {
    // The calculation's own figures, unrounded, per period of the window. A
    // refused Calculate keeps those of the previous calculation.
    double trialGross = 0.0; // net to gross: the gross at which the search stopped
    double carFringeBenefit = 0.0;
    double medicalCredit = 0.0;
    double additionalMedicalCredit = 0.0;
    double raLimitA = 0.0;
    double raLimitC = 0.0;
    double pension = 0.0; // employee's
    double employerPension = 0.0;
    double provident = 0.0; // employee's
    double employerProvident = 0.0;
    double raAllowed = 0.0;
    double taxDue = 0.0; // per period, before the medical credits
    double uif = 0.0; // employee's
    double employerUif = 0.0;
    double skillsLevy = 0.0;

    bool notCalculated = false;
    PackageRefusal refusal = PackageRefusal::None;
    // The text of the message box the window shows; empty when it shows none.
    std::string message;

    // The last income-tax look-up of the calculation, for the program-wide
    // tax values (TaxableIncome is the annual taxable income it used). Empty
    // when no look-up ran, so the program-wide values stay as they were.
    std::optional<IncomeTaxValues> incomeTax;

    // The inputs as the window holds them afterwards: beneficiaries 0 when no
    // medical contribution is entered, medical deductions 0 below age 65, and
    // the R/A field showing the allowed amount (which is what the next
    // Calculate reads as entered).
    PackageInputs correctedInputs;

    PackageFields fields;
};

// One press of Calculate in a window of the given kind: runs the calculation
// and forms the result fields. A refused calculation keeps the figures of
// `previous` (what the window showed before; default: a freshly opened
// window, all zeros), except the additional medical credit, which every
// Calculate clears first.
PackageResults calculatePackage(
    const PackageInputs& inputs, const SetupValues& setup, PackageKind kind, const PackageResults& previous = {});

// The two calculations in a freshly opened window.
PackageResults calculateNetToGross(const PackageInputs& inputs, const SetupValues& setup, PackagePeriod period);
PackageResults calculateGrossToNet(const PackageInputs& inputs, const SetupValues& setup, PackagePeriod period);

} // namespace nettora
