/*
 * Builds the menu bar from the table of menu lines and connects its entries to the main window's
 * commands. buildMenus walks the table once, and commandOf turns a line into the function its
 * action runs. The recent calculations and the list of open windows change while the program runs,
 * so their entries are made anew whenever their menu is about to show. Actions that need a
 * calculator in front are collected during the build and switched on or off together as the active
 * child window changes.
 */
#include "app/shell/main_window.h"

#include "app/shell/calculator_windows.h"
#include "app/shell/window_cascade.h"
#include "app/widgets/calculator_window.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <map>

namespace nettora {

// The order of the table matters: separators, items, the recent list and the window list go into
// the menu opened by the latest Menu line, so one has to come before them.
void MainWindow::buildMenus()
{
    auto text = [](std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); };
    QMenuBar* bar = menuBar();
    QMenu* current = nullptr;
    // `where` is a menu or the menu bar itself, which is why the lambda is generic; both offer
    // addAction.
    auto item = [&](auto* where, const MenuLine& line) {
        if (line.command == MenuCommand::RecentCalculations) {
            recentMenu_ = current->addMenu(text(line.caption));
            recentMenu_->setObjectName(text(line.name));
            recentMenu_->menuAction()->setObjectName(text(line.name));
            connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
            return;
        }
        if (line.command == MenuCommand::WindowList) {
            // The open calculators are listed from here down as the menu
            // opens.
            windowMenu_ = current;
            // Remembers the last entry above the list, or nullptr when the list starts the menu.
            // fillWindowMenu keeps everything up to and including this entry.
            windowListStart_ = current->actions().isEmpty() ? nullptr : current->actions().back();
            connect(current, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);
            return;
        }
        QAction* a = where->addAction(text(line.caption));
        a->setObjectName(text(line.name));
        a->setVisible(!line.hidden);
        if (!line.shortcut.empty())
            a->setShortcut(QKeySequence(text(line.shortcut)));
        connect(a, &QAction::triggered, this, commandOf(line));
        // These three commands work on the calculator in front, so updateCalculatorCommands
        // disables them when there is none.
        if (line.command == MenuCommand::SaveCalculation || line.command == MenuCommand::CopyResults
            || line.command == MenuCommand::ClearInputs)
            calculatorCommands_.push_back(a);
    };
    for (const MenuLine& line : menuLines()) {
        switch (line.level) {
        case MenuLevel::Menu:
            current = bar->addMenu(text(line.caption));
            current->setObjectName(text(line.name));
            current->menuAction()->setObjectName(text(line.name));
            break;
        case MenuLevel::Separator:
            current->addSeparator()->setObjectName(text(line.name));
            break;
        case MenuLevel::Item:
            item(current, line);
            break;
        case MenuLevel::BarItem:
            item(bar, line);
            break;
        }
    }
}

std::function<void()> MainWindow::commandOf(const MenuLine& line)
{
    using Run = void (*)(MainWindow&);
    // Built on the first call and shared from then on. The entries capture nothing and are given
    // the window when run, so the table is tied to no one MainWindow. Exit goes through close(),
    // and closeEvent can still refuse it.
    static const std::map<MenuCommand, Run> commands = {
        { MenuCommand::InitialiseAll, [](MainWindow& m) { m.initialiseAll(); } },
        { MenuCommand::PrinterSetup, [](MainWindow& m) { m.printerSetup(); } },
        { MenuCommand::Exit, [](MainWindow& m) { m.close(); } },
        { MenuCommand::SystemCalculator, [](MainWindow& m) { m.startSystemCalculator(); } },
        { MenuCommand::Help, [](MainWindow& m) { m.openHelp(); } },
        { MenuCommand::About, [](MainWindow& m) { m.openAbout(); } },
        { MenuCommand::OpenCalculation, [](MainWindow& m) { m.openCalculation(); } },
        { MenuCommand::SaveCalculation, [](MainWindow& m) { m.saveCalculation(); } },
        { MenuCommand::CopyResults,
            [](MainWindow& m) {
                // Looked up when the command runs, since the window in front changes after the
                // menus are built.
                if (CalculatorWindow* c = m.activeCalculator())
                    c->copyResults();
            } },
        { MenuCommand::ClearInputs,
            [](MainWindow& m) {
                if (CalculatorWindow* c = m.activeCalculator())
                    c->clearInputs();
            } },
        { MenuCommand::Cascade, [](MainWindow& m) { cascadeWithin(*m.area_); } },
        { MenuCommand::Tile, [](MainWindow& m) { tileWithin(*m.area_); } },
        { MenuCommand::CloseAll, [](MainWindow& m) { m.area_->closeAllSubWindows(); } },
    };
    // Handled apart from the table because it needs the line's window name, which is copied into
    // the returned function.
    if (line.command == MenuCommand::OpenWindow)
        return [this, w = QString::fromUtf8(line.window.data(), static_cast<qsizetype>(line.window.size()))] {
            openCalculator(w);
        };
    const auto found = commands.find(line.command);
    // A command without an entry gets a function that does nothing, so its menu action can still
    // be connected.
    if (found == commands.end())
        return [] {};
    return [this, run = found->second] { run(*this); };
}

void MainWindow::updateCalculatorCommands()
{
    // Runs once at construction, after buildMenus has filled the list, and then on each change of
    // active child window.
    const bool any = activeCalculator() != nullptr;
    for (QAction* a : calculatorCommands_)
        a->setEnabled(any);
}

void MainWindow::fillRecentMenu()
{
    recentMenu_->clear();
    const QStringList recent = preferences_.recentCalculations();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        // Numbered from 1 with the number as access key: the first file, kept at
        // some/folder/run.x, reads "&1 run.x".
        QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(recent[i]).fileName()));
        a->setToolTip(recent[i]);
        // The path is copied into the action, because opening the file updates the recent list it
        // came from.
        connect(a, &QAction::triggered, this, [this, path = recent[i]] { openCalculationFile(path); });
    }
    if (recent.isEmpty())
        recentMenu_->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

void MainWindow::fillWindowMenu()
{
    // Everything after the list's place is the list of the last opening.
    const QList<QAction*> all = windowMenu_->actions();
    // If the remembered entry is at index 3, removal starts at 4; without one it starts at 0 and
    // clears the whole menu. `all` is a copy, so removing actions does not shift the indexes.
    const qsizetype first = windowListStart_ ? all.indexOf(windowListStart_) + 1 : 0;
    for (qsizetype i = first; i < all.size(); ++i)
        windowMenu_->removeAction(all[i]);
    const QList<QMdiSubWindow*> subs = area_->subWindowList();
    for (qsizetype i = 0; i < subs.size(); ++i) {
        QMdiSubWindow* sub = subs[i];
        QAction* a = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
        // The number is the window's place in the list at this opening, so the same name can stand
        // for another window next time.
        a->setObjectName(QStringLiteral("mnuWindow_%1").arg(i + 1));
        a->setCheckable(true);
        // The tick marks the active child window as the menu opens.
        a->setChecked(sub == area_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { area_->setActiveSubWindow(sub); });
    }
}

} // namespace nettora
