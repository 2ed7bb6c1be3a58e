#pragma once

#include <QSqlDatabase>
#include <QString>

class QSqlError;

namespace nettora {

// One SQLite file opened for the length of one command and closed again when
// this goes out of scope: the program never holds a database open between
// commands. A file that is not there is never created: opening it fails
// with a message naming it.
class ScopedDatabase final {
public:
    explicit ScopedDatabase(const QString& path);
    ~ScopedDatabase();
    ScopedDatabase(const ScopedDatabase&) = delete;
    ScopedDatabase& operator=(const ScopedDatabase&) = delete;

    bool isOpen() const { return open_; }
    // Why the file could not be opened, naming it; empty when it is open.
    const QString& error() const { return error_; }
    QSqlDatabase database() const;
    const QString& path() const { return path_; }

private:
    QString path_;
    QString connection_;
    QString error_;
    bool open_ = false;
};

// How long a file locked by another program is waited on before the
// command gives up, in milliseconds. A print holds the print-record
// database's write lock while its report renders, so prints started
// together (a script printing a payroll several at a time) queue on it:
// sixteen at once wait well over two seconds for the last of them.
inline constexpr int kBusyTimeoutMs = 15000;

// True when the statement failed because another program (or another run of
// this one) holds the file, rather than because the file is at fault.
bool isBusy(const QSqlError& error);

// The message for a file another program holds: it says that nothing was
// changed, which is true of every command that stops on it.
QString inUseMessage(const QString& path);

// Why a statement on the file at `path` failed: the message for a file in
// use, else `otherwise` with the path for %1 and the driver's words for %2.
QString failureOn(const QString& path, const QSqlError& error, const QString& otherwise);

// A write transaction that takes the file's write lock when it starts
// (BEGIN IMMEDIATE), waiting up to the busy timeout for another writer to
// finish, so that what is read inside it is exactly what was written inside
// it. It is rolled back when it goes out of scope uncommitted.
class WriteTransaction final {
public:
    explicit WriteTransaction(const ScopedDatabase& db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool isActive() const { return active_; }
    // Why the transaction could not start, naming the file; empty when it
    // has started.
    const QString& error() const { return error_; }
    // Empty on success, else why the file could not be saved.
    QString commit();
    void rollback();

private:
    QSqlDatabase db_;
    QString path_;
    QString error_;
    bool active_ = false;
};

} // namespace nettora
