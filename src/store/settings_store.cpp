/*
 * Moves setup figures between a SetupValues in memory and the settings row of table Setup, for
 * whichever fields the caller lists. Both directions turn that list into SQL columns in its own
 * order and work on the row with the lowest rowid. setupValueProblem judges figures on the way in
 * and on the way out. Each call opens its own ScopedDatabase, and a failure comes back as a text
 * naming the file.
 */
#include "store/settings_store.h"

#include "store/scoped_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace nettora {

namespace {

QString column(SetupField f)
{
    // The size is passed along, so the name need not end in a null character.
    const auto name = setupColumn(f);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString problem(const QString& path, const QString& what)
{
    return QStringLiteral("The settings file \"%1\" %2").arg(path, what);
}

} // namespace

QString LoadSetup(const QString& path, std::span<const SetupField> fields, SetupValues& into)
{
    ScopedDatabase db(path);
    if (!db.isOpen())
        return db.error();
    QStringList columns;
    for (SetupField f : fields)
        columns << column(f);
    QSqlQuery q(db.database());
    // Column names come from the program's own list, never from input.
    if (!q.exec(QStringLiteral("SELECT %1 FROM Setup ORDER BY rowid LIMIT 1").arg(columns.join(u','))))
        return failureOn(
            path, q.lastError(), QStringLiteral("The settings file \"%1\" cannot be read (table Setup): %2"));
    if (!q.next())
        return problem(path, QStringLiteral("has no settings row in table Setup."));
    // Figures gather in a copy: if the third field is bad, the first two have not yet reached
    // `into`. Fields outside the list keep the caller's values.
    SetupValues read = into;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const QVariant v = q.value(i);
        // Tested before the conversion, so that an empty field gets its own message and is not
        // taken for a figure.
        if (v.isNull())
            return problem(path, QStringLiteral("has an empty %1 field in table Setup.").arg(columns[i]));
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            return problem(path, QStringLiteral("has an unreadable %1 field in table Setup.").arg(columns[i]));
        // A figure no Setup panel could have saved would give figures of
        // Inf or rates the options cannot show; the file is refused whole.
        const SetupField field = fields[static_cast<std::size_t>(i)];
        if (const std::string why = setupValueProblem(field, d); !why.empty())
            return problem(path,
                QStringLiteral("holds %1 in field %2 (\"%3\") of table Setup, which %4.")
                    .arg(v.toString(), columns[i], QString::fromStdString(std::string(setupLabel(field))),
                        QString::fromStdString(why)));
        setSetupNumber(read, field, d);
    }
    into = read;
    return {};
}

QString SaveSetup(const QString& path, std::span<const SetupField> fields, const SetupValues& from)
{
    // What the file refuses when read it never receives: a value outside its
    // field's range is not saved, and nothing else of the save is written.
    for (SetupField f : fields) {
        // The yes/no choice is bound below as 1 or 0, so it has no range to check.
        if (f == SetupField::CompCarMPYesNo)
            continue;
        if (const std::string why = setupValueProblem(f, setupNumber(from, f)); !why.empty())
            return problem(path,
                QStringLiteral("was not changed: %1 %2.")
                    .arg(QString::fromStdString(std::string(setupLabel(f))), QString::fromStdString(why)));
    }
    // Opened only after the values have passed, so a refused save does not touch the file.
    ScopedDatabase db(path);
    if (!db.isOpen())
        return db.error();
    QStringList assignments;
    for (SetupField f : fields)
        assignments << column(f) + QStringLiteral(" = ?");
    QSqlQuery q(db.database());
    // In an empty table min(rowid) is NULL, which no rowid equals: the statement succeeds but
    // changes no row, and the row count below catches that.
    q.prepare(QStringLiteral("UPDATE Setup SET %1 WHERE rowid = (SELECT min(rowid) FROM Setup)")
                  .arg(assignments.join(QStringLiteral(", "))));
    // Values are bound by position, so this loop must follow the same field order as the
    // assignments above.
    for (SetupField f : fields) {
        if (f == SetupField::CompCarMPYesNo)
            q.addBindValue(from.compCarMPYesNo ? 1 : 0);
        else
            q.addBindValue(setupNumber(from, f));
    }
    if (!q.exec())
        return failureOn(
            path, q.lastError(), QStringLiteral("The settings file \"%1\" could not be saved (table Setup): %2"));
    if (q.numRowsAffected() != 1)
        return problem(path, QStringLiteral("has no settings row in table Setup; nothing was saved."));
    return {};
}

} // namespace nettora
