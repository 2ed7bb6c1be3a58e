/*
 * Gives tests a disposable folder of files they may change, plus direct SQL access to a database
 * file and the text of a PDF. The folder is filled once, on construction, and its QTemporaryDir
 * deletes it on destruction. The SQL helpers open the database anew on every call, so they share
 * no connection object.
 */
#include "test_support.h"

#include "store/scoped_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace nettora::test {

ProgramFolder::ProgramFolder()
    : ProgramFolder(
        { QStringLiteral("*.db"), QStringLiteral("*.rpt"), QStringLiteral("*.rpi"), QStringLiteral("*.jpg") })
{
}

ProgramFolder::ProgramFolder(const QStringList& files)
{
    // The databases as shipped, never the program folder's working copies,
    // which hold whatever was last printed from the build folder.
    QFileInfoList sources = QDir(QStringLiteral(NETTORA_SHIPPED_DIR)).entryInfoList(files, QDir::Files);
    // Databases are skipped here, so asking for "Settings.db" can yield only the shipped one.
    for (const QFileInfo& f : QDir(QStringLiteral(NETTORA_PROGRAM_DIR)).entryInfoList(files, QDir::Files))
        if (f.suffix() != QLatin1String("db"))
            sources << f;
    for (const QFileInfo& f : sources) {
        const QString copy = dir_.filePath(f.fileName());
        // QFile::copy does not overwrite, so if both folders hold a name, the shipped file, listed
        // first, wins.
        QFile::copy(f.absoluteFilePath(), copy);
        // A copy keeps its source's permissions; the test must be able to
        // write.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    }
}

void ProgramFolder::write(const QString& name, const QString& text) const
{
    QFile f(file(name));
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(text.toUtf8());
}

void execSql(const QString& database, const QString& sql)
{
    ScopedDatabase db(database);
    ASSERT_TRUE(db.isOpen()) << db.error().toStdString();
    QSqlQuery q(db.database());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QVariant sqlValue(const QString& database, const QString& sql)
{
    ScopedDatabase db(database);
    if (!db.isOpen())
        return {};
    // Declared after db, so the query is destroyed before its connection.
    QSqlQuery q(db.database());
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

int rowCount(const QString& database, const QString& table)
{
    const QVariant v = sqlValue(database, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
    // -1 marks a failed query, while an empty table gives 0.
    return v.isValid() ? v.toInt() : -1;
}

QString pdfText(const QString& pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdfPath, QStringLiteral("-") });
    // Also false when pdftotext cannot be started or runs beyond 30 seconds.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace nettora::test
