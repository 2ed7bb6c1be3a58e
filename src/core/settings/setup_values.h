#pragma once

#include <span>
#include <string>
#include <string_view>

namespace nettora {

// The rates a company may adjust, as one row of table Setup holds them.
// Percentages are the percent figure (1.5 means 1.5%); the two inclusion
// rates are shares (0.8 or 0.2).
struct SetupValues {
    double pensionCont = 0.0;
    double employerPenCont = 0.0;
    double employeeUIF = 0.0;
    double employerUIF = 0.0;
    double skillLevy = 0.0;
    double provCont = 0.0;
    double employerProvCont = 0.0;
    double uifLimit = 0.0;
    double taIncRate8020 = 0.0;
    double compCarFBRate8020 = 0.0;
    bool compCarMPYesNo = false;
};

enum class SetupField {
    PensionCont,
    EmployerPenCont,
    EmployeeUIF,
    EmployerUIF,
    SkillLevy,
    ProvCont,
    EmployerProvCont,
    UIFLimit,
    TAIncRate8020,
    CompCarFBRate8020,
    CompCarMPYesNo,
};

// The column name of a field in table Setup.
std::string_view setupColumn(SetupField field);

// The field's caption on the Setup panel ("UIF monthly limit").
std::string_view setupLabel(SetupField field);

// The values a field may hold, as the Setup panel offers them: a percentage
// from 0 to 100, a monthly limit from 0.00 to 9 999 999.99, an inclusion
// share of exactly 0.8 or 0.2, a yes/no flag (0, or 1 or -1 for yes). Empty
// when the value may be used, else the sentence saying what the field
// allows ("must be a percentage from 0 to 100"). A value that is not a
// finite number is never allowed.
std::string setupValueProblem(SetupField field, double value);

double setupNumber(const SetupValues& values, SetupField field);
void setSetupNumber(SetupValues& values, SetupField field, double number);

// The salary-package windows use every field.
std::span<const SetupField> salaryPackageSetupFields();
// The pay-period windows use only the UIF, levy and travel-inclusion fields;
// a save from them leaves the other six as they are.
std::span<const SetupField> payPeriodSetupFields();

} // namespace nettora
