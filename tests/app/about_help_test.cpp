/*
 * Drives the About box and the help window through a real MainWindow, and reads the help
 * document's text with an outside tool. What one run of the program leaves for the next travels
 * through the preferences file, so a test can start several windows in turn over the same file.
 * The box that appears at start is opened by a queued event, not by start() itself, so events must
 * be processed before it can be found. Tests that are not about that box turn it off in the
 * preferences before they build the window.
 */
#include "app/base/twips.h"
#include "app/shell/about_box.h"
#include "app/shell/help_window.h"
#include "app/shell/main_window.h"
#include "app/shell/version_text.h"
#include "app_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfView>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace nettora {
namespace {

// The members are built in the order written, so `folder` must stay above `prefs`, whose path it
// supplies. The windows are locals of the tests and go before `state` and `messages` do.
class AboutAndHelpTest : public ::testing::Test {
protected:
    test::ProgramFolder folder;
    QString prefs = folder.file(QStringLiteral("preferences.ini"));
    ProgramState state;
    test::MessageCapture messages;

    // One run of the program, started as the user starts it, up to its
    // first wait for the user.
    std::unique_ptr<MainWindow> run(const std::string& programFolder = NETTORA_PROGRAM_DIR)
    {
        MainWindowOptions options { prefs, {} };
        options.libraryFolders = test::builtLibraryFolders();
        auto main = std::make_unique<MainWindow>(state, ProgramPaths(programFolder), std::move(options));
        main->start();
        // Lets the queued opening of the About box happen; before this call aboutBox() still gives
        // nullptr.
        QCoreApplication::processEvents();
        return main;
    }

    static QCheckBox* dontShowAgain(AboutBox* box) { return box->findChild<QCheckBox*>(QStringLiteral("Check1")); }
};

// Three runs over one preferences file: the first ticks the box, the second starts without it,
// opens it from the menu and unticks it, and the third shows it at start again. The inner blocks
// destroy each main window before the next one starts, so the choice can only travel through the
// file.
TEST_F(AboutAndHelpTest, TheAboutBoxChoiceIsKeptBetweenRuns)
{
    {
        auto main = run();
        AboutBox* about = main->aboutBox();
        ASSERT_NE(about, nullptr); // shown until the user turns it off
        EXPECT_EQ(about->objectName(), QStringLiteral("frmAbout"));
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About Nettora 2015..."));
        EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("Label1_3"))->text(),
            QStringLiteral("Version: ") + programVersionText());
        EXPECT_EQ(dontShowAgain(about)->text(), QStringLiteral("Do not display this message again on start up"));
        EXPECT_FALSE(dontShowAgain(about)->isChecked());
        dontShowAgain(about)->setChecked(true);
        about->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        EXPECT_EQ(main->aboutBox(), nullptr);
    }
    {
        auto main = run();
        EXPECT_EQ(main->aboutBox(), nullptr);
        main->findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
        AboutBox* about = main->aboutBox();
        ASSERT_NE(about, nullptr);
        EXPECT_TRUE(dontShowAgain(about)->isChecked());
        dontShowAgain(about)->setChecked(false);
        about->close(); // the close box keeps the choice just like OK
    }
    EXPECT_NE(run()->aboutBox(), nullptr);
}

// Enter closes the box as "&OK" does, wherever the focus is; it never
// ticks the check box, as some desktops' themes would have it.
TEST_F(AboutAndHelpTest, EnterOnTheAboutBoxClosesItWithoutTickingTheBox)
{
    // Each round is a new run. The second round gets its About box only because the first left the
    // preference on, which the last check of the round confirms.
    for (const bool onTheBox : { false, true }) {
        SCOPED_TRACE(onTheBox ? "focus on the check box" : "focus where the box puts it");
        auto main = run();
        AboutBox* about = main->aboutBox();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->focusWidget(), about->findChild<QPushButton*>(QStringLiteral("Command1")));
        if (onTheBox)
            dontShowAgain(about)->setFocus();
        // The key goes to the control that has the focus within the box, so the second round
        // really presses Enter on the check box.
        QTest::keyClick(about->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(main->aboutBox(), nullptr);
        // A new Preferences object reads the choice back from the file, not from the window's
        // memory.
        EXPECT_TRUE(Preferences(prefs).viewAbout());
    }
}

// The window is built by hand because run() processes events before it returns, which would hide
// the moment between start() and the opening of the box.
TEST_F(AboutAndHelpTest, TheAboutBoxAtStartComesOnceTheMainWindowIsShown)
{
    MainWindow main(state, ProgramPaths(NETTORA_PROGRAM_DIR), MainWindowOptions { prefs, {} });
    main.start();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.aboutBox(), nullptr);
    QCoreApplication::processEvents();
    ASSERT_NE(main.aboutBox(), nullptr);
    EXPECT_EQ(main.aboutBox()->parentWidget(), &main);
    // No wait cursor may be left over the program once the box is up.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The space left over is halved across but quartered downwards: with a main window 700 high and a
// box 300 high, the box starts 100 below the main window's top.
TEST_F(AboutAndHelpTest, TheAboutBoxSitsCentredAQuarterOfTheWayDownTheMainWindow)
{
    // With the box off at start, the one measured is the one openAbout() places after the main
    // window has got its new geometry.
    Preferences(prefs).setViewAbout(false);
    auto main = run();
    main->showNormal();
    main->setGeometry(40, 30, 900, 700);
    main->openAbout();
    AboutBox* about = main->aboutBox();
    ASSERT_NE(about, nullptr);
    const QRect m = main->frameGeometry();
    const QRect a = about->frameGeometry();
    EXPECT_EQ(a.x(), m.x() + (m.width() - a.width()) / 2);
    EXPECT_EQ(a.y(), m.y() + (m.height() - a.height()) / 4);
    EXPECT_EQ(about->parentWidget(), main.get());
    EXPECT_FALSE(about->isModal());
}

// The test's own folder stands in for the program folder and has no help document, while the help
// library still comes from the built one. The window therefore opens, with a page count of 0.
TEST_F(AboutAndHelpTest, HelpWithoutItsDocumentIsAnEmptyWindowAndNoMessage)
{
    Preferences(prefs).setViewAbout(false);
    auto main = run(folder.path().toStdString());
    main->findChild<QAction*>(QStringLiteral("mnuContents"))->trigger();
    HelpWindow* help = test::helpWindowOf(*main);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->objectName(), QStringLiteral("frmHelpBrowser"));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Nettora Help"));
    EXPECT_EQ(help->document()->pageCount(), 0);
    EXPECT_TRUE(messages.messages().empty());
}

// The reverse case: the program folder is the built one, but the only library folder is an empty
// temporary one.
TEST_F(AboutAndHelpTest, HelpWithoutItsLibrarySaysWhichFileAndOpensNothing)
{
    Preferences(prefs).setViewAbout(false);
    const QTemporaryDir noLibraries;
    MainWindowOptions options { prefs, {} };
    options.libraryFolders = { noLibraries.path().toStdString() };
    MainWindow main(state, ProgramPaths(NETTORA_PROGRAM_DIR), std::move(options));
    main.start();
    main.findChild<QAction*>(QStringLiteral("mnuContents"))->trigger();
    EXPECT_EQ(main.helpWindow(), nullptr);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].icon, QMessageBox::Critical);
    // Only the start of the text is compared, up to the opening bracket, because the loader's own
    // reason follows it and differs between systems.
    EXPECT_TRUE(messages.messages()[0].text.startsWith(QStringLiteral("The help cannot be shown: its library ")
        + noLibraries.filePath(QStringLiteral("nettora-help.so")) + QStringLiteral(" cannot be loaded (")))
        << messages.messages()[0].text.toStdString();
}

TEST_F(AboutAndHelpTest, HelpShowsTheDocumentInAWindowOfItsOwnAndKeepsItOnReopening)
{
    Preferences(prefs).setViewAbout(false);
    auto main = run();
    main->openHelp();
    HelpWindow* help = test::helpWindowOf(*main);
    ASSERT_NE(help, nullptr);
    // Without a parent it is a top-level window of its own, not one kept above the main window.
    EXPECT_EQ(help->parentWidget(), nullptr);
    EXPECT_FALSE(help->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Its own size, but never taller than the screen has room for (the
    // screen-fit test holds it to that).
    EXPECT_EQ(help->width(), twipsToPixels(9780, help->logicalDpiX()));
    // A twip is 1/1440 of an inch, so at 96 dots per inch 9780 by 12930 twips comes to 652 by 862
    // pixels.
    EXPECT_LE(help->height(), twipsToPixels(12930, help->logicalDpiY()));
    EXPECT_EQ(help->document()->status(), QPdfDocument::Status::Ready);
    EXPECT_GT(help->document()->pageCount(), 1);

    // The browser is smaller than the window by 100 twips each way, converted for each axis
    // because the two resolutions can differ.
    const int inset = twipsToPixels(100, help->logicalDpiX());
    help->resize(500, 600);
    EXPECT_EQ(help->browser()->size(), QSize(500 - inset, 600 - twipsToPixels(100, help->logicalDpiY())));
    EXPECT_EQ(help->browser()->objectName(), QStringLiteral("brwWebBrowser"));

    // The spy starts after the first load has finished, so a count above 0 would mean that the
    // second openHelp() loaded the document again.
    QSignalSpy reloaded(help->document(), &QPdfDocument::statusChanged);
    main->openHelp();
    EXPECT_EQ(test::helpWindowOf(*main), help);
    EXPECT_EQ(reloaded.count(), 0);

    // Escape closes it, wherever the focus is inside it.
    QTest::keyClick(help->view(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

TEST_F(AboutAndHelpTest, HelpHasControlsToTurnThePagesAndZoom)
{
    Preferences(prefs).setViewAbout(false);
    auto main = run();
    main->openHelp();
    HelpWindow* help = test::helpWindowOf(*main);
    ASSERT_NE(help, nullptr);
    const int pages = help->document()->pageCount();
    // Two steps forward from page 1 must have a page 3 to land on.
    ASSERT_GT(pages, 2);
    const auto trigger = [help](const char* name) {
        auto* a = help->findChild<QAction*>(QString::fromLatin1(name));
        // A failed ASSERT leaves only this lambda and the test goes on, so the name in the message
        // tells which control was missing.
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->isVisible()) << name;
        a->trigger();
    };
    const auto pageLabel = [help] { return help->findChild<QLabel*>(QStringLiteral("lblPage"))->text(); };
    EXPECT_EQ(pageLabel(), QStringLiteral("Page 1 of %1").arg(pages));

    trigger("actNextPage");
    trigger("actNextPage");
    EXPECT_EQ(help->currentPage(), 3);
    EXPECT_EQ(pageLabel(), QStringLiteral("Page 3 of %1").arg(pages));
    trigger("actPreviousPage");
    EXPECT_EQ(help->currentPage(), 2);
    // A page past the end is held to the last one: in a document of 12 pages, asking for 17 shows
    // 12.
    help->showPage(pages + 5);
    EXPECT_EQ(help->currentPage(), pages);

    trigger("actZoomIn");
    EXPECT_EQ(help->view()->zoomMode(), QPdfView::ZoomMode::Custom);
    const double zoomedIn = help->view()->zoomFactor();
    trigger("actZoomOut");
    EXPECT_LT(help->view()->zoomFactor(), zoomedIn);
    // Each fit control is used while the view is in another zoom mode, so one that did nothing
    // would fail its check.
    trigger("actFitPage");
    EXPECT_EQ(help->view()->zoomMode(), QPdfView::ZoomMode::FitInView);
    trigger("actFitWidth");
    EXPECT_EQ(help->view()->zoomMode(), QPdfView::ZoomMode::FitToWidth);
}

TEST_F(AboutAndHelpTest, HelpListsItsSectionsAndFindsAWordFromPageToPage)
{
    Preferences(prefs).setViewAbout(false);
    auto main = run();
    main->openHelp();
    HelpWindow* help = test::helpWindowOf(*main);
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->document()->status(), QPdfDocument::Status::Ready);

    // Every numbered section, in order, each leading to the page it starts.
    QListWidget* contents = help->contents();
    ASSERT_EQ(contents->count(), 11);
    EXPECT_EQ(contents->item(0)->text(), QStringLiteral("1. What the program does"));
    EXPECT_EQ(contents->item(10)->text(), QStringLiteral("11. When something goes wrong"));
    // Rows count from 0, so row 8 is section 9.
    QListWidgetItem* loans = contents->item(8);
    EXPECT_EQ(loans->text(), QStringLiteral("9. Loans and business calculations"));
    // The item carries its page under Qt::UserRole, counted from 1 as currentPage() counts.
    const int loansPage = loans->data(Qt::UserRole).toInt();
    EXPECT_GT(loansPage, 1);
    // The signal is emitted directly, so the test does not depend on whether the desktop activates
    // items by one click or two.
    emit contents->itemActivated(loans);
    EXPECT_EQ(help->currentPage(), loansPage);

    // Enter finds the next page that holds the word, whatever its case;
    // Enter again goes on from there, round to the first page.
    const auto holds = [help](int page) {
        // The help window counts pages from 1 and QPdfDocument from 0, hence the minus one.
        return help->document()->getAllText(page - 1).text().contains(QStringLiteral("EMP201"), Qt::CaseInsensitive);
    };
    QLineEdit* search = help->searchBox();
    // Sets a known starting point: the search must move on from page 1 to a later page that holds
    // the word.
    help->showPage(1);
    const int first = help->find(QStringLiteral("emp201"));
    EXPECT_GT(first, 1);
    EXPECT_TRUE(holds(first));
    // The same word again must go on from the page just found, so the document needs the word on
    // at least two pages.
    const int second = help->find(QStringLiteral("emp201"));
    EXPECT_NE(second, first);
    EXPECT_TRUE(holds(second));
    // Typed into the search box and Enter, as the user does.
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("EMP201"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(help->findChild<QLabel*>(QStringLiteral("lblSearchResult"))->text(), QString());

    // Taken after the successful searches, so that a failed one can be seen to leave the page
    // where it was.
    const int before = help->currentPage();
    // Typed keys add to what the box holds, so the earlier word has to go first.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("zzqqxx"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(help->currentPage(), before);
    EXPECT_EQ(help->findChild<QLabel*>(QStringLiteral("lblSearchResult"))->text(), QStringLiteral("Not found"));

    // Escape in the search box closes the window too.
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

// Runs pdftotext on the help document, with "-" sending the text to standard output, so the tool
// must be installed where the tests run. If it cannot be started, waitForFinished() returns false
// and the test stops there.
TEST(HelpDocument, ExplainsTheCalculatorsInReadableText)
{
    QProcess pdftotext;
    pdftotext.start(
        QStringLiteral("pdftotext"), { QStringLiteral(NETTORA_PROGRAM_DIR "/NR2015Help.pdf"), QStringLiteral("-") });
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    ASSERT_EQ(pdftotext.exitCode(), 0);
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Checked with EXPECT, so one run names all the phrases that are missing.
    for (const char* phrase : { "Nettora 2015 Help", "Net to gross", "Gross to net", "R/A Explained", "Initialise All",
             "UIF monthly limit", "Medical scheme fees tax credit", "Payroll run", "examples/payroll.csv" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(phrase))) << phrase;
}

} // namespace
} // namespace nettora
