/*
 * Starts the main window and works it through its menu actions, then looks at the child windows,
 * the calculation state and the messages that result. The fixture holds a folder for settings, the
 * state and the window, and finds actions by object name; the window registry gives back a
 * calculator by its name while it is open. The menus are checked twice, against a list written out
 * by hand and against the table of menu lines that also supplies the windows. Version text, the
 * system calculator and the command line's names are tested without the fixture.
 */
#include "app/base/messages.h"
#include "app/base/twips.h"
#include "app/base/window_registry.h"
#include "app/shell/about_box.h"
#include "app/shell/calculator_windows.h"
#include "app/shell/help_window.h"
#include "app/shell/main_window.h"
#include "app/shell/version_text.h"
#include "app_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace nettora {
namespace {

// One entry per line, so that a failed comparison of two long lists prints text in which the
// differing line can be found.
std::string joined(const QStringList& list)
{
    return list.join(QStringLiteral("\n")).toStdString();
}

TEST(VersionText, PadsMinorAndRevisionWithoutEverCuttingThem)
{
    // Minor is padded to two digits and revision to three, so 1, 4, 0 gives "1.04.000". Longer
    // numbers keep their digits: 100 and 1234 stay whole.
    const struct {
        int major, minor, revision;
        const char* text;
    } cases[] = {
        { 1, 4, 0, "1.04.000" },
        { 2, 10, 123, "2.10.123" },
        { 0, 0, 0, "0.00.000" },
        { 3, 100, 1234, "3.100.1234" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(versionText(c.major, c.minor, c.revision), QString::fromLatin1(c.text));
    EXPECT_TRUE(
        mainWindowCaption(QStringLiteral("1.04.000")).startsWith(QStringLiteral("Nettora 2015 Ver: 1.04.000 ")));
}

// Records the order in which windows receive their close event.
class CloseRecorder final : public QObject {
public:
    // Object names in the order the close events arrived. A window that received two close events
    // would appear twice, which the comparison with the expected order would show.
    QStringList closed;
    // Takes no ownership. Qt drops the filter by itself when either the widget or the recorder is
    // destroyed.
    void watch(QWidget* w) { w->installEventFilter(this); }

protected:
    // The filter sees the event before the window does, so it records the request to close and not
    // its outcome. Passing the event on to the base class lets the window go on to close as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            closed << watched->objectName();
        return QObject::eventFilter(watched, event);
    }
};

// Members are destroyed in reverse order, so the window goes first, while the state and the folder
// it was started with still exist. Keep the window declared last.
class MainWindowTest : public ::testing::Test {
protected:
    test::ProgramFolder folder;
    ProgramState state;
    test::MessageCapture messages;
    std::unique_ptr<MainWindow> main;

    // Runs before each test of the fixture, so windows opened and state changed by one test do not
    // reach the next.
    void SetUp() override { main = test::startMainWindow(folder, state, ProgramPaths(NETTORA_PROGRAM_DIR), {}); }

    // The search goes down through the children, so an item inside a submenu is found from the
    // main window by its object name alone.
    QAction* action(const char* name)
    {
        auto* a = main->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    // Hidden subwindows are left out because the area can still list one that was closed and not
    // yet deleted. A minimised window is not hidden and counts as open.
    QList<QMdiSubWindow*> openSubWindows() const
    {
        QList<QMdiSubWindow*> out;
        for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
            if (!s->isHidden())
                out << s;
        return out;
    }
};

TEST_F(MainWindowTest, StartsMaximisedWithItsVersionAndResetsTheCalculationState)
{
    // A state of its own, filled with values that differ from the starting ones before the window
    // is built, so that the checks below prove a reset and not just untouched defaults. The rate
    // step goes back to 0.25, not to zero.
    ProgramState fresh;
    fresh.loan.mode = LoanMode::Rate;
    fresh.loan.rate = 12;
    fresh.dailyBalance.rateStep = 1;
    MainWindow window(fresh, ProgramPaths(NETTORA_PROGRAM_DIR),
        MainWindowOptions { folder.file(QStringLiteral("preferences.ini")), {} });
    window.start();
    EXPECT_EQ(window.objectName(), QStringLiteral("MDIForm1"));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Nettora 2015 Ver: ") + programVersionText()));
    // The title must be longer than the name and version alone, so something has to follow them.
    EXPECT_GT(window.windowTitle().size(), (QStringLiteral("Nettora 2015 Ver: ") + programVersionText()).size());
    EXPECT_EQ(window.mdiArea()->background().color(), QColor(192, 192, 192));
    EXPECT_EQ(fresh.loan.mode, LoanMode::Repayment);
    EXPECT_EQ(fresh.loan.rate, 0.0);
    EXPECT_EQ(fresh.dailyBalance.rateStep, 0.25);
    // No override cursor may be left behind, or the whole application would go on showing it after
    // the start.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, MenuBarHoldsEveryCommandInItsOrder)
{
    struct Item {
        const char* name;
        const char* caption; // "-" for a separator
    };
    struct Menu {
        const char* name;
        const char* caption;
        std::vector<Item> items; // empty: a command of the menu bar itself
    };
    // Written out by hand and not taken from the table of menu lines, so that an unintended change
    // to that table fails here. An entry without items is a command that sits in the menu bar
    // itself.
    const std::vector<Menu> expected = {
        { "mnuFile", "&File",
            { { "mnuOpenCalc", "&Open Calculation..." }, { "mnuSaveCalc", "&Save Calculation..." },
                { "mnuRecentCalcs", "Recent &Calculations" }, { "Space0", "-" }, { "mnuNew", "&Initialise All" },
                { "Space1", "-" }, { "mnuPrinterSet", "&Printer Setup" }, { "Space2", "-" }, { "mnuExit", "E&xit" } } },
        { "mnuEdit", "&Edit", { { "mnuCopyResults", "&Copy Results" }, { "mnuClearInputs", "C&lear Inputs" } } },
        { "mnuNetra", "&Nettora", { { "mnuNetraMon", "&Monthly" }, { "mnuNetraAnn", "&Annual" } } },
        { "mnuSvra", "Salv&ora", { { "mnuSvraMon", "&Monthly" }, { "mnuSvraAnn", "&Annual" } } },
        { "mnuPayrola", "&Payrolas",
            { { "mnuAnnual", "&Annual" }, { "mnuMonthly", "&Monthly" }, { "mnuFortNight", "&FortNightly" },
                { "mnuWeekly", "&Weekly" }, { "mnuDaily", "&Daily" }, { "mnuPayrollRun", "Payroll &Run..." } } },
        { "Brisko", "Brisko", {} },
        { "mnuCarCalcs", "&Car Calculations", { { "mnuCompCar", "&Company car" }, { "mnuCarAll1", "Car Allowance" } } },
        { "mnuBusinessCalcs", "Bu&siness Calculations",
            { { "mnuInflationProject", "Inflation Projections" }, { "mnuLoans", "Loans" },
                { "mnuLoansBuster", "Loan buster" }, { "mnuLoansComparison", "Loan comparison" },
                { "mnuDailyBalance", "Daily balance" } } },
        { "mnuMSCalculator", "&MS-Calculator", {} },
        { "mnuWindow", "&Window",
            { { "mnuCascade", "&Cascade" }, { "mnuTile", "&Tile" }, { "mnuCloseAll", "Close &All" },
                { "Space4", "-" } } },
        { "mnuHelp", "&Help",
            { { "mnuContents", "Nettora 2015 Help" }, { "mnuHelpSearchForHelpOn", "&Search For Help On..." },
                { "Space3", "-" }, { "mnuAbout", "&About Nettora2015..." } } },
    };

    const QList<QAction*> top = main->menuBar()->actions();
    // Stops the test when the sizes differ, since the loop uses the position in the menu bar to
    // index the expected list.
    ASSERT_EQ(top.size(), static_cast<qsizetype>(expected.size()));
    for (qsizetype i = 0; i < top.size(); ++i) {
        const Menu& m = expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(top[i]->objectName(), QString::fromLatin1(m.name));
        EXPECT_EQ(top[i]->text(), QString::fromLatin1(m.caption));
        QMenu* sub = top[i]->menu();
        // A submenu must exist exactly where items are listed. For a plain command such as Brisko
        // there is nothing further to compare, so the loop moves on.
        ASSERT_EQ(sub != nullptr, !m.items.empty()) << m.name;
        if (!sub)
            continue;
        EXPECT_EQ(sub->objectName(), QString::fromLatin1(m.name));
        const QList<QAction*> items = sub->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(m.items.size())) << m.name;
        for (qsizetype j = 0; j < items.size(); ++j) {
            const Item& it = m.items[static_cast<std::size_t>(j)];
            EXPECT_EQ(items[j]->objectName(), QString::fromLatin1(it.name));
            if (QLatin1String(it.caption) == QLatin1String("-"))
                EXPECT_TRUE(items[j]->isSeparator()) << it.name;
            else
                EXPECT_EQ(items[j]->text(), QString::fromLatin1(it.caption));
            // The search item is present but hidden: it counts towards the number of items, and a
            // missing item would be a different failure.
            EXPECT_EQ(items[j]->isVisible(), QLatin1String(it.name) != QLatin1String("mnuHelpSearchForHelpOn"));
        }
    }
}

// The menu bar, the windows the registry can open and the order Initialise
// All closes them in all come from the one list of menu lines.
TEST_F(MainWindowTest, TheMenuTreeTheWindowsAndTheClosingOrderFollowTheOneListOfMenuLines)
{
    // A string view need not end in a null character, so its length is passed along with its data.
    auto text = [](std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); };
    QStringList fromTable, fromMenus;
    QStringList windowsInTable;
    for (const MenuLine& line : menuLines()) {
        // The open windows' list: a place in its menu, filled as it opens.
        if (line.command == MenuCommand::WindowList)
            continue;
        // Entries inside a menu are set in by two spaces, so the Exit line reads "  mnuExit
        // E&xit". The live menus are written in the same form below, which lets one comparison
        // cover name, caption, nesting, order and visibility.
        const QString parent
            = line.level == MenuLevel::Item || line.level == MenuLevel::Separator ? QStringLiteral("  ") : QString();
        fromTable << parent + text(line.name) + u' ' + text(line.caption)
                + (line.hidden ? QStringLiteral(" (hidden)") : QString());
        if (line.command == MenuCommand::OpenWindow) {
            windowsInTable << text(line.window);
            // A line that opens a window needs both a function that makes it and an entry in the
            // registry, or its menu item would have nothing to open.
            ASSERT_NE(line.make, nullptr) << line.name;
            EXPECT_NE(main->windows().entry(text(line.window)), nullptr) << line.name;
        }
        // Holds in both directions: a line names a window exactly when it opens a calculator or
        // the help, and other commands leave the name empty.
        EXPECT_EQ(line.command == MenuCommand::OpenWindow || line.command == MenuCommand::Help, !line.window.empty())
            << line.name;
    }
    for (QAction* top : main->menuBar()->actions()) {
        fromMenus << top->objectName() + u' ' + top->text();
        if (!top->menu())
            continue;
        for (QAction* a : top->menu()->actions())
            fromMenus << QStringLiteral("  ") + a->objectName() + u' '
                    + (a->isSeparator() ? QStringLiteral("-") : a->text())
                    + (a->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    }
    EXPECT_EQ(joined(fromMenus), joined(fromTable));

    QStringList registered;
    for (const QString& name : main->windows().names())
        registered << name;
    // Compared as ordered lists, so the registry must hold the same windows as the table and in
    // the same order.
    EXPECT_EQ(registered, windowsInTable);

    // Every closed window is one the menu opens, or the help window.
    QStringList closing = initialiseAllClosingOrder();
    // The menus open 18 calculator windows. Two of them, frmBrizzTax and frmFortNight, stay open,
    // and the help window is added, which makes 17. A new window that Initialise All should close
    // changes this number.
    EXPECT_EQ(closing.size(), 17);
    for (const QString& name : closing)
        EXPECT_TRUE(windowsInTable.contains(name) || name == text(kHelpWindow)) << name.toStdString();
    // Gives the number of entries it removed, so 0 means no window is listed twice. It alters the
    // list, which is why it comes last.
    EXPECT_EQ(closing.removeDuplicates(), 0);
}

TEST_F(MainWindowTest, EveryCalculatorMenuItemOpensItsOwnTitledChildWindow)
{
    // The caption of a window is not simply that of its menu item: "Car Allowance" opens "Travel
    // Allowance", and the company car window starts with vehicle 0 of 0 in its title.
    const struct {
        const char* item;
        const char* window;
        const char* caption;
    } cases[] = {
        { "mnuNetraMon", "frmNettoraMon", "Nettora : Monthly Calculation" },
        { "mnuNetraAnn", "frmNettoraAnn", "Nettora : Annual Calculation" },
        { "mnuSvraMon", "frmSvraMon", "Salvora : Monthly Calculation" },
        { "mnuSvraAnn", "frmSvraAnn", "Salvora : Annual Calculation" },
        { "mnuAnnual", "frmAnnual", "Annual" },
        { "mnuMonthly", "frmMonthly", "Monthly" },
        { "mnuFortNight", "frmFortNight", "Fortnightly" },
        { "mnuWeekly", "frmWeekly", "Weekly" },
        { "mnuDaily", "frmDaily", "Daily" },
        { "Brisko", "frmBrizzTax", "Brisko" },
        { "mnuCompCar", "frmCompCar", "Full use of Company Car :  Vehicle number 0 of 0" },
        { "mnuCarAll1", "frmCarAll1", "Travel Allowance" },
        { "mnuInflationProject", "frmInflation", "Inflation" },
        { "mnuLoans", "frmLoans", "Loans" },
        { "mnuLoansBuster", "frmLoanBuster", "Loan Buster" },
        { "mnuLoansComparison", "frmLoanComp", "Loan Comparison" },
        { "mnuDailyBalance", "frmDayBal", "Daily Balance" },
    };
    for (const auto& c : cases) {
        action(c.item)->trigger();
        QWidget* w = main->windows().window(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr) << c.item;
        // The registry and Qt's search by object name must reach the same widget, so a window's
        // object name has to equal its registered name.
        EXPECT_EQ(w, main->findChild<QWidget*>(QString::fromLatin1(c.window)));
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), w) << c.item;
    }
    // Nothing is closed in the loop, so the windows add up to one per row. A smaller number would
    // mean that one had taken the place of another.
    EXPECT_EQ(openSubWindows().size(), static_cast<qsizetype>(std::size(cases)));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, ReopeningAWindowBringsItToTheFrontWithItsContents)
{
    // Puts a plain line edit in place of the real window, before the first opening. Its text then
    // tells the two cases apart: "100000" means the same window came back, "fresh" means a new one
    // was made.
    main->windows().setFactory(QStringLiteral("frmLoans"), [](AppContext&) {
        auto w = std::make_unique<QLineEdit>();
        w->setText(QStringLiteral("fresh"));
        return w;
    });
    action("mnuLoans")->trigger();
    auto* loans = qobject_cast<QLineEdit*>(main->windows().window(QStringLiteral("frmLoans")));
    ASSERT_NE(loans, nullptr);
    loans->setText(QStringLiteral("100000"));
    // Opened to take the front, so that choosing Loans again has something to change.
    action("mnuDailyBalance")->trigger();
    EXPECT_NE(main->mdiArea()->activeSubWindow()->widget(), loans);

    action("mnuLoans")->trigger();
    EXPECT_EQ(main->windows().window(QStringLiteral("frmLoans")), loans);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), loans);
    EXPECT_EQ(loans->text(), QStringLiteral("100000"));
    EXPECT_EQ(openSubWindows().size(), 2);

    // Minimised it is still open; closed by its own code it is gone, and the
    // next opening starts afresh.
    main->windows().subWindow(QStringLiteral("frmLoans"))->showMinimized();
    EXPECT_EQ(main->windows().window(QStringLiteral("frmLoans")), loans);
    action("mnuLoans")->trigger();
    EXPECT_FALSE(main->windows().subWindow(QStringLiteral("frmLoans"))->isMinimized());

    // Closes the inner widget itself and not through the registry, which must still notice and
    // forget it. Otherwise the next opening would bring back a window that is gone.
    loans->close();
    EXPECT_EQ(main->windows().window(QStringLiteral("frmLoans")), nullptr);
    EXPECT_EQ(openSubWindows().size(), 1);
    action("mnuLoans")->trigger();
    auto* again = qobject_cast<QLineEdit*>(main->windows().window(QStringLiteral("frmLoans")));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), QStringLiteral("fresh"));
}

TEST_F(MainWindowTest, SalaryPackageAndCarAllowanceWindowsCascadeTheChildWindows)
{
    const struct {
        const char* item;
        bool cascades;
    } cases[] = {
        { "mnuNetraMon", true },
        { "mnuNetraAnn", true },
        { "mnuSvraMon", true },
        { "mnuSvraAnn", true },
        { "mnuCarAll1", true },
        { "mnuLoans", false },
        { "mnuMonthly", false },
        { "Brisko", false },
    };
    // Two windows are open beforehand, so that even the first row has others for a cascade to
    // move.
    action("mnuDailyBalance")->trigger();
    action("mnuInflationProject")->trigger();
    for (const auto& c : cases) {
        // The windows already open are put in one known place just before the action. The one that
        // the action opens comes later and is not moved by this loop.
        for (QMdiSubWindow* s : openSubWindows())
            s->move(300, 200);
        action(c.item)->trigger();
        int atCorner = 0, atOldPlace = 0;
        for (QMdiSubWindow* s : openSubWindows()) {
            // A comparison adds 1 when true and 0 when false, so these sums count windows at each
            // place.
            atCorner += s->pos() == QPoint(0, 0);
            atOldPlace += s->pos() == QPoint(300, 200);
        }
        if (c.cascades) {
            // One window at the corner, the others stepped down from it.
            EXPECT_EQ(atCorner, 1) << c.item;
            EXPECT_EQ(atOldPlace, 0) << c.item;
        } else {
            // Without a cascade, all but the newly opened window stay put. For Loans that is 7 of
            // 8: the first two, the five opened by the cascading rows, and Loans itself as the
            // eighth.
            EXPECT_EQ(atOldPlace, openSubWindows().size() - 1) << c.item;
        }
    }
}

TEST_F(MainWindowTest, CompanyCarWidensOnlyANormalMainWindow)
{
    main->showNormal();
    main->resize(500, 400);
    action("mnuLoans")->trigger();
    main->windows().subWindow(QStringLiteral("frmLoans"))->move(300, 200);
    action("mnuCompCar")->trigger();
    // A twip is 1/1440 of an inch, so at 96 dots per inch 13405 twips come to about 893.7 pixels
    // before rounding. The width is that of the window with its frame, and the height stays at
    // 400.
    EXPECT_EQ(main->frameGeometry().width(), twipsToPixels(13405, main->logicalDpiX()));
    EXPECT_EQ(main->height(), 400);
    EXPECT_NE(main->windows().subWindow(QStringLiteral("frmLoans"))->pos(), QPoint(300, 200));

    // Closed first, so that the second choice opens it anew under a maximised main window and does
    // not merely bring the old one to the front.
    main->windows().close(QStringLiteral("frmCompCar"));
    main->showMaximized();
    const QSize maximised = main->size();
    main->windows().subWindow(QStringLiteral("frmLoans"))->move(300, 200);
    action("mnuCompCar")->trigger();
    EXPECT_EQ(main->size(), maximised);
    // Maximised, neither the main window nor its children move, whereas the normal window above
    // was widened and its children rearranged.
    EXPECT_EQ(main->windows().subWindow(QStringLiteral("frmLoans"))->pos(), QPoint(300, 200));
}

TEST_F(MainWindowTest, InitialiseAllClosesTheListedWindowsInOrderAndResetsTheState)
{
    CloseRecorder recorder;
    for (const QString& name : main->windows().names()) {
        main->openCalculator(name);
        recorder.watch(main->windows().window(name));
    }
    // Opened and watched separately, because the loop over the registry's names does not reach the
    // help window.
    main->openHelp();
    ASSERT_NE(main->helpWindow(), nullptr);
    recorder.watch(main->helpWindow());
    // Open during the reset to show that the about box is left alone.
    main->openAbout();
    state.loan.mode = LoanMode::Rate;
    state.loan.principal = 250000;
    state.incomeTax.taxableIncome = 300000;
    state.incomeTax.normalTax = 64844;

    action("mnuNew")->trigger();

    // Compares order as well as content, so a listed window closed twice, or one closed that is
    // not on the list, fails too.
    EXPECT_EQ(recorder.closed, initialiseAllClosingOrder());
    QStringList stillOpen;
    for (QMdiSubWindow* s : openSubWindows())
        stillOpen << s->widget()->objectName();
    // Sorted because the order in which the area lists its windows does not matter here.
    stillOpen.sort();
    EXPECT_EQ(stillOpen, (QStringList { QStringLiteral("frmBrizzTax"), QStringLiteral("frmFortNight") }));
    EXPECT_EQ(main->helpWindow(), nullptr);
    EXPECT_NE(main->aboutBox(), nullptr);
    // The reset is partial: the loan mode goes back to Repayment and the normal tax to 0, while
    // the principal of 250000 and the taxable income of 300000 stay as they were.
    EXPECT_EQ(state.loan.mode, LoanMode::Repayment);
    EXPECT_EQ(state.loan.principal, 250000);
    EXPECT_EQ(state.incomeTax.taxableIncome, 300000);
    EXPECT_EQ(state.incomeTax.normalTax, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, InitialiseAllWithNoWindowOpenOnlyResetsTheState)
{
    state.quickTax.age = 64;
    action("mnuNew")->trigger();
    EXPECT_EQ(state.quickTax.age, 0);
    EXPECT_TRUE(openSubWindows().isEmpty());
    // With nothing to close, the command must also finish without raising a message.
    EXPECT_TRUE(messages.messages().empty());
}

TEST(SystemCalculator, SaysSoWhenNoCalculatorCanBeStarted)
{
    // The programs are tried in turn. An empty list or a name that cannot be started leads to the
    // message; in the last row the first name fails and "true", a standard Unix command that ends
    // at once, starts, so no message appears.
    const struct {
        QStringList programs;
        bool message;
    } cases[] = {
        { {}, true },
        { { QStringLiteral("no-such-calculator-program") }, true },
        { { QStringLiteral("no-such-calculator-program"), QStringLiteral("true") }, false },
    };
    test::ProgramFolder folder;
    for (const auto& c : cases) {
        // A new capture for each row, so that the count starts from zero and a message from the
        // row before is not counted again.
        test::MessageCapture messages;
        ProgramState state;
        MainWindow main(state, ProgramPaths(folder.path().toStdString()),
            MainWindowOptions { folder.file(QStringLiteral("preferences.ini")), c.programs });
        main.findChild<QAction*>(QStringLiteral("mnuMSCalculator"))->trigger();
        ASSERT_EQ(messages.messages().size(), c.message ? 1u : 0u) << c.programs.join(u',').toStdString();
        if (c.message) {
            EXPECT_EQ(messages.messages()[0].text,
                QStringLiteral("The Microsoft Calculator is not installed or in the Windows directory"));
        }
    }
}

TEST_F(MainWindowTest, ExitClosesTheHelpWindowAndEveryChildWindow)
{
    action("mnuNetraMon")->trigger();
    action("mnuContents")->trigger();
    // A guarded pointer becomes null when the widget is deleted, so the check after the exit can
    // be made whether the help window was deleted or just hidden.
    QPointer<QWidget> help = main->helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isWindow());
    // With no parent, the help window is not closed by Qt along with the main window's children,
    // so the exit has to see to it.
    EXPECT_EQ(help->parentWidget(), nullptr);

    action("mnuExit")->trigger();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(!help || !help->isVisible());
    EXPECT_TRUE(openSubWindows().isEmpty());
}

TEST_F(MainWindowTest, EveryWindowShowsTheProgramsOwnIcon)
{
    // Cleared first, so that the icon found below was set by this start and not left over from
    // something earlier in the same process.
    QApplication::setWindowIcon(QIcon());
    main->start();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(32, 32).isNull());
    main->openCalculator(QStringLiteral("frmNettoraMon"));
    main->openHelp();
    const QWidget* windows[]
        = { main.get(), main->windows().subWindow(QStringLiteral("frmNettoraMon")), main->helpWindow() };
    for (const QWidget* w : windows) {
        ASSERT_NE(w, nullptr);
        // Equal cache keys mean that both icons share the same data, which is stricter than two
        // pictures that look alike.
        EXPECT_EQ(w->windowIcon().cacheKey(), icon.cacheKey()) << w->objectName().toStdString();
    }
}

// A window's kept calculation is run by the command line under the window's
// calculator name, with the options that choose the window: each of them
// must be a subcommand and options of nettora-cli. Only the payroll run has
// no command of its own (it is period --csv), so a new window that forgets
// its name shows here.
TEST(MenuWindows, EveryCalculatorNameIsACommandLineSubcommandWithTheWindowsOptions)
{
    const QSet<QString> withoutCommand { QStringLiteral("frmPayrollRun") };
    int checked = 0;
    for (const WindowEntry& entry : calculatorWindows()) {
        const MenuLine* line = calculatorLine(entry.name.toStdString());
        ASSERT_NE(line, nullptr) << entry.name.toStdString();
        SCOPED_TRACE(entry.name.toStdString());
        // An empty name is accepted just for windows in the set above, and these are not run. For
        // the others the name becomes the first argument of the command line program.
        if (line->calculator.empty()) {
            EXPECT_TRUE(withoutCommand.contains(entry.name));
            continue;
        }
        QProcess cli;
        cli.start(QStringLiteral(NETTORA_PROGRAM_DIR "/nettora-cli"),
            { QString::fromUtf8(line->calculator.data(), qsizetype(line->calculator.size())),
                QStringLiteral("--help") });
        // Also fails when the program could not be started, so the exit code and output below
        // belong to a real run.
        ASSERT_TRUE(cli.waitForFinished(30000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        const QString help = QString::fromUtf8(cli.readAllStandardOutput());
        // Looks for "--" and the option's name in the help text. The value is not checked, it is
        // printed to make a failure clear.
        for (const auto& [option, value] : selectorsOf(*line))
            EXPECT_TRUE(help.contains(QStringLiteral("--%1").arg(QString::fromStdString(option))))
                << option << " (" << value << ")";
        ++checked;
    }
    // Guards against a pass with nothing checked, as an empty list of windows would skip the whole
    // loop.
    EXPECT_GE(checked, 10);
}

// A message raised over the whole main window (a print that failed) gives
// the focus back to the calculator that held it, even when the main window
// put another child window in front while the box was up.
TEST_F(MainWindowTest, AMessageGivesTheFocusBackToTheCalculatorThatHadIt)
{
    QWidget* fortnightly = main->openCalculator(QStringLiteral("frmFortNight"));
    QWidget* monthly = main->openCalculator(QStringLiteral("frmMonthly"));
    ASSERT_NE(fortnightly, nullptr);
    ASSERT_NE(monthly, nullptr);
    // The calculator's parent is the subwindow that the area can activate. Monthly is brought to
    // the front, which leaves fortnightly as the other window to put forward while the box is up.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(monthly->parentWidget()));
    auto* salary = monthly->findChild<QLineEdit*>(QStringLiteral("silgEdit10"));
    salary->setFocus(Qt::OtherFocusReason);
    // Stops here if the field did not get the focus, since giving it back could then not be shown.
    ASSERT_EQ(QApplication::focusWidget(), salary);

    // The real box this once, closed by the "user" after the other window
    // came to the front.
    Messages::setHandler({});
    bool closed = false;
    // Set up before the message, because the call below does not return until the box is closed.
    // The timer fires inside the box's own event loop and is what closes it.
    QTimer::singleShot(0, [&] {
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(fortnightly->parentWidget()));
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
            closed = true;
        }
    });
    Messages::error(main.get(), QStringLiteral("The report could not be printed."));
    // Shows that a modal box really was up. Without this the focus checks could pass with no box
    // having appeared.
    EXPECT_TRUE(closed);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), monthly);
    // Both are needed: the monthly window is in front again, and within it the focus is on the
    // same field as before.
    EXPECT_EQ(main->focusWidget(), salary);
}

} // namespace
} // namespace nettora
