/*
 * Turns a template file into text plus the names of its tables, and reads such a table whole into
 * memory. Loading comes first, because the table names passed to readRows() are found in the
 * template's first line. Both functions report failure as a message ready for the user, and an
 * empty message means success. Rows are read through the caller's open database, so inside a write
 * transaction they include what it has just written.
 */
#include "report/template_source.h"

#include "report/template_renderer.h"
#include "store/scoped_database.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <tuple>
#include <utility>

namespace nettora::templating {

namespace {

// The first line names the table the template reads and, for a report of a
// record with its lines in a table of their own (the loan and its
// schedule), the table {{#rows}} goes through:
//   <!-- table: Loans rows: Amort -->
std::pair<QString, QString> firstLineTables(const QString& text)
{
    const QString firstLine = text.section(u'\n', 0, 0).trimmed();
    // Without the "rows:" part the second capture is empty: "<!-- table: DailyBal -->" gives
    // "DailyBal" and "", and {{#rows}} then goes through the first table. A line that does not
    // match gives two empty names.
    static const QRegularExpression re(QStringLiteral(R"(^<!--\s*table:\s*([^\s>]+)(?:\s+rows:\s*([^\s>]+))?\s*-->$)"));
    const auto m = re.match(firstLine);
    return m.hasMatch() ? std::pair { m.captured(1), m.captured(2) } : std::pair<QString, QString> {};
}

} // namespace

LoadedTemplate loadTemplate(const QString& templatePath)
{
    LoadedTemplate t;
    QFile file(templatePath);
    // A folder of that name also counts as not found.
    if (!QFileInfo(templatePath).isFile()) {
        t.error = QStringLiteral("The report template \"%1\" was not found.").arg(templatePath);
        return t;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        t.error
            = QStringLiteral("The report template \"%1\" could not be read: %2").arg(templatePath, file.errorString());
        return t;
    }
    // Checked before reading, so an oversized file is never loaded; exactly 1048576 bytes still
    // passes.
    if (file.size() > kMaxTemplateBytes) {
        t.error = QStringLiteral("The report template \"%1\" is larger than any report template (%2 bytes).")
                      .arg(templatePath)
                      .arg(file.size());
        return t;
    }
    t.text = QString::fromUtf8(file.readAll());
    // A byte-order mark left in front would keep the first line from matching the pattern, which
    // is anchored at its start.
    if (t.text.startsWith(QChar(0xFEFF)))
        t.text.remove(0, 1);
    t.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::tie(t.table, t.rowsTable) = firstLineTables(t.text);
    if (t.table.isEmpty())
        t.error = QStringLiteral("The report template \"%1\" does not name its table: its first line must be "
                                 "<!-- table: Name -->.")
                      .arg(templatePath);
    return t;
}

// Appends to rows without clearing it, so the caller passes an empty one.
QString readRows(const ScopedDatabase& db, const QString& templatePath, const QString& table, TableRows& rows)
{
    QSqlQuery exists(db.database());
    // This comparison is case-sensitive, unlike SQLite's own table lookup: "loans" is refused
    // where the table is "Loans".
    exists.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    exists.addBindValue(table);
    if (!exists.exec())
        return isBusy(exists.lastError())
            ? QStringLiteral("The report template \"%1\" cannot be run: %2").arg(templatePath, inUseMessage(db.path()))
            : QStringLiteral("The report template \"%1\" cannot read the print-record database \"%2\": %3")
                  .arg(templatePath, db.path(), exists.lastError().text());
    if (!exists.next())
        return QStringLiteral(
            "The report template \"%1\" reads table %2, which the print-record database \"%3\" does not have.")
            .arg(templatePath, table, db.path());
    // A table name cannot be bound as a parameter, so it is quoted, with inner quotes doubled.
    QString quoted = table;
    quoted.replace(u'"', QStringLiteral("\"\""));
    // The name has just been found in the file's own schema.
    QSqlQuery q(db.database());
    if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(quoted)))
        return QStringLiteral("The report template \"%1\" cannot read table %2 of \"%3\": %4")
            .arg(templatePath, table, db.path(), q.lastError().text());
    // Column names are taken even when no row follows, so an empty table still knows its columns;
    // each row's values keep the same order as these names.
    const QSqlRecord rec = q.record();
    for (int c = 0; c < rec.count(); ++c)
        rows.columns.push_back(rec.fieldName(c).toStdString());
    while (q.next()) {
        std::vector<QVariant> row;
        row.reserve(static_cast<std::size_t>(rec.count()));
        for (int c = 0; c < rec.count(); ++c)
            row.push_back(q.value(c));
        rows.rows.push_back(std::move(row));
    }
    return {};
}

} // namespace nettora::templating
