#pragma once

#include "common/field_spec.h"

namespace nettora::packagefield {

// The salary-package windows' input fields, shared by the windows and the
// command line. The main amount's label depends on the window
// (PackageWindow::mainInputLabel). Every amount may be negative, as the
// windows have always used a negative figure as typed; none may lie beyond
// the largest amount a field holds.
inline constexpr FieldSpec kAge { .name = "numAge",
    .label = "Taxpayer's age",
    .kind = FieldKind::WholeNumber,
    .lowest = 0.0,
    .highest = 150.0,
    .outOfRange = "Taxpayer's age must be a whole number from 0 to 150." };
inline constexpr FieldSpec kMainAmount { .name = "numNetMonSalReq",
    .label = "Net salary required or total package",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };
inline constexpr FieldSpec kCarValue {
    .name = "numCompCar", .label = "Company car value", .lowest = -kLargestAmount, .highest = kLargestAmount
};
inline constexpr FieldSpec kCarCost {
    .name = "numCCCompCar", .label = "Company car cost to company", .lowest = -kLargestAmount, .highest = kLargestAmount
};
inline constexpr FieldSpec kTravelAllowance {
    .name = "numTravAll", .label = "Travel allowance", .lowest = -kLargestAmount, .highest = kLargestAmount
};
inline constexpr FieldSpec kMedicalAid { .name = "numMedAidCont",
    .label = "Med. aid fund contributions",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };
inline constexpr FieldSpec kEmployerMedicalAid { .name = "numCCMedAidCont",
    .label = "Med. aid fund contributions (cost to company)",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };
inline constexpr FieldSpec kBeneficiaries { .name = "numPMems",
    .label = "Med. aid fund beneficiaries",
    .kind = FieldKind::WholeNumber,
    .lowest = 0.0,
    .highest = 32767.0,
    .outOfRange = "Med. aid fund beneficiaries must be a whole number from 0 to 32767." };
inline constexpr FieldSpec kOtherFringeBenefits {
    .name = "numOTaxFB", .label = "Other taxable f/benefits", .lowest = -kLargestAmount, .highest = kLargestAmount
};
inline constexpr FieldSpec kRetirementAnnuity {
    .name = "numRADeduct", .label = "R/A ded. (directive?)", .lowest = -kLargestAmount, .highest = kLargestAmount
};
inline constexpr FieldSpec kMedicalDeductions {
    .name = "numMedDeduct", .label = "Medical deductions", .lowest = -kLargestAmount, .highest = kLargestAmount
};

// One of the four "Other Expenses" rows: its amount and the employer's side.
inline constexpr FieldSpec kOtherDeduction {
    .name = "numOtherDet", .label = "Other expense", .lowest = -kLargestAmount, .highest = kLargestAmount
};
inline constexpr FieldSpec kOtherDeductionEmployer { .name = "numOtherDetCC",
    .label = "Other expense (cost to company)",
    .lowest = -kLargestAmount,
    .highest = kLargestAmount };

} // namespace nettora::packagefield
