#pragma once

// What a command declares (the kit's tables, cli/kit/command.h): its inputs,
// its outputs, its sheet and what it prints.

#include "cli/cli_context.h"
#include "core/print/print_record.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

    // Shaping an output made from a field of the core's tables (kit::output).
    Output&& in(unsigned places) &&
    {
        where = places;
        return std::move(*this);
    }
    Output&& when(Fn<bool(const Job&, const Res&)> shownFor) &&
    {
        shown = std::move(shownFor);
        return std::move(*this);
    }
    Output&& inColumn(Column c) &&
    {
        column = c;
        return std::move(*this);
    }
    // The second figure of the row above (its cost to company): no label
    // of its own.
    Output&& beside() &&
    {
        label = {};
        column = Column::CostToCompany;
        return std::move(*this);
    }
    Output&& labelled(std::string_view text) &&
    {
        label = text;
        return std::move(*this);
    }
    Output&& labelledBy(Fn<std::string(const Job&, const Res&)> of) &&
    {
        labelOf = std::move(of);
        return std::move(*this);
    }
    // The label followed by the sheet's words for its unit: "Period" and
    // " (months)".
    Output&& followedBy(std::string_view words) &&
    {
        labelOf = [text = std::string(label) + std::string(words)](const Job&, const Res&) { return text; };
        return std::move(*this);
    }
    Output&& keyed(std::string_view name) &&
    {
        key = name;
        return std::move(*this);
    }
    Output&& shownInBatchAs(Format f) &&
    {
        asShown = f;
        return std::move(*this);
    }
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

// A report printed after a case's own, in the same PDF: its template (a
// file of the program folder) and the record it reads.
struct PrintPage {
    std::string reportTemplate;
    PrintBatch record;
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
    // Reports printed after the case's own, each on pages of its own, alone
    // or in a batch (a pay period's working page); none: only its own.
    Fn<std::vector<PrintPage>(const Job&, const Res&)> pagesAfter {};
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

} // namespace nettora::cli::kit
