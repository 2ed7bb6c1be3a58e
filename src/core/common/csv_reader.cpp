#include "core/common/csv_reader.h"

#include "core/common/display_format.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>

namespace nettora {

namespace {

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kChunk = 64 * kKiB;

std::string bytesInWords(std::size_t bytes)
{
    return bytes % (kKiB * kKiB) == 0 ? std::to_string(bytes / (kKiB * kKiB)) + " MiB"
                                      : std::to_string(bytes / kKiB) + " KiB";
}

} // namespace

struct CsvReader::Impl {
    std::FILE* file = nullptr;
    csv_parser parser {};
    bool atStart = true;
    bool atEnd = false;
    long line = 1; // the line the parser has reached
    // The last line end was a CR: a LF right after it ends the same line.
    bool afterCr = false;
    CsvRow current;
    // The cells of the current row so far; the cell list may hold more,
    // kept from an earlier row to be written over.
    std::size_t cellsUsed = 0;
    bool inRow = false;
    std::size_t rowBytes = 0; // of the row being read, its cells so far
    // Rows finished by the last piece read: at most one piece's worth.
    std::deque<CsvRow> ready;
    // Found by a callback, which must not throw: thrown after the piece.
    std::optional<CsvError> fault;
    // The cell lists of rows already handed out, kept for the rows to come
    // so that a long file is read without allocating for each row or cell.
    std::vector<std::vector<std::string>> spare;
    std::vector<char> buffer = std::vector<char>(kChunk);

    // libcsv calls these from C: nothing may throw through them.
    static void onCell(void* data, std::size_t size, void* self) noexcept
    {
        auto* d = static_cast<Impl*>(self);
        if (d->fault)
            return;
        if (!d->inRow) {
            d->inRow = true;
            d->current.line = d->line;
            d->rowBytes = 0;
        }
        d->afterCr = false;
        d->rowBytes += size + 1;
        if (size > kMostCsvCellBytes) {
            d->fault.emplace(d->line,
                "line " + std::to_string(d->line) + ": a cell is longer than " + bytesInWords(kMostCsvCellBytes));
            return;
        }
        if (d->rowBytes > kMostCsvLineBytes) {
            d->fault.emplace(d->current.line,
                "line " + std::to_string(d->current.line) + " is longer than " + bytesInWords(kMostCsvLineBytes));
            return;
        }
        const char* text = static_cast<const char*>(data);
        std::vector<std::string>& cells = d->current.cells;
        if (d->cellsUsed < cells.size())
            cells[d->cellsUsed].assign(text ? text : "", text ? size : 0);
        else
            cells.emplace_back(text ? text : "", text ? size : 0);
        ++d->cellsUsed;
        // A quoted cell may hold line breaks: the next row starts lower. Most
        // cells hold none, and are passed over with one scan each.
        if (text && size > 0 && (std::memchr(text, '\n', size) || std::memchr(text, '\r', size))) {
            for (std::size_t i = 0; i < size; ++i)
                if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == size || text[i + 1] != '\n')))
                    ++d->line;
        }
    }

    static void onRowEnd(int terminator, void* self) noexcept
    {
        auto* d = static_cast<Impl*>(self);
        if (d->fault)
            return;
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
        // Every line end outside a cell is reported (CSV_REPALL_NL), a CRLF
        // as a CR and then a LF, so the count holds for blank lines and
        // every kind of line end.
        if (terminator == CSV_CR || (terminator == CSV_LF && !d->afterCr))
            ++d->line;
        d->afterCr = terminator == CSV_CR;
    }

    // The parser is inside a cell it has not finished: what it holds of it
    // so far, and of the row, is kept to the limits too.
    void checkUnfinished()
    {
        const std::size_t cell = parser.entry_pos;
        if (cell > kMostCsvCellBytes) {
            // A quoted cell that runs on this far has most likely lost its
            // closing quote.
            fault.emplace(line,
                parser.quoted
                    ? "the quote opened on line " + std::to_string(line) + " is not closed within "
                        + bytesInWords(kMostCsvCellBytes) + ", the most a cell holds"
                    : "line " + std::to_string(line) + ": a cell is longer than " + bytesInWords(kMostCsvCellBytes));
        } else if (inRow && rowBytes + cell > kMostCsvLineBytes) {
            fault.emplace(current.line,
                "line " + std::to_string(current.line) + " is longer than " + bytesInWords(kMostCsvLineBytes));
        }
    }

    void finish()
    {
        atEnd = true;
        // Strict at the end only: a file that ends inside a quoted cell is
        // refused rather than read as one last cell holding everything after
        // the quote. That cell began on the line reached.
        csv_set_opts(&parser, static_cast<unsigned char>(csv_get_opts(&parser) | CSV_STRICT | CSV_STRICT_FINI));
        if (csv_fini(&parser, onCell, onRowEnd, this) != 0 && !fault)
            fault.emplace(line, "the quote opened on line " + std::to_string(line) + " is never closed");
    }

    // Reads and parses the next piece of the file. A fault found in it is
    // kept until the rows before it have been handed out.
    void readPiece()
    {
        std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        if (got == 0) {
            if (std::ferror(file)) {
                atEnd = true;
                fault.emplace(0, std::strerror(errno));
                return;
            }
            finish();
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
        if (csv_parse(&parser, start, got, onCell, onRowEnd, this) != got && !fault)
            fault.emplace(line, csv_strerror(csv_error(&parser)));
        if (!fault)
            checkUnfinished();
    }
};

CsvReader::CsvReader(std::FILE* file)
    : d(std::make_unique<Impl>())
{
    d->file = file;
    if (csv_init(&d->parser, CSV_REPALL_NL) != 0)
        throw CsvError(0, "cannot start the CSV reader");
}

CsvReader::~CsvReader()
{
    csv_free(&d->parser);
}

bool CsvReader::next(CsvRow& row)
{
    while (d->ready.empty() && !d->atEnd && !d->fault)
        d->readPiece();
    if (d->ready.empty()) {
        if (d->fault)
            throw *d->fault;
        return false;
    }
    // The caller's previous row goes back for the rows to come, its cells
    // (and their room) to be written over.
    std::swap(row, d->ready.front());
    d->spare.push_back(std::move(d->ready.front().cells));
    d->ready.pop_front();
    return true;
}

namespace {

bool needsQuotes(char c)
{
    constexpr std::uint64_t kSpecial = 1ULL << ',' | 1ULL << '"' | 1ULL << '\n' | 1ULL << '\r';
    const auto u = static_cast<unsigned char>(c);
    return u < 64 && (kSpecial >> u & 1) != 0;
}

} // namespace

void CsvLine::cell(std::string_view text)
{
    // Room for a separator, two quotes and every character doubled.
    char* const start = room(2 * text.size() + 3);
    // Copied as it is checked; a character that needs quoting sends it back
    // to be written again, quoted.
    char* p = start;
    for (const char c : text) {
        if (needsQuotes(c))
            return quoted(start, text);
        *p++ = c;
    }
    used_ = static_cast<std::size_t>(p - buffer_.data());
}

void CsvLine::number(double value, bool twoDecimals)
{
    char* p = room(kNumberTextRoom);
    p = twoDecimals ? writeTwoDecimals(p, value) : writePlainNumber(p, value);
    used_ = static_cast<std::size_t>(p - buffer_.data());
}

void CsvLine::end()
{
    if (used_ == buffer_.size())
        buffer_.resize(2 * buffer_.size());
    buffer_[used_++] = '\n';
}

void CsvLine::quoted(char* p, std::string_view text)
{
    *p++ = '"';
    for (const char c : text) {
        if (c == '"')
            *p++ = '"';
        *p++ = c;
    }
    *p++ = '"';
    used_ = static_cast<std::size_t>(p - buffer_.data());
}

char* CsvLine::room(std::size_t size)
{
    if (used_ + size + 2 > buffer_.size())
        buffer_.resize(std::max(2 * buffer_.size(), used_ + size + 2));
    char* p = buffer_.data() + used_;
    if (cells_++ > 0)
        *p++ = ',';
    return p;
}

} // namespace nettora
