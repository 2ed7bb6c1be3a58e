/*
 * Checks the printing dialogs and widgets and the direct printing of a record, using a main
 * window, a report engine and its printer over a test program folder. A modal dialog blocks the
 * code that opened it, so a queued call reads and closes it from inside. Direct printing is judged
 * from several sides: the returned error, the captured message, the file on disk and the text Qt
 * hands to its message handler.
 */
#include "app/base/app_context.h"
#include "app/base/preferences.h"
#include "app/shell/main_window.h"
#include "app/widgets/print_panel.h"
#include "app/widgets/report_printing.h"
#include "app_test_support.h"
#include "report/report_engine.h"
#include "report/report_preview.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace nettora {
namespace {

TEST(PrinterSetup, OpensADialogWordedForChoosingThePrinter)
{
    test::ProgramFolder folder;
    ProgramState state;
    const QString prefs = folder.file(QStringLiteral("preferences.ini"));
    Preferences(prefs).setViewAbout(false);
    MainWindow main(state, ProgramPaths(NETTORA_PROGRAM_DIR), MainWindowOptions { prefs, {} });
    main.start();

    QString title;
    QStringList buttons;
    // trigger() below does not return while the modal dialog is open, so this call is queued first
    // and runs in the dialog's own event loop. The strings it fills are read once trigger() has
    // returned.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        // Hidden buttons do not count, and the mnemonic mark is removed so that "&Print" would be
        // found as "Print".
        for (const QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isVisible())
                buttons << QString(b->text()).remove(u'&');
        dialog->reject();
    });
    main.findChild<QAction*>(QStringLiteral("mnuPrinterSet"))->trigger();
    EXPECT_EQ(title, QStringLiteral("Printer Setup"));
    EXPECT_TRUE(buttons.contains(QStringLiteral("OK"))) << buttons.join(u',').toStdString();
    EXPECT_FALSE(buttons.contains(QStringLiteral("Print"))) << buttons.join(u',').toStdString();
}

// Collects what the toolkit would have written on the terminal.
class TerminalCapture {
public:
    TerminalCapture()
    {
        lines().clear();
        // Qt takes a plain function pointer here, so the lambda can capture nothing and writes to
        // a static list. That list outlives the object, which is why it is emptied first: the
        // second case must not see the first one's text.
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; });
    }
    ~TerminalCapture() { qInstallMessageHandler(previous_); }
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }

private:
    QtMessageHandler previous_;
};

TEST(DirectPrinting, SaysWhichFileItPrintedToAndRefusesWithoutAPrinter)
{
    const struct {
        const char* name;
        const char* file; // Printer Setup's "Print to File" name; none chosen when null
        const char* message;
        bool printed;
    } cases[] = {
        { "to a file", "report.pdf", "The report was printed to the file", true },
        { "with no printer and no file chosen", nullptr, "No printer has been chosen.", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ProgramFolder folder { { QStringLiteral("Crysprin.db"), QStringLiteral("Nettora.rpt") } };
        ProgramState state;
        ProgramPaths paths { folder.path().toStdString() };
        ReportEngine engine { paths };
        AppContext ctx { state, paths, engine };
        test::MessageCapture messages;
        engine.printer().setOutputFormat(QPrinter::PdfFormat);
        const QString file = c.file ? folder.file(QString::fromLatin1(c.file)) : QString();
        engine.printer().setOutputFileName(file);
        PrintRecord record { .table = "SalPackage", .columns = {} };
        record.add("TPName", "T. Mokoena");

        TerminalCapture terminal;
        const QString error
            = printRecord(ctx, record, QStringLiteral("Nettora.rpt"), QString(), ReportDestination::Printer, nullptr);
        EXPECT_EQ(error.isEmpty(), c.printed) << error.toStdString();
        // Success and refusal both give one message; a wrong count stops the test before index 0
        // is read.
        ASSERT_EQ(messages.messages().size(), 1U);
        EXPECT_TRUE(messages.messages()[0].text.startsWith(QString::fromLatin1(c.message)))
            << messages.messages()[0].text.toStdString();
        if (c.printed) {
            EXPECT_TRUE(messages.messages()[0].text.contains(file));
            EXPECT_TRUE(QFile::exists(file));
        } else {
            EXPECT_EQ(engine.reportFileName(), QString()); // nothing was written or run
        }
        // Qt's own warnings about painting on a device that did not start carry the text
        // "QPainter", so a refusal has to come before painting is tried.
        EXPECT_TRUE(terminal.lines().filter(QStringLiteral("QPainter")).isEmpty())
            << terminal.lines().join(u'\n').toStdString();
    }
}

TEST(PrintPanel, TheNameBoxShowsANameOfItsFullFiftyCharacters)
{
    PrintPanel panel(PrintPanel::Style::FlagDriven);
    QLineEdit* name = panel.addNameBox();
    const QString longest = QStringLiteral("Ms Thandiwe Nomvula Mokoena-van der Westhuizen Jnr");
    // Proves that the sample is at the limit, since a shorter name would let a narrow box pass.
    ASSERT_EQ(longest.size(), 50);
    name->setText(longest);
    panel.show();
    panel.adjustSize();
    EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(longest) + 8);
}

TEST(ReportPreview, EscapeClosesIt)
{
    RenderedReport report;
    report.html = QStringLiteral("<p>Results</p>");
    // The preview may delete itself on closing. The QPointer then turns null, so the check below
    // accepts a deleted window as well as a hidden one, and the final delete does nothing.
    QPointer<ReportPreview> preview = new ReportPreview(report, QStringLiteral("Salary package"), nullptr, {});
    preview->show();
    preview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    QTest::keyClick(preview, Qt::Key_Escape);
    EXPECT_FALSE(preview && preview->isVisible());
    delete preview.data();
}

} // namespace
} // namespace nettora
