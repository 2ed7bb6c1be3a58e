#include "cli/kit/internal.h"

#include "cli/kit/print_library.h"
#include "cli/kit/print_path.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace nettora::cli::kit {

namespace {

// How often a long batch says how far it has come, in rows.
constexpr long kProgressEvery = 10000;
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
            if (refusal.empty()) {
                printed(series_->add(c_.reportTemplate(), c_.printRecord()));
                for (const PrintPage& page : c_.pagesAfter())
                    printed(series_->add(page.reportTemplate, page.record));
            }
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

} // namespace

void runBatch(const CommandInfo& info, Case& c, const GivenInputs& givenByOptions, const Given& opts, Context& ctx)
{
    Batch(info, c, givenByOptions, opts, ctx).run();
}

} // namespace nettora::cli::kit
