/*
 * Takes reports from stored figures to finished output: print records go into the database of a
 * program folder, a template is rendered from them, and the result is read back as HTML, as PDF
 * text or from a preview window. The template tests call renderReportTemplate directly and compare
 * what follows the table line. The engine tests set the file name, title and destination on a
 * ReportEngine, then start a run with setAction(1), which answers with a message only when
 * something went wrong. These settings outlive a run, so the order of setters and actions inside a
 * test matters.
 */
#include "report/report_engine.h"
#include "report/report_preview.h"
#include "report/template_renderer.h"
#include "store/record_writer.h"
#include "test_support.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProgressDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace nettora::test {
namespace {

// Handed to the renderer so that {{today}} has a fixed answer, 15/06/2014, on whatever day the
// tests run.
const QDate kToday(2014, 6, 15);

// The rendered body of a template: what follows its table line.
QString body(const RenderedReport& r)
{
    // Section 1 onwards is everything after the first line break, so further line breaks in the
    // body are kept.
    return r.html.section(u'\n', 1);
}

// Stores figures that agree with each other: 7.5% of 1234567.875 is 92592.59 a year, and 31 days
// out of 365 give 7864.03. A failing ASSERT leaves only this helper; the test that called it
// carries on.
void writeDailyBalance(const ProgramFolder& f)
{
    PrintRecord r;
    r.table = "DailyBal";
    r.add("CapAmount", 1234567.875); // 1 234 567.89 held as a 32-bit float
    // Dates are day counts from 30/12/1899, so 41699 is 1 March 2014, and 41730 lies 31 days
    // later.
    r.add("StartDate", 41699.0); // 01/03/2014
    r.add("EndDate", 41730.0); // 01/04/2014
    r.add("IntRate", 7.5);
    r.add("ANS1", 7864.03);
    r.add("ANS2", 31.0);
    ASSERT_EQ(writePrintRecord(f.database(), r), "");
}

// Makes years 1 to lines the rows of Amort, with a capital of 1000 times the year: three lines
// give 1 000, 2 000 and 3 000, and 150 lines end at 150 000. The first row, the last row and their
// order can then be told from the printed figures. The rows carry no table name of their own,
// because replace() is given it.
void writeSchedule(const ProgramFolder& f, int lines)
{
    std::vector<PrintRecord> rows;
    for (int k = 1; k <= lines; ++k) {
        PrintRecord r;
        r.add("Year", static_cast<double>(k));
        r.add("Capital", 1000.0 * k);
        r.add("Interest", 0.5);
        r.add("Required", 0.0);
        rows.push_back(r);
    }
    ASSERT_EQ(writePrintBatch(f.database(), PrintBatch().replace("Amort", rows)), "");
}

// The suffix after a column name picks the form: none gives the stored value, the others a display
// pattern, and .set opens or closes a section instead of printing.
TEST(ReportTemplate, OffersEachNumberRawAndInTheDisplayPatterns)
{
    ProgramFolder f;
    PrintRecord day;
    day.table = "DailyBal";
    day.add("CapAmount", 1234567.875);
    day.add("StartDate", 41699.0);
    // 7.25 here and 7864.5 below lie exactly halfway at one and at no decimals, and both are exact
    // in binary, so the cases see the rounding rule and not a storage error: 7.2 and 7 864, where
    // rounding half up would give 7.3 and 7 865.
    day.add("IntRate", 7.25);
    day.add("ANS1", 7864.5);
    // Zero counts as not set, so the inverted section prints, yet the grid pattern still shows it
    // as 0.00.
    day.add("ANS2", 0.0);
    ASSERT_EQ(writePrintRecord(f.database(), day), "");
    PrintRecord pack;
    pack.table = "SalPackage";
    // The ampersand and the angle brackets must come out as entities, or the HTML would take <Pty>
    // for a tag.
    pack.add("TPName", "Smith & Sons <Pty>");
    pack.add("OEXPTXT", "");
    ASSERT_EQ(writePrintRecord(f.database(), pack), "");
    PrintRecord quick;
    quick.table = "brizztax";
    // The write itself is the check here: a column name holding a slash has to be accepted.
    quick.add("TAXCOM4/2", 439.5);
    ASSERT_EQ(writePrintRecord(f.database(), quick), "");
    PrintRecord week; // Afrikaans weekly check: one day count as text, one as number
    week.table = "IRP5Week";
    week.add("SDateNum", " 5");
    week.add("EDateNum", 3.0);
    ASSERT_EQ(writePrintRecord(f.database(), week), "");

    struct Case {
        const char* table;
        const char* tags;
        const char* expected;
    } const cases[] = {
        { "DailyBal", "{{CapAmount}}", "1234567.875" },
        { "DailyBal", "{{CapAmount.money}}", "1 234 567.88" },
        { "DailyBal", "{{CapAmount.cents}}", "1234567.88" },
        { "DailyBal", "{{ANS1.grid}}|{{ANS2.grid}}", "7 864.50|0.00" },
        { "DailyBal", "{{IntRate.rate}}", "7.250" },
        { "DailyBal", "{{IntRate.one}}", "7.2" }, // half to even
        { "DailyBal", "{{ANS1.whole}}", "7 864" }, // half to even
        { "DailyBal", "{{StartDate.date}}", "01/03/2014" },
        { "DailyBal", "{{today}}", "15/06/2014" },
        { "DailyBal",
            "{{#IntRate.set}}rate{{/IntRate.set}}{{#ANS2.set}}days{{/ANS2.set}}{{^ANS2.set}}no days{{/ANS2.set}}",
            "rateno days" },
        { "SalPackage", "{{TPName}}", "Smith &amp; Sons &lt;Pty&gt;" },
        { "SalPackage", "{{#TPName.set}}named{{/TPName.set}}{{#OEXPTXT.set}}other{{/OEXPTXT.set}}", "named" },
    };
    // The same file is rewritten for each case, so the renderer has to read the template afresh on
    // each call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tags);
        f.write("t.rpt", QStringLiteral("<!-- table: %1 -->\n%2").arg(c.table, c.tags));
        const RenderedReport r = renderReportTemplate(f.file("t.rpt"), f.database(), kToday);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(body(r), c.expected);
    }
}

// Inside the rows section a column comes from the current row; outside it, from the first one,
// which is why the text ends in "first 1".
TEST(ReportTemplate, ListsTheRowsOfAMultiRowTableInTheirOrder)
{
    ProgramFolder f;
    writeSchedule(f, 3);
    f.write("t.rpt", "<!-- table: Amort -->\n{{#rows}}{{Year}}:{{Capital.money}};{{/rows}} first {{Year}}");
    RenderedReport r = renderReportTemplate(f.file("t.rpt"), f.database(), kToday);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(body(r), "1:1 000.00;2:2 000.00;3:3 000.00; first 1");

    // An emptied register still runs: no rows, blank columns.
    f.write("t.rpt", "<!-- table: compcar -->\n{{^rows}}no cars{{/rows}}[{{CarNum}}{{CCPrice.money}}]");
    // Blank goes for a formatted column too: without a row, CCPrice.money prints nothing rather
    // than 0.00.
    r = renderReportTemplate(f.file("t.rpt"), f.database(), kToday);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(body(r), "no cars[]");
}

// With a rows: part on the table line, the columns outside the section come from the first table
// and those inside it from the second.
TEST(ReportTemplate, ReadsItsRecordFromOneTableAndItsRowsFromAnother)
{
    ProgramFolder f;
    writeSchedule(f, 2);
    execSql(f.database(), "UPDATE Loans SET Heading = 'Interest rate', YearMon = 'Month'");
    f.write("t.rpt",
        "<!-- table: Loans rows: Amort -->\n{{Heading}} by {{YearMon}}: {{#rows}}{{Year}}={{Capital.money}};{{/rows}}");
    RenderedReport r = renderReportTemplate(f.file("t.rpt"), f.database(), kToday);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(body(r), "Interest rate by Month: 1=1 000.00;2=2 000.00;");

    // A rows table the database lacks stops the report, naming it.
    f.write("t.rpt", "<!-- table: Loans rows: Amortisation -->\n{{#rows}}{{Year}}{{/rows}}");
    // Taking an unknown rows table for an empty one would print a report that silently lacks its
    // lines, so it has to be an error.
    r = renderReportTemplate(f.file("t.rpt"), f.database(), kToday);
    EXPECT_TRUE(r.error.contains("Amortisation")) << r.error.toStdString();
}

// Both files must exist side by side, which needs a file system that tells letter case apart;
// elsewhere the second write would replace the first, and both would read "annual".
TEST(ReportTemplate, NamesDifferingOnlyInLetterCaseAreDifferentTemplates)
{
    ProgramFolder f;
    f.write("SlvrTax.rpt", "<!-- table: SalPackage -->\nmonthly");
    f.write("Slvrtax.rpt", "<!-- table: SalPackage -->\nannual");
    EXPECT_EQ(body(renderReportTemplate(f.file("SlvrTax.rpt"), f.database())), "monthly");
    EXPECT_EQ(body(renderReportTemplate(f.file("Slvrtax.rpt"), f.database())), "annual");
}

// The stored values must reach the page in their display form: the rate 7.5 as 7.500 and the day
// count 41699 as 01/03/2014.
TEST(ReportEngine, RendersTheDailyBalanceReportToPdfWithItsFigures)
{
    ProgramFolder f;
    writeDailyBalance(f);
    ReportEngine engine(f.paths());
    const QString pdf = f.file("daybal.pdf");
    ASSERT_EQ(engine.renderToPdf(f.file("DayBal.rpt"), pdf), "");
    // Reading the text back also proves the fonts were found and embedded.
    const QString text = pdfText(pdf);
    for (const char* expected : { "Daily Balance Calculation", "1 234 567.88", "01/03/2014", "01/04/2014", "7.500",
             "7 864.03", "31", "(E.& O.E.)" })
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    // renderToPdf is given no date, so the report carries the current one, day first.
    EXPECT_TRUE(text.contains(QDate::currentDate().toString("dd/MM/yyyy"))) << text.toStdString();
}

// Sends each broken template through a preview run and a PDF run. Both must return the same
// message, holding the full path and the detail of the case, and neither may leave a result
// behind: no preview window and no PDF file.
TEST(ReportEngine, AMissingOrBrokenTemplateStopsTheReportWithAMessageNamingIt)
{
    struct Case {
        const char* what;
        const char* text; // nullptr: the template file is missing
        const char* mentions;
    } const cases[] = {
        { "missing file", nullptr, "was not found" },
        { "no table line", "<html>{{CapAmount}}</html>", "does not name its table" },
        { "unknown table", "<!-- table: DailyBalance -->\n{{CapAmount}}", "DailyBalance" },
        { "table in the wrong case", "<!-- table: dailybal -->\n{{CapAmount}}", "dailybal" },
        { "Mustache error", "<!-- table: DailyBal -->\n{{#rows}}{{CapAmount}}", "error" },
        { "unknown column", "<!-- table: DailyBal -->\n{{Capital}}", "{{Capital}}" },
        { "unknown format", "<!-- table: DailyBal -->\n{{CapAmount.euro}}", "{{CapAmount.euro}}" },
        { "number format on a text", "<!-- table: IRP5Mon -->\n{{TypeAM.money}}", "{{TypeAM.money}}" },
    };
    // Two cases are near misses. Capital is a column of Amort but not of DailyBal, and dailybal
    // differs from the real table only in letter case. SQLite itself would accept that spelling,
    // so the refusal has to come from the report code.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder f;
        writeDailyBalance(f);
        PrintRecord mon;
        mon.table = "IRP5Mon";
        // Gives the last case a text value, which the money pattern must refuse rather than print
        // as some number.
        mon.add("TypeAM", "Monthly Check");
        ASSERT_EQ(writePrintRecord(f.database(), mon), "");
        const QString path = f.file("Broken.rpt");
        // Without a text the file is left unwritten, and the run meets a path that does not exist.
        if (c.text)
            f.write("Broken.rpt", c.text);

        ReportEngine engine(f.paths());
        engine.setReportFileName(path);
        engine.setWindowTitle("Broken");
        engine.setDestination(ReportDestination::Preview);
        const QString e = engine.setAction(1);
        EXPECT_TRUE(e.contains(path) && e.contains(c.mentions)) << e.toStdString();
        EXPECT_EQ(engine.lastPreview(), nullptr);

        const QString pdf = f.file("broken.pdf");
        EXPECT_EQ(engine.renderToPdf(path, pdf), e);
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

// Three runs on one engine show what stays set: a titled preview, a printer run that changes
// neither file name nor title, and a preview of another template that must still carry the first
// title.
TEST(ReportEngine, ATitleNotSetKeepsThePreviousRunsTitle)
{
    ProgramFolder f;
    writeDailyBalance(f);
    f.write("Plain.rpt", "<!-- table: DailyBal -->\n<p>Interest {{ANS1.money}}</p>");
    ReportEngine engine(f.paths());

    engine.setReportFileName(f.file("DayBal.rpt"));
    engine.setWindowTitle("Daily Balance Calculation");
    engine.setDestination(ReportDestination::Preview);
    ASSERT_EQ(engine.setAction(1), "");
    ASSERT_NE(engine.lastPreview(), nullptr);
    EXPECT_EQ(engine.lastPreview()->windowTitle(), "Daily Balance Calculation");
    EXPECT_TRUE(engine.lastPreview()->isVisible());
    // The test deletes the preview itself; after the printer run lastPreview() must be null and
    // not point at the old window.
    delete engine.lastPreview();

    // Straight to the printer (here a PDF file): no title is set.
    const QString printed = f.file("printed.pdf");
    // The engine's own printer is pointed at a file, so the printer branch runs without a device
    // and its output can be read back.
    engine.printer().setOutputFormat(QPrinter::PdfFormat);
    engine.printer().setOutputFileName(printed);
    engine.setDestination(ReportDestination::Printer);
    // The file name was not set again, so 7 864.03 in the output shows that the engine still held
    // DayBal.rpt.
    ASSERT_EQ(engine.setAction(1), "");
    EXPECT_EQ(engine.lastPreview(), nullptr);
    EXPECT_TRUE(pdfText(printed).contains("7 864.03"));

    // The next report that sets no title of its own shows the old one.
    engine.setReportFileName(f.file("Plain.rpt"));
    engine.setDestination(ReportDestination::Preview);
    ASSERT_EQ(engine.setAction(1), "");
    ASSERT_NE(engine.lastPreview(), nullptr);
    EXPECT_EQ(engine.lastPreview()->windowTitle(), "Daily Balance Calculation");
    EXPECT_EQ(engine.reportFileName(), f.file("Plain.rpt"));
    EXPECT_EQ(engine.windowTitle(), "Daily Balance Calculation");
}

// File name and destination are in order, which leaves the action number as the reason to refuse,
// and the message has to give it.
TEST(ReportEngine, RefusesAnUnknownAction)
{
    ProgramFolder f;
    ReportEngine engine(f.paths());
    engine.setReportFileName(f.file("DayBal.rpt"));
    engine.setDestination(ReportDestination::Preview);
    EXPECT_TRUE(engine.setAction(3).contains("action 3"));
    EXPECT_EQ(engine.lastPreview(), nullptr);
}

// A preview that takes a while to prepare shows its progress, the program
// responding meanwhile, and the progress dialog's Cancel ends the run: no
// preview, no message, now or when the preparation ends. (The report here
// waits for another program's write lock, so it is still being prepared
// when Cancel is pressed.)
TEST(ReportEngine, ALongPreviewShowsItsProgressAndItsCancelEndsTheRun)
{
    // Declared outside the inner block so that the folder and its database outlive the engine,
    // which on destruction still waits for the cancelled preparation.
    ProgramFolder f;
    PrintRecord day;
    day.table = "DailyBal";
    day.add("ANS1", 5.0);
    {
        ReportEngine engine(f.paths());
        engine.setReportFileName(f.file("DayBal.rpt"));
        // The record travels with the run: it has to be written before the template can be
        // rendered, and that write is what meets the lock.
        engine.setReportRecord(PrintBatch(day));
        engine.setDestination(ReportDestination::Preview);

        const QString other = QStringLiteral("other-program");
        {
            // A second, named connection plays the other program. The block ends this local handle
            // early, because removeDatabase() below expects that no handle to the connection is
            // left.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
            db.setDatabaseName(f.database());
            ASSERT_TRUE(db.open());
            // BEGIN IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would not hold it
            // until a first write.
            ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE")));
        }
        int ticks = 0;
        bool progressShown = false;
        QTimer watcher;
        // Fires while setAction(1) is still running, which can only happen if events are handled
        // during the preparation. It looks for the dialog as the active modal widget, notes that
        // it was shown and cancels it.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            ++ticks;
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (progress && progress->objectName() == QLatin1String("ReportProgress") && progress->isVisible()) {
                progressShown = true;
                progress->cancel();
            }
        });
        watcher.start(20);
        EXPECT_EQ(engine.setAction(1), "");
        watcher.stop();
        EXPECT_TRUE(progressShown);
        EXPECT_GT(ticks, 1); // the program kept responding while it waited
        EXPECT_EQ(engine.lastPreview(), nullptr);
        {
            // The lock must go before the engine does: the engine waits for the preparation to
            // end, and the preparation waits for this lock. The false argument fetches the
            // connection without opening it.
            QSqlDatabase db = QSqlDatabase::database(other, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(other);
    } // the engine waits for the cancelled preparation to end
    // Delivers whatever the ended preparation may have queued, so that a late preview would show
    // up among the top-level widgets.
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<ReportPreview*>(w), nullptr);
}

// The same whether the layout takes the whole schedule or, under a heading
// row, places its rows after the pattern of the first ones.
TEST(ReportPreview, PagesThroughALongReportAndExportsIt)
{
    const QString plain = "<!-- table: Amort -->\n<table>{{#rows}}<tr><td>{{Year}}</td>"
                          "<td align=\"right\">{{Capital.money}}</td></tr>{{/rows}}</table>";
    const QString headed
        = "<!-- table: Amort -->\n<html><body><table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">"
          "<thead><tr><td width=\"30%\"><b>Year</b></td><td width=\"70%\" align=\"right\"><b>Capital</b></td>"
          "</tr></thead>{{#rows}}<tr><td>{{Year}}</td><td align=\"right\">{{Capital.money}}</td></tr>"
          "{{/rows}}</table></body></html>";
    for (const QString& schedule : { plain, headed }) {
        SCOPED_TRACE(schedule.toStdString());
        ProgramFolder f;
        // The last of the 150 rows prints 150 000.00, so finding that figure in an export shows
        // that the schedule got there down to its end.
        writeSchedule(f, 150);
        f.write("Sched.rpt", schedule);
        ReportEngine engine(f.paths());
        engine.setReportFileName(f.file("Sched.rpt"));
        engine.setDestination(ReportDestination::Preview);
        ASSERT_EQ(engine.setAction(1), "");
        ReportPreview* preview = engine.lastPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->windowTitle(), "Sched.rpt"); // never given a title
        ASSERT_GT(preview->pageCount(), 1);
        preview->showPage(preview->pageCount());
        EXPECT_EQ(preview->currentPage(), preview->pageCount());
        // A page number past the end shows the last page. The check relies on the schedule having
        // fewer than 99 pages.
        preview->showPage(99);
        EXPECT_EQ(preview->currentPage(), preview->pageCount());

        ASSERT_EQ(preview->exportTo(f.file("out.pdf"), "PDF"), "");
        const QString text = pdfText(f.file("out.pdf"));
        EXPECT_TRUE(text.contains("1 000.00") && text.contains("150 000.00")) << text.toStdString();
        ASSERT_EQ(preview->exportTo(f.file("out.html"), "HTML"), "");
        QFile html(f.file("out.html"));
        ASSERT_TRUE(html.open(QIODevice::ReadOnly));
        EXPECT_TRUE(html.readAll().contains("150 000.00"));
        ASSERT_EQ(preview->exportTo(f.file("out.odt"), "ODF"), "");
        EXPECT_GT(QFileInfo(f.file("out.odt")).size(), 0);

        // An unknown format is refused by its name and a missing folder by the whole path, so the
        // user can see which of the two was wrong.
        EXPECT_TRUE(preview->exportTo(f.file("out.xls"), "XLS").contains("XLS"));
        const QString nowhere = f.file("no/such/folder/out.html");
        EXPECT_TRUE(preview->exportTo(nowhere, "HTML").contains(nowhere));
        // Deleted before the next pass, while its engine and folder still exist.
        delete preview;
    }
}

} // namespace
} // namespace nettora::test
