/*
 * Describes the boxes of the five pay-period windows and ties each to the value behind it. kFields
 * holds one PeriodFields per kind: common() makes the shared specs, then the kind's own function
 * blanks what its window lacks and adds its extras. inputsOf and resultsOf turn these into ordered
 * lists that pair a spec with a member of PeriodInputs or PeriodResults. The kind's numeric value
 * indexes each table, an empty name means the kind has no such field, and specs are recognised by
 * address, so they must be handed out by reference.
 */
#include "core/period/period_fields.h"

#include "core/common/date_messages.h"
#include "core/common/display_format.h"
#include "core/common/rounding.h"
#include "core/period/period_windows.h"

#include <vector>

namespace nettora {

namespace {

constexpr double kYearStartDay = static_cast<double>(taxyear::kYearStart);
constexpr double kYearEndDay = static_cast<double>(taxyear::kYearEnd);
constexpr std::string_view kWholeRand = "### ### ##0";

constexpr std::string_view kAgeMessage = "Age must be a whole number from 0 to 150.";
constexpr std::string_view kBeneficiariesMessage
    = "Medical aid fund beneficiaries must be a whole number from 0 to 32767.";
// The year end is spelled out in the text while the limit comes from kYearEndDay, so the two must
// change together.
constexpr std::string_view kEmployedSinceMessage
    = "The date entered is not correct please enter a date up to 28/02/2015";
constexpr std::string_view kEtiMonthsMessage = "ETI months already claimed must be a whole number from 0 to 999.";
constexpr std::string_view kMonthBelowZeroMessage
    = "Number of Medical Aid Beneficiaries must be a whole number from 0 to 24.";

// An amount of rand, shown in whole rand or with cents; the window puts
// "(R)" after the label unless `caption` words it otherwise. Pay, its
// allowances and what is taken off it are never below 0: a negative figure
// is refused naming the field, in the window and on the command line,
// rather than calculated into a pay of 0.
constexpr FieldSpec money(std::string_view control, std::string_view label, std::string_view option, bool cents,
    std::string_view caption = {})
{
    return { .name = control,
        .label = label,
        .option = option,
        .caption = caption,
        .pattern = cents ? std::string_view {} : kWholeRand,
        .lowest = 0.0,
        .highest = kLargestAmount };
}

constexpr FieldSpec whole(std::string_view control, std::string_view label, std::string_view option, double initial,
    double highest, std::string_view outOfRange)
{
    // The upper limit also guards the store: counts such as beneficiaries are std::int16_t, which
    // ends at 32767, and converting a larger double to that type is undefined.
    return { .name = control,
        .label = label,
        .kind = FieldKind::WholeNumber,
        .option = option,
        .initial = initial,
        .lowest = 0.0,
        .highest = highest,
        .outOfRange = outOfRange };
}

constexpr FieldSpec result(std::string_view control, std::string_view label, std::string_view pattern = {})
{
    return { .name = control, .label = label, .pattern = pattern };
}

constexpr FieldSpec date(std::string_view control, std::string_view label, std::string_view option, double initial,
    std::string_view outOfRange)
{
    // These are the widest limits of the box. Those that depend on the other date come from
    // periodStartDateLimits and periodEndDateLimits, so the spec can stay constant.
    return { .name = control,
        .label = label,
        .kind = FieldKind::Date,
        .option = option,
        .initial = initial,
        .lowest = kYearStartDay,
        .highest = kYearEndDay,
        .outOfRange = outOfRange,
        .outOfRangeTitle = kIncorrectDateTitle };
}

// The three month tables run March first, because annual() reads them with one index. Index 0 is
// March, control numAnnCalcBens(3), and index 10 is January, numAnnCalcBens(1): the control
// carries the calendar month, not the position.
constexpr std::array<std::string_view, 12> kMonthNames { "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
    "Dec", "Jan", "Feb" };
constexpr std::array<std::string_view, 12> kMonthLabels { "Beneficiaries in March", "Beneficiaries in April",
    "Beneficiaries in May", "Beneficiaries in June", "Beneficiaries in July", "Beneficiaries in August",
    "Beneficiaries in September", "Beneficiaries in October", "Beneficiaries in November", "Beneficiaries in December",
    "Beneficiaries in January", "Beneficiaries in February" };
constexpr std::array<std::string_view, 12> kMonthControls { "numAnnCalcBens(3)", "numAnnCalcBens(4)",
    "numAnnCalcBens(5)", "numAnnCalcBens(6)", "numAnnCalcBens(7)", "numAnnCalcBens(8)", "numAnnCalcBens(9)",
    "numAnnCalcBens(10)", "numAnnCalcBens(11)", "numAnnCalcBens(12)", "numAnnCalcBens(1)", "numAnnCalcBens(2)" };

// The parts every kind shares, under the kind's control names.
struct Controls {
    // The callers fill this struct by position with bare strings. Two names in the wrong order
    // still compile and would put one box's control name on another.
    std::string_view age;
    std::string_view salary;
    std::string_view commission;
    std::string_view bonus;
    std::string_view travel;
    std::string_view pension;
    std::string_view ra;
    bool cents; // the day-count and daily windows show cents
};

PeriodFields common(const Controls& c)
{
    PeriodFields f {};
    f.age = whole(c.age, "Age", "age", 0.0, 150.0, kAgeMessage);
    f.salary = money(c.salary, "Salary/remuneration", "salary", c.cents, "Salary/remuneration (R)");
    f.employerMedAid = money("numEmpERMedAidCont", "Employer's med aid contrib.", "employer-medical-aid", c.cents,
        "Employer's med aid contrib. (R)");
    f.employeeMedAid = money(
        "numEmpEEMedAidCont", "Employee's med aid contrib.", "medical-aid", c.cents, "Employee's med aid contrib. (R)");
    f.commission = money(c.commission, "Commissions", "commission", c.cents, "Commissions (R)");
    f.bonus = money(c.bonus, "Bonus", "bonus", c.cents, "Bonus (R)");
    f.travelAllowance
        = money(c.travel, "Travel allowance received", "travel-allowance", c.cents, "Travel allowance received (R)");
    f.beneficiaries = whole(
        "numMedAidBens", "Medical aid fund beneficiaries", "beneficiaries", 0.0, 32767.0, kBeneficiariesMessage);
    f.pension
        = money(c.pension, "Allowable pension contributions", "pension", false, "Allowable pension contributions (R)");
    f.ra = money(c.ra, "Allowable R/A contributions", "ra", false, "Allowable R/A contributions (R)");
    f.uifEmployee = result("numMAns1", "UIF contribution Employee");
    f.uifEmployer = result("numMAns2", "UIF contribution Employer");
    f.sdl = result("numMAns3", "S.D.L.");
    f.taxLiability = result("numMAns", "Tax liability");
    f.taxCreditBens = result("numTaxCredit", "Tax credits for beneficiaries");
    f.taxCreditContrib = result("numMTCForContri", "Tax credits for contributions");
    f.totalTaxDeduction = result("numTaxLiability", "Total tax deduction");
    // Any day the employment may have begun; the incentive itself asks for
    // 1 October 2013 or later.
    f.employedSince = { .name = "dtEmployedSince",
        .label = "Employed since",
        .kind = FieldKind::Date,
        .option = "employed-since",
        .initial = kYearStartDay,
        .lowest = 2.0,
        .highest = kYearEndDay,
        .outOfRange = kEmployedSinceMessage,
        .outOfRangeTitle = kIncorrectDateTitle };
    f.etiMonths = whole("numETIMonths", "ETI months already claimed", "eti-months", 0.0, 999.0, kEtiMonthsMessage);
    f.etiQualifies = { .name = "chkETIQualifies",
        .label = "Qualifies for the employment tax incentive",
        .kind = FieldKind::Flag,
        .option = "eti-qualifies" };
    return f;
}

PeriodFields annual()
{
    PeriodFields f
        = common({ "silgEdit1", "silgEdit2", "numDirFees", "silgEdit4", "silgEdit8", "silgEdit6", "silgEdit7", false });
    // The annual window counts beneficiaries by month, so the single box is blanked and the twelve
    // month boxes take its place in inputsOf.
    f.beneficiaries = {};
    // The twelve boxes share one option name, so an option does not identify a month; the position
    // in the array does.
    for (std::size_t m = 0; m < 12; ++m) {
        f.months[m]
            = whole(kMonthControls[m], kMonthLabels[m], "month-beneficiaries", 0.0, 24.0, kMonthBelowZeroMessage);
        f.months[m].caption = kMonthNames[m];
        f.months[m].aboveHighest = kMonthCountMessage;
    }
    f.startDate = date("dtStartDate", "Start date", "start-date", kYearStartDay, kTaxYearDateMessage);
    // No fixed text is given for the end date, as its refusal names the current start date;
    // periodEndDateRefusal builds it when needed.
    f.endDate = date("dtEndDate", "End date", "end-date", kYearEndDay, {});
    f.uifEmployee = f.uifEmployer = f.sdl = {};
    // inputsOf tests the name of employedSince alone and then adds all three incentive fields, so
    // they have to be blanked or kept together.
    f.employedSince = f.etiMonths = f.etiQualifies = {};
    f.paye = result("numAns(1)", "PAYE");
    f.site = result("numAns(0)", "SITE");
    f.total = result("numAns(2)", "Total");
    return f;
}

PeriodFields monthly()
{
    PeriodFields f = common(
        { "silgEdit9", "silgEdit10", "numComm", "silgEdit12", "silgEdit13", "silgEdit16", "silgEdit17", false });
    f.travelAllowance.caption = "Travel Allowance R";
    f.startDate = date("dtMStartDate", "Start date", "start-date", kYearStartDay, kTaxYearDateMessage);
    // The end date starts at the end of the first month, not of the year, so that a freshly opened
    // monthly window has both dates in one month, as checkCalculate demands.
    f.endDate = date("dtMEndDate", "End date", "end-date", static_cast<double>(taxyear::kFirstMonthEnd), {});
    f.travelTaxable = result("numMTAAns", "Travel allowance, taxable portion", kWholeRand);
    f.eti = result("eti", "Employment tax incentive");
    return f;
}

// Fortnightly and weekly differ only in the day labels and defaults.
PeriodFields dayCounts(std::string_view normal, std::string_view thisPeriod, double days,
    std::string_view normalMessage, std::string_view thisMessage)
{
    // Here sidbEdit2 is the salary and sidbEdit1 the tax deduction; in daily() the two names stand
    // the other way round. A control name means something only together with its kind.
    PeriodFields f
        = common({ "silgEdit14", "sidbEdit2", "numComm", "sidbEdit4", "sidbEdit6", "silgEdit19", "silgEdit20", true });
    // A negative count of days would turn the annualising factor around.
    f.normalDays = whole("silgEdit21", "Days of a normal period", "normal-days", days, 32767.0, normalMessage);
    f.normalDays.caption = normal;
    f.thisDays = whole("silgEdit22", "Days worked in this period", "this-days", days, 32767.0, thisMessage);
    f.thisDays.caption = thisPeriod;
    f.taxDeduction = result("sidbEdit1", "Tax deduction");
    return f;
}

PeriodFields daily()
{
    PeriodFields f
        = common({ "silgEdit23", "sidbEdit1", "numComm", "sidbEdit4", "sidbEdit6", "silgEdit25", "silgEdit26", true });
    f.taxDeduction = result("sidbEdit2", "Tax deduction");
    return f;
}

// The order must be that of PeriodKind, whose value is the index. The array may be filled during
// start-up, so static initialisers in other source files must not rely on it. The lists made below
// keep pointers into it.
const std::array<PeriodFields, 5> kFields { annual(), monthly(),
    dayCounts("Normal fortnight", "This fortnight", 14.0, "Normal fortnight must be a whole number from 0 to 32767.",
        "This fortnight must be a whole number from 0 to 32767."),
    dayCounts("Normal work week", "This work week", 7.0, "Normal work week must be a whole number from 0 to 32767.",
        "This work week must be a whole number from 0 to 32767."),
    daily() };

// The position is a template argument, so each month gets a function of its own. Position 0 reads
// month 3, which monthCount finds at index 2 of monthBeneficiaries; position 10 reads month 1, at
// index 0.
template <std::size_t Position> double loadMonth(const PeriodInputs& in)
{
    return monthCount(in, kTaxYearMonths[Position]);
}

template <std::size_t Position> void storeMonth(PeriodInputs& in, double v)
{
    // The cast is only defined for values that fit std::int16_t, so the number must have passed
    // the field's limits of 0 to 24 before it is stored.
    setMonthCount(in, kTaxYearMonths[Position], static_cast<std::int16_t>(v));
}

// The fold expression pushes the boxes from left to right, which gives the March-first order. The
// list keeps the address of each spec, so f has to be the entry in kFields and not a temporary.
template <std::size_t... P>
void addMonths(std::vector<InputField<PeriodInputs>>& list, const PeriodFields& f, std::index_sequence<P...>)
{
    (list.push_back({ .spec = &f.months[P], .load = loadMonth<P>, .store = storeMonth<P> }), ...);
}

std::vector<InputField<PeriodInputs>> inputsOf(PeriodKind kind)
{
    const PeriodFields& f = kFields[static_cast<std::size_t>(kind)];
    using In = PeriodInputs;
    std::vector<InputField<In>> list {
        inputField<&In::age>(f.age),
        inputField<&In::salary>(f.salary),
        inputField<&In::employerMedAid>(f.employerMedAid),
        inputField<&In::employeeMedAid>(f.employeeMedAid),
        inputField<&In::commission>(f.commission),
        inputField<&In::bonus>(f.bonus),
        inputField<&In::travelAllowance>(f.travelAllowance),
    };
    // The month boxes or the single count take the same place in the list. That makes 23 inputs
    // for annual, 15 for monthly, fortnightly and weekly, and 13 for daily.
    if (kind == PeriodKind::Annual)
        addMonths(list, f, std::make_index_sequence<12> {});
    else
        list.push_back(inputField<&In::beneficiaries>(f.beneficiaries));
    list.push_back(inputField<&In::pensionContrib>(f.pension));
    list.push_back(inputField<&In::raContrib>(f.ra));
    if (!f.startDate.name.empty()) {
        list.push_back(inputField<&In::startDate>(f.startDate));
        list.push_back(inputField<&In::endDate>(f.endDate));
    }
    if (!f.normalDays.name.empty()) {
        list.push_back(inputField<&In::normalDays>(f.normalDays));
        list.push_back(inputField<&In::thisDays>(f.thisDays));
    }
    if (!f.employedSince.name.empty()) {
        list.push_back(inputField<&In::employedSince>(f.employedSince));
        list.push_back(inputField<&In::etiMonths>(f.etiMonths));
        list.push_back(inputField<&In::etiQualifies>(f.etiQualifies));
    }
    return list;
}

// The monthly window shows the taxed part of the travel allowance in whole
// rand; the tax itself goes on with the exact figure.
double travelTaxableShown(const PeriodResults& r)
{
    return roundHalfEven(r.travelTaxable, 0);
}

std::vector<ResultField<PeriodResults>> resultsOf(PeriodKind kind)
{
    const PeriodFields& f = kFields[static_cast<std::size_t>(kind)];
    using R = PeriodResults;
    std::vector<ResultField<R>> list;
    if (kind == PeriodKind::Monthly)
        list.push_back({ &f.travelTaxable, travelTaxableShown });
    if (kind != PeriodKind::Annual) {
        list.push_back(resultField<&R::uifEmployee>(f.uifEmployee));
        list.push_back(resultField<&R::uifEmployer>(f.uifEmployer));
        list.push_back(resultField<&R::sdl>(f.sdl));
    }
    list.push_back(resultField<&R::taxLiability>(f.taxLiability));
    list.push_back(resultField<&R::taxCreditBens>(f.taxCreditBens));
    list.push_back(resultField<&R::taxCreditContrib>(f.taxCreditContrib));
    list.push_back(resultField<&R::totalTaxDeduction>(f.totalTaxDeduction));
    // PAYE is bound to payeShown, the figure after the credits, not to the member paye. The total
    // repeats the tax liability, which is therefore listed twice under two specs.
    if (kind == PeriodKind::Annual) {
        list.push_back(resultField<&R::payeShown>(f.paye));
        list.push_back(resultField<&R::site>(f.site));
        list.push_back(resultField<&R::taxLiability>(f.total));
    }
    if (!f.taxDeduction.name.empty())
        list.push_back(resultField<&R::taxLiability>(f.taxDeduction));
    if (!f.eti.name.empty())
        list.push_back(resultField<&R::eti>(f.eti));
    return list;
}

template <class T> std::array<std::vector<T>, 5> perKind(std::vector<T> (*make)(PeriodKind))
{
    return { make(PeriodKind::Annual), make(PeriodKind::Monthly), make(PeriodKind::Fortnightly),
        make(PeriodKind::Weekly), make(PeriodKind::Daily) };
}

} // namespace

const PeriodFields& periodFields(PeriodKind kind)
{
    return kFields[static_cast<std::size_t>(kind)];
}

std::span<const InputField<PeriodInputs>> periodInputFields(PeriodKind kind)
{
    // Built on the first call and kept for the life of the program, so spans and pointers into the
    // lists stay valid.
    static const auto tables = perKind(inputsOf);
    return tables[static_cast<std::size_t>(kind)];
}

std::span<const ResultField<PeriodResults>> periodResultFields(PeriodKind kind)
{
    static const auto tables = perKind(resultsOf);
    return tables[static_cast<std::size_t>(kind)];
}

bool periodResultShown(PeriodKind kind, const FieldSpec& result)
{
    const PeriodFields& f = periodFields(kind);
    // The comparison is by address, so result must be the spec periodFields holds for this same
    // kind. A copy, or another kind's spec, would count as shown.
    return &result != &f.site && &result != &f.total && &result != &f.taxDeduction;
}

PeriodInputs defaultPeriodInputs(PeriodKind kind)
{
    PeriodInputs in;
    // Each starting value goes through the same store function as a typed one. A member without a
    // field in this kind keeps the struct's default: weekly inputs still span the whole tax year
    // in startDate and endDate.
    for (const InputField<PeriodInputs>& f : periodInputFields(kind))
        f.store(in, f.spec->initial);
    return in;
}

DateLimits periodStartDateLimits(PeriodKind kind, const PeriodInputs& in)
{
    // Annual dates bound each other. Monthly ones do not: going from March to June means changing
    // one box first, and until the other follows the two lie in different months. checkCalculate
    // settles that later.
    return { taxyear::kYearStart, kind == PeriodKind::Annual ? in.endDate : taxyear::kYearEnd };
}

DateLimits periodEndDateLimits(PeriodKind kind, const PeriodInputs& in)
{
    return { kind == PeriodKind::Annual ? in.startDate : taxyear::kYearStart, taxyear::kYearEnd };
}

Refusal periodStartDateRefusal(PeriodKind kind, const PeriodInputs&, DayNumber)
{
    return { .message = std::string(kTaxYearDateMessage),
        .title = std::string(kIncorrectDateTitle),
        .field = periodFields(kind).startDate.name };
}

Refusal periodEndDateRefusal(PeriodKind kind, const PeriodInputs& in, DayNumber)
{
    return { .message = "The date entered is not correct please enter a date between " + formatDayNumber(in.startDate)
            + " and 28/02/2015",
        .title = std::string(kIncorrectDateTitle),
        .field = periodFields(kind).endDate.name };
}

} // namespace nettora
