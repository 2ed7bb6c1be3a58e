#include "cli_test_support.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace nettora::test {
namespace {

// Puts a daily-balance print into the copy's database, as the window would.
void printDailyBalance(const ProgramFolder& folder)
{
    QProcess sqlite;
    sqlite.start("sqlite3",
        { folder.file("Crysprin.db"),
            "UPDATE DailyBal SET CapAmount = 100000, StartDate = 41699, EndDate = 42063, "
            "IntRate = 10, ANS1 = 9972.6, ANS2 = 364" });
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
        args.replaceInStrings(QRegularExpression("^x\\.pdf$"), pdf);
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(c.mentions)) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

} // namespace
} // namespace nettora::test
