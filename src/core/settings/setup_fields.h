#pragma once

#include "core/common/field_spec.h"

namespace nettora::setupfield {

// The Setup panel's figures as options of the command line take them, with
// the limits the panel and the settings file hold them to (a percentage
// from 0 to 100, a monthly limit up to 9 999 999.99), so no option can
// calculate with a rate the panel would refuse.
inline constexpr double kLargestUifLimit = 9'999'999.99;

inline constexpr FieldSpec kPensionCont {
    .name = "numPenContPerc", .label = "Employee pension contribution, %", .lowest = 0.0, .highest = 100.0
};
inline constexpr FieldSpec kEmployerPenCont {
    .name = "numPenPercentage", .label = "Employer's pension contribution, %", .lowest = 0.0, .highest = 100.0
};
inline constexpr FieldSpec kProvCont {
    .name = "numProvContPerc", .label = "Employee provident contribution, %", .lowest = 0.0, .highest = 100.0
};
inline constexpr FieldSpec kEmployerProvCont {
    .name = "numCCProvContPerc", .label = "Employer's provident contribution, %", .lowest = 0.0, .highest = 100.0
};
inline constexpr FieldSpec kEmployeeUif {
    .name = "numEmpEUIF", .label = "Employee UIF portion, %", .lowest = 0.0, .highest = 100.0
};
inline constexpr FieldSpec kEmployerUif {
    .name = "numEmpRUIF", .label = "Employer UIF portion, %", .lowest = 0.0, .highest = 100.0
};
inline constexpr FieldSpec kUifLimit {
    .name = "numUIFLimit", .label = "UIF monthly limit (rand per month)", .lowest = 0.0, .highest = kLargestUifLimit
};
inline constexpr FieldSpec kSkillLevy {
    .name = "numSkillPercent", .label = "Skills levy, %", .lowest = 0.0, .highest = 100.0
};

} // namespace nettora::setupfield
