/*
 * Runs the command line with print requests and judges it from outside: exit status, standard
 * error and what lies on disk afterwards. The first test puts figures into a copy of the database,
 * prints them through a template and reads the text back out of the PDF. The others make requests
 * that must be refused with status 2 and one line on standard error, laid out as tables so that a
 * new case is one more row.
 */
#include "cli_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nettora::test {
namespace {

// Puts a daily-balance print into the copy's database, as the window would.
void printDailyBalance(const ProgramFolder& folder)
{
    QProcess sqlite;
    // The sqlite3 program has to be on the PATH. The dates are day numbers that print as
    // 01/03/2014 and 28/02/2015: 42063 - 41699 = 364 days, which is ANS2, and 100000 × 10 % × 364
    // / 365 = 9972.60, which is ANS1. Without a WHERE the statement changes whatever rows DailyBal
    // holds.
    sqlite.start("sqlite3",
        { folder.file("Crysprin.db"),
            "UPDATE DailyBal SET CapAmount = 100000, StartDate = 41699, EndDate = 42063, "
            "IntRate = 10, ANS1 = 9972.6, ANS2 = 364" });
    // Waiting here finishes the update before the command line opens the same database. The
    // ASSERT_ macros return from the function they stand in, so this helper has to return void.
    ASSERT_TRUE(sqlite.waitForFinished(30000));
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
}

TEST(ReportCli, RendersATemplateFromTheCurrentPrintToPdf)
{
    ProgramFolder folder;
    printDailyBalance(folder);
    const QString pdf = folder.file("daybal.pdf");
    const CliRun r = runCli({ "--program-folder", folder.path(), "report", "DayBal.rpt", "--pdf", pdf });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QString text = test::pdfText(pdf);
    for (const char* expected :
        { "Daily Balance Calculation", "100 000.00", "01/03/2014", "28/02/2015", "10.000", "364", "9 972.60" })
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST(ReportCli, AnUnusableTemplateIsOneLineOnStderrAndStatusTwo)
{
    ProgramFolder folder;
    struct Case {
        QStringList args;
        const char* mentions;
    } const cases[] = {
        { { "report", "daybal.rpt", "--pdf", "x.pdf" }, "daybal.rpt" }, // names are exact
        { { "report", "../DayBal.rpt", "--pdf", "x.pdf" }, "template" },
        { { "report", "DayBal.rpt" }, "--pdf" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString pdf = folder.file("x.pdf");
        QStringList args = QStringList { "--program-folder", folder.path() } + c.args;
        // The anchored pattern swaps only an argument that is exactly x.pdf for the full path, so
        // a file written by mistake lands where the check below looks for it and not in the
        // working folder.
        args.replaceInStrings(QRegularExpression("^x\\.pdf$"), pdf);
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(c.mentions)) << r.err.toStdString();
        // Trimming takes off the closing line break, so a count of 0 means a single line.
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

// --pdf "" asks for a printout to no file: every printing subcommand
// refuses it before calculating, as one line with status 2.
TEST(PrintingCli, EverySubcommandRefusesAPdfWithNoFileName)
{
    ProgramFolder folder;
    const QString cars = folder.file("cars.json");
    QFile register_(cars);
    ASSERT_TRUE(register_.open(QIODevice::WriteOnly));
    register_.write(R"({"vehicles": [{"CCRegNumber": "CA 1", "CCPrice": 300000}]})");
    // Closing writes out QFile's buffer; without it the company-car run could read an empty
    // register.
    register_.close();
    const QStringList cases[] = {
        { "package", "--direction", "gross-to-net", "--period", "monthly", "--amount", "20000" },
        { "period", "--kind", "monthly", "--salary", "20000" },
        { "quick-tax", "--income", "240000", "--age", "40" },
        { "loan", "--solve", "repayment", "--principal", "100000", "--period", "240", "--rate", "12" },
        { "loan-buster", "--principal", "100000", "--period", "240", "--rate", "12", "--extra", "200" },
        { "loan-compare", "--principal", "100000", "--rate", "12" },
        { "daily-balance", "--capital", "100000", "--rate", "10", "--start-date", "01/03/2014", "--end-date",
            "28/02/2015" },
        { "inflation", "--present-cost", "10000", "--years", "10", "--rate", "6" },
        { "travel-allowance", "--method", "deemed", "--vehicle-value", "200000", "--close-km", "30000", "--business-km",
            "20000" },
        { "company-car", "--register", cars },
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun r = runCli(QStringList { "--program-folder", folder.path() } + args + QStringList { "--pdf", "" });
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith("nettora-cli: --pdf: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("no file name")) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        // Empty standard output shows that no results were printed before the refusal.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same.
// That is why the case of new.pdf also needs the check for existence at the end of the test below.
QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program, its help, its picture: no printout replaces a file of the
// program's own folder, or adds one to it, also when the name reaches it
// through a link or "..".
TEST(PrintingCli, APdfIsNeverWrittenAmongTheProgramsOwnFiles)
{
    const QString program = QStringLiteral(NETTORA_PROGRAM_DIR);
    QTemporaryDir dir;
    const QString link = dir.filePath("harmless.pdf");
    // A symbolic link with an innocent name outside the program folder: only following it shows
    // that the target is the program itself.
    ASSERT_TRUE(QFile::link(program + "/nettora", link));
    struct Case {
        QString target;
        QString file; // what must stay as it was
    } const cases[] = {
        { QStringLiteral(NETTORA_CLI), QStringLiteral(NETTORA_CLI) },
        { program + "/NR2015Help.pdf", program + "/NR2015Help.pdf" },
        { program + "/../bin/Netra.jpg", program + "/Netra.jpg" },
        { link, program + "/nettora" },
        { program + "/new.pdf", program + "/new.pdf" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const QByteArray before = contentsOf(c.file);
        const CliRun r = runCli({ "quick-tax", "--income", "240000", "--age", "40", "--pdf", c.target });
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains("the folder of the program's own files")) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        // Compared inside EXPECT_TRUE so that a failure does not print two whole binaries, as
        // EXPECT_EQ would.
        EXPECT_TRUE(contentsOf(c.file) == before);
    }
    EXPECT_FALSE(QFileInfo::exists(program + "/new.pdf"));
}

} // namespace
} // namespace nettora::test
