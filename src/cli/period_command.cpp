#include "cli/cli_context.h"
#include "cli/kit/command.h"

#include "core/common/display_format.h"
#include "core/common/rounding.h"
#include "core/period/period.h"
#include "core/period/period_record.h"
#include "core/period/period_windows.h"
#include "core/settings/setup_fields.h"
#include "store/settings_store.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace nettora::cli {

namespace {

// The inputs of a pay-period window that are typed as numbers, by what they
// fill; the month counts are kept apart.
constexpr std::size_t kInputCount = static_cast<std::size_t>(PeriodInput::MonthBeneficiaries);

// One pay period to calculate. The kind may come after the values (a batch
// names its columns in any order), so the values are kept as given and laid
// over the kind's opening values only when the case is checked.
struct PeriodJob {
    std::optional<PeriodKind> kind;
    std::array<std::optional<double>, kInputCount> values {};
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

// The calendar months in tax-year order.
constexpr std::array<int, 12> kTaxYearMonths { 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2 };

// The option of each input and the label its messages use, whatever the kind.
struct PeriodOption {
    std::string_view name;
    PeriodInput input;
    std::string_view label;
};

constexpr std::array<PeriodOption, kInputCount> kOptions { {
    { "age", PeriodInput::Age, "Age" },
    { "salary", PeriodInput::Salary, "Salary/remuneration" },
    { "employer-medical-aid", PeriodInput::EmployerMedAid, "Employer's med aid contrib." },
    { "medical-aid", PeriodInput::EmployeeMedAid, "Employee's med aid contrib." },
    { "commission", PeriodInput::Commission, "Commissions" },
    { "bonus", PeriodInput::Bonus, "Bonus" },
    { "travel-allowance", PeriodInput::TravelAllowance, "Travel allowance received" },
    { "beneficiaries", PeriodInput::Beneficiaries, "Medical aid fund beneficiaries" },
    { "pension", PeriodInput::PensionContrib, "Allowable pension contributions" },
    { "ra", PeriodInput::RAContrib, "Allowable R/A contributions" },
    { "start-date", PeriodInput::StartDate, "Start date" },
    { "end-date", PeriodInput::EndDate, "End date" },
    { "normal-days", PeriodInput::NormalDays, "Days of a normal period" },
    { "this-days", PeriodInput::ThisDays, "Days worked in this period" },
} };

using setupfield::kEmployeeUif;
using setupfield::kEmployerUif;
using setupfield::kSkillLevy;
using setupfield::kUifLimit;

constexpr kit::Choice<double> kInclusionRates[] = { { "0.8", 0.8 }, { "0.2", 0.2 } };

constexpr kit::Choice<PeriodKind> kKinds[] = {
    { "annual", PeriodKind::Annual },
    { "monthly", PeriodKind::Monthly },
    { "fortnightly", PeriodKind::Fortnightly },
    { "weekly", PeriodKind::Weekly },
    { "daily", PeriodKind::Daily },
};

// The longest name the print panel's box takes.
std::size_t characters(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Each kind's field of each input (null where the kind has none), and its
// opening values, found once: a batch needs them for every row.
using KindFields = std::array<const PeriodField*, kInputCount>;

const KindFields& fieldsOf(PeriodKind kind)
{
    static const std::array<KindFields, kPeriodKinds.size()> fields = [] {
        std::array<KindFields, kPeriodKinds.size()> byKind {};
        for (const PeriodKind k : kPeriodKinds) {
            KindFields& of = byKind[static_cast<std::size_t>(k)];
            for (const PeriodField& f : periodFields(k))
                if (f.input != PeriodInput::MonthBeneficiaries && !of[static_cast<std::size_t>(f.input)])
                    of[static_cast<std::size_t>(f.input)] = &f;
        }
        return byKind;
    }();
    return fields[static_cast<std::size_t>(kind)];
}

const PeriodInputs& openingInputs(PeriodKind kind)
{
    static const std::array<PeriodInputs, kPeriodKinds.size()> inputs = [] {
        std::array<PeriodInputs, kPeriodKinds.size()> byKind {};
        for (const PeriodKind k : kPeriodKinds)
            byKind[static_cast<std::size_t>(k)] = defaultPeriodInputs(k);
        return byKind;
    }();
    return inputs[static_cast<std::size_t>(kind)];
}

// A value as its option gives it: a date dd/mm/yyyy or a plain number. Its
// limits are the kind's, checked with the whole case.
double readValue(const PeriodOption& option, const std::string& text)
{
    if (option.input == PeriodInput::StartDate || option.input == PeriodInput::EndDate) {
        const FieldSpec anyDay { .name = option.name, .label = option.label, .kind = FieldKind::Date };
        return static_cast<double>(kit::readDate(text, anyDay));
    }
    const double value = kit::readNumber(text);
    switch (option.input) {
    case PeriodInput::Age:
    case PeriodInput::Beneficiaries:
    case PeriodInput::NormalDays:
    case PeriodInput::ThisDays:
        return roundHalfEven(value, 0);
    default: {
        const FieldSpec money {
            .name = option.name, .label = option.label, .lowest = -kLargestAmount, .highest = kLargestAmount
        };
        kit::checkLimits(value, text, money);
        return value;
    }
    }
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

template <auto Member> auto setting()
{
    return [](Job& job, double value) { job.settings.*Member = value; };
}

std::vector<kit::Input<Job>> inputs()
{
    std::vector<kit::Input<Job>> list;
    list.push_back(kit::choice<Job>("kind", "The pay period", kKinds, &Job::kind).need("the kind of pay period"));
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        const PeriodOption& o = kOptions[i];
        const bool date = o.input == PeriodInput::StartDate || o.input == PeriodInput::EndDate;
        const bool whole = o.input == PeriodInput::Age || o.input == PeriodInput::Beneficiaries
            || o.input == PeriodInput::NormalDays || o.input == PeriodInput::ThisDays;
        std::string help = std::string(o.label) + (date ? ", dd/mm/yyyy" : whole ? ": a whole number" : ": an amount");
        list.push_back({ .name = std::string(o.name),
            .help = std::move(help),
            .typeName = date ? "DATE"
                : whole      ? "N"
                             : "AMOUNT",
            .apply = [i](Job& job, const std::vector<std::string>& v) {
                job.values[i] = readValue(kOptions[i], v.front());
            } });
    }
    list.push_back({ .name = "month-beneficiaries",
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
    list.push_back({ .name = "name",
        .help = "Employee name on the check sheet (up to 50 characters)",
        .typeName = "TEXT",
        .apply = [](Job& job, const std::vector<std::string>& v) {
            if (characters(v.front()) > kEmployeeNameLength)
                throw kit::BadValue("an employee name takes at most 50 characters");
            job.employeeName = v.front();
        } });
    return list;
}

// Every value given belongs to the kind's window and lies within its
// field's limits; a whole number outside them is refused with the window's
// message, as the window refuses it.
void checkJob(const Job& job)
{
    const PeriodKind kind = *job.kind;
    const KindFields& fields = fieldsOf(kind);
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        if (!job.values[i])
            continue;
        const PeriodField* f = fields[static_cast<std::size_t>(kOptions[i].input)];
        if (!f)
            throw kit::BadInput(std::string(kOptions[i].name),
                "the " + std::string(periodWindow(kind).name) + " calculator has no such input");
        // The dates' own checks (one names the start date) come with Calculate.
        if (f->type == PeriodFieldType::WholeNumber) {
            if (const PeriodRefusal r = checkField(*f, *job.values[i]))
                throw kit::Refused(r.message);
        }
    }
    if (job.months) {
        if (kind != PeriodKind::Annual)
            throw kit::BadInput("month-beneficiaries", "only the annual calculator counts beneficiaries by month");
        for (std::size_t m = 0; m < 12; ++m) {
            const PeriodField* f = nullptr;
            for (const PeriodField& candidate : periodFields(kind))
                if (candidate.input == PeriodInput::MonthBeneficiaries && candidate.month == kTaxYearMonths[m])
                    f = &candidate;
            // A count above 24 is refused rather than cut to 24 as the
            // window does: a script is told, not handed other figures.
            if (const PeriodRefusal r = checkField(*f, (*job.months)[m]))
                throw kit::Refused(r.message);
        }
    }
}

PeriodInputs inputsOf(const Job& job)
{
    const PeriodKind kind = *job.kind;
    const KindFields& fields = fieldsOf(kind);
    PeriodInputs in = openingInputs(kind);
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        if (!job.values[i])
            continue;
        // A date is held as given, not brought into the tax year: its own
        // check (checkPeriodInputs) refuses it with the window's message.
        const auto day = static_cast<DayNumber>(*job.values[i]);
        if (kOptions[i].input == PeriodInput::StartDate)
            in.startDate = day;
        else if (kOptions[i].input == PeriodInput::EndDate)
            in.endDate = day;
        else
            setPeriodInput(in, *fields[static_cast<std::size_t>(kOptions[i].input)], *job.values[i]);
    }
    if (job.months) {
        for (std::size_t m = 0; m < 12; ++m)
            setMonthCount(in, kTaxYearMonths[m], static_cast<std::int16_t>((*job.months)[m]));
    }
    return in;
}

// The result boxes any kind shows, in the order the windows show them.
constexpr std::array<std::string_view, 11> kResultControls { "numMTAAns", "numMAns1", "numMAns2", "numMAns3", "numMAns",
    "numTaxCredit", "numMTCForContri", "numTaxLiability", "numAns(1)", "numAns(0)", "numAns(2)" };

// Each kind's field of each result box (by its place in kResultControls),
// found once: a batch reads them for every row.
const PeriodResultField* resultField(PeriodKind kind, std::size_t control)
{
    using Fields = std::array<const PeriodResultField*, kResultControls.size()>;
    static const std::array<Fields, kPeriodKinds.size()> fields = [] {
        std::array<Fields, kPeriodKinds.size()> byKind {};
        for (const PeriodKind k : kPeriodKinds)
            for (const PeriodResultField& f : periodResultFields(k))
                for (std::size_t c = 0; c < kResultControls.size(); ++c)
                    if (f.control == kResultControls[c])
                        byKind[static_cast<std::size_t>(k)][c] = &f;
        return byKind;
    }();
    return fields[static_cast<std::size_t>(kind)][control];
}

double resultOf(std::size_t control, const Job& job, const Res& r)
{
    const PeriodResultField* f = resultField(*job.kind, control);
    return f ? f->value(r.results) : 0.0;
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
    for (std::size_t k = 0; k < kResultControls.size(); ++k) {
        const std::string_view control = kResultControls[k];
        const auto has = [k](const Job& job, const Res&) {
            const PeriodResultField* f = resultField(*job.kind, k);
            return f && f->place != ResultPlace::HiddenCopy;
        };
        const auto figure = [k](const Job& job, const Res& r) -> kit::Value { return resultOf(k, job, r); };
        list.push_back({ .key = control,
            // The travel portion's box holds whole rand.
            .format = control == "numMTAAns" ? kit::Format::Whole : kit::Format::Cents,
            .value = figure,
            .where = kit::kSheet,
            .labelOf =
                [k](const Job& job, const Res&) {
                    const PeriodResultField* f = resultField(*job.kind, k);
                    return f->label.empty() ? std::string("Travel allowance, taxable portion") : std::string(f->label);
                },
            .shown =
                [k](const Job& job, const Res&) {
                    const PeriodResultField* f = resultField(*job.kind, k);
                    return f && f->place == ResultPlace::Shown;
                } });
        list.push_back(
            { .key = control, .format = kit::Format::Figure, .value = figure, .where = kit::kJson, .shown = has });
        list.push_back({ .key = control,
            .format = kit::Format::Figure,
            .value = [k](const Job& job, const Res& r) -> kit::Value {
                const PeriodResultField* f = resultField(*job.kind, k);
                if (!f || f->place == ResultPlace::HiddenCopy)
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
        if (const PeriodRefusal refusal = checkPeriodInputs(*job.kind, r.inputs))
            return { .results = std::move(r), .refusal = refusal.message };
        r.results = calculatePeriod(*job.kind, r.inputs, job.settings);
        std::string refusal = r.results.refusal ? r.results.refusal.message : std::string();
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
