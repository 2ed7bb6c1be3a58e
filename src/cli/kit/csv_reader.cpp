#include "cli/kit/csv_reader.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <stdexcept>

namespace nettora::cli::kit {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

} // namespace

struct CsvReader::Impl {
    std::FILE* file = nullptr;
    csv_parser parser {};
    bool atStart = true;
    bool atEnd = false;
    long line = 1; // the line the parser has reached
    CsvRow current;
    // The cells of the current row so far; the cell list may hold more,
    // kept from an earlier row to be written over.
    std::size_t cellsUsed = 0;
    bool inRow = false;
    // Rows finished by the last piece read: at most one piece's worth.
    std::deque<CsvRow> ready;
    // The cell lists of rows already handed out, kept for the rows to come
    // so that a long file is read without allocating for each row or cell.
    std::vector<std::vector<std::string>> spare;
    std::vector<char> buffer = std::vector<char>(kChunk);

    // libcsv calls these from C: nothing may throw through them.
    static void onCell(void* data, std::size_t size, void* self) noexcept
    {
        auto* d = static_cast<Impl*>(self);
        if (!d->inRow) {
            d->inRow = true;
            d->current.line = d->line;
        }
        const char* text = static_cast<const char*>(data);
        std::vector<std::string>& cells = d->current.cells;
        if (d->cellsUsed < cells.size())
            cells[d->cellsUsed].assign(text ? text : "", text ? size : 0);
        else
            cells.emplace_back(text ? text : "", text ? size : 0);
        ++d->cellsUsed;
        // A quoted cell may hold line breaks: the next row starts lower.
        if (text && size > 0 && std::memchr(text, '\n', size))
            d->line += std::count(text, text + size, '\n');
    }

    static void onRowEnd(int terminator, void* self) noexcept
    {
        auto* d = static_cast<Impl*>(self);
        if (d->inRow) {
            d->current.cells.resize(d->cellsUsed);
            d->ready.push_back(std::move(d->current));
            d->current = {};
            d->cellsUsed = 0;
            if (!d->spare.empty()) {
                d->current.cells = std::move(d->spare.back());
                d->spare.pop_back();
            }
            d->inRow = false;
        }
        // Every line feed outside a cell is reported (CSV_REPALL_NL), so
        // the count holds for blank lines and CRLF ends alike.
        if (terminator == CSV_LF)
            ++d->line;
    }

    void readPiece()
    {
        std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        if (got == 0) {
            if (std::ferror(file))
                throw std::runtime_error(std::strerror(errno));
            csv_fini(&parser, onCell, onRowEnd, this);
            atEnd = true;
            return;
        }
        const char* start = buffer.data();
        if (atStart) {
            atStart = false;
            if (got >= 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0) {
                start += 3;
                got -= 3;
            }
        }
        if (csv_parse(&parser, start, got, onCell, onRowEnd, this) != got)
            throw std::runtime_error(csv_strerror(csv_error(&parser)));
    }
};

CsvReader::CsvReader(std::FILE* file)
    : d(std::make_unique<Impl>())
{
    d->file = file;
    if (csv_init(&d->parser, CSV_REPALL_NL) != 0)
        throw std::runtime_error("cannot start the CSV reader");
}

CsvReader::~CsvReader()
{
    csv_free(&d->parser);
}

bool CsvReader::next(CsvRow& row)
{
    while (d->ready.empty() && !d->atEnd)
        d->readPiece();
    if (d->ready.empty())
        return false;
    // The caller's previous row goes back for the rows to come, its cells
    // (and their room) to be written over.
    std::swap(row, d->ready.front());
    d->spare.push_back(std::move(d->ready.front().cells));
    d->ready.pop_front();
    return true;
}

} // namespace nettora::cli::kit
