/*
 * Registers the "package" subcommand, which works out a salary package from net to gross or from
 * gross to net, by the month or the year. Two tables of lambdas drive it: inputs() writes option
 * values into a PackageJob, and outputs() reads figures back from the job and its PackageResults
 * for the sheet, JSON and batch rows. addPackageCommand joins them with the hooks in between:
 * start fills the job's setup from the settings database, check refuses options that don't go
 * together, and calculate runs the core and turns an uncalculated result into a refusal text. The
 * core does the arithmetic; the code here maps, labels and places values.
 */
#include "cli/cli_context.h"
#include "cli/kit/command.h"

#include "core/common/display_format.h"
#include "core/package/package.h"
#include "core/package/package_fields.h"
#include "core/package/package_windows.h"
#include "core/package/package_working.h"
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
    // Direction and period together select the window's texts, its calculation and its report
    // template. Both options are marked as needed, because nothing else in this command sets them.
    PackageKind kind;
    PackageInputs inputs;
    // Starts as the values loaded from the settings database, so a setup option replaces one of
    // them for this job alone and the rest keep their saved values.
    SetupValues setup;
    std::string taxpayerName;
    bool explain = false; // the working behind the tax under the figures
};

using Job = PackageJob;
using Res = PackageResults;

// The word typed on the command line beside the enum value it stands for. The same words appear in
// the help and the .need texts in inputs(), so a changed word has to be changed there too.
constexpr nettora::Choice<PackageDirection> kDirections[] = {
    { "net-to-gross", PackageDirection::NetToGross },
    { "gross-to-net", PackageDirection::GrossToNet },
};
constexpr nettora::Choice<PackagePeriod> kPeriods[] = {
    { "monthly", PackagePeriod::Monthly },
    { "annual", PackagePeriod::Annual },
};
// One table serves both the travel and the car option, since each of them accepts the same two
// rates. The word is what the user types and the double is what goes into the setup.
constexpr nettora::Choice<double> kInclusionRates[] = { { "0.8", 0.8 }, { "0.2", 0.2 } };

// Makes a setter for one member of PackageInputs, chosen at compile time by a pointer to member,
// so that an option in the table can name its target without a lambda of its own.
template <auto Member> auto input()
{
    // The cast takes whatever type the kit hands over to the member's own type, so one setter
    // serves counts, amounts and yes/no answers. decltype of a .* expression on an lvalue is a
    // reference, hence remove_cvref_t before it can be the target of the cast.
    return [](Job& job, auto value) {
        job.inputs.*Member = static_cast<std::remove_cvref_t<decltype(job.inputs.*Member)>>(value);
    };
}

// The counterpart of input() for the SetupValues members. Here the plain assignment does any
// conversion.
template <auto Member> auto setup()
{
    return [](Job& job, auto value) { job.setup.*Member = value; };
}

// DESC=AMOUNT[=EMPLOYER_AMOUNT] items into the four other-deduction rows,
// the way typing them into the window fills the rows.
void applyOtherDeductions(PackageInputs& in, const std::vector<std::string>& items)
{
    // The limit is the array's own size, tested before anything is written: too many items leave
    // the inputs as they were, and the index i below stays within the rows.
    if (items.size() > in.otherDeductions.size())
        throw nettora::BadValue("at most four other deductions");
    // The rows and their total are cleared together, so the items replace what was there and do
    // not add to it. With two items given, the remaining rows stay empty.
    in.otherDeductions = {};
    in.otherDeductionTotal = 0.0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        const std::size_t first = item.find('=');
        // Without a first '=' there is no second either, so npos is carried over; find is not
        // started from npos + 1, which would wrap to 0.
        const std::size_t second = first == std::string::npos ? first : item.find('=', first + 1);
        // An item must have one or two '=' signs. "Gym=500" and "Gym=500=200" pass, while "Gym"
        // and "A=B=500=200" are refused, so a description can't itself contain '='.
        if (first == std::string::npos
            || (second != std::string::npos && item.find('=', second + 1) != std::string::npos))
            throw nettora::BadValue(
                nettora::quoted(item) + " is not DESCRIPTION=AMOUNT or DESCRIPTION=AMOUNT=EMPLOYER_AMOUNT");
        // Spaces around the description are dropped: "Gym =500" gives "Gym".
        in.otherDeductions[i].description = std::string(nettora::trimmed(std::string_view(item).substr(0, first)));
        // For "Gym=500=200" first is 3 and second is 7, so the length is 3 and the amount is
        // "500". For "Gym=500" second is npos, the length comes out huge, and substr cuts it to
        // the end of the text, which again leaves "500".
        const std::string_view amount = std::string_view(item).substr(first + 1, second - first - 1);
        setOtherDeductionAmount(in, i, nettora::readAmount(amount, packagefield::kOtherDeduction));
        // Without a third part the employer's amount keeps the value the reset above gave it.
        if (second != std::string::npos)
            in.otherDeductions[i].employerAmount
                = nettora::readAmount(std::string_view(item).substr(second + 1), packagefield::kOtherDeductionEmployer);
    }
}

// The options of the window's fields, and of the Settings it calculates
// with, by the fields' own option names.
std::vector<kit::Input<Job>> inputs()
{
    using namespace packagefield;
    // Written out by hand, not through a kit helper, because its apply needs the whole list of
    // repeated values at once: applyOtherDeductions starts by clearing the rows, so item by item
    // calls would keep just the last one.
    kit::Input<Job> otherDeduction { .name = "other-deduction",
        .help = "DESCRIPTION=AMOUNT[=EMPLOYER_AMOUNT], up to four (in a batch file: separated by ';' in one column)",
        .typeName = "TEXT",
        .apply = [](Job& job, const std::vector<std::string>& items) { applyOtherDeductions(job.inputs, items); },
        .repeatable = true };
    // Options that set the direction or period write to job.kind, those of the window go through
    // input<>() and those of the Settings through setup<>(). The taxpayer's name and the explain
    // switch are plain members of the job and take no part in the calculation.
    return {
        kit::choice<Job>("direction", "net-to-gross (find the gross salary) or gross-to-net (find the take-home pay)",
            kDirections, [](Job& job, PackageDirection d) { job.kind.direction = d; })
            .need("net-to-gross or gross-to-net"),
        kit::choice<Job>(
            "period", "The period of every amount", kPeriods, [](Job& job, PackagePeriod p) { job.kind.period = p; })
            .need("monthly or annual"),
        kit::input<Job>(kAge, input<&PackageInputs::age>(), "(default 0)"),
        kit::input<Job>(kMainAmount, input<&PackageInputs::mainAmount>(),
            "(net-to-gross: net salary required; gross-to-net: total package amount)"),
        kit::input<Job>(kCarValue, input<&PackageInputs::carValue>()),
        kit::input<Job>(kCarCost, input<&PackageInputs::employerCarCost>(), "per period"),
        kit::input<Job>(kTravelAllowance, input<&PackageInputs::travelAllowance>()),
        kit::input<Job>(kMedicalAid, input<&PackageInputs::medicalAid>(), "(the employee's)"),
        kit::input<Job>(kEmployerMedicalAid, input<&PackageInputs::employerMedicalAid>()),
        kit::input<Job>(kBeneficiaries, input<&PackageInputs::beneficiaries>(), "(annual: beneficiary-months)"),
        kit::input<Job>(kOtherFringeBenefits, input<&PackageInputs::otherFringeBenefits>()),
        kit::input<Job>(
            kRetirementAnnuity, input<&PackageInputs::retirementAnnuity>(), "(the retirement annuity contribution)"),
        // Read as yes or no, as the window's pair of answers saves it.
        kit::yesNo<Job>(kDirective.option, "The taxpayer has a directive for the R/A deduction (default no)",
            input<&PackageInputs::hasDirective>()),
        kit::input<Job>(
            kMedicalDeductions, input<&PackageInputs::medicalDeductions>(), "(from age 65, net-to-gross only)"),
        std::move(otherDeduction),
        kit::input<Job>(setupfield::kPensionCont, setup<&SetupValues::pensionCont>(), "(default from Settings.db)"),
        kit::input<Job>(setupfield::kEmployerPenCont, setup<&SetupValues::employerPenCont>()),
        kit::input<Job>(setupfield::kProvCont, setup<&SetupValues::provCont>()),
        kit::input<Job>(setupfield::kEmployerProvCont, setup<&SetupValues::employerProvCont>()),
        kit::input<Job>(setupfield::kEmployeeUif, setup<&SetupValues::employeeUIF>()),
        kit::input<Job>(setupfield::kEmployerUif, setup<&SetupValues::employerUIF>()),
        kit::input<Job>(setupfield::kUifLimit, setup<&SetupValues::uifLimit>()),
        kit::input<Job>(setupfield::kSkillLevy, setup<&SetupValues::skillLevy>()),
        kit::choice<Job>("travel-inclusion", "Travel allowance inclusion rate", kInclusionRates,
            setup<&SetupValues::taIncRate8020>()),
        kit::choice<Job>("car-inclusion", "Company car fringe benefit rate", kInclusionRates,
            setup<&SetupValues::compCarFBRate8020>()),
        kit::yesNo<Job>(
            "maintenance-plan", "The company car has a maintenance plan", setup<&SetupValues::compCarMPYesNo>()),
        kit::input<Job>(kTaxpayerNameField, &Job::taxpayerName),
        kit::flag<Job>("explain",
            "Show the working behind the tax deduction: on the sheet after the figures, with --json as the list "
            "\"working\"",
            &Job::explain),
    };
}

// A condition for .when(): the output belongs to the net-to-gross windows. The result is not
// consulted, so the answer is the same for a refused package.
bool netToGross(const Job& job, const Res&)
{
    return job.kind.direction == PackageDirection::NetToGross;
}

// The opposite condition, for outputs that belong to the gross-to-net windows.
bool grossToNet(const Job& job, const Res&)
{
    return job.kind.direction == PackageDirection::GrossToNet;
}

// An amount of the window as it holds it after Calculate.
template <auto Member> kit::Value held(const Job&, const Res& r)
{
    // Reads correctedInputs from the results and not job.inputs, so the output shows what the
    // calculation worked with, which may differ from what was typed. The cast lets whole numbers
    // such as the age share the one numeric form with the amounts.
    return static_cast<double>(r.correctedInputs.*Member);
}

// Reads a member of the window's result fields, where held() reads an input and figure() reads the
// results themselves.
template <auto Member> kit::Value shown(const Job&, const Res& r)
{
    return r.fields.*Member;
}

// Reads a member that lies directly in PackageResults, for working figures outside the window's
// fields.
template <auto Member> kit::Value figure(const Job&, const Res& r)
{
    return r.*Member;
}

// Collects one member of the other-deduction rows into a list, whose element type follows from the
// member: text for the description, numbers for the amounts.
template <auto Member> kit::Value ofOtherDeductions(const Job&, const Res& r)
{
    // Unused rows are kept as well, so the lists of descriptions, amounts and employer amounts
    // have equal lengths and the same index means the same deduction in each.
    std::vector<std::remove_cvref_t<decltype(OtherDeduction {}.*Member)>> list;
    for (const OtherDeduction& d : r.correctedInputs.otherDeductions)
        list.push_back(d.*Member);
    return list;
}

// The main amount means something different in each direction, so its label is looked up by kind
// when the output is shown and can't be fixed in the table.
std::string mainInputLabel(const Job& job, const Res&)
{
    return std::string(packageWindow(job.kind).mainInputLabel);
}

// An output of the package's fields.
template <class Get> kit::Output<Job, Res> field(const FieldSpec& f, Get value)
{
    return kit::output<Job, Res>(f, value);
}

// The window's inputs, top to bottom, with the cost to company of each
// beside it.
std::vector<kit::Output<Job, Res>> incomeFields()
{
    using namespace packagefield;
    // The inputs are kept out of batch rows by this value, because a row already has them as its
    // own cells.
    constexpr unsigned window = kit::kSheetAndJson;
    // Order here is the order on the sheet, and an output marked .beside() goes next to the one
    // before it, so the two must stay adjacent. Several such pairs read the same member twice,
    // once as the amount and once as its cost. The main amount has a cost beside it for
    // gross-to-net alone, where the total package is what the employer pays.
    return {
        { .key = "window",
            .format = kit::Format::Text,
            .value
            = [](const Job& j, const Res&) -> kit::Value { return std::string(packageWindow(j.kind).windowName); },
            .where = kit::kJson },
        field(kAge, held<&PackageInputs::age>).in(window),
        field(kMainAmount, held<&PackageInputs::mainAmount>).in(window).labelledBy(mainInputLabel),
        field(kMainAmountCost, held<&PackageInputs::mainAmount>).in(window).beside().when(grossToNet),
        field(kCarValue, held<&PackageInputs::carValue>).in(window),
        field(kCarCost, held<&PackageInputs::employerCarCost>).in(window).beside(),
        field(kTravelAllowance, held<&PackageInputs::travelAllowance>).in(window),
        field(kTravelAllowanceCost, held<&PackageInputs::travelAllowance>).in(window).beside(),
        field(kMedicalAid, held<&PackageInputs::medicalAid>).in(window),
        field(kEmployerMedicalAid, held<&PackageInputs::employerMedicalAid>).in(window).beside(),
        field(kBeneficiaries, held<&PackageInputs::beneficiaries>),
        field(kOtherFringeBenefits, held<&PackageInputs::otherFringeBenefits>).in(window),
        field(kOtherFringeBenefitsCost, held<&PackageInputs::otherFringeBenefits>).in(window).beside(),
    };
}

// The deductions and the tax, the other deductions' rows, and the gross
// salary and total cost to company they come to.
std::vector<kit::Output<Job, Res>> deductionFields()
{
    using namespace packagefield;
    using kit::Column;
    using enum kit::Format;
    // Used below for entries that repeat what was entered. The shown<>() results have no .in() and
    // keep the kit's default places, which is how they get into a batch row.
    constexpr unsigned window = kit::kSheetAndJson;
    return {
        field(kPensionDeducted, shown<&PackageFields::numPenDeduct>),
        field(kEmployerPension, shown<&PackageFields::numCCPenDeduct>).beside(),
        field(kProvidentFund, shown<&PackageFields::numProvFund>),
        field(kEmployerProvident, shown<&PackageFields::numCCProvFund>).beside(),
        field(kRetirementAnnuity, shown<&PackageFields::numRADeduct>),
        // Under its option's name, the word that gives it.
        kit::output<Job, Res>(
            kDirective, [](const Job&, const Res& r) -> kit::Value { return r.correctedInputs.hasDirective; }, YesNo)
            .keyed(kDirective.option)
            .in(window),
        field(kMedicalDeductions, held<&PackageInputs::medicalDeductions>).when(netToGross),
        field(kUifContribution, shown<&PackageFields::numUIFCont>),
        field(packagefield::kEmployerUif, shown<&PackageFields::numCCUIFCont>).beside(),
        field(kSkillsLevy, shown<&PackageFields::numCCSkillLev>)
            .inColumn(Column::CostToCompany)
            .labelledBy([](const Job& j, const Res&) { return std::string(packageWindow(j.kind).skillsLevyLabel); }),
        field(kTaxDue, shown<&PackageFields::numMAns>),
        field(kTaxCredit, shown<&PackageFields::numTaxCredit>),
        field(kTaxDeduction, shown<&PackageFields::numTaxDeduct>),
        kit::output<Job, Res>(kOtherDescription, ofOtherDeductions<&OtherDeduction::description>, TextList)
            .labelled(kOtherExpensesHeading)
            .in(window)
            .inColumn(Column::RowLabels),
        kit::output<Job, Res>(kOtherAmount, ofOtherDeductions<&OtherDeduction::amount>, CentsList).in(window),
        kit::output<Job, Res>(kOtherEmployerAmount, ofOtherDeductions<&OtherDeduction::employerAmount>, CentsList)
            .in(window)
            .inColumn(Column::CostToCompany),
        field(kMainResult, shown<&PackageFields::numGrossSal>).labelledBy([](const Job& j, const Res&) {
            // The same field holds the main result of both directions; just the label tells them
            // apart.
            return std::string(packageWindow(j.kind).mainResultLabel);
        }),
        field(kTotalCostToCompany, shown<&PackageFields::numTotCostComp>).inColumn(Column::CostToCompany),
    };
}

// Figures of the working that the window does not show: for --json and a
// batch's rows.
std::vector<kit::Output<Job, Res>> workingFigures()
{
    using enum kit::Format;
    // TaxableIncome depends on incomeTax, which may be empty. Its .shown leaves the key out in
    // that case, and the 0.0 in .value means that reading the value without asking .shown first
    // never touches an empty optional.
    return {
        field(packagefield::kOnceOff, shown<&PackageFields::numOnceOff>).in(kit::kJsonAndCsv),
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
    // The order of the three parts is the order of the outputs. They can share one loop because
    // the functions have the same signature, so auto* deduces a single pointer type.
    for (auto* part : { incomeFields, deductionFields, workingFigures }) {
        std::vector<kit::Output<Job, Res>> more = part();
        all.insert(all.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    // The working comes last, after the figures it explains. It is built from the job's inputs,
    // setup and kind, not from the results, and is left out for a refused package, which has no
    // tax to explain.
    all.push_back(kit::working<Job, Res>(
        [](const Job& job, const Res&) { return packageWorking(job.inputs, job.setup, job.kind); },
        [](const Job& job, const Res& r) { return job.explain && !r.notCalculated; }));
    return all;
}

// What the command line says for a refusal: the window's message, or for
// an empty main amount (where the window stays silent) a note naming it.
std::string refusalText(const Res& r, PackageKind kind)
{
    // Neither branch gives an empty text, which matters because calculate uses an empty refusal to
    // say that the package was calculated.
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
    // Makes the job the options are then applied to, which is why the saved settings act as
    // defaults. If they can't be loaded the command stops here and does not go on with a
    // half-filled setup.
    c.start = [](const Context& context) {
        Job job;
        const QString error = LoadSetup(
            QString::fromStdString(context.paths().settingsDatabase()), salaryPackageSetupFields(), job.setup);
        // simplified() folds line breaks and runs of spaces into single spaces, so the error
        // prints as one line.
        if (!error.isEmpty())
            throw BadArgument(error.simplified().toStdString());
        return job;
    };
    // Looks at options in combination, so it needs the finished job. The test is on the value: a
    // medical deduction of 0 passes with gross-to-net, while 500 is refused under the option's own
    // name.
    c.check = [](const Job& job) {
        if (job.kind.direction == PackageDirection::GrossToNet && job.inputs.medicalDeductions != 0.0)
            throw nettora::BadInput(std::string(packagefield::kMedicalDeductions.option),
                "only the net-to-gross windows take medical deductions");
    };
    c.calculate = [](const Job& job) -> kit::Calculated<Res> {
        Res r = calculatePackage(job.inputs, job.setup, job.kind);
        // Has to come before the return statement, which moves r away; refusalText still reads
        // r.message.
        std::string refusal = r.notCalculated ? refusalText(r, job.kind) : std::string();
        return { std::move(r), std::move(refusal) };
    };
    c.sheet = { .title = [](const Job& job) { return std::string(packageWindow(job.kind).caption); },
        .costHeading = packagefield::kCostToCompanyHeading,
        .note =
            [](const Job& job, const Res& r) {
                // Up to two parts, in this order: the once-off sentence, when the window would
                // show it, then the working. Either may be missing, and with neither the note is
                // empty.
                std::string note;
                if (r.fields.onceOffShown)
                    note = std::string(packagefield::kOnceOffBefore) + " "
                        + formatNumber(r.fields.numOnceOff, pattern::kMoney) + " "
                        + std::string(packagefield::kOnceOffAfter);
                // The line break goes in just when the once-off sentence is there, so that the
                // working never starts with a blank line.
                if (job.explain && !r.notCalculated)
                    note += (note.empty() ? "" : "\n")
                        + kit::workingNote(packageWorking(job.inputs, job.setup, job.kind));
                return note;
            } };
    c.refusalColumn = "message";
    // The print is filled from the same results as the sheet. The taxpayer's name comes from the
    // job, since the calculation never receives it.
    c.print = kit::Print<Job, Res> { .record
        = [](const Job& job, const Res& r) { return salPackageRecord(job.kind, r, job.taxpayerName); },
        .reportTemplate = [](const Job& job) { return std::string(packageWindow(job.kind).reportTemplate); } };
    // Hands the command over by move, so the hooks above must be set before this call.
    kit::addCommand(app, ctx, std::move(c));
}

} // namespace nettora::cli
