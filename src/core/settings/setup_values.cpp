#include "settings/setup_values.h"

#include <array>

namespace nettora {

namespace {

constexpr std::array kAllFields{
    SetupField::PensionCont, SetupField::EmployerPenCont, SetupField::EmployeeUIF, SetupField::EmployerUIF,
    SetupField::SkillLevy, SetupField::ProvCont, SetupField::EmployerProvCont, SetupField::UIFLimit,
    SetupField::TAIncRate8020, SetupField::CompCarFBRate8020, SetupField::CompCarMPYesNo,
};

constexpr std::array kPayPeriodFields{
    SetupField::EmployeeUIF, SetupField::EmployerUIF, SetupField::SkillLevy,
    SetupField::UIFLimit, SetupField::TAIncRate8020,
};

double* slot(SetupValues& v, SetupField f)
{
    switch (f) {
    case SetupField::PensionCont: return &v.PensionCont;
    case SetupField::EmployerPenCont: return &v.EmployerPenCont;
    case SetupField::EmployeeUIF: return &v.EmployeeUIF;
    case SetupField::EmployerUIF: return &v.EmployerUIF;
    case SetupField::SkillLevy: return &v.SkillLevy;
    case SetupField::ProvCont: return &v.ProvCont;
    case SetupField::EmployerProvCont: return &v.EmployerProvCont;
    case SetupField::UIFLimit: return &v.UIFLimit;
    case SetupField::TAIncRate8020: return &v.TAIncRate8020;
    case SetupField::CompCarFBRate8020: return &v.CompCarFBRate8020;
    case SetupField::CompCarMPYesNo: return nullptr;
    }
    return nullptr;
}

} // namespace

std::string_view setupColumn(SetupField f)
{
    switch (f) {
    case SetupField::PensionCont: return "PensionCont";
    case SetupField::EmployerPenCont: return "EmployerPenCont";
    case SetupField::EmployeeUIF: return "EmployeeUIF";
    case SetupField::EmployerUIF: return "EmployerUIF";
    case SetupField::SkillLevy: return "SkillLevy";
    case SetupField::ProvCont: return "ProvCont";
    case SetupField::EmployerProvCont: return "EmployerProvCont";
    case SetupField::UIFLimit: return "UIFLimit";
    case SetupField::TAIncRate8020: return "TAIncRate8020";
    case SetupField::CompCarFBRate8020: return "CompCarFBRate8020";
    case SetupField::CompCarMPYesNo: return "CompCarMPYesNo";
    }
    return {};
}

double setupNumber(const SetupValues& v, SetupField f)
{
    if (f == SetupField::CompCarMPYesNo)
        return v.CompCarMPYesNo ? 1.0 : 0.0;
    return *slot(const_cast<SetupValues&>(v), f);
}

void setSetupNumber(SetupValues& v, SetupField f, double number)
{
    if (f == SetupField::CompCarMPYesNo)
        v.CompCarMPYesNo = number != 0.0;
    else
        *slot(v, f) = number;
}

std::span<const SetupField> salaryPackageSetupFields() { return kAllFields; }
std::span<const SetupField> payPeriodSetupFields() { return kPayPeriodFields; }

} // namespace nettora
