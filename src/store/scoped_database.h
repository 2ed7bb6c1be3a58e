#pragma once

#include <QSqlDatabase>
#include <QString>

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

} // namespace nettora
