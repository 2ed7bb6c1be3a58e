#include "scoped_database.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace nettora {

namespace {
QAtomicInteger<int> connectionCounter;
}

ScopedDatabase::ScopedDatabase(const QString& path)
    : path_(path)
    , connection_(QStringLiteral("nettora-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        error_ = QStringLiteral("The file \"%1\" was not found.").arg(QFileInfo(path).absoluteFilePath());
        return;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        error_ = QStringLiteral("The file \"%1\" cannot be opened: the SQLite driver for Qt is not installed.").arg(path);
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path);
    // A file locked by another program is waited on briefly, then reported.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open()) {
        error_ = QStringLiteral("The file \"%1\" could not be opened: %2").arg(path, db.lastError().text());
        return;
    }
    // SQLite opens any file lazily; reading its schema tells a damaged or
    // foreign file from a database.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        error_ = QStringLiteral("The file \"%1\" is damaged or is not a database: %2")
                     .arg(path, probe.lastError().text());
        probe.finish();
        db.close();
        return;
    }
    open_ = true;
}

ScopedDatabase::~ScopedDatabase()
{
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isValid())
            db.close();
    }
    if (QSqlDatabase::contains(connection_))
        QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase ScopedDatabase::database() const
{
    return QSqlDatabase::database(connection_, false);
}

} // namespace nettora
