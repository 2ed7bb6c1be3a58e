/*
 * Checks who gets an access key: a control of the active calculator window or a menu of the main
 * window. Some tests send real key presses and look for a click or an open menu; two others send
 * none and compare the letters of the controls in all the windows calculatorWindows() lists. Key
 * presses depend on the active window and the focus, so the fixture activates the main window and
 * sets the focus before a test starts. A menu left open would take the next key, so loops that
 * open menus close them before going on.
 */
#include "app/base/window_registry.h"
#include "app/shell/calculator_windows.h"
#include "app/shell/main_window.h"
#include "app_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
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
    // Declared after the folder, the state and the message capture, so it is destroyed before
    // them.
    std::unique_ptr<MainWindow> main;
    // Points to the window opened last by reopen(); closing that window ends its use, so controls
    // are looked up again after each reopen().
    QWidget* package = nullptr;

    void SetUp() override
    {
        main = test::startMainWindow(folder, state, ProgramPaths(NETTORA_PROGRAM_DIR), MainWindowOptions { {}, {} });
        main->activateWindow();
        // Activation can take a while to arrive, and key presses sent before it may find no focus
        // widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        reopen();
    }

    // A fresh salary-package window, with no panel open.
    void reopen()
    {
        // Closing by name first lets panels and answers from an earlier case go with the old
        // window. On the call from SetUp there is none open yet.
        main->windows().close(QStringLiteral("frmNettoraMon"));
        package = main->openCalculator(QStringLiteral("frmNettoraMon"));
        ASSERT_NE(package, nullptr);
        field()->setFocus(Qt::OtherFocusReason);
    }

    void TearDown() override
    {
        // A check that fails early can leave a menu open; it is closed here, before the main
        // window is destroyed.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Searched for on each call because reopen() changes `package`.
    QWidget* field() const { return package->findChild<QWidget*>(QStringLiteral("numNetMonSalReq")); }

    // The menu a key opened, or nullptr.
    static QString openMenu()
    {
        // The active popup belongs to the whole application, so this finds a menu whichever window
        // opened it.
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup->objectName() : QString();
    }
};

TEST_F(AccessKeysTest, AltKeysOfTheActiveWindowsControlsComeBeforeTheMenus)
{
    // C, R, S and P are wanted by controls, and for C, S and P the case names a menu that loses to
    // them; Y is the plain case with no rival.
    const struct {
        const char* name;
        Qt::Key key;
        const char* control;
    } cases[] = {
        { "Alt+C calculates rather than opening Car Calculations", Qt::Key_C, "cmdCalculate" },
        { "Alt+R explains the annuity", Qt::Key_R, "cmdRAExpl" },
        { "Alt+S opens the settings rather than Business Calculations", Qt::Key_S, "cmdSettings" },
        { "Alt+P prints rather than opening Payrolas", Qt::Key_P, "cmdPrint" },
        { "Alt+Y chooses Yes: no menu uses Y", Qt::Key_Y, "Option3_0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        field()->setFocus(Qt::OtherFocusReason);
        auto* control = package->findChild<QAbstractButton*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        // Both halves are needed: one click shows the control got the key, and the empty menu name
        // shows the key did not go on to the menu bar as well.
        QSignalSpy clicked(control, &QAbstractButton::clicked);
        // Sent to whatever holds the focus, as a key from the keyboard would be.
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(openMenu(), QString());
    }
}

// In every window alike, an answer of a choice and the button that closes
// the window give way to the menu that uses their key: the key opens the
// menu, and the input and the window stay as they were.
TEST_F(AccessKeysTest, AnAnswerOrTheClosingButtonGivesWayToTheMenuOfItsKey)
{
    // Alt+N would reach the answer "&No" and Alt+O the closing button, so each case names the menu
    // that must open instead.
    const struct {
        const char* window;
        const char* field;
        Qt::Key key;
        const char* menu;
    } cases[] = {
        { "frmNettoraMon", "numNetMonSalReq", Qt::Key_N, "mnuNetra" }, // the directive's "&No"
        { "frmNettoraMon", "numNetMonSalReq", Qt::Key_O, "mnuSvra" }, // "&OK"
        { "frmSvraAnn", "numNetMonSalReq", Qt::Key_O, "mnuSvra" },
        { "frmLoans", "numPrinAmount", Qt::Key_O, "mnuSvra" },
        { "frmCompCar", "cmdAdd", Qt::Key_O, "mnuSvra" }, // "&Ok"
        { "frmMonthly", "silgEdit10", Qt::Key_O, "mnuSvra" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " Alt+" + QKeySequence(c.key).toString().toStdString());
        const QString name = QString::fromLatin1(c.window);
        // The first case closes the window `package` points to, so this test works only through
        // `w`.
        main->windows().close(name);
        QWidget* w = main->openCalculator(name);
        ASSERT_NE(w, nullptr);
        // Not every window has this answer. Where it exists Yes is chosen first, so that an Alt+N
        // which reached "&No" would show as a changed answer.
        auto* yes = w->findChild<QRadioButton*>(QStringLiteral("Option3_0"));
        if (yes)
            yes->click();
        QWidget* at = w->findChild<QWidget*>(QString::fromLatin1(c.field));
        ASSERT_NE(at, nullptr);
        at->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        EXPECT_EQ(openMenu(), QString::fromLatin1(c.menu));
        // The menu must be gone before the next case sends its key.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // The same pointer is expected, so a window that closed and was opened anew would not
        // pass.
        EXPECT_EQ(main->windows().window(name), w) << "the window stays open";
        if (yes) {
            EXPECT_TRUE(yes->isChecked()) << "the answer stays";
        }
    }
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
        // Puts the focus back after the menu, so each case starts from the same field.
        field()->setFocus(Qt::OtherFocusReason);
    }
}

// Alt+C has to take the focus from the age field before it can press the button. The field refuses
// 151 at that moment and keeps the focus, so no click follows.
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
    // Exactly one message: a refusal raised again while the focus goes back would make it two.
    ASSERT_EQ(messages.messages().size(), 1U);
}

// The menus every program has (File, Edit, Window, Help) stay reachable by
// their keys from every calculator: no control of a window, panels and
// print choices included, takes their letters.
TEST_F(AccessKeysTest, NoCalculatorControlTakesTheKeyOfFileEditWindowOrHelp)
{
    QString reserved;
    // The letters are read from the menu bar itself: "&File" has its mark at 0, so the letter at
    // 1, "f", is reserved. A mark at the very end has no letter after it and is passed over.
    for (const QAction* a : main->menuBar()->actions()) {
        const QString text = a->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < text.size()
            && QStringList { "mnuFile", "mnuEdit", "mnuWindow", "mnuHelp" }.contains(
                a->menu() ? a->menu()->objectName() : QString()))
            reserved += text.at(amp + 1).toLower();
    }
    // Menu bar order: File, Edit, Window, Help. If a menu changed its letter, the loop below would
    // guard the wrong keys, so the test stops here.
    ASSERT_EQ(reserved, QStringLiteral("fewh"));
    for (const WindowEntry& entry : calculatorWindows()) {
        const QString& name = entry.name;
        SCOPED_TRACE(name.toStdString());
        QWidget* w = main->openCalculator(name);
        ASSERT_NE(w, nullptr);
        // Takes in hidden children at every depth, so controls of panels that are not open are
        // checked too.
        for (const QWidget* control : w->findChildren<QWidget*>()) {
            QString text;
            // Buttons use their own text. A label counts only when it has a buddy, since Qt gives
            // a label's mark a key only then.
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

// Within a window, the controls shown together never share an access key:
// the key would reach only the first of them (the payroll run's "&Print"
// and its "Pay &period" once did).
TEST_F(AccessKeysTest, NoTwoControlsShownTogetherShareAnAccessKey)
{
    for (const WindowEntry& entry : calculatorWindows()) {
        const QString& name = entry.name;
        SCOPED_TRACE(name.toStdString());
        QWidget* w = main->openCalculator(name);
        ASSERT_NE(w, nullptr);
        // Starts empty for each window, as the same letter may serve in two different windows.
        std::map<QChar, QString> taken;
        for (const QWidget* control : w->findChildren<QWidget*>()) {
            // Asks whether the control would show whenever `w` does, so panels that are not shown
            // at the same time may share a letter.
            if (!control->isVisibleTo(w))
                continue;
            QString text;
            if (const auto* b = qobject_cast<const QAbstractButton*>(control))
                text = b->text();
            else if (const auto* l = qobject_cast<const QLabel*>(control))
                text = l->buddy() ? l->text() : QString();
            // Gives Alt+P for "&Print" and an empty sequence for a text without a mark.
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (key.isEmpty())
                continue;
            // key() drops the Alt part and leaves the letter, here "p" after lowering.
            const QChar letter = QChar(key[0].key()).toLower();
            // emplace() does not replace an entry, so on a clash `at` still names the first
            // control and the message can give both.
            const auto [at, fresh] = taken.emplace(letter, control->objectName());
            EXPECT_TRUE(fresh) << "Alt+" << QString(letter).toStdString() << ": " << at->second.toStdString() << " and "
                               << control->objectName().toStdString();
        }
        main->windows().close(name);
    }
}

TEST_F(AccessKeysTest, AltPPrintsInThePayrollRun)
{
    QWidget* run = main->openCalculator(QStringLiteral("frmPayrollRun"));
    ASSERT_NE(run, nullptr);
    auto* print = run->findChild<QAbstractButton*>(QStringLiteral("cmdPrint"));
    ASSERT_NE(print, nullptr);
    QSignalSpy clicked(print, &QAbstractButton::clicked);
    // The focus starts on another button, so a click on cmdPrint can only come from its key.
    run->findChild<QWidget*>(QStringLiteral("cmdOpenFile"))->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(openMenu(), QString());
}

} // namespace
} // namespace nettora
