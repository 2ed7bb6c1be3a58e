#include "cli/cli_context.h"
#include "cli/kit/command.h"

#include "core/common/display_format.h"
#include "core/package/package.h"
#include "core/package/package_fields.h"
#include "core/package/package_windows.h"
#include "core/package/sal_package_record.h"
#include "core/settings/setup_fields.h"
#include "store/settings_store.h"

#include <QString>

#include <array>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace nettora::cli {

namespace {

// One package to calculate: what a window would hold when Calculate is
// pressed, and the name its print carries.
struct PackageJob {
    PackageKind kind;
    PackageInputs inputs;
    SetupValues setup;
    std::string taxpayerName;
};

using Job = PackageJob;
using Res = PackageResults;

constexpr nettora::Choice<PackageDirection> kDirections[] = {
    { "net-to-gross", PackageDirection::NetToGross },
    { "gross-to-net", PackageDirection::GrossToNet },
};
constexpr nettora::Choice<PackagePeriod> kPeriods[] = {
    { "monthly", PackagePeriod::Monthly },
    { "annual", PackagePeriod::Annual },
};
constexpr nettora::Choice<double> kInclusionRates[] = { { "0.8", 0.8 }, { "0.2", 0.2 } };

template <auto Member> auto input()
{
    return [](Job& job, auto value) {
        job.inputs.*Member = static_cast<std::remove_cvref_t<decltype(job.inputs.*Member)>>(value);
    };
}

template <auto Member> auto setup()
{
    return [](Job& job, auto value) { job.setup.*Member = value; };
}

// DESC=AMOUNT[=EMPLOYER_AMOUNT] items into the four other-deduction rows,
// the way typing them into the window fills the rows.
void applyOtherDeductions(PackageInputs& in, const std::vector<std::string>& items)
{
    if (items.size() > in.otherDeductions.size())
        throw nettora::BadValue("at most four other deductions");
    in.otherDeductions = {};
    in.otherDeductionTotal = 0.0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        const std::size_t first = item.find('=');
        const std::size_t second = first == std::string::npos ? first : item.find('=', first + 1);
        if (first == std::string::npos
            || (second != std::string::npos && item.find('=', second + 1) != std::string::npos))
            throw nettora::BadValue(
                nettora::quoted(item) + " is not DESCRIPTION=AMOUNT or DESCRIPTION=AMOUNT=EMPLOYER_AMOUNT");
        in.otherDeductions[i].description = std::string(nettora::trimmed(std::string_view(item).substr(0, first)));
        const std::string_view amount = std::string_view(item).substr(first + 1, second - first - 1);
        setOtherDeductionAmount(in, i, nettora::readAmount(amount, packagefield::kOtherDeduction));
        if (second != std::string::npos)
            in.otherDeductions[i].employerAmount
                = nettora::readAmount(std::string_view(item).substr(second + 1), packagefield::kOtherDeductionEmployer);
    }
}

// The taxpayer's name on the printed report, as the print panel's box takes
// it.
constexpr FieldSpec kTaxpayerName { .name = "txtName",
    .label = "Taxpayer's name on the printed report",
    .kind = FieldKind::Text,
    .option = "taxpayer-name",
    .maxLength = static_cast<int>(kTaxpayerNameLength) };

std::vector<kit::Input<Job>> inputs()
{
    using namespace packagefield;
    kit::Input<Job> otherDeduction { .name = "other-deduction",
        .help = "DESCRIPTION=AMOUNT[=EMPLOYER_AMOUNT], up to four (in a batch file: separated by ';' in one column)",
        .typeName = "TEXT",
        .apply = [](Job& job, const std::vector<std::string>& items) { applyOtherDeductions(job.inputs, items); },
        .repeatable = true };
    return {
        kit::choice<Job>("direction", "net-to-gross (find the gross salary) or gross-to-net (find the take-home pay)",
            kDirections, [](Job& job, PackageDirection d) { job.kind.direction = d; })
            .need("net-to-gross or gross-to-net"),
        kit::choice<Job>(
            "period", "The period of every amount", kPeriods, [](Job& job, PackagePeriod p) { job.kind.period = p; })
            .need("monthly or annual"),
        kit::wholeNumber<Job>("age", kAge, input<&PackageInputs::age>(), "(default 0)"),
        kit::amount<Job>("amount", kMainAmount, input<&PackageInputs::mainAmount>(),
            "(net-to-gross: net salary required; gross-to-net: total package amount)"),
        kit::amount<Job>("car-value", kCarValue, input<&PackageInputs::carValue>()),
        kit::amount<Job>("car-cost", kCarCost, input<&PackageInputs::employerCarCost>(), "per period"),
        kit::amount<Job>("travel-allowance", kTravelAllowance, input<&PackageInputs::travelAllowance>()),
        kit::amount<Job>("medical-aid", kMedicalAid, input<&PackageInputs::medicalAid>(), "(the employee's)"),
        kit::amount<Job>("employer-medical-aid", kEmployerMedicalAid, input<&PackageInputs::employerMedicalAid>()),
        kit::wholeNumber<Job>(
            "beneficiaries", kBeneficiaries, input<&PackageInputs::beneficiaries>(), "(annual: beneficiary-months)"),
        kit::amount<Job>("other-fringe-benefits", kOtherFringeBenefits, input<&PackageInputs::otherFringeBenefits>()),
        kit::amount<Job>("ra", kRetirementAnnuity, input<&PackageInputs::retirementAnnuity>(),
            "(the retirement annuity contribution)"),
        kit::yesNo<Job>("directive", "The taxpayer has a directive for the R/A deduction (default no)",
            input<&PackageInputs::hasDirective>()),
        kit::amount<Job>("medical-deductions", kMedicalDeductions, input<&PackageInputs::medicalDeductions>(),
            "(from age 65, net-to-gross only)"),
        std::move(otherDeduction),
        kit::amount<Job>(
            "pension", setupfield::kPensionCont, setup<&SetupValues::pensionCont>(), "(default from Settings.db)"),
        kit::amount<Job>("employer-pension", setupfield::kEmployerPenCont, setup<&SetupValues::employerPenCont>()),
        kit::amount<Job>("provident", setupfield::kProvCont, setup<&SetupValues::provCont>()),
        kit::amount<Job>("employer-provident", setupfield::kEmployerProvCont, setup<&SetupValues::employerProvCont>()),
        kit::amount<Job>("uif", setupfield::kEmployeeUif, setup<&SetupValues::employeeUIF>()),
        kit::amount<Job>("employer-uif", setupfield::kEmployerUif, setup<&SetupValues::employerUIF>()),
        kit::amount<Job>("uif-limit", setupfield::kUifLimit, setup<&SetupValues::uifLimit>()),
        kit::amount<Job>("skills-levy", setupfield::kSkillLevy, setup<&SetupValues::skillLevy>()),
        kit::choice<Job>("travel-inclusion", "Travel allowance inclusion rate", kInclusionRates,
            setup<&SetupValues::taIncRate8020>()),
        kit::choice<Job>("car-inclusion", "Company car fringe benefit rate", kInclusionRates,
            setup<&SetupValues::compCarFBRate8020>()),
        kit::yesNo<Job>(
            "maintenance-plan", "The company car has a maintenance plan", setup<&SetupValues::compCarMPYesNo>()),
        kit::text<Job>("taxpayer-name", kTaxpayerName, &Job::taxpayerName),
    };
}

bool netToGross(const Job& job, const Res&)
{
    return job.kind.direction == PackageDirection::NetToGross;
}

bool grossToNet(const Job& job, const Res&)
{
    return job.kind.direction == PackageDirection::GrossToNet;
}

// An amount of the window as it holds it after Calculate.
template <auto Member> kit::Value held(const Job&, const Res& r)
{
    return static_cast<double>(r.correctedInputs.*Member);
}

template <auto Member> kit::Value shown(const Job&, const Res& r)
{
    return r.fields.*Member;
}

template <auto Member> kit::Value figure(const Job&, const Res& r)
{
    return r.*Member;
}

template <auto Member> kit::Value ofOtherDeductions(const Job&, const Res& r)
{
    std::vector<std::remove_cvref_t<decltype(OtherDeduction {}.*Member)>> list;
    for (const OtherDeduction& d : r.correctedInputs.otherDeductions)
        list.push_back(d.*Member);
    return list;
}

// A figure of the cost-to-company column, beside the row above it.
kit::Output<Job, Res> costToCompany(std::string_view key, kit::Value (*value)(const Job&, const Res&), unsigned where)
{
    return { .key = key, .value = value, .where = where, .column = kit::Column::CostToCompany };
}

std::string mainInputLabel(const Job& job, const Res&)
{
    return std::string(packageWindow(job.kind).mainInputLabel);
}

// The window's inputs, top to bottom, with the cost to company of each
// beside it.
std::vector<kit::Output<Job, Res>> incomeFields()
{
    using enum kit::Format;
    using kit::Column;
    constexpr unsigned window = kit::kSheetAndJson;
    return {
        { .key = "window",
            .format = Text,
            .value
            = [](const Job& j, const Res&) -> kit::Value { return std::string(packageWindow(j.kind).windowName); },
            .where = kit::kJson },
        { .key = "numAge",
            .label = "Taxpayer's age",
            .format = Whole,
            .value = held<&PackageInputs::age>,
            .where = window },
        { .key = "numNetMonSalReq",
            .value = held<&PackageInputs::mainAmount>,
            .where = window,
            .labelOf = mainInputLabel },
        { .key = "numCCNetMonSalReq",
            .value = held<&PackageInputs::mainAmount>,
            .where = window,
            .column = Column::CostToCompany,
            .shown = grossToNet },
        { .key = "numCompCar", .label = "Company car value", .value = held<&PackageInputs::carValue>, .where = window },
        costToCompany("numCCCompCar", held<&PackageInputs::employerCarCost>, window),
        { .key = "numTravAll",
            .label = "Travel allowance",
            .value = held<&PackageInputs::travelAllowance>,
            .where = window },
        costToCompany("numCCTravAll", held<&PackageInputs::travelAllowance>, window),
        { .key = "numMedAidCont",
            .label = "Med. aid fund contributions",
            .value = held<&PackageInputs::medicalAid>,
            .where = window },
        costToCompany("numCCMedAidCont", held<&PackageInputs::employerMedicalAid>, window),
        { .key = "numPMems",
            .label = "Med. aid fund beneficiaries",
            .format = Whole,
            .value = held<&PackageInputs::beneficiaries> },
        { .key = "numOTaxFB",
            .label = "Other taxable f/benefits",
            .value = held<&PackageInputs::otherFringeBenefits>,
            .where = window },
        costToCompany("numCCOTaxFB", held<&PackageInputs::otherFringeBenefits>, window),
    };
}

// The deductions and the tax, the other deductions' rows, and the gross
// salary and total cost to company they come to.
std::vector<kit::Output<Job, Res>> deductionFields()
{
    using enum kit::Format;
    using kit::Column;
    constexpr unsigned window = kit::kSheetAndJson;
    return {
        { .key = "numPenDeduct", .label = "Pension deducted", .value = shown<&PackageFields::numPenDeduct> },
        costToCompany("numCCPenDeduct", shown<&PackageFields::numCCPenDeduct>, kit::kEverywhere),
        { .key = "numProvFund", .label = "Provident fund", .value = shown<&PackageFields::numProvFund> },
        costToCompany("numCCProvFund", shown<&PackageFields::numCCProvFund>, kit::kEverywhere),
        { .key = "numRADeduct", .label = "R/A ded. (directive?)", .value = shown<&PackageFields::numRADeduct> },
        { .key = "directive",
            .label = "R/A directive",
            .format = YesNo,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.correctedInputs.hasDirective; },
            .where = window },
        { .key = "numMedDeduct",
            .label = "Medical deductions",
            .value = held<&PackageInputs::medicalDeductions>,
            .shown = netToGross },
        { .key = "numUIFCont", .label = "UIF contribution", .value = shown<&PackageFields::numUIFCont> },
        costToCompany("numCCUIFCont", shown<&PackageFields::numCCUIFCont>, kit::kEverywhere),
        { .key = "numCCSkillLev",
            .value = shown<&PackageFields::numCCSkillLev>,
            .column = Column::CostToCompany,
            .labelOf = [](const Job& j, const Res&) { return std::string(packageWindow(j.kind).skillsLevyLabel); } },
        { .key = "numMAns", .label = "Tax due", .value = shown<&PackageFields::numMAns> },
        { .key = "numTaxCredit", .label = "Tax credit", .value = shown<&PackageFields::numTaxCredit> },
        { .key = "numTaxDeduct", .label = "Tax deduction", .value = shown<&PackageFields::numTaxDeduct> },
        { .key = "txtOtherDet",
            .label = "Other Expenses :",
            .format = TextList,
            .value = ofOtherDeductions<&OtherDeduction::description>,
            .where = window,
            .column = Column::RowLabels },
        { .key = "numOtherDet",
            .format = CentsList,
            .value = ofOtherDeductions<&OtherDeduction::amount>,
            .where = window },
        { .key = "numOtherDetCC",
            .format = CentsList,
            .value = ofOtherDeductions<&OtherDeduction::employerAmount>,
            .where = window,
            .column = Column::CostToCompany },
        { .key = "numGrossSal",
            .value = shown<&PackageFields::numGrossSal>,
            .labelOf = [](const Job& j, const Res&) { return std::string(packageWindow(j.kind).mainResultLabel); } },
        { .key = "numTotCostComp",
            .label = "Total cost to company R",
            .value = shown<&PackageFields::numTotCostComp>,
            .column = Column::CostToCompany },
    };
}

// Figures of the working that the window does not show: for --json and a
// batch's rows.
std::vector<kit::Output<Job, Res>> workingFigures()
{
    using enum kit::Format;
    return {
        { .key = "numOnceOff", .value = shown<&PackageFields::numOnceOff>, .where = kit::kJsonAndCsv },
        { .key = "TrialGross", .format = Figure, .value = figure<&Res::trialGross>, .where = kit::kJsonAndCsv },
        { .key = "CarFringeBenefit",
            .format = Figure,
            .value = figure<&Res::carFringeBenefit>,
            .where = kit::kJsonAndCsv },
        { .key = "MedCredit", .format = Figure, .value = figure<&Res::medicalCredit>, .where = kit::kJsonAndCsv },
        { .key = "AddMedCredit",
            .format = Figure,
            .value = figure<&Res::additionalMedicalCredit>,
            .where = kit::kJsonAndCsv },
        { .key = "RALimitA", .format = Figure, .value = figure<&Res::raLimitA>, .where = kit::kJsonAndCsv },
        { .key = "RALimitC", .format = Figure, .value = figure<&Res::raLimitC>, .where = kit::kJsonAndCsv },
        { .key = "NotCalculated",
            .format = Flag,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.notCalculated; },
            .where = kit::kJsonAndCsv },
        { .key = "TaxableIncome",
            .format = Figure,
            .value
            = [](const Job&, const Res& r) -> kit::Value { return r.incomeTax ? r.incomeTax->taxableIncome : 0.0; },
            .where = kit::kJson,
            .shown = [](const Job&, const Res& r) { return r.incomeTax.has_value(); } },
    };
}

// Every field of the window, top to bottom, by control name: the readable
// sheet shows them in the window's two columns, --json holds them all, and
// a batch row the results (its inputs are the row's own cells).
std::vector<kit::Output<Job, Res>> outputs()
{
    std::vector<kit::Output<Job, Res>> all;
    for (auto* part : { incomeFields, deductionFields, workingFigures }) {
        std::vector<kit::Output<Job, Res>> more = part();
        all.insert(all.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return all;
}

// What the command line says for a refusal: the window's message, or for
// an empty main amount (where the window stays silent) a note naming it.
std::string refusalText(const Res& r, PackageKind kind)
{
    if (!r.message.empty())
        return r.message;
    return std::string(packageWindow(kind).mainInputLabel) + " is 0: there is nothing to calculate.";
}

} // namespace

void addPackageCommand(CLI::App& app, Context& ctx)
{
    kit::Command<Job, Res> c { .name = "package",
        .description = "Salary package: the gross salary for a net salary required, or the take-home pay of a total "
                       "package, with the cost to company",
        .inputs = inputs(),
        .outputs = outputs() };
    c.start = [](const Context& context) {
        Job job;
        const QString error = LoadSetup(
            QString::fromStdString(context.paths().settingsDatabase()), salaryPackageSetupFields(), job.setup);
        if (!error.isEmpty())
            throw BadArgument(error.simplified().toStdString());
        return job;
    };
    c.check = [](const Job& job) {
        if (job.kind.direction == PackageDirection::GrossToNet && job.inputs.medicalDeductions != 0.0)
            throw nettora::BadInput("medical-deductions", "only the net-to-gross windows take medical deductions");
    };
    c.calculate = [](const Job& job) -> kit::Calculated<Res> {
        Res r = calculatePackage(job.inputs, job.setup, job.kind);
        std::string refusal = r.notCalculated ? refusalText(r, job.kind) : std::string();
        return { std::move(r), std::move(refusal) };
    };
    c.sheet = { .title = [](const Job& job) { return std::string(packageWindow(job.kind).caption); },
        .costHeading = "Cost to company",
        .note =
            [](const Job&, const Res& r) {
                if (!r.fields.onceOffShown)
                    return std::string();
                return "(plus a \"once-off\" cost of R " + formatNumber(r.fields.numOnceOff, pattern::kMoney)
                    + " for the company car and this does not include fuel, maintenance etc).";
            } };
    c.refusalColumn = "message";
    c.print = kit::Print<Job, Res> { .record
        = [](const Job& job, const Res& r) { return salPackageRecord(job.kind, r, job.taxpayerName); },
        .reportTemplate = [](const Job& job) { return std::string(packageWindow(job.kind).reportTemplate); } };
    kit::addCommand(app, ctx, std::move(c));
}

} // namespace nettora::cli
