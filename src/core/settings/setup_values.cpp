/*
 * Gives the figures of SetupValues one kind of key, a SetupField, by which callers name a figure,
 * check it and read or write it as a double. Checking and storing are separate: setupValueProblem
 * only judges a number, and setSetupNumber stores what it is given, so a caller that needs the
 * limits kept must check first. The yes/no flag is the one member that is not a double, and it
 * takes its own path in the getter and the setter.
 */
#include "core/settings/setup_values.h"

#include "core/settings/setup_fields.h"

#include <array>
#include <cmath>

namespace nettora {

namespace {

constexpr std::array kAllFields {
    SetupField::PensionCont,
    SetupField::EmployerPenCont,
    SetupField::EmployeeUIF,
    SetupField::EmployerUIF,
    SetupField::SkillLevy,
    SetupField::ProvCont,
    SetupField::EmployerProvCont,
    SetupField::UIFLimit,
    SetupField::TAIncRate8020,
    SetupField::CompCarFBRate8020,
    SetupField::CompCarMPYesNo,
};

// A subset of kAllFields. A field added to SetupField has to be entered in these lists by hand, as
// nothing here checks them against the enum.
constexpr std::array kPayPeriodFields {
    SetupField::EmployeeUIF,
    SetupField::EmployerUIF,
    SetupField::SkillLevy,
    SetupField::UIFLimit,
    SetupField::TAIncRate8020,
};

// Maps a field to the double that holds it, so that the getter and the setter share one switch.
// The flag is a bool and has no such double, hence nullptr: callers must deal with CompCarMPYesNo
// before they dereference the result.
double* slot(SetupValues& v, SetupField f)
{
    switch (f) {
    case SetupField::PensionCont:
        return &v.pensionCont;
    case SetupField::EmployerPenCont:
        return &v.employerPenCont;
    case SetupField::EmployeeUIF:
        return &v.employeeUIF;
    case SetupField::EmployerUIF:
        return &v.employerUIF;
    case SetupField::SkillLevy:
        return &v.skillLevy;
    case SetupField::ProvCont:
        return &v.provCont;
    case SetupField::EmployerProvCont:
        return &v.employerProvCont;
    case SetupField::UIFLimit:
        return &v.uifLimit;
    case SetupField::TAIncRate8020:
        return &v.taIncRate8020;
    case SetupField::CompCarFBRate8020:
        return &v.compCarFBRate8020;
    case SetupField::CompCarMPYesNo:
        return nullptr;
    }
    return nullptr;
}

} // namespace

std::string_view setupColumn(SetupField f)
{
    switch (f) {
    case SetupField::PensionCont:
        return "PensionCont";
    case SetupField::EmployerPenCont:
        return "EmployerPenCont";
    case SetupField::EmployeeUIF:
        return "EmployeeUIF";
    case SetupField::EmployerUIF:
        return "EmployerUIF";
    case SetupField::SkillLevy:
        return "SkillLevy";
    case SetupField::ProvCont:
        return "ProvCont";
    case SetupField::EmployerProvCont:
        return "EmployerProvCont";
    case SetupField::UIFLimit:
        return "UIFLimit";
    case SetupField::TAIncRate8020:
        return "TAIncRate8020";
    case SetupField::CompCarFBRate8020:
        return "CompCarFBRate8020";
    case SetupField::CompCarMPYesNo:
        return "CompCarMPYesNo";
    }
    return {};
}

std::string_view setupLabel(SetupField f)
{
    switch (f) {
    case SetupField::PensionCont:
        return "Employee pension contribution";
    case SetupField::EmployerPenCont:
        return "Employer's pension contribution";
    case SetupField::EmployeeUIF:
        return "Employee UIF portion";
    case SetupField::EmployerUIF:
        return "Employer UIF portion";
    case SetupField::SkillLevy:
        return "Skills levy";
    case SetupField::ProvCont:
        return "Employee provident contribution";
    case SetupField::EmployerProvCont:
        return "Employer's provident contribution";
    case SetupField::UIFLimit:
        return "UIF monthly limit";
    case SetupField::TAIncRate8020:
        return "Travel allowance inclusion rate";
    case SetupField::CompCarFBRate8020:
        return "Company car fringe benefit rate";
    case SetupField::CompCarMPYesNo:
        return "Company car has maintenance plan";
    }
    return {};
}

// The text returned is the second half of a sentence, to follow a name such as the one setupLabel
// gives.
std::string setupValueProblem(SetupField f, double v)
{
    // The shares are compared with a tolerance so that 0.8 stored through a
    // 32-bit column still reads as 80%.
    const auto near = [v](double target) { return std::fabs(v - target) < 1e-6; };
    switch (f) {
    case SetupField::PensionCont:
    case SetupField::EmployerPenCont:
    case SetupField::EmployeeUIF:
    case SetupField::EmployerUIF:
    case SetupField::SkillLevy:
    case SetupField::ProvCont:
    case SetupField::EmployerProvCont:
        if (std::isfinite(v) && v >= 0.0 && v <= 100.0)
            return {};
        return "must be a percentage from 0 to 100";
    case SetupField::UIFLimit:
        if (std::isfinite(v) && v >= 0.0 && v <= setupfield::kLargestUifLimit)
            return {};
        return "must be an amount from 0.00 to 9 999 999.99";
    case SetupField::TAIncRate8020:
    case SetupField::CompCarFBRate8020:
        // 0.8 held in 32 bits reads back as about 0.800000012, some 1.2e-8 away and well inside
        // the tolerance, while 0.81 is refused. A NaN is refused too, since its comparisons are
        // false.
        if (near(0.8) || near(0.2))
            return {};
        return "must be 0.8 (80%) or 0.2 (20%)";
    case SetupField::CompCarMPYesNo:
        if (v == 0.0 || v == 1.0 || v == -1.0)
            return {};
        return "must be 1 (yes) or 0 (no)";
    }
    return "is not a field of table Setup";
}

double setupNumber(const SetupValues& v, SetupField f)
{
    if (f == SetupField::CompCarMPYesNo)
        return v.compCarMPYesNo ? 1.0 : 0.0;
    // The cast only lets slot serve both directions: the value is read here and not written
    // through the pointer.
    return *slot(const_cast<SetupValues&>(v), f);
}

void setSetupNumber(SetupValues& v, SetupField f, double number)
{
    // Any number but 0 sets the flag, so a -1 put in here is read back by setupNumber as 1.
    if (f == SetupField::CompCarMPYesNo)
        v.compCarMPYesNo = number != 0.0;
    else
        *slot(v, f) = number;
}

std::span<const SetupField> salaryPackageSetupFields()
{
    // The span views a constant array with static storage, so it stays valid for the whole run.
    return kAllFields;
}
std::span<const SetupField> payPeriodSetupFields()
{
    return kPayPeriodFields;
}

} // namespace nettora
