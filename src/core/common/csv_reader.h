#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nettora {

// One row of a CSV file: its cells and the line it starts on.
struct CsvRow {
    std::vector<std::string> cells;
    long line = 0;
};

// The most a batch file's cell and line (a row, quoted line breaks and all)
// may hold, in bytes. The longest cell of a real batch is a name on the
// printout (50 characters) or a path to a register file (a few hundred
// bytes), and a row has a few dozen columns: 64 KiB and 1 MiB are far beyond
// any payroll, and keep a file with no line ends (/dev/zero, a file that is
// no CSV) from filling the memory.
inline constexpr std::size_t kMostCsvCellBytes = std::size_t { 64 } * 1024;
inline constexpr std::size_t kMostCsvLineBytes = std::size_t { 1024 } * 1024;

// A file the reader cannot go on with: it cannot be read, a line or cell is
// beyond the limits above, or a quote is never closed. Nothing after it can
// be trusted, so reading stops. `line` is the line at fault (0: none).
struct CsvError : std::runtime_error {
    CsvError(long atLine, const std::string& message)
        : std::runtime_error(message)
        , line(atLine)
    {
    }
    long line = 0;
};

// Reads a CSV file (RFC 4180: commas, double quotes around a cell holding
// commas, quotes or line breaks, "" for a quote inside one) a piece at a
// time, so that a file of any length is read in the same small memory. A
// UTF-8 byte-order mark is skipped, CRLF, LF and CR line ends are all taken,
// and blank lines are passed over. The parsing is libcsv's; this adds the
// line numbers, which a message about a row needs, and the limits above.
class CsvReader {
public:
    // Reads from an open file (standard input included); the caller keeps
    // it open and closes it.
    explicit CsvReader(std::FILE* file);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next row, or false at the end of the file. Throws CsvError when
    // the file cannot be read or is beyond the limits, and when it ends
    // inside a quoted cell.
    bool next(CsvRow& row);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A line of CSV output, cell by cell, in one buffer that keeps its room
// from one row to the next: a batch of any length writes without
// allocating for each row.
class CsvLine {
public:
    void clear()
    {
        used_ = 0;
        cells_ = 0;
    }
    // A text cell, quoted only when it must be (it holds a comma, a quote or
    // a line break), a quote inside doubled.
    void cell(std::string_view text);
    // A figure: in full (the shortest text that reads back as it), or with
    // two decimals as a field shows it. A figure never needs quoting.
    void number(double value, bool twoDecimals);
    // Ends the line (with a line feed).
    void end();
    std::string_view text() const { return { buffer_.data(), used_ }; }

private:
    void quoted(char* p, std::string_view text);
    // Where the next cell goes, after its separator, with room for `size`
    // characters behind it.
    char* room(std::size_t size);

    std::string buffer_ = std::string(256, '\0');
    std::size_t used_ = 0;
    std::size_t cells_ = 0;
};

} // namespace nettora
