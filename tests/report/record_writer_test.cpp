/*
 * Checks the writer that puts print records into the report database, where some tables hold one
 * row that is edited in place and others are emptied and refilled. Records are built by small
 * helpers, written singly or as a batch, and read back with plain queries. The refusals are tested
 * by comparing a table's contents before and after, since a failed write must leave nothing
 * behind. An empty string means the write succeeded; otherwise the text names what was wrong.
 */
#include "store/record_writer.h"
#include "store/scoped_database.h"
#include "test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

namespace nettora::test {
namespace {

// Appends the columns as given, in order and without looking for repeats, which the case of a
// column given twice depends on.
PrintRecord record(const char* table, std::initializer_list<std::pair<const char*, PrintValue>> columns)
{
    PrintRecord r;
    r.table = table;
    for (const auto& [name, value] : columns)
        r.columns.emplace_back(name, value);
    return r;
}

// Rows for Amort, numbered from 1 in Year, with a tenth of the capital as interest: { 100, 200 }
// gives 1, 100, 10 and 2, 200, 20. The table name stays empty because the batch supplies it.
std::vector<PrintRecord> amortRows(std::initializer_list<double> capitals)
{
    std::vector<PrintRecord> rows;
    double year = 1;
    for (double c : capitals)
        rows.push_back(
            record("", { { "Year", year++ }, { "Capital", c }, { "Interest", c / 10 }, { "Required", 0.0 } }));
    return rows;
}

// Every value of a table, in row and column order, to show that a refused
// write changed nothing.
QString snapshot(const QString& db, const QString& table)
{
    ScopedDatabase d(db);
    QSqlQuery q(d.database());
    // A table that does not exist gives the same fixed text before and after, so the comparison
    // also works for unknown names. SQLite ignores letter case in table names, so "dailybal" still
    // reads the row of DailyBal.
    if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)))
        return QStringLiteral("(no table)");
    QStringList out;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out << q.value(i).toString();
    return out.join(u';');
}

// A count of 0 in the list stands for a multi-row table, which ships empty; the same figure is
// checked against what isMultiRowPrintTable() answers.
TEST(PrintDatabase, ShipsEveryReportTableWithOneRowInEachOneRowTable)
{
    ProgramFolder f;
    struct Case {
        const char* table;
        int rows;
    } const cases[] = {
        { "SalPackage", 1 },
        { "IRP5Ann", 1 },
        { "IRP5Mon", 1 },
        { "IRP5Week", 1 },
        { "IRP5Day", 1 },
        { "brizztax", 1 },
        { "traveldeduction", 1 },
        { "compcar", 0 },
        { "Loans", 1 },
        { "Amort", 0 },
        { "BondBust", 1 },
        { "BondComp", 1 },
        { "DailyBal", 1 },
        { "Inflation", 1 },
        { "PayRunTotals", 1 },
        { "PayRun", 0 },
        { "Certificate", 1 },
        { "CertificateCode", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Exact letter case: sqlite_master keeps the name as created.
        EXPECT_EQ(
            sqlValue(f.database(), QStringLiteral("SELECT name FROM sqlite_master WHERE name = '%1'").arg(c.table))
                .toString(),
            QString::fromLatin1(c.table));
        EXPECT_EQ(rowCount(f.database(), c.table), c.rows);
        EXPECT_EQ(isMultiRowPrintTable(c.table), c.rows == 0);
    }
    // The list above has 18 entries, so a table added to the database without an entry here fails
    // the test.
    EXPECT_EQ(sqlValue(f.database(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt(), 18);
}

TEST(RecordWriter, EditsTheSingleRowInPlaceAndKeepsColumnsLeftOut)
{
    ProgramFolder f;
    ASSERT_EQ(writePrintRecord(
                  f.database(), record("DailyBal", { { "CapAmount", 1000.0 }, { "IntRate", 7.5 }, { "ANS2", 31.0 } })),
        "");
    // Names one column only. The rate of 7.5 and the 31 from the first write must survive, and the
    // count of one row shows that the second write did not insert another.
    ASSERT_EQ(writePrintRecord(f.database(), record("DailyBal", { { "CapAmount", 2000.0 } })), "");
    EXPECT_EQ(rowCount(f.database(), "DailyBal"), 1);
    EXPECT_DOUBLE_EQ(sqlValue(f.database(), "SELECT CapAmount FROM DailyBal").toDouble(), 2000.0);
    EXPECT_DOUBLE_EQ(sqlValue(f.database(), "SELECT IntRate FROM DailyBal").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(sqlValue(f.database(), "SELECT ANS2 FROM DailyBal").toDouble(), 31.0);
}

TEST(RecordWriter, StoresValuesAsGivenWhateverTheyHold)
{
    ProgramFolder f;
    // Texts are bound, never pasted into the statement; the column whose
    // name needs quoting is written like any other; the untyped day-count
    // column keeps a text as text and a number as a number.
    const std::string name = "O'Brien \"Jr\"; DELETE FROM SalPackage; --";
    ASSERT_EQ(writePrintRecord(f.database(), record("SalPackage", { { "TPName", name }, { "TPAge", 44.0 } })), "");
    ASSERT_EQ(writePrintRecord(f.database(), record("brizztax", { { "TAXCOM4/2", 439.5 } })), "");
    // The leading blank matters: a column with a numeric type would turn " 5" into the number 5
    // and lose it.
    ASSERT_EQ(writePrintRecord(f.database(), record("IRP5Week", { { "SDateNum", " 5" }, { "EDateNum", 3.0 } })), "");
    EXPECT_EQ(sqlValue(f.database(), "SELECT TPName FROM SalPackage").toString().toStdString(), name);
    EXPECT_EQ(rowCount(f.database(), "SalPackage"), 1);
    EXPECT_DOUBLE_EQ(sqlValue(f.database(), "SELECT \"TAXCOM4/2\" FROM brizztax").toDouble(), 439.5);
    EXPECT_EQ(sqlValue(f.database(), "SELECT SDateNum FROM IRP5Week").toString(), " 5");
    // A column of integer type would have stored 3.0 as an integer, so "real" shows that the
    // number was kept as it was given.
    EXPECT_EQ(sqlValue(f.database(), "SELECT typeof(EDateNum) FROM IRP5Week").toString(), "real");
    // The same column now takes a text after a number: what it held before does not bind it.
    ASSERT_EQ(writePrintRecord(f.database(), record("IRP5Week", { { "EDateNum", " 3" } })), "");
    EXPECT_EQ(sqlValue(f.database(), "SELECT EDateNum FROM IRP5Week").toString(), " 3");
}

TEST(RecordWriter, RefillsAMultiRowTableWithExactlyTheNewRows)
{
    ProgramFolder f;
    ASSERT_EQ(writePrintBatch(f.database(), PrintBatch().replace("Amort", amortRows({ 100, 200, 300 }))), "");
    // Two rows after three: rows added to the old ones would make five, and rows written over them
    // would leave the third behind.
    ASSERT_EQ(writePrintBatch(f.database(), PrintBatch().replace("Amort", amortRows({ 7, 8 }))), "");
    EXPECT_EQ(rowCount(f.database(), "Amort"), 2);
    // The inner query fixes the order in which the rows are joined. The values are reals, hence
    // 1.0:7.0 for the first row.
    EXPECT_EQ(sqlValue(f.database(),
                  "SELECT group_concat(Year || ':' || Capital, ' ') FROM (SELECT * FROM Amort ORDER BY rowid)")
                  .toString(),
        "1.0:7.0 2.0:8.0");
    // An empty list is a valid refill. The table ships empty, so what counts here is that the call
    // is accepted.
    ASSERT_EQ(writePrintBatch(f.database(), PrintBatch().replace("compcar", {})), "");
    EXPECT_EQ(rowCount(f.database(), "compcar"), 0);
}

TEST(RecordWriter, WritesTheLoanAndItsScheduleTogetherOrNotAtAll)
{
    ProgramFolder f;
    PrintBatch good;
    // One batch can mix an edit of a one-row table with the refill of a multi-row one, and both
    // take effect.
    good.update(record("Loans", { { "Heading", "Monthly repayment" }, { "Num1", 100000.0 }, { "YearMon", "Month" } }))
        .replace("Amort", amortRows({ 10, 20, 30 }));
    ASSERT_EQ(writePrintBatch(f.database(), good), "");
    EXPECT_EQ(sqlValue(f.database(), "SELECT Heading FROM Loans").toString(), "Monthly repayment");
    EXPECT_EQ(rowCount(f.database(), "Amort"), 3);

    // The schedule fails after the loan row was written: the loan row too
    // must stay as it was.
    PrintBatch bad;
    bad.update(record("Loans", { { "Heading", "Interest rate" } }))
        .replace("Amort", { record("", { { "Year", 1.0 }, { "Balance", 5.0 } }) });
    const QString e = writePrintBatch(f.database(), bad);
    EXPECT_TRUE(e.contains("Amort") && e.contains("Balance")) << e.toStdString();
    EXPECT_EQ(sqlValue(f.database(), "SELECT Heading FROM Loans").toString(), "Monthly repayment");
    // The three old rows must still be there as well: clearing the table for the refill may not
    // outlast the failure.
    EXPECT_EQ(rowCount(f.database(), "Amort"), 3);
}

TEST(RecordWriter, RefusesNamesAndShapesTheDatabaseDoesNotHave)
{
    struct Case {
        const char* what;
        // A single record turns into a batch that edits its table in place, which is how most
        // cases below are written; the refills are spelled out with replace().
        PrintBatch batch;
        const char* table; // named in the message, and checked unchanged
        const char* mentions; // also named in the message
    };
    // Several of these would get past SQLite itself, which ignores letter case in names and, for a
    // column set twice in one update, keeps the last value. The writer has to refuse them on its
    // own.
    const Case cases[] = {
        { "unknown column", record("DailyBal", { { "CapAmount", 5.0 }, { "Capital", 1.0 } }), "DailyBal", "Capital" },
        { "column in the wrong case", record("DailyBal", { { "capamount", 5.0 } }), "DailyBal", "capamount" },
        { "unknown table", record("DailyBalance", { { "CapAmount", 5.0 } }), "DailyBalance", "DailyBalance" },
        { "table in the wrong case", record("dailybal", { { "CapAmount", 5.0 } }), "dailybal", "dailybal" },
        { "a column given twice", record("DailyBal", { { "IntRate", 5.0 }, { "IntRate", 6.0 } }), "DailyBal",
            "IntRate" },
        { "multi-row table edited in place", record("compcar", { { "CarNum", 1.0 } }), "compcar", "compcar" },
        { "one-row table refilled", PrintBatch().replace("DailyBal", { record("", { { "CapAmount", 5.0 } }) }),
            "DailyBal", "single row" },
        { "row of another table", PrintBatch().replace("Amort", { record("Loans", { { "Year", 1.0 } }) }), "Amort",
            "Loans" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder f;
        const QString before = snapshot(f.database(), c.table);
        const QString e = writePrintBatch(f.database(), c.batch);
        // The message has to name the database file and the table as well as the offending part,
        // so that the user can tell where to look.
        EXPECT_TRUE(e.contains(c.table) && e.contains(c.mentions) && e.contains(f.database())) << e.toStdString();
        EXPECT_EQ(snapshot(f.database(), c.table), before);
    }
}

TEST(RecordWriter, NamesTheFileAndTableWhenTheDatabaseIsNotAsShipped)
{
    {
        SCOPED_TRACE("missing file");
        ProgramFolder f;
        const QString missing = f.file("Nowhere.db");
        const QString e = writePrintRecord(missing, record("DailyBal", { { "CapAmount", 5.0 } }));
        EXPECT_TRUE(e.contains("Nowhere.db") && e.contains("DailyBal")) << e.toStdString();
        // SQLite by default creates a file that is not there when it opens it, so the writer must
        // fail without leaving an empty database behind.
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    // A one-row table must hold exactly one row before it is edited; these two cases break that on
    // either side. The insert gives no column names, so it needs a value for each of the table's
    // six columns.
    struct Case {
        const char* what;
        const char* setup;
        int rows;
    } const cases[] = {
        { "two rows", "INSERT INTO DailyBal VALUES (1, 2, 3, 4, 5, 6)", 2 },
        { "no row", "DELETE FROM DailyBal", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder f;
        execSql(f.database(), c.setup);
        // Taken after the setup, so the comparison is with the damaged table and not with the one
        // shipped.
        const QString before = snapshot(f.database(), "DailyBal");
        const QString e = writePrintRecord(f.database(), record("DailyBal", { { "CapAmount", 5.0 } }));
        EXPECT_TRUE(e.contains(f.database()) && e.contains("DailyBal")) << e.toStdString();
        // The writer does not repair the table: it neither adds the missing row nor drops the
        // second one.
        EXPECT_EQ(rowCount(f.database(), "DailyBal"), c.rows);
        EXPECT_EQ(snapshot(f.database(), "DailyBal"), before);
    }
}

} // namespace
} // namespace nettora::test
