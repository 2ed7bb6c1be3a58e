/*
 * Turns named text values into a pay-period calculation and its results into columns, a print
 * record or saved text. startPeriodJob makes an empty job, each PeriodColumn stores one text into
 * it, checkPeriodJob tests it against its kind, and calculatePeriodJob builds the inputs and
 * calculates. A job keeps its values by position in optionFields(), and the columns, the checks
 * and the saved text use that same position. The kind has to be set before the job is checked or
 * calculated, because it is read without a test.
 */
#include "core/period/period_job.h"

#include "core/common/display_format.h"
#include "core/common/number_text.h"
#include "core/common/rounding.h"
#include "core/common/saved_inputs.h"
#include "core/common/value_text.h"
#include "core/period/payroll_figures.h"
#include "core/period/period_fields.h"
#include "core/period/period_record.h"
#include "core/period/period_windows.h"
#include "core/settings/setup_fields.h"

#include <algorithm>

namespace nettora {

namespace {

// The kinds in the order of PeriodKind, by the words the command line uses.
constexpr FieldChoice kKindChoices[] = {
    { "annual", "Annual", "" },
    { "monthly", "Monthly", "" },
    { "fortnightly", "Fortnightly", "" },
    { "weekly", "Weekly", "" },
    { "daily", "Daily", "" },
};

constexpr Choice<double> kInclusionRates[] = { { "0.8", 0.8 }, { "0.2", 0.2 } };

// The first kind that has an option supplies the spec. Annual gives age to end-date, monthly adds
// beneficiaries and the incentive fields, fortnightly the two day counts, weekly and daily nothing
// new. The months option is left out, as job.months holds its twelve counts.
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
    // This order gives each index in PeriodJob::values its meaning, so the list is made once and
    // must not change while the program runs.
    static const std::vector<const FieldSpec*> fields = makeOptionFields();
    return fields;
}

// A value as its option gives it: a date dd/mm/yyyy or a plain number. Its
// limits are the kind's, checked with the whole job.
double readValue(const FieldSpec& field, std::string_view text)
{
    if (field.kind == FieldKind::Date) {
        // The spec made here sets no limits, so a day outside the tax year is still read; the
        // refusal comes later, when the kind and the other date are known.
        const FieldSpec anyDay { .name = field.name, .label = field.label, .kind = FieldKind::Date };
        return static_cast<double>(readDate(text, anyDay));
    }
    if (field.kind == FieldKind::Flag)
        return readYesNo(text) ? 1.0 : 0.0;
    const double value = readNumber(text);
    // Rounding comes before the limits are looked at, so an age of 150.4 becomes 150 and passes.
    // The limits wait for checkPeriodJob, since the kind may not be known yet when this value is
    // read.
    if (field.kind == FieldKind::WholeNumber)
        return roundHalfEven(value, 0);
    // Amounts can be checked at once, because money() gives them the same limits in every kind.
    checkLimits(value, text, field);
    return value;
}

std::array<double, 12> readMonths(std::string_view text)
{
    std::array<double, 12> months {};
    std::size_t from = 0;
    for (std::size_t i = 0; i < months.size(); ++i) {
        const std::size_t comma = text.find(',', from);
        // A comma must follow each of the first eleven counts and none may follow the twelfth, so
        // eleven counts and thirteen are both refused.
        if ((comma == std::string_view::npos) != (i + 1 == months.size()))
            throw BadValue(quoted(text) + " is not twelve counts separated by commas, March first");
        // For the last count comma is npos, and substr cuts the huge length to what is left.
        // Afterwards from wraps to 0, which has no effect as the loop ends.
        months[i] = roundHalfEven(readNumber(text.substr(from, comma - from)), 0);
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
    // Each option gets an entry, nullptr included, so that positions agree with optionFields():
    // for weekly the start-date entry is nullptr. The pointers lead into the lasting tables of
    // periodInputFields, not into the local span.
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
        checkLimits(value, plainNumber(value), field);
}

template <auto Member> PeriodColumn rate(std::string_view name, const FieldSpec& field)
{
    // The lambda keeps a reference to field, so only a spec that lives as long as the columns may
    // be passed.
    return { .name = name,
        .apply = [&field](PeriodJob& job, std::string_view text) { job.settings.*Member = readAmount(text, field); } };
}

std::vector<PeriodColumn> makeColumns()
{
    std::vector<PeriodColumn> list;
    // The number read is cast straight to PeriodKind, so kKindChoices and the enumeration must
    // keep the same order.
    list.push_back({ .name = "kind",
        .apply
        = [](PeriodJob& job,
              std::string_view text) { job.kind = static_cast<PeriodKind>(readFieldValue(text, kPeriodKindField)); },
        .required = "the kind of pay period" });
    // The index is captured by value and used on job.values without a bounds test; it fits only a
    // job sized by startPeriodJob.
    for (std::size_t i = 0; i < optionFields().size(); ++i) {
        const FieldSpec& f = *optionFields()[i];
        list.push_back({ .name = f.option,
            .apply = [i, &f](PeriodJob& job, std::string_view text) { job.values[i] = readValue(f, text); } });
    }
    list.push_back({ .name = kMonthsOption,
        .apply = [](PeriodJob& job, std::string_view text) { job.months = readMonths(text); } });
    // The job starts with the caller's settings, so a rate that is not given keeps the value from
    // there.
    list.push_back(rate<&PeriodSettings::employeeUIF>("uif", setupfield::kEmployeeUif));
    list.push_back(rate<&PeriodSettings::employerUIF>("employer-uif", setupfield::kEmployerUif));
    list.push_back(rate<&PeriodSettings::uifLimit>("uif-limit", setupfield::kUifLimit));
    list.push_back(rate<&PeriodSettings::skillLevy>("skills-levy", setupfield::kSkillLevy));
    list.push_back({ .name = "travel-inclusion", .apply = [](PeriodJob& job, std::string_view text) {
                        job.settings.taIncRate8020 = readChoice(text, std::span<const Choice<double>>(kInclusionRates));
                    } });
    list.push_back({ .name = "afrikaans",
        .apply = [](PeriodJob& job, std::string_view text) { job.afrikaans = readYesNo(text); },
        .flag = true });
    list.push_back({ .name = kPayDateField.option,
        .apply = [](PeriodJob& job, std::string_view text) { job.payDate = readDate(text, kPayDateField); } });
    list.push_back({ .name = "explain",
        .apply = [](PeriodJob& job, std::string_view text) { job.explain = readYesNo(text); },
        .flag = true });
    list.push_back({ .name = "working-page",
        .apply = [](PeriodJob& job, std::string_view text) { job.workingPage = readYesNo(text); },
        .flag = true });
    list.push_back({ .name = "sdl-exempt",
        .apply = [](PeriodJob& job, std::string_view text) { job.sdlExempt = readYesNo(text); },
        .flag = true });
    list.push_back({ .name = kEmployeeNameField.option, .apply = [](PeriodJob& job, std::string_view text) {
                        job.employeeName = readText(text, kEmployeeNameField);
                    } });
    list.push_back({ .name = kEmployeeNumberField.option, .apply = [](PeriodJob& job, std::string_view text) {
                        job.employeeNumber = readText(text, kEmployeeNumberField);
                    } });
    return list;
}

// ---- Result columns.

using ResultBox = FieldSpec PeriodFields::*;

// The kind's result of the box, or nullptr when its window has none; found
// once per box, as a batch reads them for every row.
template <ResultBox Box> const ResultField<PeriodResults>* resultOf(PeriodKind kind)
{
    // Each box has its own table, filled by comparing spec addresses. A kind whose result list
    // lacks the box keeps the nullptr from the empty braces.
    static const std::array<const ResultField<PeriodResults>*, kPeriodKinds.size()> byKind = [] {
        std::array<const ResultField<PeriodResults>*, kPeriodKinds.size()> results {};
        for (const PeriodKind k : kPeriodKinds)
            for (const ResultField<PeriodResults>& r : periodResultFields(k))
                if (r.spec == &(periodFields(k).*Box))
                    results[static_cast<std::size_t>(k)] = &r;
        return results;
    }();
    return byKind[static_cast<std::size_t>(kind)];
}

// The box's field in the first kind that has it: its control name and
// label are the same in every kind.
const FieldSpec& boxField(ResultBox box)
{
    for (const PeriodKind kind : kPeriodKinds)
        if (!(periodFields(kind).*box).name.empty())
            return periodFields(kind).*box;
    return periodFields(PeriodKind::Annual).*box;
}

template <ResultBox Box> std::optional<double> boxValue(PeriodKind kind, const PeriodCase& c)
{
    const ResultField<PeriodResults>* r = resultOf<Box>(kind);
    return r ? std::optional(r->value(c.results)) : std::nullopt;
}

template <ResultBox Box> bool boxShown(PeriodKind kind)
{
    const ResultField<PeriodResults>* r = resultOf<Box>(kind);
    return r && periodResultShown(kind, *r->spec);
}

std::optional<double> netPayOf(PeriodKind, const PeriodCase& c)
{
    if (!c.refusal.empty())
        return std::nullopt;
    // netPay is counted in cents: 1234567 becomes 12345.67.
    return static_cast<double>(payrollFigures(c.inputs, c.results).netPay) / 100.0;
}

bool everyKind(PeriodKind)
{
    return true;
}

std::optional<double> taxableIncomeOf(PeriodKind, const PeriodCase& c)
{
    // After a refusal the results hold no look-up, and the figure is then 0, not empty as net pay
    // is; c.refusal tells the cases apart.
    return c.results.incomeTax ? c.results.incomeTax->taxableIncome : 0.0;
}

template <ResultBox Box> PeriodResultColumn box(bool wholeRand = false)
{
    return { &boxField(Box), wholeRand, boxValue<Box>, boxShown<Box> };
}

} // namespace

const FieldSpec kPeriodKindField {
    .name = "kind", .label = "The pay period", .kind = FieldKind::Choice, .option = "kind", .choices = kKindChoices
};

const FieldSpec kPayDateField {
    .name = "dtPayDate", .label = "Pay date", .kind = FieldKind::Date, .option = "pay-date"
};

const FieldSpec kNetPayColumnField { .name = "net-pay", .label = "Net pay" };

DayNumber periodJobPayDate(const PeriodJob& job, const PeriodInputs& in)
{
    if (job.payDate)
        return *job.payDate;
    if (*job.kind == PeriodKind::Monthly || *job.kind == PeriodKind::Annual)
        return in.endDate;
    // The other kinds have no date boxes. Their endDate still holds the default, the last day of
    // the tax year, so the end of the first month is used instead.
    return taxyear::kFirstMonthEnd;
}

const FieldSpec kTaxableIncomeField { .name = "TaxableIncome",
    .label = "Taxable income (annual equivalent, without the bonus)" };

PeriodJob startPeriodJob(const PeriodSettings& settings)
{
    PeriodJob job;
    // Makes one empty value for each option; empty means not given, so the kind's default applies.
    job.values.resize(optionFields().size());
    job.settings = settings;
    return job;
}

std::span<const FieldSpec* const> periodOptionFields()
{
    return optionFields();
}

std::span<const PeriodColumn> periodColumns()
{
    static const std::vector<PeriodColumn> columns = makeColumns();
    return columns;
}

const PeriodColumn* periodColumn(std::string_view name)
{
    for (const PeriodColumn& c : periodColumns())
        if (c.name == name)
            return &c;
    return nullptr;
}

void checkPeriodJob(const PeriodJob& job)
{
    const PeriodKind kind = *job.kind;
    const KindsFields& kinds = kindsFields(kind);
    for (std::size_t i = 0; i < optionFields().size(); ++i) {
        if (!job.values[i])
            continue;
        // The field comes from the job's own kind, not from optionFields(), whose spec may belong
        // to another kind. Beneficiaries given for annual have no entry and end in BadInput.
        const InputField<PeriodInputs>* f = kinds[i];
        if (!f)
            throw BadInput(std::string(optionFields()[i]->option),
                "the " + std::string(periodWindow(kind).name) + " calculator has no such input");
        // The dates' own checks (one names the start date) come with Calculate.
        if (f->spec->kind == FieldKind::WholeNumber)
            checkWholeNumber(*job.values[i], *f->spec);
        // This is the one date tested here: checkPeriodInputs covers the start and end dates but
        // not this one.
        if (f->spec == &periodFields(kind).employedSince && !f->spec->isWithinLimits(*job.values[i]))
            checkLimits(*job.values[i], formatDayNumber(static_cast<DayNumber>(*job.values[i])), *f->spec);
    }
    if (job.months) {
        if (kind != PeriodKind::Annual)
            throw BadInput(std::string(kMonthsOption), "only the annual calculator counts beneficiaries by month");
        const PeriodFields& fields = periodFields(kind);
        for (std::size_t m = 0; m < 12; ++m)
            checkWholeNumber((*job.months)[m], fields.months[m]);
    }
}

PeriodInputs periodJobInputs(const PeriodJob& job)
{
    const PeriodKind kind = *job.kind;
    PeriodInputs in = defaultPeriodInputs(kind);
    const KindsFields& kinds = kindsFields(kind);
    // kinds[i] is used without a test for nullptr and the counts are cast to std::int16_t, so
    // checkPeriodJob has to pass first. Values not given keep the defaults the kind's window opens
    // with.
    for (std::size_t i = 0; i < optionFields().size(); ++i)
        if (job.values[i])
            kinds[i]->store(in, *job.values[i]);
    if (job.months)
        for (std::size_t m = 0; m < 12; ++m)
            setMonthCount(in, kTaxYearMonths[m], static_cast<std::int16_t>((*job.months)[m]));
    return in;
}

PeriodCase calculatePeriodJob(const PeriodJob& job)
{
    PeriodCase c;
    c.inputs = periodJobInputs(job);
    // A job's dates did not come through the window's boxes, so they are checked here. A refusal
    // at this step leaves results at their defaults, with results.refusal empty, so c.refusal is
    // the one to test.
    if (const auto refusal = checkPeriodInputs(*job.kind, c.inputs)) {
        c.refusal = refusal->message;
        return c;
    }
    c.results = calculatePeriod(*job.kind, c.inputs, job.settings);
    if (c.results.refusal)
        c.refusal = c.results.refusal->message;
    return c;
}

PrintRecord periodJobRecord(const PeriodJob& job, const PeriodCase& calculated)
{
    PeriodInputs shown = calculated.inputs;
    // The annual sheet shows the month counts Calculate left.
    if (*job.kind == PeriodKind::Annual && !calculated.results.refusal)
        shown.monthBeneficiaries = calculated.results.monthBeneficiaries;
    return periodRecord(*job.kind, shown, calculated.results,
        job.afrikaans ? PrintLanguage::Afrikaans : PrintLanguage::English, job.employeeName);
}

std::span<const PeriodResultColumn> periodResultColumns()
{
    // The number of entries is written out, so it has to be raised with each column added.
    static const std::array<PeriodResultColumn, 14> columns {
        box<&PeriodFields::travelTaxable>(true),
        box<&PeriodFields::uifEmployee>(),
        box<&PeriodFields::uifEmployer>(),
        box<&PeriodFields::sdl>(),
        box<&PeriodFields::taxLiability>(),
        box<&PeriodFields::taxCreditBens>(),
        box<&PeriodFields::taxCreditContrib>(),
        box<&PeriodFields::totalTaxDeduction>(),
        box<&PeriodFields::paye>(),
        box<&PeriodFields::site>(),
        box<&PeriodFields::total>(),
        PeriodResultColumn { &kTaxableIncomeField, false, taxableIncomeOf, nullptr },
        // Added after the columns scripts already read by their places.
        box<&PeriodFields::eti>(),
        PeriodResultColumn { &kNetPayColumnField, false, netPayOf, everyKind },
    };
    return columns;
}

std::string periodResultText(const PeriodResultColumn& column, double value)
{
    return column.wholeRand ? formatNumber(value, "0") : twoDecimals(value);
}

std::vector<std::pair<std::string, std::string>> periodJobSavedInputs(const PeriodJob& job)
{
    std::vector<std::pair<std::string, std::string>> saved;
    // Only options that were given are written, so reading the list back leaves the rest at their
    // defaults.
    for (std::size_t i = 0; i < optionFields().size(); ++i)
        if (job.values[i])
            saved.emplace_back(std::string(optionFields()[i]->option), savedText(*optionFields()[i], *job.values[i]));
    if (job.months) {
        std::string list;
        // The counts are joined in the form readMonths takes, March first, with a comma before
        // each count but the first.
        for (const double count : *job.months)
            list += (list.empty() ? "" : ",") + exactText(count);
        saved.emplace_back(std::string(kMonthsOption), list);
    }
    if (!job.employeeName.empty())
        saved.emplace_back(std::string(kEmployeeNameField.option), job.employeeName);
    return saved;
}

} // namespace nettora
