#include "app/base/window_registry.h"
#include "app/shell/calculator_windows.h"
#include "app/shell/main_window.h"
#include "app_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace nettora {
namespace {

// A main window with a salary-package window open and active, the cursor in
// its net-salary field.
class AccessKeysTest : public ::testing::Test {
protected:
    test::ProgramFolder folder;
    ProgramState state;
    test::MessageCapture messages;
    std::unique_ptr<MainWindow> main;
    QWidget* package = nullptr;

    void SetUp() override
    {
        main = test::startMainWindow(folder, state, ProgramPaths(NETTORA_PROGRAM_DIR), MainWindowOptions { {}, {} });
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        reopen();
    }

    // A fresh salary-package window, with no panel open.
    void reopen()
    {
        main->windows().close(QStringLiteral("frmNettoraMon"));
        package = main->openCalculator(QStringLiteral("frmNettoraMon"));
        ASSERT_NE(package, nullptr);
        field()->setFocus(Qt::OtherFocusReason);
    }

    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    QWidget* field() const { return package->findChild<QWidget*>(QStringLiteral("numNetMonSalReq")); }

    // The menu a key opened, or nullptr.
    static QString openMenu()
    {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup->objectName() : QString();
    }
};

TEST_F(AccessKeysTest, AltKeysOfTheActiveWindowsControlsComeBeforeTheMenus)
{
    const struct {
        const char* name;
        Qt::Key key;
        const char* control;
    } cases[] = {
        { "Alt+C calculates rather than opening Car Calculations", Qt::Key_C, "cmdCalculate" },
        { "Alt+R explains the annuity", Qt::Key_R, "cmdRAExpl" },
        { "Alt+N chooses No rather than opening Nettora", Qt::Key_N, "Option3_1" },
        { "Alt+S opens the settings rather than Business Calculations", Qt::Key_S, "cmdSettings" },
        { "Alt+P prints rather than opening Payrolas", Qt::Key_P, "cmdPrint" },
        { "Alt+O closes the window rather than opening Salvora", Qt::Key_O, "cmdOk" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        // The directive starts on No: choose Yes so that Alt+N has work to do.
        package->findChild<QRadioButton*>(QStringLiteral("Option3_0"))->click();
        field()->setFocus(Qt::OtherFocusReason);
        auto* control = package->findChild<QAbstractButton*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        QSignalSpy clicked(control, &QAbstractButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(openMenu(), QString());
    }
    EXPECT_EQ(main->windows().window(QStringLiteral("frmNettoraMon")), nullptr);
}

TEST_F(AccessKeysTest, KeysNoControlUsesAndF10StillOpenTheMenus)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* menu;
    } cases[] = {
        { "Alt+F opens File", Qt::Key_F, Qt::AltModifier, "mnuFile" },
        { "Alt+H opens Help", Qt::Key_H, Qt::AltModifier, "mnuHelp" },
        { "F10 opens the menu bar on its first menu", Qt::Key_F10, Qt::NoModifier, "mnuFile" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(field(), c.key, c.modifiers);
        EXPECT_EQ(openMenu(), QString::fromLatin1(c.menu));
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        field()->setFocus(Qt::OtherFocusReason);
    }
}

TEST_F(AccessKeysTest, AFieldThatRefusesItsEntryKeepsTheFocusAndTheButtonIsNotPressed)
{
    auto* age = package->findChild<QLineEdit*>(QStringLiteral("numAge"));
    ASSERT_NE(age, nullptr);
    age->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(age, QStringLiteral("151"));
    auto* calculate = package->findChild<QAbstractButton*>(QStringLiteral("cmdCalculate"));
    QSignalSpy clicked(calculate, &QAbstractButton::clicked);
    QTest::keyClick(age, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), age);
    ASSERT_EQ(messages.messages().size(), 1U);
}

// The menus every program has (File, Edit, Window, Help) stay reachable by
// their keys from every calculator: no control of a window, panels and
// print choices included, takes their letters.
TEST_F(AccessKeysTest, NoCalculatorControlTakesTheKeyOfFileEditWindowOrHelp)
{
    QString reserved;
    for (const QAction* a : main->menuBar()->actions()) {
        const QString text = a->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < text.size()
            && QStringList { "mnuFile", "mnuEdit", "mnuWindow", "mnuHelp" }.contains(
                a->menu() ? a->menu()->objectName() : QString()))
            reserved += text.at(amp + 1).toLower();
    }
    ASSERT_EQ(reserved, QStringLiteral("fewh"));
    for (const WindowEntry& entry : calculatorWindows()) {
        const QString& name = entry.name;
        SCOPED_TRACE(name.toStdString());
        QWidget* w = main->openCalculator(name);
        ASSERT_NE(w, nullptr);
        for (const QWidget* control : w->findChildren<QWidget*>()) {
            QString text;
            if (const auto* b = qobject_cast<const QAbstractButton*>(control))
                text = b->text();
            else if (const auto* l = qobject_cast<const QLabel*>(control))
                text = l->buddy() ? l->text() : QString();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (amp < 0 || amp + 1 >= text.size())
                continue;
            EXPECT_FALSE(reserved.contains(text.at(amp + 1).toLower()))
                << control->objectName().toStdString() << " \"" << text.toStdString() << "\"";
        }
        main->windows().close(name);
    }
}

} // namespace
} // namespace nettora
