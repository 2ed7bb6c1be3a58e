#pragma once

#include "core/print/print_record.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace nettora {

class ScopedDatabase;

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
