/*
 * Registers the "period" subcommand, which calculates employees' tax for one pay period and, over
 * a batch, can print check sheets with totals or a monthly EMP201 return. Options are read by the
 * core's period columns, so a word on the command line and a cell in a payroll file are understood
 * alike. A job starts from the saved settings, takes its options, is checked and calculated, and
 * the result goes to the output table built from the core's result columns. The two batch
 * collectors, checkSheets and emp201, each keep a shared state that their hooks fill row by row
 * and read once at the end.
 */
#include "cli/cli_context.h"
#include "cli/kit/command.h"

#include "core/common/display_format.h"
#include "core/period/emp201.h"
#include "core/period/payroll_run.h"
#include "core/period/period.h"
#include "core/period/period_fields.h"
#include "core/period/period_job.h"
#include "core/period/period_windows.h"
#include "core/period/period_working.h"
#include "core/print/working_record.h"
#include "core/settings/setup_fields.h"
#include "store/settings_store.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nettora::cli {

namespace {

using Job = PeriodJob;
using Res = PeriodCase;

// Each option's help, by the field it sets; what its text does is the core's
// period column of the same name, which the payroll run reads a file's cells
// with too.
std::string optionHelp(const FieldSpec& f)
{
    // A flag returns before these two are used. What is neither a date, a whole number nor a flag
    // is described as an amount, the same fallback as the type names in inputs().
    const bool date = f.kind == FieldKind::Date;
    const bool whole = f.kind == FieldKind::WholeNumber;
    if (f.kind == FieldKind::Flag)
        return std::string(f.label) + ": yes or no (no unless given)";
    return std::string(f.label) + (date ? ", dd/mm/yyyy" : whole ? ": a whole number" : ": an amount");
}

// Turns a period column into a command line option: the caller supplies the help and type name,
// while parsing, the flag property and the required text come from the column.
kit::Input<Job> columnInput(std::string_view name, std::string help, std::string typeName)
{
    // The name must be one that periodColumn knows, because the pointer is used without a test.
    // The apply lambda keeps the pointer, so the column has to live as long as the command does.
    const PeriodColumn* column = periodColumn(name);
    return { .name = std::string(name),
        .help = std::move(help),
        .typeName = std::move(typeName),
        .apply = [column](Job& job, const std::vector<std::string>& v) { column->apply(job, v.front()); },
        .flag = column->flag,
        .required = std::string(column->required) };
}

std::vector<kit::Input<Job>> inputs()
{
    std::vector<kit::Input<Job>> list;
    {
        // The kit's help and type of a choice; the reading is the column's.
        const kit::Input<Job> kind = kit::input<Job>(kPeriodKindField, [](Job&, double) {});
        // The input built above is used for its texts alone, and its setter does nothing. Setting
        // the kind is left to the column.
        list.push_back(columnInput(kPeriodKindField.option, kind.help, kind.typeName));
    }
    // The core's list decides which options exist and in what order, so a field added there
    // appears here without a change, provided a column of the same name exists.
    for (const FieldSpec* f : periodOptionFields())
        list.push_back(columnInput(f->option, optionHelp(*f),
            f->kind == FieldKind::Date              ? "DATE"
                : f->kind == FieldKind::WholeNumber ? "N"
                : f->kind == FieldKind::Flag        ? "yes|no"
                                                    : "AMOUNT"));
    list.push_back(columnInput(kMonthsOption,
        "Annual: medical aid beneficiaries of each month, twelve counts separated by commas, March first, "
        "February last",
        "N,N,..."));
    // Adds one option for a settings rate, with the kit's wording for amounts. It holds the list
    // by reference, which is fine as it is not used beyond this function.
    const auto rate = [&list](const FieldSpec& field, std::string_view note = {}) {
        list.push_back(columnInput(field.option, kit::amountHelp(field, note), "AMOUNT"));
    };
    rate(setupfield::kEmployeeUif, "(default from Settings.db)");
    rate(setupfield::kEmployerUif);
    rate(setupfield::kUifLimit);
    rate(setupfield::kSkillLevy);
    list.push_back(columnInput("travel-inclusion", "Travel allowance inclusion rate: 0.8 or 0.2", "WORD"));
    list.push_back(columnInput(kPayDateField.option,
        "Pay date, dd/mm/yyyy: places the row in its calendar month for --emp201 (default: the period's end "
        "date; weekly, fortnightly and daily 31/03/2014)",
        "DATE"));
    list.push_back(columnInput("explain",
        "Show the working behind the figures: on the sheet after them, with --json as the list \"working\"", ""));
    list.push_back(
        columnInput("sdl-exempt", "The employer's leviable payroll for the year is below R500 000: no S.D.L.", ""));
    list.push_back(columnInput("afrikaans", "Print the check sheet in Afrikaans (with --pdf)", ""));
    list.push_back(columnInput("working-page",
        "Print the working behind the figures on a page after the check sheet (with --pdf; in English)", ""));
    // The name and number are written straight into the job, without a period column.
    list.push_back(kit::input<Job>(kEmployeeNameField, &Job::employeeName));
    list.push_back(kit::input<Job>(kEmployeeNumberField, &Job::employeeNumber));
    return list;
}

// Each result box three times: on the sheet as the box shows it, in --json
// unrounded, and as a batch column (empty for a kind without the box, so
// that every row of a mixed batch has the same columns).
std::vector<kit::Output<Job, Res>> outputs()
{
    std::vector<kit::Output<Job, Res>> list;
    // One pass for each result column of the core. A column with a box gives three outputs under
    // the same key, each for a different place, so the places must not overlap.
    for (const PeriodResultColumn& column : periodResultColumns()) {
        // Copied out of the column so that the lambdas below hold the function itself and not a
        // reference to the loop variable.
        const auto value = column.value;
        const auto figure = [value](const Job& job, const Res& r) -> kit::Value {
            // The kind is dereferenced, so an output may be read only for a job whose kind has
            // been set.
            const std::optional<double> v = value(*job.kind, r);
            // A kind without this figure gives an empty value and not 0, so that a blank cell can
            // be told from a calculated zero.
            if (!v)
                return std::monostate {};
            return *v;
        };
        // No test for a box means the column has none, so a single output in the kit's default
        // places is enough, and continue skips the three below.
        if (!column.shown) {
            // The annual equivalent: a figure of every kind, on no box.
            list.push_back({ .key = column.field->name,
                .label = column.field->label,
                .format = kit::Format::Figure,
                .value = figure,
                .asShown = kit::Format::Cents });
            continue;
        }
        const auto shown = column.shown;
        // The sheet asks whether this kind's window has the box, and rounds as the box does, to
        // whole rand or to cents.
        list.push_back({ .key = column.field->name,
            .label = column.field->label,
            .format = column.wholeRand ? kit::Format::Whole : kit::Format::Cents,
            .value = figure,
            .where = kit::kSheet,
            .shown = [shown](const Job& job, const Res&) { return shown(*job.kind); } });
        // JSON asks instead whether there is a figure, so a key is left out and never appears with
        // an empty value.
        list.push_back({ .key = column.field->name,
            .format = kit::Format::Figure,
            .value = figure,
            .where = kit::kJson,
            .shown = [value](const Job& job, const Res& r) { return value(*job.kind, r).has_value(); } });
        // There is no .shown here on purpose of the fixed columns: a kind without the figure still
        // gets the cell, left empty by the lambda above.
        list.push_back({ .key = column.field->name,
            .label = column.field->label,
            .format = kit::Format::Figure,
            .value = figure,
            .where = kit::kCsv,
            .asShown = column.wholeRand ? kit::Format::Whole : kit::Format::Cents });
    }
    // The working: with --explain, a list of steps whose last is the PAYE.
    list.push_back(kit::working<Job, Res>(
        [](const Job& job, const Res& r) { return periodWorking(*job.kind, r.inputs, job.settings); },
        [](const Job& job, const Res& r) { return job.explain && r.refusal.empty(); }));
    return list;
}

// A batch's check sheets in one file: the sheet of every employee the
// window calculates, then the totals to pay over with the rows refused, as
// the payroll run window prints them.
kit::BatchPrint<Job, Res> checkSheets()
{
    // What the batch has come to so far. A fresh one is made by each call of checkSheets, so
    // nothing is carried from one batch to the next.
    struct Gathered {
        std::string file;
        PayrollTotals totals;
        PayrollRun refused; // the first kMostRefusedListed
        // The kind of the latest row that could be read, and empty until there is one. It stands
        // for the whole batch only while mixedKinds is false.
        std::optional<PeriodKind> kind;
        bool mixedKinds = false;
        PrintLanguage language = PrintLanguage::English;
        bool any = false;

        // Takes in the kind and language of a row. The language is that of the first row noted,
        // and later rows do not change it.
        void note(const Job& job)
        {
            if (!any)
                language = job.afrikaans ? PrintLanguage::Afrikaans : PrintLanguage::English;
            // Compares with the row before, so it must run before kind is overwritten. Monthly,
            // weekly, monthly sets mixedKinds at the second row, and it stays set although the
            // last row matches the first.
            if (any && job.kind != kind)
                mixedKinds = true;
            kind = job.kind;
            any = true;
        }
        void refuse(const kit::BatchRow& row, std::optional<PeriodKind> rowKind, const std::string& message)
        {
            // Counted before the limit is tested, so the total of refused rows stays right even
            // when the list has stopped growing.
            ++totals.refused;
            // Past the limit a row adds to the count and its cells and message are dropped, which
            // bounds the memory a bad file can take.
            if (refused.size() < kMostRefusedListed)
                refused.add({ .row = row.row,
                    .line = row.line,
                    .kind = rowKind,
                    .cells = row.cells,
                    .figures = std::nullopt,
                    .message = message,
                    .monthly = std::nullopt,
                    .sdlExempt = false });
        }
    };
    // The hooks are called after this function has returned and must see the same state, so each
    // lambda holds a share of it.
    auto g = std::make_shared<Gathered>();
    return { .start =
                 [g](const std::string& file, const std::vector<std::string>& columns) {
                     g->file = file;
                     g->refused.setColumns(columns);
                 },
        .add =
            [g](const kit::BatchRow& row, const Job& job, const Res& r, const std::string& refusal) {
                // Noted for refused rows too, since such a row still has a kind and language. A
                // row that goes to addBad has no job, so it is counted as refused without
                // affecting either.
                g->note(job);
                // An empty refusal means the row was calculated. Each row goes either into the
                // totals or among the refused, never both.
                if (refusal.empty())
                    g->totals.add(payrollFigures(r.inputs, r.results));
                else
                    g->refuse(row, job.kind, refusal);
            },
        .addBad = [g](const kit::BatchRow& row, const std::string& message) { g->refuse(row, std::nullopt, message); },
        .summary =
            [g] {
                // With mixed kinds the record gets no kind, as no single one would be true of the
                // totals. The same happens when not one row could be read.
                PrintBatch batch(
                    payrollTotalsRecord(g->totals, g->file, g->mixedKinds ? std::nullopt : g->kind, g->language));
                std::vector<PrintRecord> rows;
                for (std::size_t i = 0; i < g->refused.size(); ++i)
                    rows.push_back(payrollRowRecord(g->refused, g->refused[i], g->language));
                // Replaces the whole list of rows at once; when nothing was refused the list is
                // empty.
                batch.replace("PayRun", std::move(rows));
                return batch;
            },
        .summaryTemplate = std::string(kPayrollSummaryTemplate) };
}

// Amounts of the return are summed as whole cents and become rand just for display: 123456 cents
// is formatted as 1234.56 in the money pattern.
std::string money(std::int64_t cents)
{
    return formatNumber(static_cast<double>(cents) / 100.0, pattern::kMoney);
}

// The employer's monthly return of a batch: every row the window calculates
// placed in the month of its pay date.
kit::BatchReport<Job, Res> emp201()
{
    // Rows are kept until the end because a month's figures need them all, and the exemption may
    // be given by a late row.
    struct Gathered {
        std::vector<Emp201Row> rows;
        bool sdlExempt = false;
    };
    auto g = std::make_shared<Gathered>();
    return { .add =
                 [g](const Job& job, const Res& r, const std::string& refusal) {
                     // One exempt row makes the whole return exempt, as the exemption is the
                     // employer's and not the employee's. It is read before the refusal test, so a
                     // refused row can set it too.
                     g->sdlExempt = g->sdlExempt || job.sdlExempt;
                     if (!refusal.empty())
                         return;
                     // A row for which emp201Row gives nothing is left out of the return.
                     if (std::optional<Emp201Row> row = emp201Row(job, r))
                         g->rows.push_back(std::move(*row));
                 },
        .write =
            [g](std::ostream& out, bool json) {
                const std::vector<Emp201Month> months = emp201Months(g->rows, g->sdlExempt);
                // JSON carries plain numbers in rand, so 150050 cents is written as 1500.5.
                const auto rand = [](std::int64_t cents) { return static_cast<double>(cents) / 100.0; };
                if (json) {
                    // The ordered kind of JSON keeps the keys in the order written below, where
                    // the plain one would sort them.
                    nlohmann::ordered_json list = nlohmann::ordered_json::array();
                    for (const Emp201Month& m : months)
                        list.push_back({ { "month", m.monthText() }, { "paye", rand(m.paye) }, { "eti", rand(m.eti) },
                            { "eti-used", rand(m.etiUsed) }, { "eti-carried", rand(m.etiCarried) },
                            { "uif", rand(m.uif()) }, { "sdl", rand(m.sdl) }, { "total", rand(m.total) } });
                    // Without any months this prints an empty list, so the output is still valid
                    // JSON.
                    out << list.dump(2) << "\n";
                    return;
                }
                for (const Emp201Month& m : months) {
                    // The order follows the reckoning: the tax, the incentive and what is set off
                    // or carried, the other two levies, then the total.
                    const std::pair<std::string_view, std::int64_t> lines[] = {
                        { "PAYE withheld", m.paye },
                        { "Employment tax incentive of the month", m.eti },
                        { "Incentive brought forward", m.etiBroughtForward },
                        { "Incentive set off against PAYE", m.etiUsed },
                        { "Incentive carried forward", m.etiCarried },
                        { "UIF (employee and employer)", m.uif() },
                        { g->sdlExempt ? "S.D.L. (exempt)" : "S.D.L.", m.sdl },
                        { "Total to pay over", m.total },
                    };
                    out << "EMP201 " << m.monthText() << " (" << m.rows << (m.rows == 1 ? " row" : " rows") << ")\n";
                    for (const auto& [label, cents] : lines) {
                        const std::string figure = money(cents);
                        // Labels fill 44 places and figures are set right in 14. "S.D.L." has 6
                        // characters and gets 38 spaces; a figure of 8 gets 6 in front, and one of
                        // 14 or more gets none. The inner min keeps the second subtraction from
                        // wrapping below zero. The first has no such guard, so a label must not be
                        // longer than 44 characters.
                        out << "  " << label << std::string(std::max<std::size_t>(1, 44 - label.size()), ' ')
                            << std::string(std::max<std::size_t>(0, 14 - std::min<std::size_t>(14, figure.size())), ' ')
                            << figure << "\n";
                    }
                }
            } };
}

} // namespace

void addPeriodCommand(CLI::App& app, Context& ctx)
{
    kit::Command<Job, Res> c { .name = "period",
        .description = "Employees' tax of one pay period (annual, monthly, fortnightly, weekly or daily) with the "
                       "medical credits, UIF and S.D.L.",
        .inputs = inputs(),
        .outputs = outputs() };
    // Loads the pay period's settings into a setup of its own and converts them, so the job begins
    // with the saved rates and the options then replace single ones. A failed load ends the
    // command with the error on one line.
    c.start = [](const Context& context) {
        SetupValues setup;
        const QString error
            = LoadSetup(QString::fromStdString(context.paths().settingsDatabase()), payPeriodSetupFields(), setup);
        if (!error.isEmpty())
            throw BadArgument(error.simplified().toStdString());
        return startPeriodJob(periodSettings(setup));
    };
    c.check = checkPeriodJob;
    c.calculate = [](const Job& job) -> kit::Calculated<Res> {
        Res r = calculatePeriodJob(job);
        std::string refusal = std::move(r.refusal);
        return { .results = std::move(r), .refusal = std::move(refusal) };
    };
    // The title depends on the kind, which must therefore be set before the sheet is made.
    c.sheet = { .title = [](const Job& job) { return std::string(periodWindow(*job.kind).title); },
        .note =
            [](const Job& job, const Res& r) {
                return job.explain ? kit::workingNote(periodWorking(*job.kind, r.inputs, job.settings)) : std::string();
            } };
    c.refusalColumn = std::string(kPeriodMessageColumn);
    c.print = kit::Print<Job, Res> { .record
        = [](const Job& job, const Res& r) { return PrintBatch { periodJobRecord(job, r) }; },
        .reportTemplate = [](const Job& job) { return std::string(periodWindow(*job.kind).reportTemplate); },
        .batch = checkSheets,
        .pagesAfter =
            [](const Job& job, const Res& r) {
                // The extra page needs both the option and a working to print. Otherwise the list
                // stays empty and the check sheet stands alone.
                std::vector<kit::PrintPage> pages;
                if (job.workingPage)
                    if (std::optional<PrintBatch> working = periodWorkingPage(job, r))
                        pages.push_back({ std::string(kWorkingTemplate), std::move(*working) });
                return pages;
            } };
    // The function itself is passed, not its result, so the collector is created when the report
    // is started.
    c.report = kit::BatchReportOption<Job, Res> { .name = "emp201",
        .help = "With --csv: print each calendar month's EMP201 (PAYE less the employment tax incentive, UIF, "
                "S.D.L., total) in place of the rows",
        .start = emp201 };
    // Comes last, because the command is moved away with the hooks it has by then.
    kit::addCommand(app, ctx, std::move(c));
}

} // namespace nettora::cli
