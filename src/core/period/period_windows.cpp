#include "core/period/period_windows.h"

#include "core/common/rounding.h"

#include <algorithm>
#include <array>
#include <limits>

namespace nettora {

namespace {

constexpr std::array<PeriodWindow, 5> kWindows { {
    { PeriodKind::Annual, "annual", "frmAnnual", "Annual", "IRP5Ann", "Annual.rpt",
        "Annual - To export printout click on the suitcase button or goto Help", "Annual Check", "Jaarlikse Inkomste",
        "dtStartDate", "dtEndDate", {}, {} },
    { PeriodKind::Monthly, "monthly", "frmMonthly", "Monthly", "IRP5Mon", "Monthly.rpt",
        "Monthly - To export printout click on the suitcase button or goto Help", "Monthly Check",
        "Maandelikse Inkomste", "dtMStartDate", "dtMEndDate", {}, {} },
    { PeriodKind::Fortnightly, "fortnightly", "frmFortNight", "Fortnightly", "IRP5Week", "FortNightly.rpt",
        "FortNightly - To export printout click on the suitcase button or goto Help", "Fortnightly Check",
        "Twee Weeklikse Inkomste", {}, {},
        "The number of 'Normal fortnight' days must be = to or larger than 'This fortnight'.",
        "The number of 'This fortnight' days must be larger than 0." },
    { PeriodKind::Weekly, "weekly", "frmWeekly", "Weekly", "IRP5Week", "Weekly.rpt",
        "Weekly - To export printout click on the suitcase button or goto Help", "Weekly Check", "Weeklikse Inkomste",
        {}, {}, "The number of 'Normal work-week' days must be = to or larger than 'This work-week'.",
        "The number of 'This work-week' days must be larger than 0." },
    { PeriodKind::Daily, "daily", "frmDaily", "Daily", "IRP5Day", "Daily.rpt",
        "Daily - To export printout click on the suitcase button or goto Help", "Daily Check", "Daaglikse Inkomste", {},
        {}, {}, {} },
} };

constexpr double kYearStartDay = static_cast<double>(taxyear::kYearStart);
constexpr double kYearEndDay = static_cast<double>(taxyear::kYearEnd);

constexpr std::string_view kAgeMessage = "Age must be a whole number from 0 to 150.";
constexpr std::string_view kBeneficiariesMessage
    = "Medical aid fund beneficiaries must be a whole number from 0 to 32767.";
constexpr std::string_view kMonthBelowZeroMessage
    = "Number of Medical Aid Beneficiaries must be a whole number from 0 to 24.";

constexpr PeriodField money(std::string_view control, std::string_view label, std::string_view option,
    PeriodInput input, int decimals, std::string_view unit = "R")
{
    PeriodField f {};
    f.control = control;
    f.label = label;
    f.unit = unit;
    f.option = option;
    f.input = input;
    f.type = PeriodFieldType::Money;
    f.decimals = decimals;
    return f;
}

constexpr PeriodField whole(std::string_view control, std::string_view label, std::string_view option,
    PeriodInput input, double defaultValue, double highest, std::string_view outOfRange)
{
    PeriodField f {};
    f.control = control;
    f.label = label;
    f.option = option;
    f.input = input;
    f.type = PeriodFieldType::WholeNumber;
    f.defaultValue = defaultValue;
    f.lowest = 0.0;
    f.highest = highest;
    f.outOfRange = outOfRange;
    return f;
}

constexpr PeriodField age(std::string_view control)
{
    return whole(control, "Age", "age", PeriodInput::Age, 0.0, 150.0, kAgeMessage);
}

constexpr PeriodField beneficiaries()
{
    return whole("numMedAidBens", "Medical aid fund beneficiaries", "beneficiaries", PeriodInput::Beneficiaries, 0.0,
        32767.0, kBeneficiariesMessage);
}

constexpr PeriodField monthBox(std::string_view control, std::string_view label, int month)
{
    PeriodField f = whole(
        control, label, "month-beneficiaries", PeriodInput::MonthBeneficiaries, 0.0, 24.0, kMonthBelowZeroMessage);
    f.month = month;
    f.capAtHighest = true;
    return f;
}

// A negative count of days would turn the annualising factor around.
constexpr PeriodField days(std::string_view control, std::string_view label, std::string_view option, PeriodInput input,
    double defaultValue, std::string_view outOfRange)
{
    return whole(control, label, option, input, defaultValue, 32767.0, outOfRange);
}

constexpr PeriodField date(std::string_view control, std::string_view label, std::string_view option, PeriodInput input,
    double defaultValue, std::string_view outOfRange)
{
    PeriodField f {};
    f.control = control;
    f.label = label;
    f.option = option;
    f.input = input;
    f.type = PeriodFieldType::Date;
    f.defaultValue = defaultValue;
    f.lowest = kYearStartDay;
    f.highest = kYearEndDay;
    f.outOfRange = outOfRange;
    return f;
}

constexpr PeriodField startDate(std::string_view control)
{
    return date(control, "Start date", "start-date", PeriodInput::StartDate, kYearStartDay, kStartDateMessage);
}

constexpr PeriodField endDate(std::string_view control, double defaultValue)
{
    return date(control, "End date", "end-date", PeriodInput::EndDate, defaultValue, {});
}

const std::array kAnnualFields {
    age("silgEdit1"),
    money("silgEdit2", "Salary/remuneration", "salary", PeriodInput::Salary, 0),
    money("numEmpERMedAidCont", "Employer's med aid contrib.", "employer-medical-aid", PeriodInput::EmployerMedAid, 0),
    money("numEmpEEMedAidCont", "Employee's med aid contrib.", "medical-aid", PeriodInput::EmployeeMedAid, 0),
    money("numDirFees", "Commissions", "commission", PeriodInput::Commission, 0),
    money("silgEdit4", "Bonus", "bonus", PeriodInput::Bonus, 0),
    money("silgEdit8", "Travel allowance received", "travel-allowance", PeriodInput::TravelAllowance, 0),
    monthBox("numAnnCalcBens(3)", "Mar", 3),
    monthBox("numAnnCalcBens(4)", "Apr", 4),
    monthBox("numAnnCalcBens(5)", "May", 5),
    monthBox("numAnnCalcBens(6)", "Jun", 6),
    monthBox("numAnnCalcBens(7)", "Jul", 7),
    monthBox("numAnnCalcBens(8)", "Aug", 8),
    monthBox("numAnnCalcBens(9)", "Sep", 9),
    monthBox("numAnnCalcBens(10)", "Oct", 10),
    monthBox("numAnnCalcBens(11)", "Nov", 11),
    monthBox("numAnnCalcBens(12)", "Dec", 12),
    monthBox("numAnnCalcBens(1)", "Jan", 1),
    monthBox("numAnnCalcBens(2)", "Feb", 2),
    money("silgEdit6", "Allowable pension contributions", "pension", PeriodInput::PensionContrib, 0),
    money("silgEdit7", "Allowable R/A contributions", "ra", PeriodInput::RAContrib, 0),
    startDate("dtStartDate"),
    endDate("dtEndDate", kYearEndDay),
};

const std::array kMonthlyFields {
    age("silgEdit9"),
    money("silgEdit10", "Salary/remuneration", "salary", PeriodInput::Salary, 0),
    money("numEmpERMedAidCont", "Employer's med aid contrib.", "employer-medical-aid", PeriodInput::EmployerMedAid, 0),
    money("numEmpEEMedAidCont", "Employee's med aid contrib.", "medical-aid", PeriodInput::EmployeeMedAid, 0),
    money("numComm", "Commissions", "commission", PeriodInput::Commission, 0),
    money("silgEdit12", "Bonus", "bonus", PeriodInput::Bonus, 0),
    money("silgEdit13", "Travel Allowance R", "travel-allowance", PeriodInput::TravelAllowance, 0, ""),
    beneficiaries(),
    money("silgEdit16", "Allowable pension contributions", "pension", PeriodInput::PensionContrib, 0),
    money("silgEdit17", "Allowable R/A contributions", "ra", PeriodInput::RAContrib, 0),
    startDate("dtMStartDate"),
    endDate("dtMEndDate", static_cast<double>(taxyear::kFirstMonthEnd)),
};

// Fortnightly and weekly differ only in the day labels and defaults.
constexpr std::array<PeriodField, 12> dayCountFields(std::string_view normalLabel, std::string_view thisLabel,
    double defaultDays, std::string_view normalMessage, std::string_view thisMessage)
{
    return { {
        age("silgEdit14"),
        money("sidbEdit2", "Salary/remuneration", "salary", PeriodInput::Salary, 2),
        money("numEmpERMedAidCont", "Employer's med aid contrib.", "employer-medical-aid", PeriodInput::EmployerMedAid,
            2),
        money("numEmpEEMedAidCont", "Employee's med aid contrib.", "medical-aid", PeriodInput::EmployeeMedAid, 2),
        money("numComm", "Commissions", "commission", PeriodInput::Commission, 2),
        money("sidbEdit4", "Bonus", "bonus", PeriodInput::Bonus, 2),
        money("sidbEdit6", "Travel allowance received", "travel-allowance", PeriodInput::TravelAllowance, 2),
        beneficiaries(),
        money("silgEdit19", "Allowable pension contributions", "pension", PeriodInput::PensionContrib, 0),
        money("silgEdit20", "Allowable R/A contributions", "ra", PeriodInput::RAContrib, 0),
        days("silgEdit21", normalLabel, "normal-days", PeriodInput::NormalDays, defaultDays, normalMessage),
        days("silgEdit22", thisLabel, "this-days", PeriodInput::ThisDays, defaultDays, thisMessage),
    } };
}

const std::array kFortnightlyFields = dayCountFields("Normal fortnight", "This fortnight", 14.0,
    "Normal fortnight must be a whole number from 0 to 32767.",
    "This fortnight must be a whole number from 0 to 32767.");

const std::array kWeeklyFields = dayCountFields("Normal work week", "This work week", 7.0,
    "Normal work week must be a whole number from 0 to 32767.",
    "This work week must be a whole number from 0 to 32767.");

const std::array kDailyFields {
    age("silgEdit23"),
    money("sidbEdit1", "Salary/remuneration", "salary", PeriodInput::Salary, 2),
    money("numEmpERMedAidCont", "Employer's med aid contrib.", "employer-medical-aid", PeriodInput::EmployerMedAid, 2),
    money("numEmpEEMedAidCont", "Employee's med aid contrib.", "medical-aid", PeriodInput::EmployeeMedAid, 2),
    money("numComm", "Commissions", "commission", PeriodInput::Commission, 2),
    money("sidbEdit4", "Bonus", "bonus", PeriodInput::Bonus, 2),
    money("sidbEdit6", "Travel allowance received", "travel-allowance", PeriodInput::TravelAllowance, 2),
    beneficiaries(),
    money("silgEdit25", "Allowable pension contributions", "pension", PeriodInput::PensionContrib, 0),
    money("silgEdit26", "Allowable R/A contributions", "ra", PeriodInput::RAContrib, 0),
};

double taxLiability(const PeriodResults& r)
{
    return r.taxLiability;
}
double taxCreditBens(const PeriodResults& r)
{
    return r.taxCreditBens;
}
double taxCreditContrib(const PeriodResults& r)
{
    return r.taxCreditContrib;
}
double totalTaxDeduction(const PeriodResults& r)
{
    return r.totalTaxDeduction;
}
double uifEmployee(const PeriodResults& r)
{
    return r.uifEmployee;
}
double uifEmployer(const PeriodResults& r)
{
    return r.uifEmployer;
}
double sdl(const PeriodResults& r)
{
    return r.sdl;
}
double site(const PeriodResults& r)
{
    return r.site;
}
double payeShown(const PeriodResults& r)
{
    return r.payeShown;
}
// The monthly window shows the taxed part of the travel allowance in whole
// rand; the tax itself goes on with the exact figure.
double travelTaxableShown(const PeriodResults& r)
{
    return roundHalfEven(r.travelTaxable, 0);
}

const std::array<PeriodResultField, 7> kAnnualResults { {
    { "numMAns", "Tax liability", taxLiability, 2 },
    { "numTaxCredit", "Tax credits for beneficiaries", taxCreditBens, 2 },
    { "numMTCForContri", "Tax credits for contributions", taxCreditContrib, 2 },
    { "numTaxLiability", "Total tax deduction", totalTaxDeduction, 2 },
    { "numAns(1)", "PAYE", payeShown, 2 },
    { "numAns(0)", "SITE", site, 2, ResultPlace::OffWindow },
    { "numAns(2)", "Total", taxLiability, 2, ResultPlace::OffWindow },
} };

const std::array<PeriodResultField, 8> kMonthlyResults { {
    { "numMTAAns", "", travelTaxableShown, 0 },
    { "numMAns1", "UIF contribution Employee", uifEmployee, 2 },
    { "numMAns2", "UIF contribution Employer", uifEmployer, 2 },
    { "numMAns3", "S.D.L.", sdl, 2 },
    { "numMAns", "Tax liability", taxLiability, 2 },
    { "numTaxCredit", "Tax credits for beneficiaries", taxCreditBens, 2 },
    { "numMTCForContri", "Tax credits for contributions", taxCreditContrib, 2 },
    { "numTaxLiability", "Total tax deduction", totalTaxDeduction, 2 },
} };

constexpr std::array<PeriodResultField, 8> periodResults(std::string_view taxDeductionControl)
{
    return { {
        { "numMAns1", "UIF contribution Employee", uifEmployee, 2 },
        { "numMAns2", "UIF contribution Employer", uifEmployer, 2 },
        { "numMAns3", "S.D.L.", sdl, 2 },
        { "numMAns", "Tax liability", taxLiability, 2 },
        { "numTaxCredit", "Tax credits for beneficiaries", taxCreditBens, 2 },
        { "numMTCForContri", "Tax credits for contributions", taxCreditContrib, 2 },
        { "numTaxLiability", "Total tax deduction", totalTaxDeduction, 2 },
        { taxDeductionControl, "Tax deduction", taxLiability, 2, ResultPlace::HiddenCopy },
    } };
}

const std::array kDayCountResults = periodResults("sidbEdit1");
const std::array kDailyResults = periodResults("sidbEdit2");

double wholeNumber(const PeriodField& f, double value)
{
    return f.type == PeriodFieldType::WholeNumber ? roundHalfEven(value, 0) : value;
}

std::int16_t toCount(double value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
}

} // namespace

std::span<const PeriodWindow> periodWindows()
{
    return kWindows;
}

const PeriodWindow& periodWindow(PeriodKind kind)
{
    return kWindows[static_cast<std::size_t>(kind)];
}

std::optional<PeriodKind> periodKindNamed(std::string_view name)
{
    for (const PeriodWindow& w : kWindows) {
        if (w.name == name)
            return w.kind;
    }
    return std::nullopt;
}

std::span<const PeriodField> periodFields(PeriodKind kind)
{
    switch (kind) {
    case PeriodKind::Annual:
        return kAnnualFields;
    case PeriodKind::Monthly:
        return kMonthlyFields;
    case PeriodKind::Fortnightly:
        return kFortnightlyFields;
    case PeriodKind::Weekly:
        return kWeeklyFields;
    case PeriodKind::Daily:
        return kDailyFields;
    }
    return {};
}

const PeriodField* periodField(PeriodKind kind, std::string_view control)
{
    for (const PeriodField& f : periodFields(kind)) {
        if (f.control == control)
            return &f;
    }
    return nullptr;
}

PeriodRefusal checkField(const PeriodField& f, double value)
{
    const double v = wholeNumber(f, value);
    const bool below = f.lowest && v < *f.lowest;
    const bool above = f.highest && v > *f.highest;
    if (!below && !above)
        return {};
    const std::string_view message = above && f.capAtHighest ? kMonthCountMessage : f.outOfRange;
    return { PeriodRefusalCode::FieldOutOfRange, std::string(message), {}, f.control };
}

void setPeriodInput(PeriodInputs& in, const PeriodField& f, double value)
{
    double v = wholeNumber(f, value);
    if (f.lowest)
        v = std::max(v, *f.lowest);
    if (f.highest)
        v = std::min(v, *f.highest);
    switch (f.input) {
    case PeriodInput::Age:
        in.age = toCount(v);
        break;
    case PeriodInput::Salary:
        in.salary = v;
        break;
    case PeriodInput::EmployerMedAid:
        in.employerMedAid = v;
        break;
    case PeriodInput::EmployeeMedAid:
        in.employeeMedAid = v;
        break;
    case PeriodInput::Commission:
        in.commission = v;
        break;
    case PeriodInput::Bonus:
        in.bonus = v;
        break;
    case PeriodInput::TravelAllowance:
        in.travelAllowance = v;
        break;
    case PeriodInput::Beneficiaries:
        in.beneficiaries = toCount(v);
        break;
    case PeriodInput::PensionContrib:
        in.pensionContrib = v;
        break;
    case PeriodInput::RAContrib:
        in.raContrib = v;
        break;
    case PeriodInput::StartDate:
        in.startDate = static_cast<DayNumber>(v);
        break;
    case PeriodInput::EndDate:
        in.endDate = static_cast<DayNumber>(v);
        break;
    case PeriodInput::NormalDays:
        in.normalDays = v;
        break;
    case PeriodInput::ThisDays:
        in.thisDays = v;
        break;
    case PeriodInput::MonthBeneficiaries:
        setMonthCount(in, f.month, toCount(v));
        break;
    }
}

double periodInputValue(const PeriodInputs& in, const PeriodField& f)
{
    switch (f.input) {
    case PeriodInput::Age:
        return in.age;
    case PeriodInput::Salary:
        return in.salary;
    case PeriodInput::EmployerMedAid:
        return in.employerMedAid;
    case PeriodInput::EmployeeMedAid:
        return in.employeeMedAid;
    case PeriodInput::Commission:
        return in.commission;
    case PeriodInput::Bonus:
        return in.bonus;
    case PeriodInput::TravelAllowance:
        return in.travelAllowance;
    case PeriodInput::Beneficiaries:
        return in.beneficiaries;
    case PeriodInput::PensionContrib:
        return in.pensionContrib;
    case PeriodInput::RAContrib:
        return in.raContrib;
    case PeriodInput::StartDate:
        return in.startDate;
    case PeriodInput::EndDate:
        return in.endDate;
    case PeriodInput::NormalDays:
        return in.normalDays;
    case PeriodInput::ThisDays:
        return in.thisDays;
    case PeriodInput::MonthBeneficiaries:
        return monthCount(in, f.month);
    }
    return 0.0;
}

PeriodInputs defaultPeriodInputs(PeriodKind kind)
{
    PeriodInputs in;
    for (const PeriodField& f : periodFields(kind))
        setPeriodInput(in, f, f.defaultValue);
    return in;
}

FieldSpec periodFieldSpec(const PeriodField& f)
{
    FieldSpec spec { .name = f.control, .label = f.label };
    switch (f.type) {
    case PeriodFieldType::Money:
        spec.kind = FieldKind::Amount;
        spec.lowest = -kLargestAmount;
        spec.highest = kLargestAmount;
        break;
    case PeriodFieldType::WholeNumber:
        spec.kind = FieldKind::WholeNumber;
        break;
    case PeriodFieldType::Date:
        spec.kind = FieldKind::Date;
        break;
    }
    if (f.type != PeriodFieldType::Money) {
        spec.lowest = f.lowest;
        spec.highest = f.highest;
        spec.outOfRange = f.outOfRange;
    }
    return spec;
}

std::span<const PeriodResultField> periodResultFields(PeriodKind kind)
{
    switch (kind) {
    case PeriodKind::Annual:
        return kAnnualResults;
    case PeriodKind::Monthly:
        return kMonthlyResults;
    case PeriodKind::Fortnightly:
    case PeriodKind::Weekly:
        return kDayCountResults;
    case PeriodKind::Daily:
        return kDailyResults;
    }
    return {};
}

} // namespace nettora
