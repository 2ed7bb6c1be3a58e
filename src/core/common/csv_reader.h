#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nettora {

// One row of a CSV file: its cells and the line it starts on.
struct CsvRow {
    std::vector<std::string> cells;
    long line = 0;
};

// Reads a CSV file (RFC 4180: commas, double quotes around a cell holding
// commas, quotes or line breaks, "" for a quote inside one) a piece at a
// time, so that a file of any length is read in the same small memory. A
// UTF-8 byte-order mark is skipped, CRLF and LF line ends are both taken,
// and blank lines are passed over. The parsing is libcsv's; this adds the
// line numbers, which a message about a row needs.
class CsvReader {
public:
    // Reads from an open file (standard input included); the caller keeps
    // it open and closes it.
    explicit CsvReader(std::FILE* file);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next row, or false at the end of the file. Throws
    // std::runtime_error when the file cannot be read.
    bool next(CsvRow& row);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The cells as one line of a CSV file (without its line end): each quoted
// only when it must be (it holds a comma, a quote or a line break), a
// quote inside doubled.
std::string csvLine(const std::vector<std::string>& cells);

} // namespace nettora
