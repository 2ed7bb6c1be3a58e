#include "cli/cli_context.h"
#include "cli/kit/command.h"

#include "core/car/car_allowance_fields.h"
#include "core/car/travel_allowance.h"
#include "core/car/traveldeduction_record.h"
#include "core/taxyear/tax_year.h"

#include <string>
#include <string_view>
#include <vector>

namespace nettora::cli {

namespace {

namespace caf = carallowancefield;

// One travel-allowance question: the inputs as the car allowance window
// holds them when Calculate is pressed, the name the print carries, and
// what the wear-and-tear / lease rule said while the amounts were given.
struct TravelAllowanceJob {
    TravelAllowanceInputs inputs;
    std::string employeeName;
    std::string singlePayment; // the window's message, when it refused an amount
};

using Job = TravelAllowanceJob;
using Res = TravelAllowanceResults;

std::string trimmedLabel(std::string_view label)
{
    std::string out(label);
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The option of an input of the window: its value goes where the window
// puts it, and an amount goes through the window's rule that wear and tear
// and lease payments are not both given.
kit::Input<Job> optionOf(const InputField<TravelAllowanceInputs>& f)
{
    const FieldSpec& spec = *f.spec;
    if (f.storeText)
        return kit::input<Job>(spec, [store = f.storeText](Job& job, const std::string& t) { store(job.inputs, t); });
    const auto set = [&spec, store = f.store](Job& job, double value) {
        store(job.inputs, value);
        if (const auto refused = singlePaymentRefusal(job.inputs, spec)) {
            store(job.inputs, 0.0);
            job.singlePayment = refused->message;
        }
    };
    switch (spec.kind) {
    case FieldKind::Choice:
        return kit::input<Job>(spec, set).need("deemed or actual");
    case FieldKind::Flag:
        return kit::input<Job>(spec, set, "(default yes)");
    case FieldKind::Date:
        // Whether the dates fit the tax year and each other is checked on
        // the whole period, with the window's messages.
        return kit::periodDate<Job>(
            spec, set, "(default " + formatDayNumber(static_cast<DayNumber>(spec.initial)) + ")");
    default:
        return kit::input<Job>(spec, set);
    }
}

std::vector<kit::Input<Job>> inputs()
{
    std::vector<kit::Input<Job>> out;
    for (const InputField<TravelAllowanceInputs>& f : carAllowanceInputFields())
        out.push_back(optionOf(f));
    out.push_back({ .name = "name",
        .help = "Employee name on the printed report (up to 50 characters)",
        .typeName = "TEXT",
        .apply = [](Job& job, const std::vector<std::string>& v) { job.employeeName = v.front(); } });
    return out;
}

bool deemed(const Job& job, const Res&)
{
    return job.inputs.method == CostMethod::Deemed;
}

bool actual(const Job& job, const Res&)
{
    return job.inputs.method == CostMethod::Actual;
}

template <double TravelAllowanceResults::*Member> kit::Value figure(const Job&, const Res& r)
{
    return r.*Member;
}

// A figure of the record: in --json and --csv under the record's name.
template <double TravelAllowanceResults::*Member> kit::Output<Job, Res> recordFigure(std::string_view key)
{
    return { .key = key, .format = kit::Format::Figure, .value = figure<Member>, .where = kit::kJsonAndCsv };
}

// A line of the readable sheet: a box of the window's layout of the method,
// under its label and, where the label needs one, the unit after it.
template <double TravelAllowanceResults::*Member>
kit::Output<Job, Res> sheetLine(
    const FieldSpec& field, bool (*shownFor)(const Job&, const Res&), std::string_view unit = {})
{
    kit::Output<Job, Res> line = kit::output<Job, Res>(field, figure<Member>).in(kit::kSheet).when(shownFor);
    if (unit.empty())
        return line;
    return std::move(line).followedBy(", " + std::string(unit));
}

bool always(const Job&, const Res&)
{
    return true;
}

std::vector<kit::Output<Job, Res>> outputs()
{
    using R = TravelAllowanceResults;
    // The window's "Kms." boxes, as the sheet words their unit.
    constexpr std::string_view kKm = "km";
    return {
        recordFigure<&R::periodDays>("PeriodDays"),
        recordFigure<&R::totalKm>("TotalKm"),
        recordFigure<&R::businessKm>("BusinessKm"),
        recordFigure<&R::privateKm>("PrivateKm"),
        recordFigure<&R::totalCosts>("TotalCosts"),
        recordFigure<&R::lessPrivateUse>("LessPrivateUse"),
        recordFigure<&R::fixedCost>("FixedCost"),
        recordFigure<&R::fuelRate>("FuelRate"),
        recordFigure<&R::maintenanceRate>("MaintenanceRate"),
        recordFigure<&R::fixedCostPerKm>("FixedCostPerKm"),
        recordFigure<&R::totalRate>("TotalRate"),
        recordFigure<&R::deductionClaim>("DeductionClaim"),

        kit::output<Job, Res>(caf::kPeriodDays, figure<&R::periodDays>, kit::Format::Whole)
            .in(kit::kSheet)
            .when(deemed),
        sheetLine<&R::businessKm>(caf::kDeemedBusinessKm, deemed, kKm),
        sheetLine<&R::privateKm>(caf::kDeemedPrivateKm, deemed, kKm),
        sheetLine<&R::totalKm>(caf::kDeemedTotalKm, deemed, kKm),
        sheetLine<&R::fixedCost>(caf::kFixedCost, deemed, caf::kFixedCost.unit),
        sheetLine<&R::fixedCostPerKm>(caf::kFixedCostPerKm, deemed, caf::kFixedCostPerKm.unit),
        sheetLine<&R::fuelRate>(caf::kFuelRate, deemed, caf::kFuelRate.unit),
        sheetLine<&R::maintenanceRate>(caf::kMaintenanceRate, deemed, caf::kMaintenanceRate.unit),
        sheetLine<&R::totalRate>(caf::kTotalRate, deemed, caf::kTotalRate.unit),
        sheetLine<&R::businessKm>(caf::kActualBusinessKm, actual),
        sheetLine<&R::privateKm>(caf::kActualPrivateKm, actual),
        sheetLine<&R::totalKm>(caf::kActualTotalKm, actual),
        sheetLine<&R::totalCosts>(caf::kTotalCosts, actual),
        sheetLine<&R::lessPrivateUse>(caf::kLessPrivateUse, actual),
        // The claim of either method: both boxes say "Deduction claim".
        sheetLine<&R::deductionClaim>(caf::kActualClaim, always),
    };
}

} // namespace

void addTravelAllowanceCommand(CLI::App& app, Context& ctx)
{
    kit::Command<Job, Res> c { .name = "travel-allowance",
        .description
        = "Deduction against a travel allowance, by actual or deemed costs (the Travel Allowance window)" };
    c.inputs = inputs();
    c.outputs = outputs();
    c.check = [](const Job& job) {
        if (const auto refused = checkTravelPeriod(job.inputs))
            throw nettora::BadInput(
                std::string(refused->field == caf::kStartDate.name ? caf::kStartDate.option : caf::kEndDate.option),
                refused->message);
    };
    c.calculate = [](const Job& job) -> kit::Calculated<Res> {
        if (!job.singlePayment.empty())
            return { .results = {}, .refusal = job.singlePayment };
        return { .results = calculateTravelAllowance(job.inputs) };
    };
    c.sheet = { .title = [](const Job& job) {
        std::string title = std::string(kCarAllowanceCaption) + ": "
            + (job.inputs.method == CostMethod::Actual ? "actual costs (accurate record kept)"
                                                       : "deemed costs (no record kept)");
        if (!job.inputs.carName.empty())
            title += "\nCar : " + trimmedLabel(job.inputs.carName);
        return title;
    } };
    c.print = kit::Print<Job, Res> { .record = [](const Job& job, const Res& r) -> PrintBatch {
                                        return travelDeductionRecord(job.inputs, r, job.employeeName);
                                    },
        .reportTemplate = [](const Job& job) { return std::string(carAllowanceTemplate(job.inputs)); } };
    kit::addCommand(app, ctx, std::move(c));
}

} // namespace nettora::cli
