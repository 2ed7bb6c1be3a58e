/*
 * Tests how the program finds its data folder, gives the user of an installed program copies of
 * the shipped databases, and brings an older copy up to the shipped schema. The folder tests build
 * small directory trees in a temporary folder and run the lookup on them. The upgrade tests share
 * a fixture whose user file does not exist at first: makeDatabase writes a starting state,
 * prepareUserDatabase or upgradeDatabase runs on it, and the outcome is read back through
 * LoadSetup, value or a file hash. The last test works on environment variables, which the whole
 * process shares.
 */
#include "store/program_files.h"
#include "store/scoped_database.h"
#include "store/settings_store.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace nettora {
namespace {

// The databases as shipped.
const QString kShippedDir = QStringLiteral(NETTORA_SHIPPED_DIR);

// Creates a database file from SQL statements, as an older or newer program
// would have shipped it. A failing statement fails the test.
void makeDatabase(const QString& path, const QStringList& statements)
{
    // The path makes the connection name unique to the file. An existing file is opened rather
    // than replaced, so a second call adds to what the first one made.
    const QString connection = QStringLiteral("make-") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        for (const QString& s : statements)
            ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// A failed statement or an empty result gives an invalid QVariant, which toInt turns into 0 and
// toString into an empty text.
QVariant value(const QString& path, const QString& sql)
{
    ScopedDatabase db(path);
    QSqlQuery q(db.database());
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

// A file's contents as a hash, to show it was not changed.
std::string contents(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "(unreadable)";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
}

// Creates missing parent folders first; a file already there is emptied, because WriteOnly alone
// truncates.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

void copyShipped(const QString& folder)
{
    QDir().mkpath(folder);
    for (const char* name : { "Settings.db", "Crysprin.db" })
        ASSERT_TRUE(QFile::copy(kShippedDir + u'/' + QLatin1String(name), folder + u'/' + QLatin1String(name)));
}

TEST(DataFolder, IsBesideTheExecutableInTheBuildFolderElseTheInstallsShareFolder)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // The marker files are empty, so finding the folder rests on their being there and not on
    // their contents.
    touch(root + QStringLiteral("/build/bin/Settings.db"));
    touch(root + QStringLiteral("/usr/share/nettora/Nettora.rpt"));
    QDir().mkpath(root + QStringLiteral("/usr/bin"));
    QDir().mkpath(root + QStringLiteral("/bare/bin"));
    struct Case {
        const char* name;
        QString executableFolder;
        QString expected;
    } const cases[] = {
        { "build folder", root + QStringLiteral("/build/bin/"), root + QStringLiteral("/build/bin") },
        { "install", root + QStringLiteral("/usr/bin"), root + QStringLiteral("/usr/share/nettora") },
        { "neither: the executable's own folder", root + QStringLiteral("/bare/bin"),
            root + QStringLiteral("/bare/bin") },
    };
    // The share folder is given relative to the executable's: /usr/bin with ../share/nettora comes
    // to /usr/share/nettora. The first case also has a trailing slash, which the result must not
    // keep.
    for (const Case& c : cases)
        EXPECT_EQ(findDataFolder(c.executableFolder.toStdString(), "../share/nettora"), c.expected.toStdString())
            << c.name;
}

TEST(ProgramFiles, BuildFolderUsesItsOwnDatabasesAndMakesNoUserCopies)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    copyShipped(bin);
    const QString user = dir.filePath(QStringLiteral("user"));

    const ProgramFiles files = locateProgramFiles(bin, user);

    EXPECT_TRUE(files.problems.isEmpty()) << files.problems.join(u'\n').toStdString();
    EXPECT_EQ(files.paths.settingsDatabase(), (bin + QStringLiteral("/Settings.db")).toStdString());
    // copyShipped brings the databases but no report template, so this path is formed without the
    // file being there.
    EXPECT_EQ(files.paths.file("Nettora.rpt"), (bin + QStringLiteral("/Nettora.rpt")).toStdString());
    EXPECT_FALSE(QFileInfo::exists(user));
}

TEST(ProgramFiles, InstalledProgramCopiesTheDatabasesOnceAndKeepsTheUsersChanges)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("usr/bin"));
    const QString share = dir.filePath(QStringLiteral("usr/share/nettora"));
    // The executable's folder exists but holds no database, which sends the search on to the share
    // folder.
    QDir().mkpath(bin);
    copyShipped(share);
    const QString user = dir.filePath(QStringLiteral("home/data/Nettora"));

    ProgramFiles files = locateProgramFiles(bin, user);
    ASSERT_TRUE(files.problems.isEmpty()) << files.problems.join(u'\n').toStdString();
    EXPECT_EQ(files.paths.file("Nettora.rpt"), (share + QStringLiteral("/Nettora.rpt")).toStdString());
    EXPECT_EQ(files.paths.helpDocument(), (share + QStringLiteral("/NR2015Help.pdf")).toStdString());
    const QString settings = QString::fromStdString(files.paths.settingsDatabase());
    EXPECT_EQ(settings, user + QStringLiteral("/Settings.db"));
    EXPECT_EQ(contents(settings), contents(share + QStringLiteral("/Settings.db")));
    EXPECT_EQ(contents(QString::fromStdString(files.paths.printDatabase())),
        contents(share + QStringLiteral("/Crysprin.db")));

    SetupValues saved;
    ASSERT_EQ(LoadSetup(settings, salaryPackageSetupFields(), saved), QString());
    saved.pensionCont = 9.25;
    ASSERT_EQ(SaveSetup(settings, salaryPackageSetupFields(), saved), QString());

    // The second start finds the user's copies already there; copying the shipped files again
    // would overwrite the saved 9.25.
    files = locateProgramFiles(bin, user);
    EXPECT_TRUE(files.problems.isEmpty()) << files.problems.join(u'\n').toStdString();
    SetupValues read;
    ASSERT_EQ(LoadSetup(settings, salaryPackageSetupFields(), read), QString());
    EXPECT_EQ(read.pensionCont, 9.25);
}

TEST(ProgramFiles, UserFolderThatCannotBeMadeFallsBackToTheShippedFilesAndSaysSo)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("usr/bin"));
    const QString share = dir.filePath(QStringLiteral("usr/share/nettora"));
    QDir().mkpath(bin);
    copyShipped(share);
    // A plain file where the user's folder should go.
    const QString blocked = dir.filePath(QStringLiteral("home"));
    // A folder cannot be created beneath a plain file whatever the user's rights, so this fails
    // even when the tests run as root.
    touch(blocked);

    const ProgramFiles files = locateProgramFiles(bin, blocked + QStringLiteral("/data"));

    ASSERT_EQ(files.problems.size(), 1);
    EXPECT_TRUE(files.problems[0].contains(blocked + QStringLiteral("/data"))) << files.problems[0].toStdString();
    EXPECT_EQ(files.paths.settingsDatabase(), (share + QStringLiteral("/Settings.db")).toStdString());
}

// The settings table as an older program shipped it: without the company
// car's columns, at schema version 0.
const QStringList kOldSettings {
    QStringLiteral("CREATE TABLE Setup (PensionCont DOUBLE, EmployerPenCont DOUBLE, EmployeeUIF DOUBLE, EmployerUIF "
                   "DOUBLE, SkillLevy DOUBLE, ProvCont DOUBLE, EmployerProvCont DOUBLE, UIFLimit DOUBLE)"),
    QStringLiteral("INSERT INTO Setup VALUES (7.5, 7.5, 1, 1, 1, 0, 0, 14872)"),
};

class DatabaseUpgrade : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so dir must stay above user, which
    // takes its path from it. Each test gets a new fixture and thus a new folder.
    QTemporaryDir dir;
    QString user = dir.filePath(QStringLiteral("Settings.db"));
    QString shipped = kShippedDir + QStringLiteral("/Settings.db");
};

TEST_F(DatabaseUpgrade, AddsTheShippedColumnsAndKeepsTheUsersSavedSetting)
{
    makeDatabase(user, kOldSettings);
    // The figures move away from the 7.5 and 14872 of the older program, so the checks below can
    // tell a saved setting from the one the file began with.
    makeDatabase(user, { QStringLiteral("UPDATE Setup SET PensionCont = 6, UIFLimit = 15000") });
    ASSERT_GT(databaseVersion(shipped), 0);

    EXPECT_EQ(prepareUserDatabase(shipped, user), QString());

    EXPECT_EQ(databaseVersion(user), databaseVersion(shipped));
    SetupValues v;
    ASSERT_EQ(LoadSetup(user, salaryPackageSetupFields(), v), QString());
    EXPECT_EQ(v.pensionCont, 6);
    EXPECT_EQ(v.uifLimit, 15000);
    // The new columns come with their shipped figures.
    EXPECT_EQ(v.taIncRate8020, 0.8);
    EXPECT_EQ(v.compCarFBRate8020, 0.8);
    // The shipped row lends its figures to the new columns and is not added as a second row.
    EXPECT_EQ(value(user, QStringLiteral("SELECT count(*) FROM Setup")).toInt(), 1);
}

TEST_F(DatabaseUpgrade, AddsNewTablesWithTheirShippedRows)
{
    makeDatabase(user,
        { QStringLiteral("CREATE TABLE SalPackage (MonAnn TEXT)"),
            QStringLiteral("INSERT INTO SalPackage VALUES ('Monthly')") });
    const QString newer = dir.filePath(QStringLiteral("shipped.db"));
    makeDatabase(newer,
        { QStringLiteral("PRAGMA user_version = 3"),
            QStringLiteral("CREATE TABLE SalPackage (MonAnn TEXT, TPName TEXT NOT NULL DEFAULT '')"),
            QStringLiteral("INSERT INTO SalPackage VALUES ('Annual', 'X')"),
            QStringLiteral("CREATE TABLE Rates (Name TEXT, Rate REAL)"),
            QStringLiteral("INSERT INTO Rates VALUES ('a', 1), ('b', 2)") });

    // The user's file comes first here, whereas prepareUserDatabase takes the shipped one first;
    // both are QStrings, so the compiler would not notice a swap.
    EXPECT_EQ(upgradeDatabase(user, newer), QString());

    // The user's own Monthly stays, and the added TPName takes X from the shipped row instead of
    // the column's default.
    EXPECT_EQ(value(user, QStringLiteral("SELECT MonAnn || '/' || TPName FROM SalPackage")).toString(),
        QStringLiteral("Monthly/X"));
    // The REAL column turns 1 into 1.0, which is why the joined text reads a1.0.
    EXPECT_EQ(value(user, QStringLiteral("SELECT group_concat(Name || Rate) FROM Rates")).toString(),
        QStringLiteral("a1.0,b2.0"));
    EXPECT_EQ(databaseVersion(user), 3);
}

TEST_F(DatabaseUpgrade, FailingHalfWayLeavesTheFileAsItWasAndNamesIt)
{
    makeDatabase(user, kOldSettings);
    // A view in the way of a table the newer program adds, after the column
    // it adds to Setup.
    makeDatabase(user, { QStringLiteral("CREATE VIEW Rates AS SELECT 1") });
    const QString newer = dir.filePath(QStringLiteral("shipped.db"));
    makeDatabase(newer, kOldSettings);
    makeDatabase(newer,
        { QStringLiteral("PRAGMA user_version = 2"), QStringLiteral("ALTER TABLE Setup ADD COLUMN NewRate DOUBLE"),
            QStringLiteral("CREATE TABLE Rates (Name TEXT)") });
    const std::string before = contents(user);

    const QString problem = upgradeDatabase(user, newer);

    EXPECT_TRUE(problem.contains(QFileInfo(user).absoluteFilePath())) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("left as it was"))) << problem.toStdString();
    // An equal hash means that not even the NewRate column or a new version number was left
    // behind.
    EXPECT_EQ(contents(user), before);
}

// A file of the shipped version that lacks a column (damaged, or edited by
// hand) is repaired as an older one is upgraded, rather than refused at
// every start; a complete one and a newer one are not touched.
TEST_F(DatabaseUpgrade, RepairsAFileOfTheShippedVersionThatLacksAColumnAndLeavesOthersAlone)
{
    const int version = databaseVersion(shipped);
    makeDatabase(user, kOldSettings);
    // The old table is stamped with the shipped version, so the version number by itself cannot
    // show that columns are missing.
    makeDatabase(user,
        { QStringLiteral("PRAGMA user_version = %1").arg(version),
            QStringLiteral("UPDATE Setup SET PensionCont = 6") });

    EXPECT_EQ(prepareUserDatabase(shipped, user), QString());

    SetupValues v;
    ASSERT_EQ(LoadSetup(user, salaryPackageSetupFields(), v), QString());
    EXPECT_EQ(v.pensionCont, 6);
    EXPECT_EQ(v.compCarFBRate8020, 0.8);
    EXPECT_EQ(databaseVersion(user), version);

    // The newer file is built from the old table and lacks the company car's columns, yet must
    // stay as it is: a higher version outweighs a missing column.
    struct Case {
        const char* what;
        QStringList statements;
    } const cases[] = {
        { "complete, of the shipped version", { QStringLiteral("UPDATE Setup SET PensionCont = 6") } },
        { "newer", { QStringLiteral("PRAGMA user_version = %1").arg(version + 6) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file must go first: QFile::copy refuses an existing target, and CREATE TABLE would
        // fail on a table already there.
        QFile::remove(user);
        if (c.statements.front().startsWith(QStringLiteral("PRAGMA")))
            makeDatabase(user, kOldSettings);
        else
            ASSERT_TRUE(QFile::copy(shipped, user));
        // A copy keeps its source's permissions, and the shipped file may be read-only while the
        // statements below write.
        QFile::setPermissions(user, QFile::ReadOwner | QFile::WriteOwner);
        makeDatabase(user, c.statements);
        const std::string before = contents(user);
        EXPECT_EQ(prepareUserDatabase(shipped, user), QString());
        EXPECT_EQ(contents(user), before);
    }
}

// The desktop's rules for the user's data folder: a relative XDG_DATA_HOME
// or HOME is ignored, never taken from the folder the program started in.
TEST(ProgramFiles, UserDataFolderIgnoresARelativeHomeOrDataHome)
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // These two names form the end of the expected path, Nettora/Nettora 2015, so they are set
    // before userDataFolder is called.
    QCoreApplication::setOrganizationName(QStringLiteral("Nettora"));
    QCoreApplication::setApplicationName(QStringLiteral("Nettora 2015"));
    QTemporaryDir dir;
    const QString absolute = dir.path();
    struct Case {
        const char* home;
        const char* dataHome;
        QString expected; // empty: under the system's home folder for the user
    } const cases[] = {
        { "relative/home", "", {} },
        { "relative/home", "relative/data", {} },
        { "", "relative/data", {} },
        { "/ABS", "relative/data", absolute + QStringLiteral("/.local/share/Nettora/Nettora 2015") },
        { "relative/home", "/ABS", absolute + QStringLiteral("/Nettora/Nettora 2015") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.home) + " " + c.dataHome);
        // /ABS stands for the temporary folder, whose path is known only at run time. With HOME as
        // /ABS and a relative data home, the result is that folder plus /.local/share and the two
        // names.
        qputenv("HOME", QByteArray(c.home).replace("/ABS", absolute.toUtf8()));
        qputenv("XDG_DATA_HOME", QByteArray(c.dataHome).replace("/ABS", absolute.toUtf8()));
        const QString folder = userDataFolder();
        EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
        // The home folder the system records for the account differs between machines, so without
        // an expected path the ending alone is compared.
        if (!c.expected.isEmpty())
            EXPECT_EQ(folder, c.expected);
        else
            EXPECT_TRUE(folder.endsWith(QStringLiteral("/.local/share/Nettora/Nettora 2015"))) << folder.toStdString();
    }
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", dataHome);
}

} // namespace
} // namespace nettora
