/*
 * Checks what surrounds the rendering of a report: storing and reading a record as one unit, where
 * output may go, and what is left on disk when a run fails. The first tests call
 * writeAndRenderReport directly, one of them from two threads. Later ones go through ReportEngine
 * to a PDF, a preview or a printer file and read the result back with pdfText, pdfInfo or
 * pdfWords. The last two render the templates that come with the program folder and compare
 * footers, tax year and titles. The helpers need the pdfinfo and pdftotext programs.
 */
#include "core/business/business_records.h"
#include "core/common/display_format.h"
#include "report/report_engine.h"
#include "report/report_preview.h"
#include "report/suggested_file.h"
#include "report/template_renderer.h"
#include "store/output_file.h"
#include "store/record_writer.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <thread>

namespace nettora::test {
namespace {

// The interest goes straight into ANS1 and is not worked out from the other figures, so a test can
// mark a record with a value it will recognise. The 364 in ANS2 is the number the shared part
// prints further down.
PrintRecord dailyBalance(double interest)
{
    PrintRecord r;
    r.table = "DailyBal";
    r.add("CapAmount", 100000.0);
    r.add("IntRate", 10.0);
    r.add("ANS1", interest);
    r.add("ANS2", 364.0);
    return r;
}

// A file that cannot be opened gives a marker text. Comparing before and after then also shows
// that an absent file is still absent and was not created empty.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Waits at most 30 seconds and returns what has arrived by then. If the program cannot be started
// the text is empty, and the caller's search for a title fails.
QString pdfInfo(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), { path });
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Warnings Qt writes to the terminal while a test runs.
class TerminalWarnings {
public:
    // Takes over Qt's process-wide message handler, so messages are collected instead of printed.
    // The list is emptied first because it outlives the object.
    TerminalWarnings()
    {
        seen().clear();
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { seen().append(text); });
    }
    // Putting the earlier handler back here covers a test that an ASSERT leaves early.
    ~TerminalWarnings() { qInstallMessageHandler(previous_); }
    // Static because a Qt message handler is a plain function pointer: the lambda can capture
    // nothing, so it needs a list it can reach without an object.
    static QStringList& seen()
    {
        static QStringList list;
        return list;
    }

private:
    QtMessageHandler previous_;
};

// The two threads use ranges that cannot meet, 1000 to 1039 and 2000 to 2039, so a figure from the
// other thread is never mistaken for one's own. Each counts into its own variable, which is read
// after the joins, so the counters need no lock.
TEST(WriteAndRender, EachConcurrentPrintShowsItsOwnRecord)
{
    ProgramFolder f;
    f.write("t.rpt", "<!-- table: DailyBal -->\n{{ANS1.money}}");
    // Two writers printing at once: without one unit from write to read,
    // one would now and then render the other's figure.
    const auto printer = [&](double base, int* mixed) {
        for (int i = 0; i < 40; ++i) {
            const double interest = base + i;
            const RenderedReport r = writeAndRenderReport(f.file("t.rpt"), f.database(), dailyBalance(interest));
            const QString expected = QString::fromStdString(formatNumber(interest, pattern::kMoney));
            // The line break in front makes the figure the whole last line, so a longer number
            // with the same ending does not pass. A run that fails with a message is counted as
            // well.
            if (!r.error.isEmpty() || !r.html.endsWith(u'\n' + expected))
                ++*mixed;
        }
    };
    int mixedA = 0;
    int mixedB = 0;
    std::thread a(printer, 1000.0, &mixedA);
    std::thread b(printer, 2000.0, &mixedB);
    a.join();
    b.join();
    EXPECT_EQ(mixedA, 0);
    EXPECT_EQ(mixedB, 0);
}

// Pins the order inside writeAndRenderReport: the template is checked before the record is kept.
// The other way round, ANS1 would already be 77 by the time the run is refused.
TEST(WriteAndRender, ATemplateThatCannotRunWritesNothing)
{
    ProgramFolder f;
    const QVariant before = sqlValue(f.database(), "SELECT ANS1 FROM DailyBal");
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        { "unknown column", "<!-- table: DailyBal -->\n{{Balance}}" },
        { "no table line", "{{ANS1}}" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.write("t.rpt", c.text);
        const RenderedReport r = writeAndRenderReport(f.file("t.rpt"), f.database(), dailyBalance(77.0));
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(sqlValue(f.database(), "SELECT ANS1 FROM DailyBal"), before);
    }
    // With a template that can run, the same record does reach the table, so the unchanged value
    // above is due to the refusal and not to a write that never works.
    f.write("t.rpt", "<!-- table: DailyBal -->\n{{ANS1.money}}");
    const RenderedReport r = writeAndRenderReport(f.file("t.rpt"), f.database(), dailyBalance(77.0));
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.html.endsWith("77.00"));
    EXPECT_DOUBLE_EQ(sqlValue(f.database(), "SELECT ANS1 FROM DailyBal").toDouble(), 77.0);
}

// A refusal has to give both the reason and the target, and leave the target byte for byte as it
// was. For the missing folder that means nothing was created.
TEST(ReportOutput, RefusesToWriteOverTheProgramsOwnFilesOrIntoAMissingFolder)
{
    ProgramFolder f;
    ReportEngine engine(f.paths());
    const struct {
        const char* target;
        const char* says;
    } cases[] = {
        { "Crysprin.db", "is a database" },
        { "Settings.db", "is a database" },
        { "Nettora.rpt", "report template" },
        { "no/such/folder/out.pdf", "no such folder" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const QString target = f.file(QLatin1String(c.target));
        const QByteArray before = contents(target);
        // Other tests render DayBal.rpt without trouble, so a message here comes from the target
        // and not from the template.
        const QString e = engine.renderToPdf(f.file("DayBal.rpt"), target);
        EXPECT_TRUE(e.contains(QLatin1String(c.says)) && e.contains(QLatin1String(c.target))) << e.toStdString();
        EXPECT_EQ(contents(target), before);
    }
}

TEST(ReportOutput, AWriteThatFailsPartWayKeepsTheEarlierFileAndSaysWhy)
{
    ProgramFolder f;
    const QString target = f.file("old.pdf");
    f.write("old.pdf", "the earlier printout");
    // A file-size limit stands in for a full disk: the write fails part-way.
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error instead.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the old value can be put back without
    // special rights.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    // Asks for 65536 bytes where 4096 are allowed. The callback ignores the result of write() and
    // reports no error, so writeOutputFile has to notice the failure itself.
    const QString e = writeOutputFile(target, [](QIODevice& d) {
        d.write(QByteArray(qsizetype { 64 } * 1024, 'x'));
        return QString();
    });
    // Limit and signal apply to the whole process, so both are restored before the checks;
    // anything written to a file later would otherwise be cut off too.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_TRUE(e.contains("too large") && e.contains("old.pdf")) << e.toStdString();
    EXPECT_EQ(contents(target), "the earlier printout");
    // Hidden files are listed as well, so a partly written file left beside the target under a
    // name starting with old.pdf would show.
    EXPECT_EQ(QDir(f.path()).entryList({ "old.pdf*" }, QDir::Files | QDir::Hidden), QStringList { "old.pdf" });
}

// With 1000 rows, a rows section inside itself asks for 1000 times 1000, a million paragraphs, and
// the forced break asks for a page per row. Both must end in a message, with no PDF left behind.
TEST(ReportOutput, ARunawayTemplateStopsWithAMessageInsteadOfRunningForMinutes)
{
    ProgramFolder f;
    std::vector<PrintRecord> rows(1000);
    for (PrintRecord& r : rows)
        r.add("Capital", 1234.5);
    ASSERT_EQ(writePrintBatch(f.database(), PrintBatch().replace("Amort", rows)), "");
    const struct {
        const char* what;
        const char* text;
        const char* says;
    } cases[] = {
        { "nested rows", "<!-- table: Amort -->\n{{#rows}}{{#rows}}<p>{{Capital.money}}</p>{{/rows}}{{/rows}}",
            "stopped" },
        { "a page per row", "<!-- table: Amort -->\n{{#rows}}<p style=\"page-break-after: always\">x</p>{{/rows}}",
            "pages" },
    };
    ReportEngine engine(f.paths());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.write("t.rpt", c.text);
        const QString e = engine.renderToPdf(f.file("t.rpt"), f.file("out.pdf"));
        EXPECT_TRUE(e.contains(QLatin1String(c.says))) << e.toStdString();
        EXPECT_FALSE(QFile::exists(f.file("out.pdf")));
    }
}

// A partial tag names a file beside the template without its .rpi ending. The name may not hold a
// path, and a part that includes itself has to be refused, since expanding it would never end.
TEST(ReportOutput, SharedPartsComeFromTheHouseStyleAndFilesBesideTheTemplate)
{
    ProgramFolder f;
    // The tag inside the part is filled from the record of the report that includes it: ANS2 is
    // 364, so the report shows [364 days].
    f.write("Shared.rpi", "[{{ANS2.whole}} days]");
    f.write("Loop.rpi", "{{> Loop}}");
    const struct {
        const char* tags;
        const char* expected; // in the output, or in the message
        bool fails;
    } cases[] = {
        { "{{> house_style}}", "font-family: \"DejaVu Sans\"", false },
        { "{{> Shared}}", "[364 days]", false },
        { "{{> Missing}}", "Missing.rpi", true },
        { "{{> ../Shared}}", "not the name of a partial", true },
        { "{{> Loop}}", "include itself", true },
    };
    ASSERT_EQ(writePrintRecord(f.database(), dailyBalance(1.0)), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tags);
        f.write("t.rpt", QStringLiteral("<!-- table: DailyBal -->\n%1").arg(QLatin1String(c.tags)));
        const RenderedReport r = renderReportTemplate(f.file("t.rpt"), f.database());
        EXPECT_TRUE((c.fails ? r.error : r.html).contains(QLatin1String(c.expected)))
            << r.error.toStdString() << r.html.toStdString();
    }
}

// What follows the page footer marker is repeated on each page with that page's number and the
// total, and the title element gives the PDF its title.
TEST(ReportOutput, EveryPageCarriesItsNumberInTheFooterAndThePdfIsTitledWithTheReport)
{
    ProgramFolder f;
    std::vector<PrintRecord> rows(120);
    for (PrintRecord& r : rows)
        r.add("Capital", 1000.0);
    ASSERT_EQ(writePrintBatch(f.database(), PrintBatch().replace("Amort", rows)), "");
    f.write("Sched.rpt",
        "<!-- table: Amort -->\n<html><head><title>Loan schedule</title></head><body>\n"
        "{{#rows}}<p>{{Capital.money}}</p>{{/rows}}\n"
        "<!-- page footer -->\n<p>Nettora 2015 Page {{page}} of {{pages}}</p>\n</body></html>");
    ReportEngine engine(f.paths());
    ASSERT_EQ(engine.renderToPdf(f.file("Sched.rpt"), f.file("out.pdf")), "");
    const QString text = pdfText(f.file("out.pdf"));
    // The extracted text has one form feed per page, so their count is the total each footer must
    // state. With a single page the numbering would hardly be tested, hence the check for more
    // than one.
    const qsizetype pages = text.count(u'\f');
    ASSERT_GT(pages, 1);
    for (qsizetype p = 1; p <= pages; ++p)
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages))) << p;
    EXPECT_TRUE(pdfInfo(f.file("out.pdf")).contains(QRegularExpression("Title: +Loan schedule\n")))
        << pdfInfo(f.file("out.pdf")).toStdString();

    // The preview's export titles the PDF the same way, not with the
    // preview window's wording.
    engine.setReportFileName(f.file("Sched.rpt"));
    engine.setWindowTitle("Schedule - To export printout click on the suitcase button or goto Help");
    engine.setDestination(ReportDestination::Preview);
    ASSERT_EQ(engine.setAction(1), "");
    ASSERT_NE(engine.lastPreview(), nullptr);
    // The proposed file name comes from the report's title as well, and not from the window title
    // set above.
    EXPECT_TRUE(engine.lastPreview()->suggestedExportPath("PDF").endsWith("/Loan schedule.pdf"));
    ASSERT_EQ(engine.lastPreview()->exportTo(f.file("preview.pdf"), "PDF"), "");
    EXPECT_TRUE(pdfInfo(f.file("preview.pdf")).contains(QRegularExpression("Title: +Loan schedule\n")));
}

// A kept calculation and an exported printout are proposed in one folder,
// under a name any desktop takes (window captions hold colons).
TEST(SuggestedFile, OneFolderForEverySaveAndNoCharacterAFileNameCannotHold)
{
    // The colon, the slash and the quotes are dropped and the spaces around them shrink to one,
    // which leaves "Nettora Monthly net".
    const QString first = suggestedFilePath(QStringLiteral("Nettora: Monthly / \"net\""), QStringLiteral("nettora"));
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Nettora Monthly net.nettora"));
    // The check is on the folder above the proposed one, so the proposed folder itself need not
    // exist yet.
    EXPECT_TRUE(QFileInfo(QFileInfo(first).absolutePath()).isDir());
    // When nothing usable is left of the caption, the name falls back to Nettora.
    EXPECT_EQ(QFileInfo(suggestedFilePath(QStringLiteral(":"), QStringLiteral("pdf"))).fileName(),
        QStringLiteral("Nettora.pdf"));

    ProgramFolder f;
    // After a save, the folder of that file is proposed next time whatever the ending: a kept
    // .nettora file leads the PDF to the same place.
    rememberSavedFile(f.file("kept.nettora"));
    EXPECT_EQ(suggestedFilePath(QStringLiteral("Loans"), QStringLiteral("pdf")), f.file("Loans.pdf"));
}

// Starting a QPainter on a printer that cannot open its file makes Qt log a warning. None may
// appear here, so the missing folder has to be found before painting begins.
TEST(ReportOutput, APrinterThatCannotBeUsedIsReportedWithoutATerminalWarning)
{
    ProgramFolder f;
    ASSERT_EQ(writePrintRecord(f.database(), dailyBalance(1.0)), "");
    ReportEngine engine(f.paths());
    engine.printer().setOutputFormat(QPrinter::PdfFormat);
    engine.printer().setOutputFileName(f.file("no/such/folder/printed.pdf"));
    engine.setReportFileName(f.file("DayBal.rpt"));
    engine.setDestination(ReportDestination::Printer);
    TerminalWarnings warnings;
    const QString e = engine.setAction(1);
    EXPECT_TRUE(e.contains("no such folder")) << e.toStdString();
    EXPECT_TRUE(TerminalWarnings::seen().filter("QPainter").isEmpty())
        << TerminalWarnings::seen().join('\n').toStdString();
}

// The words of a PDF with the height of each, as pdftotext measures them.
std::vector<std::pair<QString, double>> pdfWords(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), path, QStringLiteral("-") });
    p.waitForFinished(30000);
    // Captures yMin, yMax and the word, in that order; the x values are matched but not kept. The
    // raw string has a delimiter of its own because the pattern holds a closing bracket followed
    // by a quote, which would end a plain one.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<std::pair<QString, double>> words;
    // The height is yMax less yMin, so 780.5 and 791.0 would give 10.5. Turning the entity back
    // into an ampersand lets a caller look up a word such as "(E.&" as it is printed.
    for (const auto& m : word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())))
        words.emplace_back(m.captured(3).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
            m.captured(2).toDouble() - m.captured(1).toDouble());
    return words;
}

TEST(ShippedTemplates, EachHasTheHouseFooterAndTheTaxYearOnlyWhereItsFiguresDependOnIt)
{
    // Every report of the program, from the print records as shipped (the
    // one-row tables hold a neutral row).
    ProgramFolder f;
    PrintRecord pack;
    pack.table = "SalPackage";
    pack.add("MonAnn", "Salary Package Calculation : Monthly");
    ASSERT_EQ(writePrintRecord(f.database(), pack), "");
    // The reports of the tax year's figures; the loans, the daily balance
    // and inflation have nothing to do with it.
    const QStringList ofTheTaxYear { "Nettora.rpt", "SlvrTax.rpt", "Slvrtax.rpt", "brizztep.rpt", "caepnrk.rpt",
        "caeprk.rpt", "compcar.rpt", "PayRun.rpt", "PayRunSummary.rpt", "Working.rpt", "Certificate.rpt" };
    const QStringList withoutIt { "DayBal.rpt", "Inflatin.rpt", "LoanComparison.rpt", "loanbuster.rpt", "Lonrepa.rpt",
        "LonrepaA.rpt", "LonPrAm.rpt", "LonPrAmA.rpt", "LonRPer.rpt", "LonRPerA.rpt", "LonInRt.rpt", "LonInRtA.rpt" };
    // The pay-period sheets give the tax year as their dates.
    const QStringList periodSheets { "Annual.rpt", "Monthly.rpt", "FortNightly.rpt", "Weekly.rpt", "Daily.rpt" };
    // The names are read from the folder, not from the lists above. A template found in none of
    // the three lists stops the test, so a new report has to be sorted into one of them first.
    const QStringList shipped = QDir(f.path()).entryList({ QStringLiteral("*.rpt") }, QDir::Files);
    ASSERT_FALSE(shipped.isEmpty());
    ReportEngine engine(f.paths());
    for (const QString& name : shipped) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(ofTheTaxYear.contains(name) || withoutIt.contains(name) || periodSheets.contains(name))
            << "a template this test does not know";
        const QString pdf = f.file("out.pdf");
        ASSERT_EQ(engine.renderToPdf(f.file(name), pdf), "");
        const QString text = pdfText(pdf);
        // Compares two yes-or-no answers: the line must stand on the listed reports and be absent
        // from the others, the pay-period sheets included.
        EXPECT_EQ(text.contains("Tax year 2015: 01/03/2014 to 28/02/2015"), ofTheTaxYear.contains(name))
            << text.toStdString();
        // One footer, worded and set alike on every report.
        EXPECT_TRUE(QRegularExpression(R"(Nettora 2015 +Page 1 of 1 +\(E\.& O\.E\.\)\s*$)").match(text).hasMatch())
            << text.toStdString();
        const auto words = pdfWords(pdf);
        // Searches from the end, since the footer comes last and a word such as Nettora may also
        // stand higher on the page. The answer is -1 when the word is not found.
        const auto height = [&words](const QString& w) {
            for (auto it = words.rbegin(); it != words.rend(); ++it)
                if (it->first == w)
                    return it->second;
            return -1.0;
        };
        // Needed before the two comparisons: words that were all missing would otherwise be equal
        // at -1.
        EXPECT_GT(height("Nettora"), 0.0);
        EXPECT_DOUBLE_EQ(height("(E.&"), height("Nettora"));
        EXPECT_DOUBLE_EQ(height("Page"), height("Nettora"));
    }
}

// Covers twelve reports, four loan modes by three schedules (none, annual, monthly). In each the
// preview title must begin with the first line of the page, followed by a dash.
TEST(ShippedTemplates, TheLoanPreviewsAreTitledWithTheirPagesHeading)
{
    ProgramFolder f;
    ReportEngine engine(f.paths());
    for (const LoanMode mode : { LoanMode::Repayment, LoanMode::Principal, LoanMode::Period, LoanMode::Rate }) {
        for (const std::optional<ScheduleKind> schedule : { std::optional<ScheduleKind>(),
                 std::optional(ScheduleKind::Annual), std::optional(ScheduleKind::Monthly) }) {
            const BusinessReport report = loanReport(mode, schedule);
            SCOPED_TRACE(std::string(report.templateName));
            const QString pdf = f.file("out.pdf");
            // The length is passed along with the data, so the conversion does not depend on a
            // closing zero.
            ASSERT_EQ(engine.renderToPdf(f.file(QString::fromUtf8(report.templateName.data(),
                                             static_cast<qsizetype>(report.templateName.size()))),
                          pdf),
                "");
            // Trimming first drops blank space above the heading, so that the first line taken is
            // the first one with words in it.
            const QString heading
                = pdfText(pdf).trimmed().section(QRegularExpression(QStringLiteral("\n")), 0, 0).trimmed();
            const QString title
                = QString::fromUtf8(report.previewTitle.data(), static_cast<qsizetype>(report.previewTitle.size()));
            EXPECT_FALSE(heading.isEmpty());
            EXPECT_TRUE(title.startsWith(heading + QStringLiteral(" - ")))
                << title.toStdString() << " / " << heading.toStdString();
        }
    }
}

} // namespace
} // namespace nettora::test
