/*
 * Tests how the settings store and the print-record writer behave when another connection holds
 * the database, and which stored settings are refused. The lock tests play the other program
 * inside this process, on a second SQLite connection with its own name, because SQLite locks apply
 * between connections as well as between processes. Promises and futures fix the order between the
 * threads. The range test plants a figure with plain SQL and then loads it. Each test works on its
 * own ProgramFolder, so no change carries over to the next.
 */
#include "report/template_renderer.h"
#include "store/record_writer.h"
#include "store/scoped_database.h"
#include "store/settings_store.h"
#include "test_support.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace nettora::test {
namespace {

// Another program holding a database: a connection of its own that takes
// the write lock and keeps it until released.
class OtherProgram {
public:
    // Two holders alive at once need different names, since addDatabase with a name already in use
    // replaces the earlier connection.
    OtherProgram(const QString& path, const char* begin, QString name = QStringLiteral("other-program"))
        : name_(std::move(name))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QString::fromLatin1(begin))) << q.lastError().text().toStdString();
    }
    ~OtherProgram()
    {
        {
            // The inner block ends db before removeDatabase, which expects no QSqlDatabase or
            // QSqlQuery to be using the connection any more; false means the connection is fetched
            // without opening it.
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }

private:
    QString name_;
};

// Each command waits the whole busy timeout before it gives up, so the
// cases wait together, each in a thread of its own.
TEST(LockedDatabase, IsReportedAsInUseAndNothingIsChanged)
{
    ProgramFolder f;
    const QString settings = f.file(QStringLiteral("Settings.db"));
    SetupValues values;
    values.uifLimit = 1.0;
    values.taIncRate8020 = 0.8;
    values.compCarFBRate8020 = 0.8;
    // Starts equal to values, so a refused load that still wrote into it would show in the check
    // of uifLimit below.
    SetupValues loaded = values;
    PrintRecord day;
    day.table = "DailyBal";
    day.add("ANS1", 5.0);
    const struct Case {
        const char* what;
        QString file;
        std::function<QString()> run;
    } cases[] = {
        { "reading the settings", settings, [&] { return LoadSetup(settings, salaryPackageSetupFields(), loaded); } },
        { "saving the settings", settings, [&] { return SaveSetup(settings, salaryPackageSetupFields(), values); } },
        { "writing a print record", f.database(), [&] { return writePrintRecord(f.database(), day); } },
    };
    // Read before the locks are taken, while nothing can hold up the query.
    const QString before = sqlValue(f.database(), QStringLiteral("SELECT ANS1 FROM DailyBal")).toString();
    std::vector<std::future<QString>> runs;
    {
        // Exclusive rather than immediate, since outside WAL mode a reader is let in beside an
        // immediate lock and the load case would then succeed.
        OtherProgram holdsSettings(settings, "BEGIN EXCLUSIVE");
        OtherProgram holdsPrints(f.database(), "BEGIN EXCLUSIVE", QStringLiteral("other-printer"));
        for (const Case& c : cases)
            runs.push_back(std::async(std::launch::async, c.run));
        // Waiting inside the block keeps both locks until the last run has given up; released
        // sooner, a command still in its busy timeout could get through.
        for (std::future<QString>& run : runs)
            run.wait();
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString e = runs[i].get();
        EXPECT_TRUE(e.contains(QStringLiteral("in use by another program; nothing was changed"))) << e.toStdString();
        EXPECT_TRUE(e.contains(c.file)) << e.toStdString();
        EXPECT_FALSE(e.contains(QStringLiteral("damaged"))) << e.toStdString();
    }
    EXPECT_DOUBLE_EQ(loaded.uifLimit, 1.0);
    EXPECT_EQ(sqlValue(f.database(), QStringLiteral("SELECT ANS1 FROM DailyBal")).toString(), before);
}

TEST(RecordWriter, WaitsForAnotherWriterToFinishInsteadOfFailingAtOnce)
{
    ProgramFolder f;
    const QString path = f.database();
    std::promise<void> locked;
    // The other writer holds the write lock for three seconds (longer than
    // earlier versions waited, inside the busy timeout), in a thread of its
    // own as another program would.
    std::thread other([&] {
        const QString name = QStringLiteral("other-writer");
        {
            // A Qt SQL connection belongs to the thread that made it, so this one is opened, used
            // and closed here.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.exec(QStringLiteral("UPDATE DailyBal SET ANS1 = 1"));
            // Signalled after the UPDATE, so the tested write below cannot start before the lock
            // is held.
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::seconds(3));
            q.exec(QStringLiteral("COMMIT"));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    locked.get_future().wait();
    PrintRecord day;
    day.table = "DailyBal";
    day.add("ANS1", 2.0);
    const QString e = writePrintRecord(path, day);
    other.join();
    EXPECT_EQ(e.toStdString(), "");
    EXPECT_DOUBLE_EQ(sqlValue(path, QStringLiteral("SELECT ANS1 FROM DailyBal")).toDouble(), 2.0);
}

// A long series of printouts (a payroll run's check sheets) lets a print
// made meanwhile have its turn, rather than taking the lock again the moment
// it gives it up, every time, until the other print gives up as "in use".
TEST(RecordWriter, APrintMadeDuringALongSeriesHasItsTurn)
{
    ProgramFolder f;
    const QString path = f.database();
    std::promise<void> started;
    // If an ASSERT below ends the test early, the destructor of a future from std::async still
    // waits for this thread, so the locals it refers to stay alive until it is done.
    std::future<double> waited = std::async(std::launch::async, [&] {
        started.get_future().wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        PrintRecord day;
        day.table = "DailyBal";
        day.add("ANS1", 2.0);
        const auto from = std::chrono::steady_clock::now();
        EXPECT_EQ(writePrintRecord(path, day).toStdString(), "");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    });
    SeriesRenderer series(path);
    PrintRecord row;
    row.table = "DailyBal";
    row.add("ANS1", 1.0);
    const auto from = std::chrono::steady_clock::now();
    started.set_value();
    while (std::chrono::steady_clock::now() - from < std::chrono::seconds(6))
        ASSERT_EQ(series.writeAndRender(f.file("DayBal.rpt"), PrintBatch(row)).error.toStdString(), "");
    ASSERT_EQ(series.finish().toStdString(), "");
    // A print kept out until the series ended would start at about 0.3 s and wait some 5.7 of the
    // 6 seconds, so under 4 means it got in between.
    EXPECT_LT(waited.get(), 4.0);
}

TEST(SettingsStore, RefusesAStoredValueOutsideItsFieldsRangeNamingTheField)
{
    // SQLite reads 9e999 as infinity, so the first case covers a figure that is not finite. The
    // texts go into the SQL unquoted, as numbers.
    const struct Case {
        const char* column;
        const char* stored;
        const char* label;
    } cases[] = {
        { "PensionCont", "9e999", "Employee pension contribution" },
        { "EmployerProvCont", "-0.5", "Employer's provident contribution" },
        { "SkillLevy", "100.5", "Skills levy" },
        { "UIFLimit", "1e12", "UIF monthly limit" },
        { "TAIncRate8020", "0.5", "Travel allowance inclusion rate" },
        { "CompCarFBRate8020", "0", "Company car fringe benefit rate" },
        { "CompCarMPYesNo", "2", "Company car has maintenance plan" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // A fresh copy for each case keeps the planted figure the one change, so the message has
        // to name that column.
        ProgramFolder f;
        const QString settings = f.file(QStringLiteral("Settings.db"));
        execSql(
            settings, QStringLiteral("UPDATE Setup SET %1 = %2").arg(QLatin1String(c.column), QLatin1String(c.stored)));
        SetupValues values;
        values.pensionCont = 3.0;
        const QString e = LoadSetup(settings, salaryPackageSetupFields(), values);
        EXPECT_TRUE(e.contains(QLatin1String(c.column)) && e.contains(QLatin1String(c.label))) << e.toStdString();
        EXPECT_TRUE(e.contains(settings)) << e.toStdString();
        // A refused load leaves the caller's values alone: the 3 set above survives.
        EXPECT_DOUBLE_EQ(values.pensionCont, 3.0);
    }
    // The shipped values and the limits themselves are accepted.
    ProgramFolder f;
    const QString settings = f.file(QStringLiteral("Settings.db"));
    execSql(settings,
        QStringLiteral("UPDATE Setup SET PensionCont = 100, SkillLevy = 0, UIFLimit = 9999999.99, "
                       "TAIncRate8020 = 0.2, CompCarMPYesNo = 1"));
    SetupValues values;
    EXPECT_EQ(LoadSetup(settings, salaryPackageSetupFields(), values), QString());
    EXPECT_DOUBLE_EQ(values.pensionCont, 100.0);
    EXPECT_DOUBLE_EQ(values.taIncRate8020, 0.2);
}

} // namespace
} // namespace nettora::test
