/*
 * Gives the report tests a private copy of the program's databases and templates, and helpers that
 * run SQL on a database file or turn a PDF into text. execSql and write report trouble through a
 * gtest assertion, while sqlValue, rowCount and pdfText return an empty or negative result that
 * the calling test has to check. rowCount builds on sqlValue, which gives the first column of the
 * first row.
 */
#include "report_test_support.h"

#include "scoped_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace nettora::test {

ProgramFolder::ProgramFolder()
{
    const QDir src(QStringLiteral(NETTORA_PROGRAM_DIR));
    for (const QFileInfo& f :
        src.entryInfoList({ QStringLiteral("*.db"), QStringLiteral("*.rpt"), QStringLiteral("*.rpi") }, QDir::Files))
        QFile::copy(f.absoluteFilePath(), dir_.filePath(f.fileName()));
    // A copy keeps its source's permissions; the test must be able to write.
    for (const QFileInfo& f : QDir(dir_.path()).entryInfoList(QDir::Files))
        QFile::setPermissions(f.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner);
}

void ProgramFolder::write(const QString& name, const QString& text) const
{
    QFile f(file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(text.toUtf8());
}

// A failed ASSERT returns from this function alone; the calling test carries on.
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
    QSqlQuery q(db.database());
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

int rowCount(const QString& database, const QString& table)
{
    // The quotes keep a table name with odd characters one identifier, and -1 tells a failed query
    // from an empty table's 0.
    const QVariant v = sqlValue(database, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
    return v.isValid() ? v.toInt() : -1;
}

QString pdfText(const QString& pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdfPath, QStringLiteral("-") });
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace nettora::test
