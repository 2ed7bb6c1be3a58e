#include "store/scoped_database.h"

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
        error_
            = QStringLiteral("The file \"%1\" cannot be opened: the SQLite driver for Qt is not installed.").arg(path);
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path);
    // A file locked by another program is waited on, then reported.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
        error_ = QStringLiteral("The file \"%1\" could not be opened: %2").arg(path, db.lastError().text());
        return;
    }
    // SQLite opens any file lazily; reading its schema tells a damaged or
    // foreign file from a database.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        error_
            = failureOn(path, probe.lastError(), QStringLiteral("The file \"%1\" is damaged or is not a database: %2"));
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

bool isBusy(const QSqlError& error)
{
    // SQLITE_BUSY and SQLITE_LOCKED, also as their extended codes.
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && ((code & 0xff) == 5 || (code & 0xff) == 6);
}

QString inUseMessage(const QString& path)
{
    return QStringLiteral("The file \"%1\" is in use by another program; nothing was changed. Try again when "
                          "the other program has finished with it.")
        .arg(path);
}

QString failureOn(const QString& path, const QSqlError& error, const QString& otherwise)
{
    return isBusy(error) ? inUseMessage(path) : otherwise.arg(path, error.text());
}

WriteTransaction::WriteTransaction(const ScopedDatabase& db)
    : db_(db.database())
    , path_(db.path())
{
    if (!db.isOpen()) {
        error_ = db.error();
        return;
    }
    // A deferred BEGIN would take the write lock only at the first write,
    // after a read, and SQLite then reports a busy file at once instead of
    // waiting; an immediate one waits like any other lock.
    QSqlQuery begin(db_);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        error_ = failureOn(path_, begin.lastError(), QStringLiteral("The file \"%1\" could not be written: %2"));
        return;
    }
    active_ = true;
}

WriteTransaction::~WriteTransaction()
{
    rollback();
}

QString WriteTransaction::commit()
{
    if (!active_)
        return error_.isEmpty() ? QStringLiteral("The file \"%1\" has no change to save.").arg(path_) : error_;
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError e = q.lastError();
        rollback();
        return failureOn(path_, e, QStringLiteral("The file \"%1\" could not be saved; nothing was changed: %2"));
    }
    active_ = false;
    return {};
}

void WriteTransaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK"));
}

} // namespace nettora
