/*
 * Routes Alt+letter keys to the active child window of an MDI area before the main window's menu
 * bar can take them. An application-wide event filter sees each such key first as a
 * ShortcutOverride, which it claims, and then as a KeyPress, on which it acts. Both times
 * controlFor() looks up the control through accessKeyControl(), and menuFor() finds the menu that
 * some controls yield to. No state is kept between the two events, so the lookup is simply
 * repeated.
 */
#include "app/shell/access_keys.h"

#include "app/base/window_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRadioButton>

namespace nettora {

namespace {

// Alt must be the only modifier, so Alt+Shift+C and Ctrl+Alt+C fail; the keypad flag is ignored,
// so digits typed there count too.
bool isAccessKey(QKeyCombination key)
{
    return (key.keyboardModifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

bool usable(const QWidget* w)
{
    // isVisible() is false when an ancestor is hidden, so controls on a hidden panel drop out as
    // well.
    return w && w->isVisible() && w->isEnabled();
}

// The control the access key of `w` leads to, if `w` has that key.
QWidget* leadsTo(QWidget* w, QKeyCombination key)
{
    QString text;
    QWidget* target = nullptr;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        text = b->text();
        target = b;
    } else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) {
        text = l->text();
        target = l->buddy();
    }
    // For a label both ends are tested: a hidden label lends its field no key, and a visible label
    // does not lead to a disabled field. A widget of another kind stops here with a null target.
    if (!usable(w) || !usable(target))
        return nullptr;
    // "&Calculate" yields Alt+C, while a text without a marked letter yields an empty sequence,
    // which must be ruled out before its first key is read.
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    return !mnemonic.isEmpty() && mnemonic[0] == key ? target : nullptr;
}

QWidget* findIn(QWidget* scope, QKeyCombination key)
{
    // The search covers all descendants, not just direct children, and the first match wins when
    // two controls share a key.
    for (QWidget* w : scope->findChildren<QWidget*>())
        if (QWidget* target = leadsTo(w, key))
            return target;
    return nullptr;
}

} // namespace

QWidget* accessKeyControl(QWidget* window, QWidget* focus, QKeyCombination key)
{
    if (!window || !isAccessKey(key))
        return nullptr;
    // Mnemonics carry plain Alt, so the keypad flag is dropped to let Alt+1 from the keypad match
    // "&1".
    const QKeyCombination plain(Qt::AltModifier, key.key());
    // A focus outside the window, or on the window itself, makes the whole window the starting
    // scope.
    QWidget* scope = focus && window->isAncestorOf(focus) ? focus->parentWidget() : window;
    for (; scope; scope = scope->parentWidget()) {
        if (QWidget* target = findIn(scope, plain))
            return target;
        // The window is searched before the loop stops, and nothing above it is, so a neighbouring
        // child window never answers the key.
        if (scope == window)
            break;
    }
    return nullptr;
}

void activateAccessKey(QWidget* control)
{
    auto* button = qobject_cast<QAbstractButton*>(control);
    // A button that takes no focus is clicked with the focus left where it is.
    if (control->focusPolicy() != Qt::NoFocus) {
        control->setFocus(Qt::ShortcutFocusReason);
        // The field being left refused its entry and took the focus back:
        // the button is not pressed, as Enter calculates nothing then.
        if (button && control->window()->focusWidget() != control)
            return;
    }
    // Tested again because moving the focus may have run code that disabled or hid the button. For
    // a label's field `button` is null and the focus move is all that happens.
    if (button && usable(button))
        button->click();
}

ActiveWindowAccessKeys::ActiveWindowAccessKeys(QMdiArea& area)
    : QObject(&area)
    , area_(area)
{
    qApp->installEventFilter(this);
}

ActiveWindowAccessKeys::~ActiveWindowAccessKeys()
{
    qApp->removeEventFilter(this);
}

QWidget* ActiveWindowAccessKeys::controlFor(QObject* receiver, QKeyCombination key) const
{
    auto* w = qobject_cast<QWidget*>(receiver);
    // The menu bar being worked with the keyboard keeps its own keys.
    if (!w || w->window() != area_.window() || qobject_cast<QMenuBar*>(w))
        return nullptr;
    const QMdiSubWindow* active = area_.activeSubWindow();
    if (!active || !active->widget())
        return nullptr;
    return accessKeyControl(active->widget(), w, key);
}

QAction* ActiveWindowAccessKeys::menuFor(QKeyCombination key) const
{
    auto* main = qobject_cast<QMainWindow*>(area_.window());
    if (!main || !main->menuBar())
        return nullptr;
    const QKeyCombination plain(Qt::AltModifier, key.key());
    for (QAction* a : main->menuBar()->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
        if (a->isVisible() && a->isEnabled() && !mnemonic.isEmpty() && mnemonic[0] == plain)
            return a;
    }
    return nullptr;
}

bool ActiveWindowAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the event go on to its receiver; returning true ends it here.
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress && key->keyCombination() == QKeyCombination(Qt::Key_F10)) {
        auto* main = qobject_cast<QMainWindow*>(area_.window());
        auto* w = qobject_cast<QWidget*>(watched);
        // The empty check comes before constFirst(), which needs at least one action.
        if (main && w && w->window() == main && !main->menuBar()->actions().isEmpty()) {
            main->menuBar()->setActiveAction(main->menuBar()->actions().constFirst());
            return true;
        }
        return false;
    }
    QWidget* control = controlFor(watched, key->keyCombination());
    if (!control)
        return false;
    // Claiming the key before the shortcuts are looked at keeps the menu
    // bar from taking it; the key press that follows presses the control,
    // or opens the menu the control gives way to.
    const bool givesWay
        = qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control) || closesItsWindow(control);
    // If Alt+N leads to a radio button "&No" and the bar has "&Nettora", `menu` is set and opens;
    // without such a menu it stays null and the radio button gets the key.
    QAction* menu = givesWay ? menuFor(key->keyCombination()) : nullptr;
    event->accept();
    if (type != QEvent::KeyPress)
        return true;
    if (menu) {
        // The unchecked cast holds because menuFor() returns an action only after its own checked
        // cast to QMainWindow succeeded.
        auto* main = static_cast<QMainWindow*>(area_.window());
        main->menuBar()->setActiveAction(menu);
    } else {
        activateAccessKey(control);
    }
    return true;
}

} // namespace nettora
