#pragma once

#include "core/common/field_spec.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace nettora::packagefield {

// The salary-package windows' input fields, shared by the windows and the
// command line. The main amount's label depends on the window
// (PackageWindow::mainInputLabel). Every amount may be negative, as the
// windows have always used a negative figure as typed; none may lie beyond
// the largest amount a field holds.
inline constexpr FieldSpec kAge { .name = "numAge",
    .label = "Taxpayer's age",
    .kind = FieldKind::WholeNumber,
    .option = "age",
    .lowest = 0.0,
    .highest = 150.0,
    .outOfRange = "Taxpayer's age must be a whole number from 0 to 150." };
inline constexpr FieldSpec kMainAmount { .name = "numNetMonSalReq",
    .label = "Net salary required or total package",
    .option = "amount",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };
inline constexpr FieldSpec kCarValue { .name = "numCompCar",
    .label = "Company car value",
    .option = "car-value",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };
inline constexpr FieldSpec kCarCost { .name = "numCCCompCar",
    .label = "Company car cost to company",
    .option = "car-cost",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };
inline constexpr FieldSpec kTravelAllowance { .name = "numTravAll",
    .label = "Travel allowance",
    .option = "travel-allowance",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };
inline constexpr FieldSpec kMedicalAid { .name = "numMedAidCont",
    .label = "Med. aid fund contributions",
    .option = "medical-aid",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };
inline constexpr FieldSpec kEmployerMedicalAid { .name = "numCCMedAidCont",
    .label = "Med. aid fund contributions (cost to company)",
    .option = "employer-medical-aid",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };
inline constexpr FieldSpec kBeneficiaries { .name = "numPMems",
    .label = "Med. aid fund beneficiaries",
    .kind = FieldKind::WholeNumber,
    .option = "beneficiaries",
    .lowest = 0.0,
    .highest = 32767.0,
    .outOfRange = "Med. aid fund beneficiaries must be a whole number from 0 to 32767." };
inline constexpr FieldSpec kOtherFringeBenefits { .name = "numOTaxFB",
    .label = "Other taxable f/benefits",
    .option = "other-fringe-benefits",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };
inline constexpr FieldSpec kRetirementAnnuity { .name = "numRADeduct",
    .label = "R/A ded. (directive?)",
    .option = "ra",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };
inline constexpr FieldSpec kMedicalDeductions { .name = "numMedDeduct",
    .label = "Medical deductions",
    .option = "medical-deductions",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };

// Whether the taxpayer has a directive for the R/A deduction: "&Yes" or
// "&No", below the deduction.
inline constexpr FieldChoice kDirectiveAnswers[] = {
    { "yes", "&Yes", "Option3_0" },
    { "no", "&No", "Option3_1" },
};
inline constexpr FieldSpec kDirective { .name = "fraDirective",
    .label = "R/A directive",
    .kind = FieldKind::Choice,
    .option = "directive",
    .initial = 1.0,
    .choices = kDirectiveAnswers };

// One of the four "Other Expenses" rows: its amount and the employer's side.
inline constexpr FieldSpec kOtherDeduction {
    .name = "numOtherDet", .label = "Other expense", .lowest = -kLargestAmount, .highest = kLargestAmount
};
inline constexpr FieldSpec kOtherDeductionEmployer { .name = "numOtherDetCC",
    .label = "Other expense (cost to company)",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };

// The four other expenses, one row each: the window names row i's controls
// "txtOtherDet_i", "numOtherDet_i" and "numOtherDetCC_i".
inline constexpr std::size_t kOtherExpenseRows = 4;
inline constexpr std::string_view kOtherExpensesHeading = "Other Expenses :";
// Over the description, the employee's amount and the company's.
inline constexpr std::array<std::string_view, 3> kOtherExpensesColumns { "Description", "Employee", "Cost to company" };
inline constexpr FieldSpec kOtherDescription {
    .name = "txtOtherDet", .label = "Other expense", .kind = FieldKind::Text, .maxLength = 32767
};
inline constexpr FieldSpec kOtherAmount { .name = "numOtherDet", .label = "Other expense amount" };
inline constexpr FieldSpec kOtherEmployerAmount { .name = "numOtherDetCC", .label = "Other expense (cost to company)" };

// The cost-to-company column's copies of the main column's amounts.
inline constexpr FieldSpec kMainAmountCost { .name = "numCCNetMonSalReq", .label = "Total package (cost to company)" };
inline constexpr FieldSpec kTravelAllowanceCost { .name = "numCCTravAll",
    .label = "Travel allowance (cost to company)" };
inline constexpr FieldSpec kOtherFringeBenefitsCost { .name = "numCCOTaxFB",
    .label = "Other taxable f/benefits (cost to company)" };

// The fields Calculate fills. The main result's label depends on the window
// (PackageWindow::mainResultLabel), and so does the skills levy's
// (PackageWindow::skillsLevyLabel).
inline constexpr FieldSpec kPensionDeducted { .name = "numPenDeduct", .label = "Pension deducted" };
inline constexpr FieldSpec kEmployerPension { .name = "numCCPenDeduct", .label = "Pension (cost to company)" };
inline constexpr FieldSpec kProvidentFund { .name = "numProvFund", .label = "Provident fund" };
inline constexpr FieldSpec kEmployerProvident { .name = "numCCProvFund", .label = "Provident fund (cost to company)" };
inline constexpr FieldSpec kUifContribution { .name = "numUIFCont", .label = "UIF contribution" };
inline constexpr FieldSpec kEmployerUif { .name = "numCCUIFCont", .label = "UIF contribution (cost to company)" };
inline constexpr FieldSpec kSkillsLevy { .name = "numCCSkillLev", .label = "Skills levy" };
inline constexpr FieldSpec kTaxDue { .name = "numMAns", .label = "Tax due" };
inline constexpr FieldSpec kTaxCredit { .name = "numTaxCredit", .label = "Tax credit" };
inline constexpr FieldSpec kTaxDeduction { .name = "numTaxDeduct", .label = "Tax deduction" };
inline constexpr FieldSpec kMainResult { .name = "numGrossSal", .label = "Gross salary or take-home pay" };
inline constexpr FieldSpec kTotalCostToCompany { .name = "numTotCostComp", .label = "Total cost to company R" };
inline constexpr FieldSpec kOnceOff { .name = "numOnceOff", .label = "Once-off cost of the company car" };
inline constexpr std::string_view kOnceOffBefore = "(plus a \"once-off\" cost of R";
inline constexpr std::string_view kOnceOffAfter
    = "for the company car and this does not include fuel, maintenance etc).";
inline constexpr std::string_view kCostToCompanyHeading = "Cost to company";

} // namespace nettora::packagefield
