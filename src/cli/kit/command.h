#pragma once

// The command-line kit: every nettora-cli calculator is declared with it.
//
// A calculator is a declaration, not a program: a table of inputs, a table
// of outputs and a calculate function. The kit makes the options and their
// help from the inputs, reads every value with the parser of its kind
// (amounts, whole numbers, choices, yes/no, dates: each refused the same way,
// as one line naming the option, status 2; a value outside the limits of a
// field with its own message is refused as the window refuses it: that
// message, status 1), and makes the readable sheet,
// the --json object and the --csv columns from the one output table. It
// runs --csv batches a row at a time, and --pdf through one print path.
// Exit statuses: 0 done, 1 the calculation was refused (the window's
// message, on standard error), 2 a bad argument or an unusable file.
//
//     struct LoanJob { double principal = 0; int months = 0; };
//     struct LoanResult { double repayment = 0; };
//
//     void addLoanCommand(CLI::App& app, Context& ctx)
//     {
//         kit::Command<LoanJob, LoanResult> c { .name = "loan", .description = "Monthly repayment of a loan" };
//         c.inputs = {
//             kit::amount<LoanJob>("principal", loanfield::kPrincipal, &LoanJob::principal).need(),
//             kit::wholeNumber<LoanJob>("period", loanfield::kPeriod, &LoanJob::months).need(),
//         };
//         c.outputs = {
//             { .key = "LoanRepayment", .label = "Repayment",
//               .value = [](const LoanJob&, const LoanResult& r) -> kit::Value { return r.repayment; } },
//         };
//         c.calculate = [](const LoanJob& j) -> kit::Calculated<LoanResult> {
//             if (j.months == 0)
//                 return { .refusal = "The period must be at least one month" };
//             return { .results = { repaymentOf(j.principal, j.months) } };
//         };
//         // Optional, for --pdf: the print record and the report it fills.
//         c.print = kit::Print<LoanJob, LoanResult> {
//             .record = [](const LoanJob& j, const LoanResult& r) { return loanRecord(j, r); },
//             .reportTemplate = [](const LoanJob&) { return std::string("Loan.rpt"); } };
//         kit::addCommand(app, ctx, std::move(c));
//     }

#include "cli/cli_context.h"
#include "core/common/field_spec.h"
#include "core/common/value_text.h"
#include "core/print/print_record.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace nettora::cli::kit {

// A function member of the declaration tables: empty unless given. (Its own
// constructors keep GCC 12 from tripping over std::function members with
// default values in a class template.)
template <class Sig> struct Fn : std::function<Sig> {
    Fn() noexcept { }
    Fn(std::nullptr_t) noexcept { }
    template <class F>
    Fn(F f)
        : std::function<Sig>(std::move(f))
    {
    }
};

// One input: the option `--name` (also the column `name` of a --csv batch),
// its help text, and what its text does to the case.
template <class Job> struct Input {
    std::string name;
    std::string help;
    std::string typeName = "VALUE";
    // Stores the value(s) in the case; a parser's BadValue is reported
    // against the option or cell.
    Fn<void(Job&, const std::vector<std::string>&)> apply {};
    // Given several times (in a batch cell: separated by ';').
    bool repeatable = false;
    // A switch that takes no value: given, it applies "yes"; a batch cell
    // holds yes or no.
    bool flag = false;
    // Must be given (on the command line or in every batch row); the text
    // says what is wanted: "net-to-gross or gross-to-net is required".
    std::string required = {};
    // The value names a JSON file that a kept calculation (--save) carries
    // whole, as its "register", rather than its name.
    bool keptWhole = false;

    Input&& need(std::string what = "a value") &&
    {
        required = std::move(what);
        return std::move(*this);
    }
};

// How an output is written: on the sheet, as a JSON value, as a CSV cell.
enum class Format {
    Cents, // an amount as a two-decimal field shows it: 1 234.50 / 1234.5 / "1234.50"
    Figure, // a figure of the calculation, unrounded: 1 234.50 / 1234.4999 / "1234.4999"
    Whole, // a whole number: 12 / 12 / "12"
    Text,
    YesNo, // Yes / "yes" / "yes"
    Flag, // true / true / "true"
    TextList, // the descriptions of a group of repeated rows
    CentsList, // the amounts of a group of repeated rows
    Rows, // the rows of a multi-row print table: in JSON a list of objects keyed by column; elsewhere the count
};

// An output's value; std::monostate for none (a box the case's window
// lacks): an empty batch cell, whatever the format.
using Value = std::variant<double, bool, std::string, std::vector<double>, std::vector<std::string>,
    std::vector<PrintRecord>, std::monostate>;

// Where an output appears.
enum Where : unsigned {
    kSheet = 1,
    kJson = 2,
    kCsv = 4, // a batch column (inputs need none: each batch row repeats its own)
    kSheetAndJson = kSheet | kJson,
    kJsonAndCsv = kJson | kCsv,
    kEverywhere = kSheet | kJson | kCsv,
};

// Which column of the readable sheet an output fills.
enum class Column {
    Figure, // starts a row: label and figure
    CostToCompany, // the second figure: of the row above when it has no label
    RowLabels, // a TextList heading a group of repeated rows (label: the heading)
};

// One output: its JSON key and CSV column, its sheet row, and its value.
template <class Job, class Res> struct Output {
    std::string_view key = {}; // empty: on the sheet only
    std::string_view label = {}; // on the sheet
    Format format = Format::Cents;
    Fn<Value(const Job&, const Res&)> value {};
    unsigned where = kEverywhere;
    Column column = Column::Figure;
    // A label that depends on the case (the window's own label).
    Fn<std::string(const Job&, const Res&)> labelOf {};
    // Whether the output belongs to this case's window (none: always). The
    // sheet and JSON leave it out when not; the CSV column stays, so that
    // every row of a batch has the same columns.
    Fn<bool(const Job&, const Res&)> shown {};
    // How a batch column of a Figure is written with --as-shown: as its box
    // shows it (Cents or Whole); none: always in full (a rate, a count).
    std::optional<Format> asShown = {};
};

// What a calculation gives: its results, or a refusal with the window's
// message. Results are kept with a refusal, for a batch row to show what
// the window would still show.
template <class Res> struct Calculated {
    Res results {};
    std::string refusal = {};
};

// The readable sheet's framing.
template <class Job, class Res> struct Sheet {
    Fn<std::string(const Job&)> title {}; // a heading line
    std::string_view costHeading = {}; // names a second column of figures
    std::string_view moneyPrefix = {}; // before every amount: "R "
    Fn<std::string(const Job&, const Res&)> note {}; // a line under the figures
};

// Where a batch row came from, for a printout that lists it.
struct BatchRow {
    long row = 0; // among the file's rows, 1 the first under the header
    long line = 0; // the line of the file it starts on
    const std::vector<std::string>& cells; // as the file holds them
};

// A --csv batch printed into one PDF: the printout of every row the window
// calculates, one after another, then a last page that sums the batch up.
// Made afresh for each batch, so the functions may share what they gather.
template <class Job, class Res> struct BatchPrint {
    // The file's name and columns, before its first row.
    Fn<void(const std::string& file, const std::vector<std::string>& columns)> start {};
    // A row calculated (printed) or refused by the window (its message).
    Fn<void(const BatchRow& row, const Job& job, const Res& results, const std::string& refusal)> add {};
    // A row that could not be read, with the batch's message about it.
    Fn<void(const BatchRow& row, const std::string& message)> addBad {};
    // The last page's record and its report template.
    Fn<PrintBatch()> summary {};
    std::string summaryTemplate = {};
};

// A summary of a --csv batch written in place of its rows when its option
// is given (the period command's --emp201): every row the batch reads is
// handed over as it is calculated, and at the end the summary is written
// as text, or with --json as JSON. Made afresh for each batch.
template <class Job, class Res> struct BatchReport {
    Fn<void(const Job& job, const Res& results, const std::string& refusal)> add {};
    Fn<void(std::ostream& out, bool json)> write {};
};
template <class Job, class Res> struct BatchReportOption {
    std::string name; // the option, without its dashes
    std::string help;
    Fn<BatchReport<Job, Res>()> start {};
};

// What --pdf prints: a record for the print-record database and the report
// template (a file of the program folder) that renders it.
template <class Job, class Res> struct Print {
    Fn<PrintBatch(const Job&, const Res&)> record {}; // one record, or the rows of a multi-row table
    Fn<std::string(const Job&)> reportTemplate {};
    // Checks, before anything is calculated, that the report can print the
    // case (a register no longer than the printout takes); throws BadInput.
    Fn<void(const Job&)> check {};
    // How --pdf prints a --csv batch; none: it prints one calculation at a
    // time.
    Fn<BatchPrint<Job, Res>()> batch {};
};

// Rows some cases give beside their figures (a loan's schedule): in --json
// an array of objects under `key`, on the readable sheet a table after the
// figures, and with --csv given no file the rows alone as CSV.
template <class Job, class Res> struct RowTable {
    std::string_view key = {};
    std::vector<std::string_view> columns = {};
    std::vector<Format> formats = {}; // by column: Whole, Cents or Figure
    // None for this case: the table is left out.
    Fn<std::vector<std::vector<double>>(const Job&, const Res&)> rows {};
};

template <class Job, class Res> struct Command {
    std::string name = {};
    std::string description = {};
    std::vector<Input<Job>> inputs = {};
    std::vector<Output<Job, Res>> outputs = {};
    // A fresh case (defaults as the window opens, say its rates from
    // Settings.db); may throw BadArgument.
    Fn<Job(const Context&)> start {}; // none: Job {}
    // Checks a whole case after its values are read; throws BadInput.
    Fn<void(const Job&)> check {};
    Fn<Calculated<Res>(const Job&)> calculate {};
    Sheet<Job, Res> sheet {};
    // The batch column that holds a refused row's message (none: no column).
    std::string refusalColumn = {};
    // A batch cell the window refuses (a value outside a limit with its own
    // message) refuses its row in the refusal column, the row's figures left
    // empty and the batch status kept, as a calculation's refusal is; without
    // it such a row is told as a bad row.
    bool refusesCellsInColumn = false;
    std::optional<Print<Job, Res>> print = {};
    std::optional<RowTable<Job, Res>> table = {};
    std::optional<BatchReportOption<Job, Res>> report = {};
};

// ---- Inputs of each kind. `Set` stores the value: a data member pointer
// of Job, or any function (Job&, value).

template <class Job, class T, class Set> void store(Job& job, T value, const Set& set)
{
    if constexpr (std::is_member_object_pointer_v<Set>)
        job.*set = static_cast<std::remove_reference_t<decltype(job.*set)>>(value);
    else
        set(job, std::move(value));
}

std::string amountHelp(const FieldSpec& field, std::string_view note);
std::string wholeNumberHelp(const FieldSpec& field, std::string_view note);

// An amount field: a plain number within the field's limits.
template <class Job, class Set>
Input<Job> amount(std::string_view name, const FieldSpec& field, Set set, std::string_view note = {})
{
    return { .name = std::string(name),
        .help = amountHelp(field, note),
        .typeName = "AMOUNT",
        .apply = [&field, set](
                     Job& job, const std::vector<std::string>& v) { store(job, readAmount(v.front(), field), set); } };
}

// A whole-number field: rounded half to even, within the field's limits.
template <class Job, class Set>
Input<Job> wholeNumber(std::string_view name, const FieldSpec& field, Set set, std::string_view note = {})
{
    return { .name = std::string(name),
        .help = wholeNumberHelp(field, note),
        .typeName = "N",
        .apply = [&field, set](Job& job, const std::vector<std::string>& v) {
            store(job, readWholeNumber(v.front(), field), set);
        } };
}

// A date field, dd/mm/yyyy.
template <class Job, class Set>
Input<Job> date(std::string_view name, const FieldSpec& field, Set set, std::string_view note = {})
{
    return { .name = std::string(name),
        .help = std::string(field.label) + ", dd/mm/yyyy" + (note.empty() ? "" : " " + std::string(note)),
        .typeName = "DATE",
        .apply
        = [&field, set](Job& job, const std::vector<std::string>& v) { store(job, readDate(v.front(), field), set); } };
}

// A date of a period whose limits follow the period's other date (an end
// date from its start): read as any date here; the command's check holds
// the whole period to its limits, with the window's messages.
template <class Job, class Set> Input<Job> periodDate(const FieldSpec& field, Set set, std::string_view note = {})
{
    static constexpr FieldSpec kAnyDate { .name = "date", .label = "date", .kind = FieldKind::Date };
    Input<Job> in = date<Job>(std::string(field.option), field, set, note);
    in.apply = [set](Job& job, const std::vector<std::string>& v) { store(job, readDate(v.front(), kAnyDate), set); };
    return in;
}

// Free text of at most the field's length (in characters), refused beyond
// it rather than cut.
template <class Job, class Set>
Input<Job> text(std::string_view name, const FieldSpec& field, Set set, std::string_view note = {})
{
    return { .name = std::string(name),
        .help = std::string(field.label)
            + (field.maxLength > 0 ? " (up to " + std::to_string(field.maxLength) + " characters)" : std::string())
            + (note.empty() ? "" : " " + std::string(note)),
        .typeName = "TEXT",
        .apply
        = [&field, set](Job& job, const std::vector<std::string>& v) { store(job, readText(v.front(), field), set); } };
}

// One of a set of words, from a table that outlives the command (a static
// array).
template <class Job, class T, std::size_t N, class Set>
Input<Job> choice(std::string_view name, std::string_view label, const Choice<T> (&table)[N], Set set)
{
    const std::span<const Choice<T>> choices(table);
    std::vector<std::string_view> words;
    for (const Choice<T>& c : choices)
        words.push_back(c.word);
    return { .name = std::string(name),
        .help = std::string(label) + ": " + listOfWords(words),
        .typeName = "WORD",
        .apply = [choices, set](Job& job, const std::vector<std::string>& v) {
            store(job, readChoice(v.front(), choices), set);
        } };
}

// "yes" or "no".
template <class Job, class Set> Input<Job> yesNo(std::string_view name, std::string_view label, Set set)
{
    return { .name = std::string(name),
        .help = std::string(label) + ": yes or no",
        .typeName = "yes|no",
        .apply = [set](Job& job, const std::vector<std::string>& v) { store(job, readYesNo(v.front()), set); } };
}

// A switch, --name with no value (in a batch column: yes or no).
template <class Job, class Set> Input<Job> flag(std::string_view name, std::string_view help, Set set)
{
    return { .name = std::string(name),
        .help = std::string(help),
        .typeName = "",
        .apply = [set](Job& job, const std::vector<std::string>& v) { store(job, readYesNo(v.front()), set); },
        .flag = true };
}

// The answers of a Choice field, by their words; the value stored is the
// answer's index.
template <class Job, class Set> Input<Job> choiceOf(const FieldSpec& field, Set set)
{
    std::vector<std::string_view> words;
    for (const FieldChoice& c : field.choices)
        words.push_back(c.word);
    return { .name = std::string(field.option),
        .help = std::string(field.label) + ": " + listOfWords(words),
        .typeName = "WORD",
        .apply = [&field, set](Job& job, const std::vector<std::string>& v) {
            store(job, readFieldValue(v.front(), field), set);
        } };
}

// Whether `set` stores text (a string member, or a function taking text).
template <class Job, class Set> constexpr bool storesText()
{
    if constexpr (std::is_member_object_pointer_v<Set>)
        return std::is_same_v<std::remove_cvref_t<decltype(std::declval<Job&>().*std::declval<Set>())>, std::string>;
    else
        return !std::is_invocable_v<Set, Job&, double>;
}

// The option of a field of the core's tables: its name, help and parser
// all come from the field (an amount, a whole number, a date, yes/no, one
// of its answers, or text); `note` follows the help of all but a choice.
template <class Job, class Set> Input<Job> input(const FieldSpec& field, Set set, std::string_view note = {})
{
    const std::string name(field.option);
    if constexpr (storesText<Job, Set>()) {
        return text<Job>(name, field, set, note);
    } else {
        switch (field.kind) {
        case FieldKind::WholeNumber:
            return wholeNumber<Job>(name, field, set, note);
        case FieldKind::Date:
            return date<Job>(name, field, set, note);
        case FieldKind::Flag:
            return yesNo<Job>(name,
                note.empty() ? std::string(field.label) : std::string(field.label) + " " + std::string(note), set);
        case FieldKind::Choice:
            return choiceOf<Job>(field, set);
        case FieldKind::Text:
        case FieldKind::Amount:
            break;
        }
        return amount<Job>(name, field, set, note);
    }
}

// ---- The kit itself, behind one function per command.

// One case of a command with its type taken away, for the kit's one
// implementation of options, sheets, JSON, batches and printing.
class Case {
public:
    virtual ~Case() = default;
    virtual void apply(std::size_t input, const std::vector<std::string>& values) = 0;
    virtual void keepAsDefaults() = 0; // what the options gave: each batch row starts there
    virtual void restart() = 0;
    virtual void check() const = 0;
    virtual std::string calculate() = 0; // the refusal, or empty
    virtual Value value(std::size_t output) const = 0;
    virtual bool shown(std::size_t output) const = 0;
    virtual std::string label(std::size_t output) const = 0;
    virtual std::string title() const = 0;
    virtual std::string note() const = 0;
    virtual void checkPrint() const = 0;
    virtual PrintBatch printRecord() const = 0;
    virtual std::string reportTemplate() const = 0;
    virtual std::vector<std::vector<double>> tableRows() const = 0;
    // A batch printed into one PDF (see BatchPrint).
    virtual void startBatchPrint(const std::string& file, const std::vector<std::string>& columns) = 0;
    virtual void addToBatchPrint(const BatchRow& row, const std::string& refusal) = 0;
    virtual void addBadToBatchPrint(const BatchRow& row, const std::string& message) = 0;
    virtual PrintBatch batchSummary() const = 0;
    virtual std::string batchSummaryTemplate() const = 0;
    // A batch summed up in place of its rows (see BatchReport).
    virtual void startReport() = 0;
    virtual void addToReport(const std::string& refusal) = 0;
    virtual void writeReport(std::ostream& out, bool json) const = 0;
};

struct InputInfo {
    std::string name;
    std::string help;
    std::string typeName;
    bool repeatable = false;
    bool flag = false;
    std::string required = {};
    bool keptWhole = false;
};

struct OutputInfo {
    std::string key;
    std::string label;
    Format format = Format::Cents;
    unsigned where = kEverywhere;
    Column column = Column::Figure;
    std::optional<Format> asShown = {};
};

struct CommandInfo {
    std::string name;
    std::string description;
    std::vector<InputInfo> inputs;
    std::vector<OutputInfo> outputs;
    std::string costHeading;
    std::string moneyPrefix;
    std::string refusalColumn = {};
    bool refusesCellsInColumn = false;
    bool prints = false;
    bool printsBatch = false; // --pdf with --csv
    std::function<std::unique_ptr<Case>(const Context&)> start;
    // The command's RowTable, when it has one (key empty: none).
    std::string tableKey = {};
    std::vector<std::string> tableColumns = {};
    std::vector<Format> tableFormats = {};
    // The option that sums a batch up in place of its rows (empty: none).
    std::string reportOption = {};
    std::string reportHelp = {};
};

// Adds the subcommand: its options, --json, --csv FILE|- and (when it
// prints) --pdf FILE.
void addCommand(CLI::App& app, Context& ctx, CommandInfo info);

template <class Job, class Res> class TypedCase final : public Case {
public:
    TypedCase(std::shared_ptr<const Command<Job, Res>> command, Job start)
        : c_(std::move(command))
        , defaults_(start)
        , job_(std::move(start))
    {
    }
    void apply(std::size_t input, const std::vector<std::string>& values) override
    {
        c_->inputs[input].apply(job_, values);
    }
    void keepAsDefaults() override { defaults_ = job_; }
    void restart() override { job_ = defaults_; }
    void check() const override
    {
        if (c_->check)
            c_->check(job_);
    }
    std::string calculate() override
    {
        Calculated<Res> r = c_->calculate(job_);
        res_ = std::move(r.results);
        return std::move(r.refusal);
    }
    Value value(std::size_t output) const override { return c_->outputs[output].value(job_, res_); }
    bool shown(std::size_t output) const override
    {
        const auto& shownFor = c_->outputs[output].shown;
        return !shownFor || shownFor(job_, res_);
    }
    std::string label(std::size_t output) const override
    {
        const Output<Job, Res>& o = c_->outputs[output];
        return o.labelOf ? o.labelOf(job_, res_) : std::string(o.label);
    }
    std::string title() const override { return c_->sheet.title ? c_->sheet.title(job_) : std::string(); }
    std::string note() const override { return c_->sheet.note ? c_->sheet.note(job_, res_) : std::string(); }
    void checkPrint() const override
    {
        if (c_->print && c_->print->check)
            c_->print->check(job_);
    }
    PrintBatch printRecord() const override { return c_->print->record(job_, res_); }
    std::string reportTemplate() const override { return c_->print->reportTemplate(job_); }
    std::vector<std::vector<double>> tableRows() const override
    {
        return c_->table && c_->table->rows ? c_->table->rows(job_, res_) : std::vector<std::vector<double>> {};
    }
    void startBatchPrint(const std::string& file, const std::vector<std::string>& columns) override
    {
        batch_ = c_->print->batch();
        if (batch_.start)
            batch_.start(file, columns);
    }
    void addToBatchPrint(const BatchRow& row, const std::string& refusal) override
    {
        batch_.add(row, job_, res_, refusal);
    }
    void addBadToBatchPrint(const BatchRow& row, const std::string& message) override
    {
        if (batch_.addBad)
            batch_.addBad(row, message);
    }
    PrintBatch batchSummary() const override { return batch_.summary(); }
    std::string batchSummaryTemplate() const override { return batch_.summaryTemplate; }
    void startReport() override { report_ = c_->report->start(); }
    void addToReport(const std::string& refusal) override { report_.add(job_, res_, refusal); }
    void writeReport(std::ostream& out, bool json) const override { report_.write(out, json); }

private:
    std::shared_ptr<const Command<Job, Res>> c_;
    Job defaults_;
    Job job_;
    Res res_ {};
    BatchPrint<Job, Res> batch_ {};
    BatchReport<Job, Res> report_ {};
};

// Whether a run sets up this command's options: the one it names, or every
// command when it names none. The others are added by name and description.
bool setsUp(const Context& ctx, const std::string& name, std::string_view description, CLI::App& app);

template <class Job, class Res> void addCommand(CLI::App& app, Context& ctx, Command<Job, Res> command)
{
    if (!setsUp(ctx, command.name, command.description, app))
        return;
    auto c = std::make_shared<const Command<Job, Res>>(std::move(command));
    CommandInfo info { .name = c->name,
        .description = c->description,
        .inputs = {},
        .outputs = {},
        .costHeading = std::string(c->sheet.costHeading),
        .moneyPrefix = std::string(c->sheet.moneyPrefix),
        .refusalColumn = c->refusalColumn,
        .refusesCellsInColumn = c->refusesCellsInColumn && !c->refusalColumn.empty(),
        .prints = c->print.has_value(),
        .printsBatch = c->print.has_value() && static_cast<bool>(c->print->batch),
        .start = [c](const Context& context) -> std::unique_ptr<Case> {
            return std::make_unique<TypedCase<Job, Res>>(c, c->start ? c->start(context) : Job {});
        } };
    for (const Input<Job>& i : c->inputs)
        info.inputs.push_back({ i.name, i.help, i.typeName, i.repeatable, i.flag, i.required, i.keptWhole });
    for (const Output<Job, Res>& o : c->outputs)
        info.outputs.push_back({ std::string(o.key), std::string(o.label), o.format, o.where, o.column, o.asShown });
    if (c->table) {
        info.tableKey = std::string(c->table->key);
        for (const std::string_view column : c->table->columns)
            info.tableColumns.emplace_back(column);
        info.tableFormats = c->table->formats;
    }
    if (c->report) {
        info.reportOption = c->report->name;
        info.reportHelp = c->report->help;
    }
    addCommand(app, ctx, std::move(info));
}

// Parses the command line and runs the subcommand it names, reporting a
// bad argument as one line on standard error. Returns the exit status.
int runCommandLine(CLI::App& app, Context& ctx, int argc, const char* const* argv);

} // namespace nettora::cli::kit
