#include "cli/cli_context.h"
#include "cli/kit/command.h"

#include "core/car/car_allowance_fields.h"
#include "core/car/car_checks.h"
#include "core/car/travel_allowance.h"
#include "core/car/traveldeduction_record.h"
#include "core/taxyear/tax_year.h"

#include <string>
#include <string_view>
#include <vector>

namespace nettora::cli {

namespace {

// One travel-allowance question: the record as the car allowance window
// holds it when Calculate is pressed, the window's period, the name the
// print carries, and what the wear-and-tear / lease rule said while the
// amounts were typed in.
struct TravelAllowanceJob {
    TravelAllowanceRecord record;
    DayNumber start = taxyear::kYearStart;
    DayNumber end = taxyear::kYearEnd;
    std::string employeeName;
    std::string singlePayment; // the window's message, when it refused an amount
};

using Job = TravelAllowanceJob;
using Res = TravelAllowanceRecord;

constexpr kit::Choice<std::int16_t> kMethods[] = {
    { "deemed", 0 }, // "Accurate record kept": "&No"
    { "actual", 1 }, // "&Yes"
};

// The dates are read as dates here; whether they fit the tax year and each
// other is checked on the whole period, with the window's messages.
constexpr FieldSpec kAnyDate { .name = "date", .label = "date", .kind = FieldKind::Date };

std::string trimmedLabel(std::string_view label)
{
    std::string out(label);
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

kit::Input<Job> inputOf(const CarAllowanceField& f)
{
    const std::string name(f.option);
    switch (f.kind) {
    case CarAllowanceFieldKind::Text:
        return { .name = name,
            .help = "Description of the car, at most 25 characters",
            .typeName = "TEXT",
            .apply = [&f](Job& job, const std::vector<std::string>& v) {
                const std::string& text = v.front();
                if (static_cast<double>(text.size()) > f.highest)
                    throw kit::BadValue(kit::quoted(text) + " is longer than 25 characters");
                job.record.*f.text = text;
            } };
    case CarAllowanceFieldKind::Option:
        return kit::choice<Job>(name, "deemed (no accurate record of costs kept) or actual (record kept)", kMethods,
            [](Job& job, std::int16_t kept) { job.record.recordKept = kept; })
            .need("deemed or actual");
    case CarAllowanceFieldKind::Check:
        return kit::yesNo<Job>(name, std::string(f.label) + " (default yes)",
            [&f](Job& job, bool on) { job.record.*f.flag = on ? 1 : 0; });
    case CarAllowanceFieldKind::Date:
        return { .name = name,
            .help = std::string(f.label) + ", dd/mm/yyyy (default "
                + formatDayNumber(static_cast<DayNumber>(f.defaultValue)) + ")",
            .typeName = "DATE",
            .apply = [&f](Job& job, const std::vector<std::string>& v) {
                const DayNumber day = kit::readDate(v.front(), kAnyDate);
                (f.date == CarAllowanceDate::Start ? job.start : job.end) = day;
            } };
    case CarAllowanceFieldKind::WholeNumber:
    case CarAllowanceFieldKind::Days:
        break;
    }
    // Wear and tear and lease payments go through the window's rule: only
    // one of the two may hold an amount.
    if (f.number == &TravelAllowanceRecord::wearAndTear || f.number == &TravelAllowanceRecord::leasePayments) {
        const bool wear = f.number == &TravelAllowanceRecord::wearAndTear;
        return kit::wholeNumber<Job>(name, fieldSpec(f), [wear](Job& job, int value) {
            const CarRefusal r = wear ? setWearAndTear(job.record, value) : setLeasePayments(job.record, value);
            if (r)
                job.singlePayment = r.message;
        });
    }
    return kit::wholeNumber<Job>(
        name, fieldSpec(f), [&f](Job& job, int value) { job.record.*f.number = static_cast<double>(value); });
}

std::vector<kit::Input<Job>> inputs()
{
    std::vector<kit::Input<Job>> out;
    for (const CarAllowanceField& f : carAllowanceFields()) {
        if (f.option.empty())
            continue;
        // The two answers to "Accurate record kept" are one option.
        bool seen = false;
        for (const kit::Input<Job>& in : out)
            seen = seen || in.name == f.option;
        if (!seen)
            out.push_back(inputOf(f));
    }
    out.push_back({ .name = "name",
        .help = "Employee name on the printed report (up to 50 characters)",
        .typeName = "TEXT",
        .apply = [](Job& job, const std::vector<std::string>& v) { job.employeeName = v.front(); } });
    return out;
}

bool deemed(const Job&, const Res& r)
{
    return r.recordKept == 0;
}

bool actual(const Job&, const Res& r)
{
    return r.recordKept == 1;
}

template <double TravelAllowanceRecord::*Member> kit::Value figure(const Job&, const Res& r)
{
    return r.*Member;
}

// A figure of the record: in --json and --csv under the record's name.
template <double TravelAllowanceRecord::*Member> kit::Output<Job, Res> recordFigure(std::string_view key)
{
    return { .key = key, .format = kit::Format::Figure, .value = figure<Member>, .where = kit::kJsonAndCsv };
}

// A line of the readable sheet, as the window's layout of the method shows
// it.
template <double TravelAllowanceRecord::*Member>
kit::Output<Job, Res> sheetLine(std::string_view label, bool (*shownFor)(const Job&, const Res&))
{
    return { .label = label, .value = figure<Member>, .where = kit::kSheet, .shown = shownFor };
}

std::vector<kit::Output<Job, Res>> outputs()
{
    using R = TravelAllowanceRecord;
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

        { .label = "Period (number of days)",
            .format = kit::Format::Whole,
            .value = figure<&R::periodDays>,
            .where = kit::kSheet,
            .shown = deemed },
        sheetLine<&R::businessKm>("Business distance, km", deemed),
        sheetLine<&R::privateKm>("Private distance, km", deemed),
        sheetLine<&R::totalKm>("Total distance, km", deemed),
        sheetLine<&R::fixedCost>("Fixed cost, R", deemed),
        sheetLine<&R::fixedCostPerKm>("Fixed cost, cents/km", deemed),
        sheetLine<&R::fuelRate>("Fuel costs, cents/km", deemed),
        sheetLine<&R::maintenanceRate>("Maintenance costs, cents/km", deemed),
        sheetLine<&R::totalRate>("Total costs, cents/km", deemed),
        sheetLine<&R::businessKm>("Business Km's", actual),
        sheetLine<&R::privateKm>("Private Km's", actual),
        sheetLine<&R::totalKm>("Total Km's", actual),
        sheetLine<&R::totalCosts>("Total costs", actual),
        sheetLine<&R::lessPrivateUse>("Less private use", actual),
        { .label = "Deduction claim", .value = figure<&R::deductionClaim>, .where = kit::kSheet },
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
        const CarRefusal r = checkPeriod(job.start, job.end);
        if (r.code == CarRefusalCode::StartDateOutOfRange)
            throw kit::BadInput("start-date", r.message);
        if (r)
            throw kit::BadInput("end-date", r.message);
    };
    c.calculate = [](const Job& job) -> kit::Calculated<Res> {
        if (!job.singlePayment.empty())
            return { .results = job.record, .refusal = job.singlePayment };
        Res r = job.record;
        CarAllCalc(r, job.start, job.end);
        return { .results = r };
    };
    c.sheet = { .title = [](const Job& job) {
        std::string title = std::string(kCarAllowanceCaption) + ": "
            + (job.record.recordKept == 1 ? "actual costs (accurate record kept)" : "deemed costs (no record kept)");
        if (!job.record.carName.empty())
            title += "\nCar : " + trimmedLabel(job.record.carName);
        return title;
    } };
    c.print = kit::Print<Job, Res> { .record = [](const Job& job, const Res& r) -> PrintBatch {
                                        return PrintCarAll1(r, job.start, job.end, job.employeeName);
                                    },
        .reportTemplate = [](const Job& job) { return std::string(carAllowanceTemplate(job.record)); } };
    kit::addCommand(app, ctx, std::move(c));
}

} // namespace nettora::cli
