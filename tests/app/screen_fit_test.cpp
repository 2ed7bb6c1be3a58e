// Every window of the program on a laptop's 1366x768 screen: the
// calculators inside the main window, alone and cascaded, with their
// buttons in reach and nothing to scroll; their panels inside them; the
// help window inside the screen.
#include "app/shell/calculator_windows.h"
#include "app/shell/help_window.h"
#include "app/shell/main_window.h"
#include "app_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nettora {
namespace {

// A 1366x768 screen, less a task bar and the main window's title bar that
// a window manager gives it.
constexpr QSize kMainWindow(1366, 768 - 40 - 30);

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class ScreenFitTest : public ::testing::Test {
protected:
    test::ProgramFolder folder;
    ProgramState state;
    test::MessageCapture messages;
    std::unique_ptr<MainWindow> main;

    void SetUp() override
    {
        main = test::startMainWindow(folder, state, folder.paths(), MainWindowOptions { {}, {} });
        main->showNormal();
        main->resize(kMainWindow);
        QApplication::processEvents();
    }

    // Each open calculator window lies inside the main window's window
    // area, as large as its contents, with its form shown whole (no scroll
    // bar) and its buttons inside it.
    void expectEveryWindowFits(const std::string& when) const
    {
        QApplication::processEvents();
        const QRect room = main->mdiArea()->viewport()->rect();
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            QWidget* contents = sub->widget();
            SCOPED_TRACE(when + ", " + contents->objectName().toStdString());
            EXPECT_TRUE(room.contains(sub->geometry())) << text(sub->geometry()) << " in " << text(room);
            EXPECT_TRUE(sub->rect().contains(contents->geometry())) << text(contents->geometry());
            auto* scroll = contents->findChild<QScrollArea*>(QStringLiteral("scrollForm"));
            ASSERT_NE(scroll, nullptr);
            EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
            EXPECT_TRUE(scroll->viewport()->rect().contains(QRect(QPoint(0, 0), scroll->widget()->size())))
                << "form " << text(QRect(QPoint(0, 0), scroll->widget()->size())) << " in "
                << text(scroll->viewport()->rect());
            EXPECT_TRUE(contents->rect().contains(scroll->geometry())) << text(scroll->geometry());
            for (QPushButton* b : contents->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
                EXPECT_TRUE(contents->rect().contains(b->geometry())) << b->objectName().toStdString();
        }
    }
};

TEST_F(ScreenFitTest, EveryCalculatorWindowFitsTheMainWindowAloneAndCascaded)
{
    ASSERT_EQ(main->size(), kMainWindow);
    for (const MenuLine& line : menuLines()) {
        if (line.command != MenuCommand::OpenWindow)
            continue;
        const QString name = QString::fromUtf8(line.name.data(), static_cast<qsizetype>(line.name.size()));
        main->findChild<QAction*>(name)->trigger();
        expectEveryWindowFits("opened by " + name.toStdString());
    }
    // Opening the company car never narrows the main window.
    EXPECT_EQ(main->size(), kMainWindow);
    main->findChild<QAction*>(QStringLiteral("mnuCascade"))->trigger();
    expectEveryWindowFits("after Window Cascade");
    EXPECT_TRUE(messages.messages().empty());
}

// Tile lays the four salary windows out over the window area at their own
// sizes; the main window never grows to make room for them.
TEST_F(ScreenFitTest, TileKeepsTheWindowsAndTheMainWindowOnTheScreen)
{
    for (const char* name : { "frmNettoraMon", "frmNettoraAnn", "frmSvraMon", "frmSvraAnn" })
        ASSERT_NE(main->openCalculator(QString::fromLatin1(name)), nullptr);
    main->findChild<QAction*>(QStringLiteral("mnuTile"))->trigger();
    EXPECT_EQ(main->size(), kMainWindow);
    expectEveryWindowFits("after Window Tile");
    // Side by side: no two windows at one place.
    const QList<QMdiSubWindow*> subs = main->mdiArea()->subWindowList();
    for (qsizetype i = 0; i < subs.size(); ++i)
        for (qsizetype j = i + 1; j < subs.size(); ++j)
            EXPECT_NE(subs[i]->pos(), subs[j]->pos());
    main->findChild<QAction*>(QStringLiteral("mnuCascade"))->trigger();
    EXPECT_EQ(main->size(), kMainWindow);
    expectEveryWindowFits("after Window Cascade");
}

TEST_F(ScreenFitTest, LoanComparisonShowsItsWholeTable)
{
    main->findChild<QAction*>(QStringLiteral("mnuLoansComparison"))->trigger();
    QApplication::processEvents();
    QWidget* window = main->windows().window(QStringLiteral("frmLoanComp"));
    ASSERT_NE(window, nullptr);
    auto* grid = window->findChild<QTableWidget*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 7);
    ASSERT_EQ(grid->columnCount(), 4);
    // Every cell inside the grid, and the grid inside the window, both as
    // drawn on the screen.
    const QRect shownWindow(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect shownGrid(grid->mapToGlobal(QPoint(0, 0)), grid->size());
    EXPECT_TRUE(shownWindow.contains(shownGrid)) << text(shownGrid) << " in " << text(shownWindow);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualItemRect(grid->item(r, c))))
                << r << "," << c << ": " << text(grid->visualItemRect(grid->item(r, c)));
}

// A panel opens over the middle of its window: all of it inside, however
// small the window's layout has made it.
TEST_F(ScreenFitTest, EveryPanelLiesInsideItsWindow)
{
    const struct {
        const char* button;
        const char* panel;
        const char* closer;
    } panels[] = {
        { "cmdSettings", "fraSetup", "cmdSetupCancel" },
        { "cmdRAExpl", "fraRAExplained", "cmdRAOK" },
    };
    int opened = 0;
    for (const QString& name : main->windows().names()) {
        QWidget* window = main->openCalculator(name);
        for (const auto& p : panels) {
            auto* button = window->findChild<QPushButton*>(QString::fromLatin1(p.button));
            if (!button)
                continue;
            SCOPED_TRACE(name.toStdString() + " " + p.panel);
            button->click();
            QApplication::processEvents();
            auto* panel = window->findChild<QWidget*>(QString::fromLatin1(p.panel));
            ASSERT_NE(panel, nullptr);
            ASSERT_TRUE(panel->isVisible());
            ++opened;
            const QRect at(panel->mapTo(window, QPoint(0, 0)), panel->size());
            EXPECT_TRUE(window->rect().contains(at)) << text(at) << " in " << text(window->rect());
            window->findChild<QPushButton*>(QString::fromLatin1(p.closer))->click();
        }
        main->windows().close(name);
    }
    EXPECT_GT(opened, 10);
}

TEST_F(ScreenFitTest, HelpFitsTheScreen)
{
    main->openHelp();
    HelpWindow* help = test::helpWindowOf(*main);
    ASSERT_NE(help, nullptr);
    QApplication::processEvents();
    const QRect screen = help->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(help->frameGeometry())) << text(help->frameGeometry()) << " in " << text(screen);
}

} // namespace
} // namespace nettora
