/*
 * Reads a payroll CSV file row by row and calculates each row as it arrives. The constructor opens
 * the file and checks the header, and each call of next then reads one line, has readPayrollCase
 * build, check and calculate a job from it, and copies out what the run keeps. A bad cell or a
 * refused job becomes that row's message and reading goes on, whereas a file that cannot be read
 * throws PayrollFileError.
 */
#include "core/period/payroll_file.h"

#include "core/common/csv_reader.h"
#include "core/common/value_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace nettora {

PayrollCase readPayrollCase(const std::vector<std::string>& columns, const PeriodJob& defaults, long row, long line,
    const std::vector<std::string>& cells)
{
    PayrollCase out;
    out.kind = defaults.kind;
    const std::string where = "row " + std::to_string(row) + " (line " + std::to_string(line) + ")";
    // Cells are matched to columns by position, so a row of another length is refused before any
    // cell is read.
    if (cells.size() != columns.size()) {
        out.message = where + ": " + std::to_string(cells.size()) + " cells where the header has "
            + std::to_string(columns.size());
        return out;
    }
    const auto place = [&where](std::string_view column) { return where + ", column " + std::string(column); };
    // Every row starts from a fresh copy of the defaults, so a blank cell falls back to them and
    // never to the row before.
    PeriodJob job = defaults;
    try {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (trimmed(cells[c]).empty())
                continue;
            // The pointer is used without a null test because the PayrollFile constructor has
            // already refused header names that periodColumn does not find. Other callers must
            // pass known columns too.
            const PeriodColumn* column = periodColumn(columns[c]);
            try {
                column->apply(job, cells[c]);
            } catch (const BadValue& e) {
                throw BadValue(place(columns[c]) + ": " + e.what());
            } catch (const RefusedValue& e) {
                // The window's own refusal of the value: told like a bad
                // cell.
                throw BadValue(place(columns[c]) + ": " + e.what());
            }
            // Copied after each cell, so a row refused at a later cell still reports the kind read
            // before it.
            out.kind = job.kind;
        }
        // Checked once all cells are in, since the kind may come from a cell anywhere in the row
        // or from the defaults.
        for (const PeriodColumn& column : periodColumns())
            if (!column.required.empty() && !job.kind)
                throw BadValue(place(column.name) + ": " + std::string(column.required) + " is required");
        try {
            checkPeriodJob(job);
        } catch (const BadInput& e) {
            throw BadValue(place(e.input) + ": " + e.what());
        } catch (const RefusedValue& e) {
            throw BadValue(where + ": " + e.what());
        }
    } catch (const BadValue& e) {
        out.message = e.what();
        return out;
    }
    out.calculated = calculatePeriodJob(job);
    // A refusal by the calculator still leaves the job set; it is the non-empty message that makes
    // hasFigures false.
    out.message = out.calculated.refusal;
    out.job = std::move(job);
    return out;
}

std::vector<std::string> payrollCsvHeader(const std::vector<std::string>& columns)
{
    std::vector<std::string> header = columns;
    for (const PeriodResultColumn& r : periodResultColumns())
        header.emplace_back(r.field->name);
    header.emplace_back(kPeriodMessageColumn);
    return header;
}

std::vector<std::string> payrollCsvRow(const std::vector<std::string>& cells, const PayrollCase& c)
{
    std::vector<std::string> line = cells;
    for (const PeriodResultColumn& r : periodResultColumns()) {
        const std::optional<double> value = c.job ? r.value(*c.job->kind, c.calculated) : std::nullopt;
        line.push_back(value ? periodResultText(r, *value) : std::string());
    }
    line.push_back(c.message);
    return line;
}

std::optional<PayrollFigures> payrollFiguresOf(const PayrollCase& c)
{
    if (!c.hasFigures())
        return std::nullopt;
    return payrollFigures(c.calculated.inputs, c.calculated.results);
}

struct PayrollFile::Impl {
    std::FILE* file = nullptr;
    std::unique_ptr<CsvReader> reader;
    std::string name;
    long rows = 0;

    ~Impl()
    {
        // The reader was built on the open file, so it goes before the file is closed.
        reader.reset();
        if (file)
            std::fclose(file);
    }

    bool read(CsvRow& row)
    {
        try {
            return reader->next(row);
        } catch (const std::runtime_error& e) {
            throw PayrollFileError(name + " cannot be read: " + e.what());
        }
    }
};

PayrollFile::PayrollFile(const std::string& path, PeriodJob defaults)
    : d(std::make_unique<Impl>())
    , defaults_(std::move(defaults))
{
    d->name = path;
    d->file = std::fopen(path.c_str(), "rb");
    // Throwing from here on leaks nothing: d is already constructed, so its destructor closes a
    // file that was opened.
    if (!d->file)
        throw PayrollFileError(path + " cannot be read: " + std::strerror(errno));
    // The length is measured before the reader exists, and the rewind puts it back at the header.
    // If seeking fails, size_ stays 0 and reading goes on.
    if (std::fseek(d->file, 0, SEEK_END) == 0) {
        size_ = std::ftell(d->file);
        std::rewind(d->file);
    }
    d->reader = std::make_unique<CsvReader>(d->file);
    CsvRow header;
    if (!d->read(header))
        throw PayrollFileError(path + " has no header line");
    for (const std::string& cell : header.cells) {
        // Names are trimmed before both checks, so " salary" and "salary" count as the same column
        // twice.
        const std::string name(trimmed(cell));
        const std::string at = path + " line " + std::to_string(header.line);
        if (!periodColumn(name))
            throw PayrollFileError(at + ": unknown column " + quoted(name));
        if (std::find(columns_.begin(), columns_.end(), name) != columns_.end())
            throw PayrollFileError(at + ": column " + quoted(name) + " appears twice");
        columns_.push_back(name);
    }
}

// Defined here, where Impl is complete, because the unique_ptr needs the full type to delete it.
PayrollFile::~PayrollFile() = default;

bool PayrollFile::next(PayrollRowRead& row, PayrollCase* full)
{
    CsvRow read;
    if (!d->read(read))
        return false;
    // Counts data rows from 1, without the header; the line number comes from the reader.
    ++d->rows;
    PayrollCase c = readPayrollCase(columns_, defaults_, d->rows, read.line, read.cells);
    row.row = d->rows;
    row.line = read.line;
    row.kind = c.job ? c.job->kind : c.kind;
    // The cells are moved out after readPayrollCase has read them by reference.
    row.cells = std::move(read.cells);
    row.figures = payrollFiguresOf(c);
    row.message = c.message;
    row.monthly = c.hasFigures() ? emp201Row(*c.job, c.calculated) : std::nullopt;
    row.sdlExempt = c.job && c.job->sdlExempt;
    // The case is handed over last, because the lines above still read from it.
    if (full)
        *full = std::move(c);
    return true;
}

std::int64_t PayrollFile::position() const
{
    const long at = std::ftell(d->file);
    return at < 0 ? 0 : at;
}

} // namespace nettora
