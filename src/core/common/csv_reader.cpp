#include "core/common/csv_reader.h"

#include <csv.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <stdexcept>

namespace nettora {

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
    bool inRow = false;
    // Rows finished by the last piece read: at most one piece's worth.
    std::deque<CsvRow> ready;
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
        d->current.cells.emplace_back(text ? text : "", text ? size : 0);
        // A quoted cell may hold line breaks: the next row starts lower.
        for (std::size_t i = 0; text && i < size; ++i)
            if (text[i] == '\n')
                ++d->line;
    }

    static void onRowEnd(int terminator, void* self) noexcept
    {
        auto* d = static_cast<Impl*>(self);
        if (d->inRow) {
            d->ready.push_back(std::move(d->current));
            d->current = {};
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
    row = std::move(d->ready.front());
    d->ready.pop_front();
    return true;
}

std::string csvLine(const std::vector<std::string>& cells)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += ',';
        const std::string& text = cells[i];
        if (text.find_first_of(",\"\n\r") == std::string::npos) {
            line += text;
            continue;
        }
        line += '"';
        for (const char c : text) {
            if (c == '"')
                line += '"';
            line += c;
        }
        line += '"';
    }
    return line;
}

} // namespace nettora
