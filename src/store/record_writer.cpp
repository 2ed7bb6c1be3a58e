/*
 * Carries out a print batch step by step, each step either updating a table's single row in place
 * or emptying a table and refilling it. Table and column names go into the SQL text only after
 * they are found in the file's own schema, while values are bound. The first problem ends the work
 * and comes back as a message; an empty text means success. The steps run inside a write
 * transaction held by the caller, so what earlier steps changed is undone together with the failed
 * one.
 */
#include "store/record_writer.h"

#include "store/scoped_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <set>

namespace nettora {

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// A name that has been found in the file's own schema, quoted for SQL text.
QString quoted(const QString& name)
{
    // A quote inside the name is doubled so it cannot end the identifier early: a"b becomes
    // "a""b".
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// A number is bound as a double and not as text. Whatever is not a double has to be a string,
// since std::get throws on another alternative.
QVariant bound(const PrintValue& v)
{
    if (const double* d = std::get_if<double>(&v))
        return *d;
    return qs(std::get<std::string>(v));
}

// Runs single steps on a connection that is already open. It neither begins nor ends a
// transaction, so after a failed step the caller must roll back.
class Writer {
public:
    Writer(const QSqlDatabase& db, QString path)
        : db_(db)
        , path_(std::move(path))
    {
    }

    // Each returns an empty text or the message naming file and table.
    QString write(const PrintBatch::Step& step)
    {
        const QString table = qs(step.table);
        if (!tableExists(table))
            return problem(table,
                QStringLiteral("has no table %1 (table names must match exactly, letter case included).")
                    .arg(table.isEmpty() ? QStringLiteral("(unnamed)") : table));
        const auto columns = columnsOf(table);
        if (!columns)
            return *columns.error;
        // The kind of step has to suit the kind of table, and this is settled before any row is
        // touched. An update step must carry at least one row, and only its first is used.
        if (step.kind == PrintBatch::Kind::UpdateRow) {
            if (isMultiRowPrintTable(step.table))
                return problem(table,
                    QStringLiteral("table %1 holds one row per line and is refilled, not edited in place.").arg(table));
            return updateRow(table, columns.names, step.rows.front());
        }
        if (!isMultiRowPrintTable(step.table))
            return problem(
                table, QStringLiteral("table %1 holds a single row and cannot be emptied and refilled.").arg(table));
        return replaceRows(table, columns.names, step.rows);
    }

private:
    struct Columns {
        std::set<QString> names;
        std::optional<QString> error;
        // True when the columns could be read, even if the set of names is empty.
        explicit operator bool() const { return !error; }
    };

    QString problem(const QString& table, const QString& what) const
    {
        // The three-argument arg() fills the places in one pass, so a "%2" within a table name or
        // path stays as it is.
        return QStringLiteral(
            "The report record could not be written to table %1 of the print-record database \"%2\": %3")
            .arg(table, path_, what);
    }

    // SQLite matches table names in SQL without regard to case, but this comparison is exact,
    // which enforces the letter-case rule. A query that fails also counts as a missing table.
    bool tableExists(const QString& table)
    {
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
        q.addBindValue(table);
        return q.exec() && q.next();
    }

    Columns columnsOf(const QString& table)
    {
        Columns c;
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        q.addBindValue(table);
        if (!q.exec()) {
            c.error = problem(table, QStringLiteral("its columns cannot be read: %1").arg(q.lastError().text()));
            return c;
        }
        while (q.next())
            c.names.insert(q.value(0).toString());
        return c;
    }

    // The record's column names, each checked against the table; empty on
    // success, else the message.
    QString checkColumns(
        const QString& table, const std::set<QString>& known, const PrintRecord& record, QStringList& out) const
    {
        // A record that names no table is accepted for whichever table the step names.
        if (!record.table.empty() && qs(record.table) != table)
            return problem(table, QStringLiteral("a row meant for table %1 was given with it.").arg(qs(record.table)));
        std::set<QString> seen;
        for (const auto& [name, value] : record.columns) {
            const QString column = qs(name);
            if (!known.contains(column))
                return problem(table,
                    QStringLiteral("table %1 has no column %2 (column names must match exactly, letter case included).")
                        .arg(table, column));
            if (!seen.insert(column).second)
                return problem(table, QStringLiteral("column %1 is given twice.").arg(column));
            // Names are kept in the record's order, because the values are later bound by walking
            // the same columns again.
            out << column;
        }
        return {};
    }

    QString updateRow(const QString& table, const std::set<QString>& known, const PrintRecord& record)
    {
        QStringList columns;
        if (QString e = checkColumns(table, known, record, columns); !e.isEmpty())
            return e;
        // The UPDATE below has no WHERE clause, so this count is what limits it to one row. With 0
        // rows it would change nothing and still succeed; with 2 it would overwrite both.
        QSqlQuery count(db_);
        if (!count.exec(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table))) || !count.next())
            return problem(table, QStringLiteral("the table cannot be read: %1").arg(count.lastError().text()));
        const qlonglong rows = count.value(0).toLongLong();
        if (rows != 1)
            return problem(
                table, QStringLiteral("table %1 must hold exactly one row but holds %2.").arg(table).arg(rows));
        // Checked after the count, so a record without columns still reports a table with the
        // wrong number of rows.
        if (columns.isEmpty())
            return {};
        QStringList assignments;
        for (const QString& c : columns)
            assignments << quoted(c) + QStringLiteral(" = ?");
        QSqlQuery q(db_);
        if (!q.prepare(QStringLiteral("UPDATE %1 SET %2").arg(quoted(table), assignments.join(QStringLiteral(", ")))))
            return problem(table, q.lastError().text());
        for (const auto& [name, value] : record.columns)
            q.addBindValue(bound(value));
        if (!q.exec())
            return problem(table, q.lastError().text());
        return {};
    }

    QString replaceRows(const QString& table, const std::set<QString>& known, const std::vector<PrintRecord>& rows)
    {
        // Every row is checked before the DELETE, so a bad column in the last row is reported
        // while the table is still full. An empty list of rows just empties the table.
        std::vector<QStringList> columnsOfRow(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (QString e = checkColumns(table, known, rows[i], columnsOfRow[i]); !e.isEmpty())
                return e;
        QSqlQuery del(db_);
        if (!del.exec(QStringLiteral("DELETE FROM %1").arg(quoted(table))))
            return problem(table, del.lastError().text());
        // Rows with the same columns share one prepared statement: a
        // schedule writes hundreds of them.
        QSqlQuery q(db_);
        QString prepared;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QString sql;
            // SQLite does not accept an empty column list, so a row without columns is inserted
            // entirely from the table's defaults.
            if (columnsOfRow[i].isEmpty()) {
                sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table));
            } else {
                QStringList names;
                QStringList marks;
                for (const QString& c : columnsOfRow[i]) {
                    names << quoted(c);
                    marks << QStringLiteral("?");
                }
                sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            }
            // Only the previous statement is remembered. Rows with columns A,B then A,B then A
            // prepare twice; the same columns in another order give a different text and are
            // prepared again.
            if (sql != prepared) {
                if (!q.prepare(sql))
                    return problem(table, q.lastError().text());
                prepared = sql;
            }
            // Places count from 0 in column order, and each is bound anew for every row, so no
            // value is carried over from the row before.
            int place = 0;
            for (const auto& [name, value] : rows[i].columns)
                q.bindValue(place++, bound(value));
            if (!q.exec())
                return problem(table, q.lastError().text());
        }
        return {};
    }

    // A handle to the caller's connection, so the queries here take part in its open transaction.
    QSqlDatabase db_;
    QString path_;
};

// Names a table in messages about the batch as a whole, where no single step is at fault. Empty
// for a batch without steps.
QString firstTableOf(const PrintBatch& batch)
{
    return batch.steps().empty() ? QString() : qs(batch.steps().front().table);
}

} // namespace

QString writePrintSteps(const ScopedDatabase& db, const PrintBatch& batch)
{
    Writer writer(db.database(), db.path());
    // Order matters: a later step sees what earlier ones wrote, for instance when it counts a
    // table's rows.
    for (const PrintBatch::Step& step : batch.steps())
        if (QString e = writer.write(step); !e.isEmpty())
            return e;
    return {};
}

QString writePrintBatch(const QString& databasePath, const PrintBatch& batch)
{
    ScopedDatabase db(databasePath);
    // Declared after the database so that it is destroyed first and can roll back while the
    // connection is still open. A file that could not be opened also shows up here, as an inactive
    // transaction carrying the database's error.
    WriteTransaction transaction(db);
    if (!transaction.isActive())
        return QStringLiteral("The report record for table %1 could not be written: %2")
            .arg(firstTableOf(batch), transaction.error());
    if (QString e = writePrintSteps(db, batch); !e.isEmpty())
        return e; // rolled back as the transaction goes
    // A failed commit has already rolled back by the time it returns its message.
    if (QString e = transaction.commit(); !e.isEmpty())
        return QStringLiteral("The report record for table %1 could not be saved: %2").arg(firstTableOf(batch), e);
    return {};
}

} // namespace nettora
