#include "cli/cli_context.h"
#include "cli/kit/command.h"

#include "core/common/display_format.h"
#include "core/common/rounding.h"
#include "core/period/period.h"
#include "core/period/period_fields.h"
#include "core/period/period_record.h"
#include "core/period/period_windows.h"
#include "core/settings/setup_fields.h"
#include "store/settings_store.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace nettora::cli {

namespace {

// The annual window's twelve month boxes, given as one list.
constexpr std::string_view kMonthsOption = "month-beneficiaries";

// The options of the pay-period fields, each once, in the order the
// windows show them (the month boxes come as one list): every kind names
// an input by the same option.
std::vector<const FieldSpec*> makeOptionFields()
{
    std::vector<const FieldSpec*> fields;
    for (const PeriodKind kind : kPeriodKinds)
        for (const InputField<PeriodInputs>& f : periodInputFields(kind))
            if (f.spec->option != kMonthsOption
                && std::none_of(fields.begin(), fields.end(),
                    [&f](const FieldSpec* seen) { return seen->option == f.spec->option; }))
                fields.push_back(f.spec);
    return fields;
}

const std::vector<const FieldSpec*>& optionFields()
{
    static const std::vector<const FieldSpec*> fields = makeOptionFields();
    return fields;
}

// One pay period to calculate. The kind may come after the values (a batch
// names its columns in any order), so the values are kept as given, by
// option, and laid over the kind's opening values only when the case is
// checked.
struct PeriodJob {
    std::optional<PeriodKind> kind;
    std::vector<std::optional<double>> values = std::vector<std::optional<double>>(optionFields().size());
    // Tax-year order: March first, February last.
    std::optional<std::array<double, 12>> months;
    PeriodSettings settings;
    bool afrikaans = false;
    std::string employeeName;
};

struct PeriodCase {
    PeriodInputs inputs;
    PeriodResults results;
};

using Job = PeriodJob;
using Res = PeriodCase;

using setupfield::kEmployeeUif;
using setupfield::kEmployerUif;
using setupfield::kSkillLevy;
using setupfield::kUifLimit;

constexpr kit::Choice<double> kInclusionRates[] = { { "0.8", 0.8 }, { "0.2", 0.2 } };

// The kinds in the order of PeriodKind, by the words the command line uses.
constexpr FieldChoice kKindChoices[] = {
    { "annual", "Annual", "" },
    { "monthly", "Monthly", "" },
    { "fortnightly", "Fortnightly", "" },
    { "weekly", "Weekly", "" },
    { "daily", "Daily", "" },
};
constexpr FieldSpec kKind {
    .name = "kind", .label = "The pay period", .kind = FieldKind::Choice, .option = "kind", .choices = kKindChoices
};

// The employee's name on the check sheet, as the print panel's box takes it.
constexpr FieldSpec kEmployeeName { .name = "txtName",
    .label = "Employee name on the check sheet",
    .kind = FieldKind::Text,
    .option = "name",
    .maxLength = static_cast<int>(kEmployeeNameLength) };

// A value as its option gives it: a date dd/mm/yyyy or a plain number. Its
// limits are the kind's, checked with the whole case.
double readValue(const FieldSpec& field, const std::string& text)
{
    if (field.kind == FieldKind::Date) {
        const FieldSpec anyDay { .name = field.name, .label = field.label, .kind = FieldKind::Date };
        return static_cast<double>(kit::readDate(text, anyDay));
    }
    const double value = kit::readNumber(text);
    if (field.kind == FieldKind::WholeNumber)
        return roundHalfEven(value, 0);
    kit::checkLimits(value, text, field);
    return value;
}

std::array<double, 12> readMonths(const std::string& text)
{
    std::array<double, 12> months {};
    std::size_t from = 0;
    for (std::size_t i = 0; i < months.size(); ++i) {
        const std::size_t comma = text.find(',', from);
        if ((comma == std::string::npos) != (i + 1 == months.size()))
            throw kit::BadValue(kit::quoted(text) + " is not twelve counts separated by commas, March first");
        months[i] = roundHalfEven(kit::readNumber(text.substr(from, comma - from)), 0);
        from = comma + 1;
    }
    return months;
}

// The kind's field of each option (by its place in optionFields), or
// nullptr where its window has none; found once, as a batch needs them for
// every row.
using KindsFields = std::vector<const InputField<PeriodInputs>*>;

const KindsFields& kindsFields(PeriodKind kind)
{
    static const std::array<KindsFields, kPeriodKinds.size()> byKind = [] {
        std::array<KindsFields, kPeriodKinds.size()> fields;
        for (const PeriodKind k : kPeriodKinds) {
            KindsFields& of = fields[static_cast<std::size_t>(k)];
            for (const FieldSpec* option : optionFields()) {
                const auto& all = periodInputFields(k);
                const auto found = std::find_if(all.begin(), all.end(),
                    [option](const InputField<PeriodInputs>& f) { return f.spec->option == option->option; });
                of.push_back(found == all.end() ? nullptr : &*found);
            }
        }
        return fields;
    }();
    return byKind[static_cast<std::size_t>(kind)];
}

// A whole number outside its field's limits is refused as the window
// refuses it (the text of the figure is made only then).
void checkWholeNumber(double value, const FieldSpec& field)
{
    if (!field.isWithinLimits(value))
        kit::checkLimits(value, plainNumber(value), field);
}

template <auto Member> auto setting()
{
    return [](Job& job, double value) { job.settings.*Member = value; };
}

std::vector<kit::Input<Job>> inputs()
{
    std::vector<kit::Input<Job>> list;
    list.push_back(kit::input<Job>(kKind, [](Job& job, double k) {
        job.kind = static_cast<PeriodKind>(k);
    }).need("the kind of pay period"));
    for (std::size_t i = 0; i < optionFields().size(); ++i) {
        const FieldSpec& f = *optionFields()[i];
        const bool date = f.kind == FieldKind::Date;
        const bool whole = f.kind == FieldKind::WholeNumber;
        list.push_back({ .name = std::string(f.option),
            .help = std::string(f.label)
                + (date         ? ", dd/mm/yyyy"
                        : whole ? ": a whole number"
                                : ": an amount"),
            .typeName = date ? "DATE"
                : whole      ? "N"
                             : "AMOUNT",
            .apply
            = [i, &f](Job& job, const std::vector<std::string>& v) { job.values[i] = readValue(f, v.front()); } });
    }
    list.push_back({ .name = std::string(kMonthsOption),
        .help = "Annual: medical aid beneficiaries of each month, twelve counts separated by commas, March first, "
                "February last",
        .typeName = "N,N,...",
        .apply = [](Job& job, const std::vector<std::string>& v) { job.months = readMonths(v.front()); } });
    list.push_back(
        kit::amount<Job>("uif", kEmployeeUif, setting<&PeriodSettings::employeeUIF>(), "(default from Settings.db)"));
    list.push_back(kit::amount<Job>("employer-uif", kEmployerUif, setting<&PeriodSettings::employerUIF>()));
    list.push_back(kit::amount<Job>("uif-limit", kUifLimit, setting<&PeriodSettings::uifLimit>()));
    list.push_back(kit::amount<Job>("skills-levy", kSkillLevy, setting<&PeriodSettings::skillLevy>()));
    list.push_back(kit::choice<Job>("travel-inclusion", "Travel allowance inclusion rate", kInclusionRates,
        setting<&PeriodSettings::taIncRate8020>()));
    list.push_back(kit::flag<Job>("afrikaans", "Print the check sheet in Afrikaans (with --pdf)", &Job::afrikaans));
    list.push_back(kit::input<Job>(kEmployeeName, &Job::employeeName));
    return list;
}

// Every value given belongs to the kind's window and lies within its
// field's limits; a whole number outside them is refused with the window's
// message, as the window refuses it.
void checkJob(const Job& job)
{
    const PeriodKind kind = *job.kind;
    const KindsFields& kinds = kindsFields(kind);
    for (std::size_t i = 0; i < optionFields().size(); ++i) {
        if (!job.values[i])
            continue;
        const InputField<PeriodInputs>* f = kinds[i];
        if (!f)
            throw kit::BadInput(std::string(optionFields()[i]->option),
                "the " + std::string(periodWindow(kind).name) + " calculator has no such input");
        // The dates' own checks (one names the start date) come with Calculate.
        if (f->spec->kind == FieldKind::WholeNumber)
            checkWholeNumber(*job.values[i], *f->spec);
    }
    if (job.months) {
        if (kind != PeriodKind::Annual)
            throw kit::BadInput(std::string(kMonthsOption), "only the annual calculator counts beneficiaries by month");
        const PeriodFields& fields = periodFields(kind);
        for (std::size_t m = 0; m < 12; ++m)
            checkWholeNumber((*job.months)[m], fields.months[m]);
    }
}

PeriodInputs inputsOf(const Job& job)
{
    const PeriodKind kind = *job.kind;
    PeriodInputs in = defaultPeriodInputs(kind);
    // A date is held as given, not brought into the tax year: its own check
    // (checkPeriodInputs) refuses it with the window's message.
    const KindsFields& kinds = kindsFields(kind);
    for (std::size_t i = 0; i < optionFields().size(); ++i)
        if (job.values[i])
            kinds[i]->store(in, *job.values[i]);
    if (job.months) {
        for (std::size_t m = 0; m < 12; ++m)
            setMonthCount(in, kTaxYearMonths[m], static_cast<std::int16_t>((*job.months)[m]));
    }
    return in;
}

// The result boxes any kind shows, in the order the windows show them.
using ResultColumn = FieldSpec PeriodFields::*;
constexpr std::array<ResultColumn, 11> kResultColumns { &PeriodFields::travelTaxable, &PeriodFields::uifEmployee,
    &PeriodFields::uifEmployer, &PeriodFields::sdl, &PeriodFields::taxLiability, &PeriodFields::taxCreditBens,
    &PeriodFields::taxCreditContrib, &PeriodFields::totalTaxDeduction, &PeriodFields::paye, &PeriodFields::site,
    &PeriodFields::total };

// The kind's result of each column (by its place in kResultColumns), or
// nullptr where its window has none; found once, as a batch reads them for
// every row.
const ResultField<PeriodResults>* resultOf(PeriodKind kind, std::size_t column)
{
    using Results = std::array<const ResultField<PeriodResults>*, kResultColumns.size()>;
    static const std::array<Results, kPeriodKinds.size()> byKind = [] {
        std::array<Results, kPeriodKinds.size()> results {};
        for (const PeriodKind k : kPeriodKinds)
            for (std::size_t c = 0; c < kResultColumns.size(); ++c)
                for (const ResultField<PeriodResults>& r : periodResultFields(k))
                    if (r.spec == &(periodFields(k).*kResultColumns[c]))
                        results[static_cast<std::size_t>(k)][c] = &r;
        return results;
    }();
    return byKind[static_cast<std::size_t>(kind)][column];
}

// The column's field in the first kind that has it: its control name and
// label are the same in every kind.
const FieldSpec& columnField(ResultColumn column)
{
    for (const PeriodKind kind : kPeriodKinds)
        if (!(periodFields(kind).*column).name.empty())
            return periodFields(kind).*column;
    return periodFields(PeriodKind::Annual).*column;
}

double taxableIncomeOf(const Res& r)
{
    return r.results.incomeTax ? r.results.incomeTax->taxableIncome : 0.0;
}

// Each result box three times: on the sheet as the box shows it, in --json
// unrounded, and as a batch column (empty for a kind without the box, so
// that every row of a mixed batch has the same columns).
std::vector<kit::Output<Job, Res>> outputs()
{
    std::vector<kit::Output<Job, Res>> list;
    for (std::size_t c = 0; c < kResultColumns.size(); ++c) {
        const ResultColumn column = kResultColumns[c];
        const FieldSpec& field = columnField(column);
        const auto figure = [c](const Job& job, const Res& r) {
            const ResultField<PeriodResults>* f = resultOf(*job.kind, c);
            return f ? f->value(r.results) : 0.0;
        };
        const auto has = [c](const Job& job, const Res&) { return resultOf(*job.kind, c) != nullptr; };
        list.push_back({ .key = field.name,
            .label = field.label,
            // The travel portion's box holds whole rand.
            .format = column == &PeriodFields::travelTaxable ? kit::Format::Whole : kit::Format::Cents,
            .value = [figure](const Job& job, const Res& r) -> kit::Value { return figure(job, r); },
            .where = kit::kSheet,
            .shown =
                [c](const Job& job, const Res&) {
                    const ResultField<PeriodResults>* f = resultOf(*job.kind, c);
                    return f && periodResultShown(*job.kind, *f->spec);
                } });
        list.push_back({ .key = field.name,
            .format = kit::Format::Figure,
            .value = [figure](const Job& job, const Res& r) -> kit::Value { return figure(job, r); },
            .where = kit::kJson,
            .shown = has });
        list.push_back({ .key = field.name,
            .format = kit::Format::Figure,
            .value = [c](const Job& job, const Res& r) -> kit::Value {
                const ResultField<PeriodResults>* f = resultOf(*job.kind, c);
                if (!f)
                    return std::monostate {};
                return f->value(r.results);
            },
            .where = kit::kCsv });
    }
    list.push_back({ .key = "TaxableIncome",
        .label = "Taxable income (annual equivalent, without the bonus)",
        .format = kit::Format::Figure,
        .value = [](const Job&, const Res& r) -> kit::Value { return taxableIncomeOf(r); } });
    return list;
}

} // namespace

void addPeriodCommand(CLI::App& app, Context& ctx)
{
    kit::Command<Job, Res> c { .name = "period",
        .description = "Employees' tax of one pay period (annual, monthly, fortnightly, weekly or daily) with the "
                       "medical credits, UIF and S.D.L.",
        .inputs = inputs(),
        .outputs = outputs() };
    c.start = [](const Context& context) {
        SetupValues setup;
        const QString error
            = LoadSetup(QString::fromStdString(context.paths().settingsDatabase()), payPeriodSetupFields(), setup);
        if (!error.isEmpty())
            throw BadArgument(error.simplified().toStdString());
        Job job;
        job.settings = periodSettings(setup);
        return job;
    };
    c.check = checkJob;
    c.calculate = [](const Job& job) -> kit::Calculated<Res> {
        Res r;
        r.inputs = inputsOf(job);
        if (const auto refusal = checkPeriodInputs(*job.kind, r.inputs))
            return { .results = std::move(r), .refusal = refusal->message };
        r.results = calculatePeriod(*job.kind, r.inputs, job.settings);
        std::string refusal = r.results.refusal ? r.results.refusal->message : std::string();
        return { .results = std::move(r), .refusal = std::move(refusal) };
    };
    c.sheet = { .title = [](const Job& job) { return std::string(periodWindow(*job.kind).title); } };
    c.refusalColumn = "message";
    c.print = kit::Print<Job, Res> { .record
        =
            [](const Job& job, const Res& r) {
                return PrintBatch { periodRecord(*job.kind, r.inputs, r.results,
                    job.afrikaans ? PrintLanguage::Afrikaans : PrintLanguage::English, job.employeeName) };
            },
        .reportTemplate = [](const Job& job) { return std::string(periodWindow(*job.kind).reportTemplate); } };
    kit::addCommand(app, ctx, std::move(c));
}

} // namespace nettora::cli
