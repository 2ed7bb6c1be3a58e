#include "store/program_files.h"

#include "core/state/program_library.h"
#include "store/scoped_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <pwd.h>
#include <unistd.h>

#ifndef NETTORA_INSTALLED_DATA_FOLDER
#define NETTORA_INSTALLED_DATA_FOLDER "../share/nettora"
#endif
#ifndef NETTORA_INSTALLED_SHARE_FOLDER
#define NETTORA_INSTALLED_SHARE_FOLDER "../share"
#endif
#ifndef NETTORA_INSTALLED_MAN_FOLDER
#define NETTORA_INSTALLED_MAN_FOLDER "../share/man"
#endif

namespace nettora {

namespace {

QString quoted(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString nameOf(std::string_view db)
{
    return QString::fromLatin1(db.data(), static_cast<qsizetype>(db.size()));
}

// The data folder's own databases can be written to in place.
bool writableInPlace(const QString& folder)
{
    if (!QFileInfo(folder).isWritable())
        return false;
    for (std::string_view db : kProgramDatabases) {
        const QFileInfo file(folder + u'/' + nameOf(db));
        if (file.exists() && !file.isWritable())
            return false;
    }
    return true;
}

// Runs one statement of the upgrade; on failure says which and why.
bool run(QSqlQuery& q, const QString& sql, QString& error)
{
    if (q.exec(sql))
        return true;
    error = q.lastError().text().trimmed();
    if (error.isEmpty())
        error = sql;
    return false;
}

int pragmaVersion(const QSqlDatabase& db, const QString& schema)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA %1.user_version").arg(schema)) || !q.next())
        return -1;
    return q.value(0).toInt();
}

QSet<QString> lowered(QSqlQuery& q)
{
    QSet<QString> names;
    while (q.next())
        names.insert(q.value(0).toString().toLower());
    return names;
}

// The upgrade's statements, run inside the caller's transaction with the
// shipped file attached as "shipped".
bool addMissingTablesAndColumns(const QSqlDatabase& db, QString& error)
{
    QSqlQuery q(db);
    if (!run(q,
            QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                           "ESCAPE '\\'"),
            error))
        return false;
    const QSet<QString> userTables = lowered(q);
    if (!run(q,
            QStringLiteral("SELECT name, sql FROM shipped.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
            error))
        return false;
    QList<std::pair<QString, QString>> shippedTables;
    while (q.next())
        shippedTables.append({ q.value(0).toString(), q.value(1).toString() });
    q.finish();

    for (const auto& [table, createSql] : shippedTables) {
        const QString t = quoted(table);
        if (!userTables.contains(table.toLower())) {
            // A table the user's file has never had: as shipped, rows and all.
            if (!run(q, createSql, error)
                || !run(q, QStringLiteral("INSERT INTO main.%1 SELECT * FROM shipped.%1").arg(t), error))
                return false;
            continue;
        }
        QSqlQuery columns(db);
        columns.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"));
        columns.addBindValue(table);
        if (!columns.exec()) {
            error = columns.lastError().text();
            return false;
        }
        const QSet<QString> userColumns = lowered(columns);
        columns.prepare(QStringLiteral(
            "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?, 'shipped') ORDER BY cid"));
        columns.addBindValue(table);
        if (!columns.exec()) {
            error = columns.lastError().text();
            return false;
        }
        struct Column {
            QString name, type, defaultValue;
            bool notNull;
        };
        QList<Column> added;
        while (columns.next())
            if (!userColumns.contains(columns.value(0).toString().toLower()))
                added.append({ columns.value(0).toString(), columns.value(1).toString(),
                    columns.value(3).isNull() ? QString() : columns.value(3).toString(),
                    columns.value(2).toInt() != 0 });
        columns.finish();
        for (const Column& c : added) {
            QString declaration = quoted(c.name) + u' ' + c.type;
            // SQLite adds a NOT NULL column only with a default to fill it.
            if (!c.defaultValue.isEmpty())
                declaration += (c.notNull ? QStringLiteral(" NOT NULL DEFAULT ") : QStringLiteral(" DEFAULT "))
                    + c.defaultValue;
            // The user's rows take the value of the shipped row in the same
            // place: a settings table's new rate comes with its shipped figure.
            if (!run(q, QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2").arg(t, declaration), error)
                || !run(q,
                    QStringLiteral("UPDATE main.%1 SET %2 = (SELECT s.%2 FROM shipped.%1 AS s WHERE s.rowid = "
                                   "%1.rowid) WHERE rowid IN (SELECT rowid FROM shipped.%1)")
                        .arg(t, quoted(c.name)),
                    error))
                return false;
        }
    }
    return true;
}

// Whether the user's file lacks a table or column the shipped file of the
// same version has: a file an earlier program damaged or a user edited by
// hand. It is repaired as an older version is upgraded, rather than refused
// at every start. Only read, so that a start with nothing to repair takes no
// write lock.
bool lacksShippedTablesOrColumns(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral(
               "SELECT 1 FROM shipped.sqlite_master AS s WHERE s.type = 'table' AND s.name NOT LIKE 'sqlite\\_%' "
               "ESCAPE '\\' AND (NOT EXISTS (SELECT 1 FROM main.sqlite_master AS m WHERE m.type = 'table' AND "
               "lower(m.name) = lower(s.name)) OR EXISTS (SELECT 1 FROM pragma_table_info(s.name, 'shipped') AS c "
               "WHERE lower(c.name) NOT IN (SELECT lower(name) FROM pragma_table_info(s.name, 'main')))) LIMIT 1"))
        && q.next();
}

} // namespace

int databaseVersion(const QString& path)
{
    ScopedDatabase db(path);
    return db.isOpen() ? pragmaVersion(db.database(), QStringLiteral("main")) : -1;
}

QString upgradeDatabase(const QString& userPath, const QString& shippedPath)
{
    const auto failed = [&](const QString& why) {
        return QStringLiteral(
            "The file \"%1\" could not be brought up to this version of the program (%2). It was left "
            "as it was.")
            .arg(QFileInfo(userPath).absoluteFilePath(), why);
    };
    if (!QFileInfo(shippedPath).isFile())
        return failed(QStringLiteral("the shipped file \"%1\" was not found").arg(shippedPath));
    ScopedDatabase user(userPath);
    if (!user.isOpen())
        return user.error();
    QSqlDatabase db = user.database();
    QString error;
    {
        QSqlQuery attach(db);
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS shipped"));
        attach.addBindValue(QFileInfo(shippedPath).absoluteFilePath());
        if (!attach.exec())
            return failed(attach.lastError().text());
    }
    const int have = pragmaVersion(db, QStringLiteral("main"));
    const int shipped = pragmaVersion(db, QStringLiteral("shipped"));
    if (have < 0 || shipped < 0)
        error = QStringLiteral("its version cannot be read");
    else if (have < shipped || (have == shipped && lacksShippedTablesOrColumns(db))) {
        QSqlQuery q(db);
        // Immediate: a program writing to the file at the same moment is
        // waited for, not reported at the first write. The shipped file,
        // attached read-only, is only read.
        bool ok = run(q, QStringLiteral("BEGIN IMMEDIATE"), error);
        if (ok) {
            ok = addMissingTablesAndColumns(db, error)
                && (have == shipped || run(q, QStringLiteral("PRAGMA main.user_version = %1").arg(shipped), error))
                && run(q, QStringLiteral("COMMIT"), error);
            if (!ok) {
                QString ignored;
                run(q, QStringLiteral("ROLLBACK"), ignored);
            }
        }
    }
    QSqlQuery detach(db);
    detach.exec(QStringLiteral("DETACH DATABASE shipped"));
    return error.isEmpty() ? QString() : failed(error);
}

QString prepareUserDatabase(const QString& shippedPath, const QString& userPath)
{
    if (QFileInfo::exists(userPath))
        return upgradeDatabase(userPath, shippedPath);
    if (!QFileInfo(shippedPath).isFile())
        return QStringLiteral("The file \"%1\" was not found, so your own copy \"%2\" could not be made.")
            .arg(shippedPath, userPath);
    // Copied under a temporary name and renamed when complete, so an
    // interrupted copy is never taken for the user's file.
    const QString partial = userPath + QStringLiteral(".part");
    QFile::remove(partial);
    QFile source(shippedPath);
    if (!source.copy(partial))
        return QStringLiteral("Your own copy \"%1\" of \"%2\" could not be made: %3.")
            .arg(userPath, shippedPath, source.errorString());
    // The shipped file may be read-only; the user's copy is written to.
    QFile copy(partial);
    copy.setPermissions(copy.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!copy.rename(userPath)) {
        const QString why = copy.errorString();
        QFile::remove(partial);
        return QStringLiteral("Your own copy \"%1\" of \"%2\" could not be made: %3.").arg(userPath, shippedPath, why);
    }
    return {};
}

ProgramFiles locateProgramFiles(const QString& executableFolder, const QString& userFolder)
{
    const QString data
        = QString::fromStdString(findDataFolder(executableFolder.toStdString(), NETTORA_INSTALLED_DATA_FOLDER));
    if (QDir::cleanPath(data) == QDir::cleanPath(executableFolder) && writableInPlace(data))
        return { ProgramPaths(data.toStdString()), {} };

    if (userFolder.isEmpty() || !QDir().mkpath(userFolder))
        return { ProgramPaths(data.toStdString()),
            { QStringLiteral("Your data folder \"%1\" could not be made: the databases in \"%2\" are used, and "
                             "what you change may not be saved.")
                    .arg(userFolder, data) } };
    ProgramFiles files { ProgramPaths(data.toStdString(), userFolder.toStdString()), {} };
    for (std::string_view db : kProgramDatabases) {
        const QString problem = prepareUserDatabase(data + u'/' + nameOf(db), userFolder + u'/' + nameOf(db));
        if (!problem.isEmpty())
            files.problems << problem;
    }
    return files;
}

namespace {

QString runningExecutableFolder()
{
    // Without an application object (a test's own main) the executable is
    // found as the system shows it.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// The program folders named by the user, whose help and picture are the
// program's own files too.
QStringList& namedProgramFolders()
{
    static QStringList folders;
    return folders;
}

} // namespace

QStringList programOwnFolders()
{
    const QString executableFolder = runningExecutableFolder();
    const std::vector<std::string> libraries = programLibraryFolders();
    QStringList folders;
    // The executables, the shipped files, the program's own libraries
    // (lib/nettora) and the desktop's menu entries the install adds to.
    for (const QString& folder : { executableFolder,
             QString::fromStdString(findDataFolder(executableFolder.toStdString(), NETTORA_INSTALLED_DATA_FOLDER)),
             QString::fromStdString(libraries.back()),
             executableFolder + QStringLiteral("/" NETTORA_INSTALLED_SHARE_FOLDER "/applications") }) {
        const QString resolved = QFileInfo(folder).canonicalFilePath();
        if (!resolved.isEmpty() && !folders.contains(resolved))
            folders << resolved;
    }
    return folders;
}

QStringList programOwnFiles()
{
    const QString executableFolder = runningExecutableFolder();
    QStringList files;
    // A file not there yet is the program's all the same, once its folder is.
    const auto add = [&files](const QString& file) {
        const QFileInfo info(file);
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (info.exists())
            files << info.canonicalFilePath();
        else if (!folder.isEmpty())
            files << folder + u'/' + info.fileName();
    };
    const QString share = executableFolder + QStringLiteral("/" NETTORA_INSTALLED_SHARE_FOLDER);
    add(executableFolder + QStringLiteral("/" NETTORA_INSTALLED_MAN_FOLDER "/man1/nettora-cli.1.gz"));
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 })
        add(share + QStringLiteral("/icons/hicolor/%1x%1/apps/nettora.png").arg(size));
    for (const QString& folder : namedProgramFolders()) {
        const ProgramPaths paths(folder.toStdString());
        add(QString::fromStdString(paths.helpDocument()));
        add(QString::fromStdString(paths.backgroundPicture()));
    }
    return files;
}

void addProgramFolder(const QString& folder)
{
    if (!folder.isEmpty() && !namedProgramFolders().contains(folder))
        namedProgramFolders() << folder;
}

QString userDataFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (QDir::isAbsolutePath(folder))
        return folder;
    // A relative XDG_DATA_HOME or HOME would put the user's databases under
    // whatever folder the program was started from. The desktop's rules say
    // a relative path there is to be ignored: the folder is then the one
    // under the home folder, as the system's user database names it when
    // HOME does not.
    QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home)) {
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir ? QFile::decodeName(user->pw_dir) : QString();
    }
    if (!QDir::isAbsolutePath(home))
        return {};
    return QDir::cleanPath(home + QStringLiteral("/.local/share/") + QCoreApplication::organizationName() + u'/'
        + QCoreApplication::applicationName());
}

ProgramFiles locateProgramFiles(const QString& executableFolder)
{
    return locateProgramFiles(executableFolder, userDataFolder());
}

} // namespace nettora
