/*
 * Checks the print panel by clicking its buttons and reading back its choices, then the functions
 * that store a calculation's record and run its report. The printing tests work through a fixture
 * that joins a program folder, a report engine and a message handler, so that a run ends in a
 * preview or a PDF file and its messages land in a list. A record goes into the folder's database
 * first and the report is run from it, either in one call or in two with a pause between them. An
 * empty string returned means success.
 */
#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/widgets/print_panel.h"
#include "app/widgets/report_printing.h"
#include "report/report_engine.h"
#include "report/report_preview.h"
#include "test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace nettora::test {
namespace {

// Both styles go through the same steps and differ here only in the name and caption of the cancel
// button.
TEST(PrintPanel, ButtonsSignalTheWindowAndThePanelHidesWhenDoneOrCancelled)
{
    struct Case {
        PrintPanel::Style style;
        const char* cancelName;
        const char* cancelText;
    } const cases[] = {
        { PrintPanel::Style::FlagDriven, "cmdCancel", "&Cancel" },
        { PrintPanel::Style::Business, "cmdPrintCancel", "C&ancel" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelName);
        QWidget window;
        // Declared after its parent, so it is destroyed first and leaves the window's list of
        // children; the panel, made on the heap, is deleted by the window.
        QPushButton calculate(&window);
        auto* panel = new PrintPanel(c.style, &window);
        panel->setLockedWhileOpen({ &calculate });
        // A child widget counts as visible only while its parent is shown, so without this the
        // checks after open() would fail, and the one on the next line would prove nothing.
        window.show();
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::cyan));

        auto* direct = panel->findChild<QPushButton*>("cmdPD");
        auto* view = panel->findChild<QPushButton*>("cmdVR");
        auto* cancel = panel->findChild<QPushButton*>(c.cancelName);
        ASSERT_TRUE(direct && view && cancel);
        EXPECT_EQ(direct->text(), "P&rint directly to printer");
        EXPECT_EQ(view->text(), "&View/Export report");
        EXPECT_EQ(cancel->text(), c.cancelText);

        // The spies live through all three openings below, so the final counts of one also show
        // that no button set off another's signal.
        QSignalSpy printed(panel, &PrintPanel::printDirect);
        QSignalSpy viewed(panel, &PrintPanel::viewReport);
        QSignalSpy cancelled(panel, &PrintPanel::cancelled);
        for (QPushButton* destination : { direct, view }) {
            panel->open();
            EXPECT_TRUE(panel->isVisible());
            EXPECT_FALSE(calculate.isEnabled());
            destination->click();
            // The test stands in for the window here, which reports that its printing is over.
            // Cancelling further down needs no such call: the click alone hides the panel and
            // frees the locked button.
            panel->done();
            EXPECT_FALSE(panel->isVisible());
            EXPECT_TRUE(calculate.isEnabled());
        }
        panel->open();
        cancel->click();
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(calculate.isEnabled());
        EXPECT_EQ(printed.count(), 1);
        EXPECT_EQ(viewed.count(), 1);
        EXPECT_EQ(cancelled.count(), 1);
    }
}

TEST(PrintPanel, OffersTheNameBoxTheLanguageChoiceAndAWindowsOwnOptions)
{
    // Before the optional parts are added, the name reads as empty and the language as not chosen,
    // so a window without them can still ask for both.
    PrintPanel panel(PrintPanel::Style::FlagDriven);
    EXPECT_EQ(panel.name(), "");
    EXPECT_EQ(panel.language(), std::nullopt);

    QLineEdit* name = panel.addNameBox();
    panel.addLanguageChoice();
    // Made without a parent; that findChild() meets it below shows addOptions() has put it under
    // the panel, which then deletes it.
    auto* options = new QWidget;
    options->setObjectName("fraIncAmort");
    panel.addOptions(options);
    EXPECT_EQ(panel.findChild<QLineEdit*>("txtName"), name);
    EXPECT_EQ(panel.findChild<QWidget*>("fraIncAmort"), options);

    // Names are held to 50 characters, also when the text is set by code and not typed: 60 go in,
    // 50 come back.
    name->setText(QString(60, u'x'));
    EXPECT_EQ(panel.name(), QString(50, u'x'));

    auto* english = panel.findChild<QRadioButton*>("optEnglish");
    auto* afrikaans = panel.findChild<QRadioButton*>("optAfrikaans");
    ASSERT_TRUE(english && afrikaans);
    EXPECT_EQ(english->text(), "En&glish print");
    EXPECT_EQ(afrikaans->text(), "&Afrikaans print");
    // English is the choice as soon as the buttons exist, before anyone clicks.
    EXPECT_EQ(panel.language(), PrintLanguage::English);
    afrikaans->setChecked(true);
    EXPECT_EQ(panel.language(), PrintLanguage::Afrikaans);
}

// A calculator window's view of the program: its state, paths and the one
// report engine, with message boxes caught.
struct Program {
    // Members are built in the order they are declared: the engine needs the folder's paths, and
    // the context needs the state, the paths and the engine. Moving one up would hand over
    // something not yet built.
    ProgramFolder folder;
    ProgramState state;
    ReportEngine engine { folder.paths() };
    AppContext ctx { state, folder.paths(), engine };
    std::vector<ShownMessage> messages;

    Program()
    {
        Messages::setHandler([this](const ShownMessage& m) { messages.push_back(m); });
        // Output to a file lets the printer destination run without a device and leaves a PDF
        // whose text can be read back.
        engine.printer().setOutputFormat(QPrinter::PdfFormat);
        engine.printer().setOutputFileName(folder.file("printed.pdf"));
    }
    // The handler holds a pointer to this object and is set outside it, so it must be taken away
    // before the list of messages is gone.
    ~Program() { Messages::setHandler({}); }
};

// The inputs agree with each other: the two dates lie 42063 - 41699 = 364 days apart, and 100000
// at 10 per cent for 364 of 365 days gives 9972.60. Tests passing another interest do so only to
// tell one record from another.
PrintRecord dailyBalance(double interest)
{
    PrintRecord r;
    r.table = "DailyBal";
    r.add("CapAmount", 100000.0);
    r.add("StartDate", 41699.0);
    r.add("EndDate", 42063.0);
    r.add("IntRate", 10.0);
    r.add("ANS1", interest);
    r.add("ANS2", 364.0);
    return r;
}

TEST(ReportPrinting, WritesTheRecordAndRunsTheReportToEitherDestination)
{
    Program p;
    // The preview comes first, as the printer run below relies on the title it leaves in the
    // engine.
    ASSERT_EQ(printRecord(p.ctx, dailyBalance(9972.60), "DayBal.rpt", "Daily Balance Calculation",
                  ReportDestination::Preview, nullptr),
        "");
    EXPECT_EQ(p.state.printDestination, ReportDestination::Preview);
    EXPECT_DOUBLE_EQ(sqlValue(p.folder.database(), "SELECT ANS1 FROM DailyBal").toDouble(), 9972.60);
    EXPECT_EQ(p.engine.reportFileName(), p.folder.file("DayBal.rpt"));
    ASSERT_NE(p.engine.lastPreview(), nullptr);
    EXPECT_EQ(p.engine.lastPreview()->windowTitle(), "Daily Balance Calculation");
    // No waiting cursor may be left over once the call returns; the failing runs are held to the
    // same.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // To the printer: the title given is not set.
    ASSERT_EQ(
        printRecord(p.ctx, dailyBalance(1234.5), "DayBal.rpt", "Another title", ReportDestination::Printer, nullptr),
        "");
    EXPECT_EQ(p.state.printDestination, ReportDestination::Printer);
    EXPECT_EQ(p.engine.windowTitle(), "Daily Balance Calculation");
    // 1234.5 is printed with a blank between the thousands and two decimals. Finding it shows that
    // the second record took the place of the first.
    EXPECT_TRUE(pdfText(p.folder.file("printed.pdf")).contains("1 234.50"));
    // Printed to a file: the one message says which.
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_TRUE(p.messages[0].text.contains(p.folder.file("printed.pdf")));
}

TEST(ReportPrinting, AFailureIsShownAndNoReportRuns)
{
    struct Case {
        const char* what;
        PrintRecord record;
        const char* templateName;
        const char* mentions;
    };
    // DailyBal has no column of this name, so the write itself is refused; in the other case the
    // record is sound and only the template cannot be found.
    PrintRecord unknownColumn = dailyBalance(1.0);
    unknownColumn.add("Balance", 5.0);
    const Case cases[] = {
        { "record refused", unknownColumn, "DayBal.rpt", "Balance" },
        { "template missing", dailyBalance(1.0), "DayBalance.rpt", "DayBalance.rpt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new program for each case, so that the count of messages starts at zero and no earlier
        // preview is there to be found.
        Program p;
        const QString e = printRecord(
            p.ctx, c.record, c.templateName, "Daily Balance Calculation", ReportDestination::Preview, nullptr);
        ASSERT_EQ(p.messages.size(), 1u);
        // The caller gets the same text the user was shown, and so need not show it again.
        EXPECT_EQ(p.messages[0].text, e);
        EXPECT_EQ(p.messages[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(e.contains(c.mentions)) << e.toStdString();
        EXPECT_EQ(p.engine.lastPreview(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST(ReportPrinting, BusinessWindowsWriteOnPrintAndRunFromThePanel)
{
    Program p;
    // The first half only stores the record and picks the template; no preview may exist until
    // runReport() is called.
    ASSERT_EQ(writeReportRecord(p.ctx, dailyBalance(9972.60), "DayBal.rpt", nullptr), "");
    EXPECT_EQ(p.engine.reportFileName(), p.folder.file("DayBal.rpt"));
    EXPECT_EQ(p.engine.lastPreview(), nullptr);
    ASSERT_EQ(runReport(p.ctx, "Daily Balance Calculation", ReportDestination::Preview, nullptr), "");
    ASSERT_NE(p.engine.lastPreview(), nullptr);
    EXPECT_EQ(p.engine.lastPreview()->windowTitle(), "Daily Balance Calculation");
}

TEST(ReportPrinting, APanelRunShowsItsOwnRecordThoughAnotherPrintWroteInBetween)
{
    Program p;
    ASSERT_EQ(writeReportRecord(p.ctx, dailyBalance(9972.60), "DayBal.rpt", nullptr), "");
    // Another window or program prints while this window's panel is open.
    ASSERT_EQ(writePrintRecord(p.folder.database(), dailyBalance(1234.5)), "");
    ASSERT_EQ(runReport(p.ctx, "Daily Balance Calculation", ReportDestination::Printer, nullptr), "");
    const QString printed = pdfText(p.folder.file("printed.pdf"));
    EXPECT_TRUE(printed.contains("9 972.60") && !printed.contains("1 234.50")) << printed.toStdString();
}

} // namespace
} // namespace nettora::test
