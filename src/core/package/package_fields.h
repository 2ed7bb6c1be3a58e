#pragma once

#include "common/field_spec.h"

namespace nettora::packagefield {

// The salary-package windows' input fields, shared by the windows and the
// command line. The main amount's label depends on the window
// (PackageWindow::mainInputLabel).
inline constexpr FieldSpec kAge { .name = "numAge",
    .label = "Taxpayer's age",
    .kind = FieldKind::WholeNumber,
    .lowest = 0.0,
    .highest = 150.0,
    .outOfRange = "Taxpayer's age must be a whole number from 0 to 150." };
inline constexpr FieldSpec kMainAmount { .name = "numNetMonSalReq", .label = "Net salary required or total package" };
inline constexpr FieldSpec kCarValue { .name = "numCompCar", .label = "Company car value" };
inline constexpr FieldSpec kCarCost { .name = "numCCCompCar", .label = "Company car cost to company" };
inline constexpr FieldSpec kTravelAllowance { .name = "numTravAll", .label = "Travel allowance" };
inline constexpr FieldSpec kMedicalAid { .name = "numMedAidCont", .label = "Med. aid fund contributions" };
inline constexpr FieldSpec kEmployerMedicalAid { .name = "numCCMedAidCont",
    .label = "Med. aid fund contributions (cost to company)" };
inline constexpr FieldSpec kBeneficiaries { .name = "numPMems",
    .label = "Med. aid fund beneficiaries",
    .kind = FieldKind::WholeNumber,
    .lowest = 0.0,
    .highest = 32767.0,
    .outOfRange = "Med. aid fund beneficiaries must be a whole number from 0 to 32767." };
inline constexpr FieldSpec kOtherFringeBenefits { .name = "numOTaxFB", .label = "Other taxable f/benefits" };
inline constexpr FieldSpec kRetirementAnnuity { .name = "numRADeduct", .label = "R/A ded. (directive?)" };
inline constexpr FieldSpec kMedicalDeductions { .name = "numMedDeduct", .label = "Medical deductions" };

} // namespace nettora::packagefield
