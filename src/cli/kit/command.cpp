#include "cli/kit/command.h"

#include "cli/kit/print_library.h"
#include "cli/kit/print_path.h"
#include "core/common/csv_reader.h"
#include "core/common/display_format.h"
#include "core/common/rounding.h"
#include "store/calculation_file.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>

namespace nettora::cli::kit {

namespace {

// How often a long batch says how far it has come, in rows.
constexpr long kProgressEvery = 10000;

std::string help(const FieldSpec& field, std::string_view kindWords, std::string_view note)
{
    std::string out = std::string(field.label) + ": " + std::string(kindWords);
    if (field.lowest && field.highest && field.kind == FieldKind::WholeNumber)
        out += " from " + formatNumber(*field.lowest, "0") + " to " + formatNumber(*field.highest, "0");
    else if (field.lowest && *field.lowest == 0.0)
        out += ", not negative";
    if (!note.empty())
        out += " " + std::string(note);
    return out;
}

// A message as one line, whatever text an exception carried.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// The last write to the output failed: say why, never finish as if done.
[[noreturn]] void writeFailed(int error)
{
    throw BadArgument(
        std::string("cannot write the results: ") + (error != 0 ? std::strerror(error) : "the output refused them"));
}

void flushOrFail(std::ostream& out)
{
    errno = 0;
    out.flush();
    if (!out)
        writeFailed(errno);
}

// ---- Cells of each format.

// A value as text: on the readable sheet (grouped, with the command's money
// prefix) or in a CSV cell (plain figures a spreadsheet reads).
enum class TextFor { Sheet, Csv };

std::string textOf(const Value& v, Format format, TextFor target, const std::string& moneyPrefix = {})
{
    if (std::holds_alternative<std::monostate>(v))
        return {};
    const bool sheet = target == TextFor::Sheet;
    switch (format) {
    case Format::Cents:
        return sheet ? moneyPrefix + formatNumber(std::get<double>(v), pattern::kMoney)
                     : twoDecimals(std::get<double>(v));
    case Format::Figure:
        return sheet ? moneyPrefix + formatNumber(std::get<double>(v), pattern::kMoney)
                     : plainNumber(std::get<double>(v));
    case Format::Whole:
        return formatNumber(std::get<double>(v), "0");
    case Format::Text:
        return std::get<std::string>(v);
    case Format::YesNo:
        return std::get<bool>(v) ? (sheet ? "Yes" : "yes") : (sheet ? "No" : "no");
    case Format::Flag:
        return std::get<bool>(v) ? "true" : "false";
    case Format::TextList: {
        std::string out;
        for (const std::string& s : std::get<std::vector<std::string>>(v))
            out += (out.empty() ? "" : ";") + s;
        return out;
    }
    case Format::CentsList: {
        std::string out;
        for (const double x : std::get<std::vector<double>>(v))
            out += (out.empty() ? "" : ";") + twoDecimals(x);
        return out;
    }
    case Format::Rows:
        return std::to_string(std::get<std::vector<PrintRecord>>(v).size());
    }
    return {};
}

nlohmann::ordered_json jsonValue(const Value& v, Format format)
{
    if (std::holds_alternative<std::monostate>(v))
        return nullptr;
    switch (format) {
    case Format::Cents:
        return shownCents(std::get<double>(v));
    case Format::Figure:
        return std::get<double>(v);
    case Format::Whole:
        return static_cast<long long>(roundHalfEven(std::get<double>(v), 0));
    case Format::Text:
        return std::get<std::string>(v);
    case Format::YesNo:
        return std::get<bool>(v) ? "yes" : "no";
    case Format::Flag:
        return std::get<bool>(v);
    case Format::TextList:
        return std::get<std::vector<std::string>>(v);
    case Format::CentsList: {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const double x : std::get<std::vector<double>>(v))
            list.push_back(shownCents(x));
        return list;
    }
    case Format::Rows: {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const PrintRecord& row : std::get<std::vector<PrintRecord>>(v)) {
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            for (const auto& [column, value] : row.columns) {
                if (const double* number = std::get_if<double>(&value))
                    object[column] = *number;
                else
                    object[column] = std::get<std::string>(value);
            }
            list.push_back(std::move(object));
        }
        return list;
    }
    }
    return {};
}

// A value in its CSV form: a figure written straight into the line, as a
// field shows it (Cents) or in full; no value is an empty cell.
void csvValue(CsvLine& line, const Value& v, Format format)
{
    if (format == Format::Cents || format == Format::Figure || std::holds_alternative<std::monostate>(v)) {
        if (const double* x = std::get_if<double>(&v))
            line.number(*x, format == Format::Cents);
        else
            line.cell({});
        return;
    }
    line.cell(format == Format::Text ? std::get<std::string>(v) : textOf(v, format, TextFor::Csv));
}

// ---- The readable sheet: labels, right-aligned figures and, where the
// command has one, a second column of figures under its heading.

class SheetTable {
public:
    // A figure lines up on the right with the other figures; a text (a
    // bracket, a Yes) starts where the figures' column starts.
    void row(std::string label, std::string figure, std::string second = {}, bool text = false)
    {
        rows_.push_back({ std::move(label), std::move(figure), std::move(second), text });
    }
    void addSecond(std::string second)
    {
        if (!rows_.empty())
            rows_.back().second = std::move(second);
    }
    void print(std::ostream& out) const
    {
        std::size_t label = 0;
        std::size_t figure = 0;
        std::size_t second = 0;
        for (const Row& r : rows_) {
            label = std::max(label, r.label.size());
            if (!r.text)
                figure = std::max(figure, r.figure.size());
            second = std::max(second, r.second.size());
        }
        for (const Row& r : rows_) {
            const std::size_t pad = r.text ? 0 : figure - r.figure.size();
            std::string line
                = r.label + std::string(label - r.label.size() + 2, ' ') + std::string(pad, ' ') + r.figure;
            if (!r.second.empty()) {
                line += std::string(r.figure.size() + pad < figure ? figure - r.figure.size() - pad : 0, ' ');
                line += "  " + std::string(second - r.second.size(), ' ') + r.second;
            }
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            out << line << "\n";
        }
    }

private:
    struct Row {
        std::string label;
        std::string figure;
        std::string second;
        bool text = false;
    };
    std::vector<Row> rows_;
};

void printSheet(std::ostream& out, const CommandInfo& info, const Case& c)
{
    if (const std::string title = c.title(); !title.empty())
        out << title << "\n\n";
    SheetTable t;
    if (!info.costHeading.empty())
        t.row("", "", info.costHeading);
    const std::vector<OutputInfo>& outputs = info.outputs;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const OutputInfo& o = outputs[i];
        if (!(o.where & kSheet) || !c.shown(i))
            continue;
        if (o.column == Column::RowLabels) {
            // A group of repeated rows: the descriptions, then the lists of
            // figures that follow them; a row with nothing in it is left out,
            // and the heading shows only above a row.
            const std::size_t textsAt = i;
            const auto texts = std::get<std::vector<std::string>>(c.value(i));
            std::vector<double> figures(texts.size());
            std::vector<double> seconds(texts.size());
            bool hasSecond = false;
            while (i + 1 < outputs.size() && outputs[i + 1].format == Format::CentsList) {
                ++i;
                const auto list = std::get<std::vector<double>>(c.value(i));
                const bool second = outputs[i].column == Column::CostToCompany;
                hasSecond = hasSecond || second;
                std::copy_n(list.begin(), std::min(list.size(), texts.size()), (second ? seconds : figures).begin());
            }
            bool heading = false;
            for (std::size_t r = 0; r < texts.size(); ++r) {
                if (texts[r].empty() && figures[r] == 0.0 && seconds[r] == 0.0)
                    continue;
                if (!heading)
                    t.row(c.label(textsAt), "");
                heading = true;
                t.row("  " + texts[r], textOf(figures[r], Format::Cents, TextFor::Sheet, info.moneyPrefix),
                    hasSecond ? textOf(seconds[r], Format::Cents, TextFor::Sheet, info.moneyPrefix) : std::string());
            }
            continue;
        }
        const std::string text = textOf(c.value(i), o.format, TextFor::Sheet, info.moneyPrefix);
        const std::string label = c.label(i);
        if (o.column == Column::CostToCompany && label.empty())
            t.addSecond(text);
        else if (o.column == Column::CostToCompany)
            t.row(label, "", text);
        else
            t.row(label, text, {}, o.format == Format::Text);
    }
    t.print(out);
    if (const std::string note = c.note(); !note.empty())
        out << note << "\n";
}

Format tableFormat(const CommandInfo& info, std::size_t column)
{
    return column < info.tableFormats.size() ? info.tableFormats[column] : Format::Figure;
}

// The command's rows under their column names, after the figures.
void printTableOnSheet(std::ostream& out, const CommandInfo& info, const std::vector<std::vector<double>>& rows)
{
    if (rows.empty())
        return;
    std::vector<std::vector<std::string>> cells;
    std::vector<std::size_t> width;
    for (const std::string& name : info.tableColumns)
        width.push_back(name.size());
    for (const std::vector<double>& row : rows) {
        std::vector<std::string> line;
        for (std::size_t k = 0; k < row.size() && k < width.size(); ++k) {
            line.push_back(textOf(row[k], tableFormat(info, k), TextFor::Sheet));
            width[k] = std::max(width[k], line.back().size());
        }
        cells.push_back(std::move(line));
    }
    out << "\n";
    for (std::size_t k = 0; k < width.size(); ++k)
        out << (k ? "  " : "") << std::string(width[k] - info.tableColumns[k].size(), ' ') << info.tableColumns[k];
    out << "\n";
    for (const std::vector<std::string>& line : cells) {
        for (std::size_t k = 0; k < line.size(); ++k)
            out << (k ? "  " : "") << std::string(width[k] - line[k].size(), ' ') << line[k];
        out << "\n";
    }
}

void printTableAsCsv(std::ostream& out, const CommandInfo& info, const std::vector<std::vector<double>>& rows)
{
    CsvLine line;
    for (const std::string& name : info.tableColumns)
        line.cell(name);
    line.end();
    out << line.text();
    for (const std::vector<double>& row : rows) {
        line.clear();
        for (std::size_t k = 0; k < row.size(); ++k)
            csvValue(line, row[k], tableFormat(info, k));
        line.end();
        out << line.text();
    }
}

nlohmann::ordered_json jsonOf(const CommandInfo& info, const Case& c)
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < info.outputs.size(); ++i) {
        const OutputInfo& o = info.outputs[i];
        if ((o.where & kJson) && !o.key.empty() && c.shown(i))
            j[o.key] = jsonValue(c.value(i), o.format);
    }
    if (!info.tableKey.empty()) {
        const std::vector<std::vector<double>> rows = c.tableRows();
        if (!rows.empty()) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const std::vector<double>& row : rows) {
                nlohmann::ordered_json object = nlohmann::ordered_json::object();
                for (std::size_t k = 0; k < row.size() && k < info.tableColumns.size(); ++k)
                    object[info.tableColumns[k]] = jsonValue(row[k], tableFormat(info, k));
                list.push_back(std::move(object));
            }
            j[info.tableKey] = std::move(list);
        }
    }
    return j;
}

// ---- Options.

// Which inputs a case was given, by input (a byte each: a batch sets and
// copies them for every row).
using GivenInputs = std::vector<unsigned char>;

// What the options of one run gave.
struct Given {
    std::vector<std::string> single; // by input; bound to CLI11 before parsing
    std::vector<std::vector<std::string>> repeated;
    bool json = false;
    std::string csv;
    std::string pdf;
    bool asShown = false;
    std::string headings; // --headings keys|labels
    bool labels = false; // --headings labels: a batch's result columns headed by their labels
    bool report = false; // the command's batch summary in place of the rows
    std::string inputsFile; // --inputs: a kept calculation
    std::string saveFile; // --save
};

// The texts of each input a kept calculation gives (by input; none: not
// given), and the copy of a register it carried whole, which the register's
// reader opens as it would the user's file.
struct KeptInputs {
    std::vector<std::vector<std::string>> texts;
    std::unique_ptr<QTemporaryFile> registerCopy;
};

// Reads the kept calculation `path` for the command: refused, naming the
// file, when it cannot be read, is another calculator's, or names an input
// the command lacks.
KeptInputs readKeptInputs(const CommandInfo& info, const std::string& path)
{
    KeptInputs kept;
    kept.texts.resize(info.inputs.size());
    auto read = readCalculation(QString::fromStdString(path));
    if (const QString* problem = std::get_if<QString>(&read))
        throw BadArgument("--inputs: " + problem->toStdString());
    const SavedCalculation& saved = std::get<SavedCalculation>(read);
    if (saved.calculator != info.name)
        throw BadArgument("--inputs: " + path + " holds a " + saved.calculator + " calculation, not " + info.name);
    const auto indexOf = [&info, &path](const std::string& name) {
        const auto it = std::find_if(
            info.inputs.begin(), info.inputs.end(), [&name](const InputInfo& in) { return in.name == name; });
        if (it == info.inputs.end())
            throw BadArgument(
                "--inputs: " + path + " gives " + nettora::quoted(name) + ", which " + info.name + " does not take");
        return static_cast<std::size_t>(it - info.inputs.begin());
    };
    for (const auto& [name, text] : saved.inputs)
        kept.texts[indexOf(name)].push_back(text);
    if (!saved.registerJson.isEmpty()) {
        const auto whole
            = std::find_if(info.inputs.begin(), info.inputs.end(), [](const InputInfo& in) { return in.keptWhole; });
        if (whole == info.inputs.end())
            throw BadArgument("--inputs: " + path + " carries a register, which " + info.name + " does not take");
        kept.registerCopy = std::make_unique<QTemporaryFile>();
        if (!kept.registerCopy->open() || kept.registerCopy->write(saved.registerJson) != saved.registerJson.size()
            || !kept.registerCopy->flush())
            throw BadArgument("--inputs: cannot copy the register of " + path + " to a temporary file");
        kept.texts[static_cast<std::size_t>(whole - info.inputs.begin())]
            = { kept.registerCopy->fileName().toStdString() };
    }
    return kept;
}

// Keeps the inputs of the run (the options', else the kept file's) in the
// calculation file `path`, written safely; a register travels whole.
void saveInputs(const CommandInfo& info, const std::vector<std::vector<std::string>>& texts, const std::string& path)
{
    SavedCalculation saved { .calculator = info.name, .inputs = {} };
    for (std::size_t i = 0; i < info.inputs.size(); ++i) {
        const InputInfo& in = info.inputs[i];
        if (texts[i].empty())
            continue;
        if (!in.keptWhole) {
            for (const std::string& text : texts[i])
                saved.inputs.emplace_back(in.name, text);
            continue;
        }
        if (texts[i].front() == "-")
            throw BadArgument("--save: a register read from standard input cannot be kept; name its file");
        QFile file(QString::fromStdString(texts[i].front()));
        if (!file.open(QIODevice::ReadOnly))
            throw BadArgument("--save: cannot read " + texts[i].front() + ": " + file.errorString().toStdString());
        saved.registerJson = file.read(qint64 { 64 } * 1024 * 1024);
    }
    if (const QString problem = writeCalculation(QString::fromStdString(path), saved); !problem.isEmpty())
        throw BadArgument("--save: " + problem.simplified().toStdString());
}

// The values of one batch cell, into `values` (kept from cell to cell): the
// cell itself, or for a repeatable input its parts between ';'.
void cellValues(const InputInfo& input, const std::string& cell, std::vector<std::string>& values)
{
    if (!input.repeatable) {
        values.resize(1);
        values.front().assign(cell);
        return;
    }
    values.clear();
    std::size_t from = 0;
    while (true) {
        const std::size_t at = cell.find(';', from);
        values.push_back(cell.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
}

// The inputs that must be given, in the table's order.
std::vector<std::size_t> requiredInputs(const CommandInfo& info)
{
    std::vector<std::size_t> required;
    for (std::size_t i = 0; i < info.inputs.size(); ++i)
        if (!info.inputs[i].required.empty())
            required.push_back(i);
    return required;
}

// Checks that every required input was given, then the command's own check
// of the whole case; `place` names an input the way the user gave it. A
// batch row already refused by one of its cells is checked for its required
// inputs alone: the refused value is not in the case to check.
template <class Place>
void checkCase(const CommandInfo& info, const std::vector<std::size_t>& required, const Case& c,
    const GivenInputs& given, Place place, bool requiredOnly = false)
{
    for (const std::size_t i : required) {
        if (!given[i])
            throw BadArgument(place(info.inputs[i].name) + ": " + info.inputs[i].required + " is required");
    }
    if (requiredOnly)
        return;
    try {
        c.check();
    } catch (const BadInput& e) {
        throw BadArgument(place(e.input) + ": " + e.what());
    }
}

// ---- Batches.

// A cell with nothing in it but blanks: the options give its value.
bool blank(std::string_view cell)
{
    return std::all_of(
        cell.begin(), cell.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

class BatchFile {
public:
    explicit BatchFile(const std::string& name)
        : file_(name == "-" ? stdin : std::fopen(name.c_str(), "rb"))
        , owned_(name != "-")
    {
        if (!file_)
            throw BadArgument("--csv: cannot read " + name + ": " + std::strerror(errno));
    }
    ~BatchFile()
    {
        if (owned_)
            std::fclose(file_);
    }
    BatchFile(const BatchFile&) = delete;
    BatchFile& operator=(const BatchFile&) = delete;
    std::FILE* get() const { return file_; }

private:
    std::FILE* file_;
    bool owned_;
};

// How a batch writes an output: as its box shows it with --as-shown, else
// in its own format.
Format batchFormat(const OutputInfo& output, bool asShown)
{
    return asShown && output.format == Format::Figure && output.asShown ? *output.asShown : output.format;
}

// A batch: the rows of a CSV file, each a case of the command over the
// options' values, written out with their outputs (and printed with --pdf).
// A bad row is told and passed over; the batch goes on.
class Batch {
public:
    Batch(const CommandInfo& info, Case& c, const GivenInputs& givenByOptions, const Given& opts, Context& ctx)
        : info_(info)
        , c_(c)
        , givenByOptions_(givenByOptions)
        , opts_(opts)
        , ctx_(ctx)
        , file_(opts.csv)
        , reader_(file_.get())
        , fileName_(opts.csv == "-" ? std::string("standard input") : opts.csv)
    {
    }

    void run()
    {
        readHeader();
        // With --pdf, every row the window calculates prints into one file, a
        // row at a time, and a last page sums the batch up.
        if (!opts_.pdf.empty()) {
            series_ = startPdfSeries(ctx_.paths(), opts_.pdf, info_.name);
            c_.startBatchPrint(fileName_, names_);
        }
        if (opts_.report)
            c_.startReport();
        else
            writeHeader();
        required_ = requiredInputs(info_);
        while (readRow(row_)) {
            ++rowNumber_;
            runRow();
        }
        finish();
    }

private:
    // A file the reader cannot go on with stops the batch: what follows a
    // lost quote or an endless line cannot be trusted.
    bool readRow(CsvRow& row)
    {
        try {
            return reader_.next(row);
        } catch (const CsvError& e) {
            throw BadArgument(e.line == 0 ? "--csv: cannot read " + fileName_ + ": " + e.what()
                                          : "--csv: " + fileName_ + ": " + e.what() + "; the batch stops there");
        }
    }

    // The header line: each column an input of the command, once.
    void readHeader()
    {
        CsvRow header;
        if (!readRow(header))
            throw BadArgument("--csv: " + fileName_ + " has no header line");
        for (const std::string& cell : header.cells) {
            const std::string columnName(trimmed(cell));
            const auto it = std::find_if(
                info_.inputs.begin(), info_.inputs.end(), [&](const InputInfo& in) { return in.name == columnName; });
            if (it == info_.inputs.end())
                throw BadArgument("--csv: " + fileName_ + " line " + std::to_string(header.line) + ": unknown column "
                    + nettora::quoted(columnName));
            if (std::find(names_.begin(), names_.end(), columnName) != names_.end())
                throw BadArgument("--csv: " + fileName_ + " line " + std::to_string(header.line) + ": column "
                    + nettora::quoted(columnName) + " appears twice");
            names_.push_back(columnName);
            inputOf_.push_back(static_cast<std::size_t>(it - info_.inputs.begin()));
        }
    }

    // The output's header line: the file's columns, then the outputs'; and
    // the outputs a row writes and how, looked up once for the whole batch.
    void writeHeader()
    {
        for (const std::string& n : names_)
            line_.cell(n);
        for (const OutputInfo& o : info_.outputs)
            if ((o.where & kCsv) && !o.key.empty())
                line_.cell(opts_.labels && !o.label.empty() ? o.label : o.key);
        if (!info_.refusalColumn.empty())
            line_.cell(info_.refusalColumn);
        line_.end();
        *ctx_.out << line_.text();

        for (std::size_t i = 0; i < info_.outputs.size(); ++i)
            if ((info_.outputs[i].where & kCsv) && !info_.outputs[i].key.empty()) {
                csvOutputs_.push_back(i);
                csvFormats_.push_back(batchFormat(info_.outputs[i], opts_.asShown));
            }
    }

    // Where the row is, for a message about it: only a bad row needs it.
    std::string where() const
    {
        return fileName_ + " row " + std::to_string(rowNumber_) + " (line " + std::to_string(row_.line) + ")";
    }
    std::string place(const std::string& column) const { return where() + ", column " + column; }

    void runRow()
    {
        try {
            takeRow();
        } catch (const BadArgument& e) {
            if (series_)
                c_.addBadToBatchPrint({ rowNumber_, row_.line, row_.cells }, oneLine(e.what()));
            tell(oneLine(e.what()));
            return;
        }
        std::string refusal = cellRefusal_;
        try {
            if (refusal.empty())
                refusal = c_.calculate();
        } catch (const std::exception& e) {
            // A calculation that fails in a way no window shows is told
            // against its row; the rows already written stay, and the batch
            // goes on.
            tell(oneLine(where() + ": " + e.what()));
            return;
        }
        if (opts_.report)
            c_.addToReport(refusal);
        else
            writeRow(refusal);
        if (series_) {
            c_.addToBatchPrint({ rowNumber_, row_.line, row_.cells }, refusal);
            if (refusal.empty())
                printed(series_->add(c_.reportTemplate(), c_.printRecord()));
        }
        if (ctx_.errIsTerminal && rowNumber_ % kProgressEvery == 0) {
            *ctx_.err << "\rnettora-cli: " << rowNumber_ << " rows" << std::flush;
            progressShown_ = true;
        }
    }

    // The row's cells into the case, over the options' values, and the
    // case checked; a bad row throws.
    void takeRow()
    {
        if (row_.cells.size() != names_.size())
            throw BadArgument(where() + ": " + std::to_string(row_.cells.size()) + " cells where the header has "
                + std::to_string(names_.size()));
        c_.restart();
        given_ = givenByOptions_;
        cellRefusal_.clear();
        for (std::size_t col = 0; col < names_.size(); ++col)
            if (!blank(row_.cells[col]))
                takeCell(col);
        try {
            checkCase(
                info_, required_, c_, given_, [this](const std::string& column) { return place(column); },
                !cellRefusal_.empty());
        } catch (const RefusedValue& e) {
            throw BadArgument(where() + ": " + e.what());
        }
    }

    void takeCell(std::size_t col)
    {
        const std::size_t input = inputOf_[col];
        try {
            cellValues(info_.inputs[input], row_.cells[col], values_);
            c_.apply(input, values_);
        } catch (const BadValue& e) {
            throw BadArgument(place(names_[col]) + ": " + e.what());
        } catch (const RefusedValue& e) {
            // The window's own refusal of the value: in the row's refusal
            // column, or told like a bad row; either way the batch goes on.
            if (!info_.refusesCellsInColumn)
                throw BadArgument(place(names_[col]) + ": " + e.what());
            if (cellRefusal_.empty())
                cellRefusal_ = e.what();
        } catch (const std::exception& e) {
            // Whatever else a value does wrong (a file that cannot be read)
            // is this row's fault, never the batch's.
            throw BadArgument(place(names_[col]) + ": " + oneLine(e.what()));
        }
        given_[input] = 1;
    }

    void writeRow(const std::string& refusal)
    {
        line_.clear();
        for (const std::string& cell : row_.cells)
            line_.cell(cell);
        for (std::size_t k = 0; k < csvOutputs_.size(); ++k)
            csvValue(line_, cellRefusal_.empty() ? c_.value(csvOutputs_[k]) : Value(std::monostate {}), csvFormats_[k]);
        if (!info_.refusalColumn.empty())
            line_.cell(refusal);
        line_.end();
        errno = 0;
        const std::string_view text = line_.text();
        std::ostream& out = *ctx_.out;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out)
            writeFailed(errno);
    }

    // A row's message on the error output, on a line of its own.
    void tell(const std::string& message)
    {
        *ctx_.err << (progressShown_ ? "\n" : "") << "nettora-cli: " << message << "\n";
        progressShown_ = false;
        anyFailed_ = true;
    }

    static void printed(const std::string& error)
    {
        if (!error.empty())
            throw BadArgument("--pdf: " + error);
    }

    void finish()
    {
        if (progressShown_)
            *ctx_.err << "\rnettora-cli: " << rowNumber_ << " rows\n";
        if (opts_.report)
            c_.writeReport(*ctx_.out, opts_.json);
        flushOrFail(*ctx_.out);
        if (series_) {
            printed(series_->add(c_.batchSummaryTemplate(), c_.batchSummary()));
            printed(series_->finish());
        }
        if (anyFailed_)
            ctx_.status = 1;
    }

    const CommandInfo& info_;
    Case& c_;
    const GivenInputs& givenByOptions_;
    const Given& opts_;
    Context& ctx_;
    BatchFile file_;
    CsvReader reader_;
    const std::string fileName_;
    std::vector<std::size_t> inputOf_; // by column
    std::vector<std::string> names_;
    std::unique_ptr<PdfSeries> series_;
    CsvLine line_;
    std::vector<std::size_t> csvOutputs_;
    std::vector<Format> csvFormats_;
    bool anyFailed_ = false;
    bool progressShown_ = false;
    long rowNumber_ = 0;
    CsvRow row_;
    std::vector<std::size_t> required_;
    // Kept from row to row, so a long batch does not allocate for each one.
    GivenInputs given_;
    std::vector<std::string> values_;
    std::string cellRefusal_; // the first of the row's cells the window refuses
};

void runBatch(const CommandInfo& info, Case& c, const GivenInputs& givenByOptions, const Given& opts, Context& ctx)
{
    Batch(info, c, givenByOptions, opts, ctx).run();
}

// The values of the options, over those of a kept calculation (`texts`,
// which end up holding the texts the run used), or the window's refusal of
// one of them (then false: the message is told and the status is 1). A bad
// text throws.
bool applyOptions(const CommandInfo& info, const CLI::App& cmd, const Given& opts, Case& c, GivenInputs& given,
    std::vector<std::vector<std::string>>& texts, Context& ctx)
{
    try {
        for (std::size_t i = 0; i < info.inputs.size(); ++i) {
            const InputInfo& in = info.inputs[i];
            const std::string option = "--" + in.name;
            std::string from = option;
            if (cmd.count(option) > 0) {
                if (in.repeatable)
                    texts[i] = opts.repeated[i];
                else
                    texts[i] = { in.flag ? std::string("yes") : opts.single[i] };
            } else if (!texts[i].empty()) {
                from = option + " (in " + opts.inputsFile + ")";
                if (!in.repeatable)
                    texts[i].erase(texts[i].begin(), texts[i].end() - 1);
            } else {
                continue;
            }
            try {
                c.apply(i, texts[i]);
            } catch (const BadValue& e) {
                throw BadArgument(from + ": " + e.what());
            }
            given[i] = 1;
        }
    } catch (const RefusedValue& e) {
        *ctx.err << e.what() << "\n";
        ctx.status = 1;
        return false;
    }
    return true;
}

// An option given twice is refused, naming it: which of the two values a
// script meant cannot be told. Repeatable inputs are lists.
void refuseRepeatedOptions(const CommandInfo& info, const CLI::App& cmd)
{
    for (const CLI::Option* o : cmd.get_options()) {
        if (o->count() <= 1)
            continue;
        const std::string name = o->get_name();
        const bool list = std::any_of(info.inputs.begin(), info.inputs.end(),
            [&name](const InputInfo& in) { return in.repeatable && "--" + in.name == name; });
        if (!list)
            throw BadArgument(name + ": given " + std::to_string(o->count()) + " times; give it once");
    }
}

void run(const CommandInfo& info, const CLI::App& cmd, Given& opts, Context& ctx)
{
    opts.labels = opts.headings == "labels";
    refuseRepeatedOptions(info, cmd);
    // --pdf "" asks for a printout to no file: refused like any file that
    // cannot be written to, before anything is calculated.
    const bool printing = info.prints && cmd.count("--pdf") > 0;
    if (printing && !opts.csv.empty() && !info.printsBatch)
        throw BadArgument("--pdf: prints one calculation at a time, not a --csv batch");
    if (printing) {
        if (const std::string refused = checkPdfTarget(opts.pdf); !refused.empty())
            throw BadArgument("--pdf: " + refused);
    }
    if (!opts.saveFile.empty() && !opts.csv.empty())
        throw BadArgument("--save: keeps one calculation, not a --csv batch");
    if (opts.report && opts.csv.empty())
        throw BadArgument("--" + info.reportOption + ": sums up a --csv batch; give --csv FILE");
    KeptInputs kept;
    if (!opts.inputsFile.empty())
        kept = readKeptInputs(info, opts.inputsFile);
    else
        kept.texts.resize(info.inputs.size());
    std::unique_ptr<Case> c = info.start(ctx);
    GivenInputs given(info.inputs.size(), 0);
    if (!applyOptions(info, cmd, opts, *c, given, kept.texts, ctx))
        return;
    c->keepAsDefaults();
    if (!opts.saveFile.empty())
        saveInputs(info, kept.texts, opts.saveFile);

    // --csv without a file: the command's rows as CSV, for one case.
    const bool tableAsCsv = cmd.count("--csv") > 0 && opts.csv.empty();
    if (tableAsCsv && info.tableKey.empty())
        throw BadArgument("--csv: a FILE (or - for standard input) is required");
    if (!opts.csv.empty()) {
        runBatch(info, *c, given, opts, ctx);
        return;
    }
    try {
        checkCase(info, requiredInputs(info), *c, given, [](const std::string& input) { return "--" + input; });
        if (printing)
            c->checkPrint();
    } catch (const BadInput& e) {
        throw BadArgument("--" + e.input + ": " + e.what());
    } catch (const RefusedValue& e) {
        *ctx.err << e.what() << "\n";
        ctx.status = 1;
        return;
    }

    const std::string refusal = c->calculate();
    if (!refusal.empty()) {
        *ctx.err << refusal << "\n";
        ctx.status = 1;
        return;
    }
    if (tableAsCsv) {
        const std::vector<std::vector<double>> rows = c->tableRows();
        if (rows.empty())
            throw BadArgument(
                "--csv: without a FILE it prints the " + info.tableKey + " rows, and this case has none (see --help)");
        printTableAsCsv(*ctx.out, info, rows);
    } else if (opts.json) {
        *ctx.out << jsonOf(info, *c).dump(2) << "\n";
    } else {
        printSheet(*ctx.out, info, *c);
        if (!info.tableKey.empty())
            printTableOnSheet(*ctx.out, info, c->tableRows());
    }
    flushOrFail(*ctx.out);
    if (printing) {
        const std::string error = printToPdf(ctx.paths(), c->printRecord(), c->reportTemplate(), opts.pdf);
        if (!error.empty())
            throw BadArgument(error);
    }
}

} // namespace

std::string amountHelp(const FieldSpec& field, std::string_view note)
{
    return help(field, "an amount", note);
}

std::string wholeNumberHelp(const FieldSpec& field, std::string_view note)
{
    return help(field, "a whole number", note);
}

bool setsUp(const Context& ctx, const std::string& name, std::string_view description, CLI::App& app)
{
    if (ctx.command.empty() || ctx.command == name)
        return true;
    app.add_subcommand(name, std::string(description));
    return false;
}

void addCommand(CLI::App& app, Context& ctx, CommandInfo commandInfo)
{
    auto info = std::make_shared<const CommandInfo>(std::move(commandInfo));
    auto opts = std::make_shared<Given>();
    opts->single.resize(info->inputs.size());
    opts->repeated.resize(info->inputs.size());
    CLI::App* cmd = app.add_subcommand(info->name, info->description);
    for (std::size_t i = 0; i < info->inputs.size(); ++i) {
        const InputInfo& in = info->inputs[i];
        const std::string option = "--" + in.name;
        if (in.flag) {
            cmd->add_flag(option, in.help);
            continue;
        }
        if (in.repeatable) {
            cmd->add_option(option, opts->repeated[i], in.help)
                ->type_name(in.typeName)
                ->expected(1)
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
            continue;
        }
        // Given twice it is refused by run(), naming the option; CLI11
        // keeps the last so that the message is the kit's own.
        cmd->add_option(option, opts->single[i], in.help)
            ->type_name(in.typeName)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    cmd->add_flag("--json", opts->json, "Print one JSON object with the results by their names");
    CLI::Option* csv = cmd->add_option("--csv", opts->csv,
        "Batch: one case per row of FILE (- for standard input), columns named like the options; options give "
        "the values of missing columns. Results are written as CSV, a row at a time"
            + (info->tableKey.empty() ? std::string()
                                      : ". Without FILE: the " + info->tableKey + " rows of this case as CSV"));
    if (!info->tableKey.empty())
        csv->expected(0, 1);
    if (info->prints)
        cmd->add_option("--pdf", opts->pdf,
            "Also print: write the print record and render its report to this PDF file"
                + std::string(info->printsBatch ? "; with --csv, every row's printout and a last page of the "
                                                  "batch's totals into this one file"
                                                : ""));
    if (std::any_of(info->outputs.begin(), info->outputs.end(), [](const OutputInfo& o) { return o.asShown; }))
        cmd->add_flag("--as-shown", opts->asShown,
            "With --csv: write each figure as its window shows it (cents, or whole rand), not in full");
    cmd->add_option("--headings", opts->headings,
           "With --csv: head the result columns with their keys (the default) or with their labels")
        ->type_name("keys|labels")
        ->check(CLI::IsMember({ "keys", "labels" }));
    if (!info->reportOption.empty())
        cmd->add_flag("--" + info->reportOption, opts->report, info->reportHelp);
    cmd->add_option("--inputs", opts->inputsFile,
           "Run a calculation kept in FILE (a .nettora file saved by the window or by --save); options given "
           "beside it override its values")
        ->type_name("FILE");
    cmd->add_option("--save", opts->saveFile,
           "Keep this calculation's inputs in FILE (.nettora), to be opened in the window or run with --inputs")
        ->type_name("FILE");
    cmd->callback([info, opts, cmd, &ctx] { run(*info, *cmd, *opts, ctx); });
}

int runCommandLine(CLI::App& app, Context& ctx, int argc, const char* const* argv)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, *ctx.out, *ctx.err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, *ctx.out, *ctx.err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, *ctx.out, *ctx.err);
    } catch (const CLI::ParseError& e) {
        // CLI11 repeats the arguments it could not place as they were typed,
        // line breaks and all.
        *ctx.err << "nettora-cli: " << oneLine(e.what()) << "\n";
        return 2;
    } catch (const BadArgument& e) {
        *ctx.err << "nettora-cli: " << oneLine(e.what()) << "\n";
        return 2;
    } catch (const std::exception& e) {
        // Nothing a user types may end the program with an abort: whatever
        // a reader or a calculation throws that nobody above caught is told
        // as one line, as a bad argument is.
        *ctx.err << "nettora-cli: " << oneLine(e.what()) << "\n";
        return 2;
    } catch (...) {
        *ctx.err << "nettora-cli: the command stopped on an unexpected error\n";
        return 2;
    }
    return ctx.status;
}

} // namespace nettora::cli::kit
