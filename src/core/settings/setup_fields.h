#pragma once

#include "core/common/field_spec.h"

namespace nettora::setupfield {

// The Setup panel's figures as options of the command line take them (the
// package's and the pay period's), with
// the limits the panel and the settings file hold them to (a percentage
// from 0 to 100, a monthly limit up to 9 999 999.99), so no option can
// calculate with a rate the panel would refuse.
inline constexpr double kLargestUifLimit = 9'999'999.99;

inline constexpr FieldSpec kPensionCont { .name = "numPenContPerc",
    .label = "Employee pension contribution, %",
    .option = "pension",
    .lowest = 0.0,
    .highest = 100.0 };
inline constexpr FieldSpec kEmployerPenCont { .name = "numPenPercentage",
    .label = "Employer's pension contribution, %",
    .option = "employer-pension",
    .lowest = 0.0,
    .highest = 100.0 };
inline constexpr FieldSpec kProvCont { .name = "numProvContPerc",
    .label = "Employee provident contribution, %",
    .option = "provident",
    .lowest = 0.0,
    .highest = 100.0 };
inline constexpr FieldSpec kEmployerProvCont { .name = "numCCProvContPerc",
    .label = "Employer's provident contribution, %",
    .option = "employer-provident",
    .lowest = 0.0,
    .highest = 100.0 };
inline constexpr FieldSpec kEmployeeUif {
    .name = "numEmpEUIF", .label = "Employee UIF portion, %", .option = "uif", .lowest = 0.0, .highest = 100.0
};
inline constexpr FieldSpec kEmployerUif {
    .name = "numEmpRUIF", .label = "Employer UIF portion, %", .option = "employer-uif", .lowest = 0.0, .highest = 100.0
};
inline constexpr FieldSpec kUifLimit { .name = "numUIFLimit",
    .label = "UIF monthly limit (rand per month)",
    .option = "uif-limit",
    .lowest = 0.0,
    .highest = kLargestUifLimit };
inline constexpr FieldSpec kSkillLevy {
    .name = "numSkillPercent", .label = "Skills levy, %", .option = "skills-levy", .lowest = 0.0, .highest = 100.0
};

} // namespace nettora::setupfield
