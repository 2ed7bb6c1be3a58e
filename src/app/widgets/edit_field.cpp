#include "app/widgets/edit_field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cstdlib>

namespace nettora {

EditField::EditField(QWidget* parent)
    : QLineEdit(parent)
    , editableBase_(palette().color(QPalette::Base))
    , editableText_(palette().color(QPalette::Text))
{
    connect(this, &QLineEdit::textChanged, this, [this] { markRefused(false); });
}

bool EditField::finishEditing(bool tellAgain)
{
    // A message box shown by the window about a refused entry takes the
    // focus away from the field again; that must not start a second check.
    if (finishing_ || isReadOnly())
        return true;
    finishing_ = true;
    const bool accepted = acceptEntry();
    markRefused(!accepted);
    if (accepted) {
        refusedText_.clear();
    } else if (tellAgain || text() != refusedText_) {
        refusedText_ = text();
        tellRefusal();
        if (isVisible() && isEnabled()) {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        }
    }
    finishing_ = false;
    return accepted;
}

void EditField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The program putting the focus here (a panel closing, a mode chosen)
    // selects the entry as Tab does, so what is typed next replaces it
    // instead of landing after its last decimal.
    if (event->reason() == Qt::OtherFocusReason && !isReadOnly())
        selectAll();
    emit focusEntered();
}

void EditField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Switching to another program or opening a menu is not leaving the
    // field: the entry is checked when the user really moves on.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        finishEditing(false);
}

void EditField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A refused entry keeps Enter from reaching the window's default
        // button, so nothing is calculated from it.
        if (!finishEditing()) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void EditField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange)
        applyReadOnlyLook();
}

void EditField::markRefused(bool refused)
{
    if (holdsRefusedEntry() == refused)
        return;
    setProperty("refused", refused);
    QPalette p = palette();
    p.setColor(QPalette::Text, refused ? QColor(200, 0, 0) : editableText_);
    setPalette(p);
}

QColor shownFigureBase(const QPalette& palette)
{
    // The window's colour, as far from the typing fields' as it must be to
    // be told apart: light and dark desktop themes alike give the two
    // nearly the same shade.
    constexpr int kLeastGap = 40;
    const QColor typed = palette.color(QPalette::Base);
    const QColor window = palette.color(QPalette::Window);
    if (std::abs(window.lightness() - typed.lightness()) >= kLeastGap)
        return window;
    const int lightness = typed.lightness() < 128 ? typed.lightness() + kLeastGap : typed.lightness() - kLeastGap;
    return QColor::fromHsl(window.hslHue(), window.hslSaturation(), std::clamp(lightness, 0, 255));
}

void EditField::applyReadOnlyLook()
{
    QPalette p = palette();
    p.setColor(QPalette::Base, isReadOnly() ? shownFigureBase(QApplication::palette()) : editableBase_);
    setPalette(p);
}

} // namespace nettora
