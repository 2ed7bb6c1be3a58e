#pragma once

#include "report/print_record.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace nettora {

class ScopedDatabase;

// Everything one print writes into the print-record database, applied in
// one opening of the file and one transaction: either all of it is written
// or nothing is changed.
//
// A one-row table's record is written into the table's single row in place;
// a column the record leaves out keeps what an earlier print gave it. A
// multi-row table (the company-car register and the loan schedule) is
// emptied and refilled with the rows given, in their order.
class PrintBatch {
public:
    enum class Kind { UpdateRow, ReplaceRows };
    struct Step {
        Kind kind = Kind::UpdateRow;
        std::string table;
        std::vector<PrintRecord> rows; // one record for UpdateRow
    };

    PrintBatch() = default;
    // The common print: one record for its one-row table.
    PrintBatch(PrintRecord record) { update(std::move(record)); } // NOLINT: implicit on purpose

    PrintBatch& update(PrintRecord record);
    // The rows' own table names may be left empty; a name other than
    // `table` is refused when written. No rows leaves the table empty.
    PrintBatch& replace(std::string table, std::vector<PrintRecord> rows);

    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

// The tables that hold one row per vehicle or per schedule line rather than
// one row edited in place.
bool isMultiRowPrintTable(std::string_view table);

// Writes the batch into the print-record database at databasePath. Table and
// column names are checked against the file's own tables (letter case
// included) before they are used; values are always bound. Returns an empty
// text on success, or a message naming the file and the table at fault
// (missing file or table, a one-row table without exactly one row, an
// unknown column, a failed write); the database is then left as it was.
QString writePrintBatch(const QString& databasePath, const PrintBatch& batch);

// The same steps on a database the caller has opened and holds in a write
// transaction, so that it can read the rows back before another writer can
// change them. Returns an empty text or the message; the caller rolls back.
QString writePrintSteps(const ScopedDatabase& db, const PrintBatch& batch);

inline QString writePrintRecord(const QString& databasePath, const PrintRecord& record)
{
    return writePrintBatch(databasePath, PrintBatch(record));
}

} // namespace nettora
