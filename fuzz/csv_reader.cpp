// The batch reader on any file: it hands out rows in order of their lines,
// each cell and line within the limits, or stops with a CsvError; nothing
// else escapes and nothing hangs.
#include "core/common/csv_reader.h"
#include "fuzz_support.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nettora;
    if (size == 0)
        return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file)
        return 0;
    try {
        CsvReader reader(file);
        CsvRow row;
        long lastLine = 0;
        while (reader.next(row)) {
            if (row.line <= lastLine || row.cells.empty())
                fuzz::fail("row on line " + std::to_string(row.line) + " after line " + std::to_string(lastLine));
            lastLine = row.line;
            std::size_t bytes = 0;
            for (const std::string& cell : row.cells) {
                if (cell.size() > kMostCsvCellBytes)
                    fuzz::fail("a cell beyond the limit");
                bytes += cell.size() + 1;
            }
            if (bytes > kMostCsvLineBytes)
                fuzz::fail("a line beyond the limit");
        }
    } catch (const CsvError& e) {
        if (std::string(e.what()).find('\n') != std::string::npos)
            fuzz::fail(std::string("a message on two lines: ") + e.what());
    }
    std::fclose(file);
    return 0;
}
