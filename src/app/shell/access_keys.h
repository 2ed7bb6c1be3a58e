#pragma once

#include <QKeyCombination>
#include <QObject>

class QAction;
class QMdiArea;
class QWidget;

namespace nettora {

// The access keys of the active calculator window come before the main
// window's menu bar. The menus use many of the same letters ("&Car
// Calculations" and "&Calculate", "Bu&siness Calculations" and "&Settings",
// "&Payrolas" and "&Print"), and without this the menu bar would take
// Alt+C away from the window the user is working in. A key no control of
// the active window uses still opens its menu, and F10 opens the menu bar
// whatever the window holds.
//
// Two kinds of control give way to the menu bar when it uses their key, in
// every window alike: an answer of a choice ("&No" beside "&Nettora") and
// the button that closes the window ("&OK" beside "Salv&ora"). A key meant
// for a menu must never change an input or close the window unseen; those
// controls keep their keys where no menu uses them, and Tab and Space reach
// them always.
//
// One filter on the application serves every child window of the area, so
// each window gets this without doing anything itself.
class ActiveWindowAccessKeys final : public QObject {
    Q_OBJECT
public:
    // Watches the key presses that reach the area's main window.
    explicit ActiveWindowAccessKeys(QMdiArea& area);
    ~ActiveWindowAccessKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* controlFor(QObject* receiver, QKeyCombination key) const;
    // The menu of the menu bar whose access key is `key`, or none.
    QAction* menuFor(QKeyCombination key) const;

    QMdiArea& area_;
};

// The enabled, visible control inside `window` whose access key is `key`
// (Alt and a letter or digit): a button, or a label standing for its field.
// The search starts around `focus` and widens outwards, so a panel in front
// wins over the window behind it. Null when no control uses the key.
QWidget* accessKeyControl(QWidget* window, QWidget* focus, QKeyCombination key);

// Does what the access key of `control` does: presses a button (after
// moving the focus to it, so the field being left is checked first, as
// with a mouse click), or moves to the field of a label.
void activateAccessKey(QWidget* control);

} // namespace nettora
