#include "app/base/messages.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace nettora {

namespace {
Messages::Handler& handler()
{
    static Messages::Handler h;
    return h;
}

Messages::Answerer& answerer()
{
    static Messages::Answerer a;
    return a;
}

// The window that raised a message keeps the focus when it closes: its
// child window in front again, the focus where it was (a field at fault
// takes it itself afterwards). The child window is the one that held the
// focus, as a message is often raised over the whole main window (a report
// that failed to print): while the box was up the main window may have
// put another child window in front.
void giveBackTheFocus(QWidget* parent, QWidget* hadFocus)
{
    if (!parent)
        return;
    const bool hadItInside = hadFocus && (parent->window() == hadFocus->window());
    for (QWidget* p = hadItInside ? hadFocus : parent; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
            if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub)
                area->setActiveSubWindow(sub);
            break;
        }
    if (hadFocus && parent->window()->isAncestorOf(hadFocus))
        hadFocus->setFocus(Qt::OtherFocusReason);
}

// Shows the box and waits: the button that closed it.
QMessageBox::StandardButton showBox(QWidget* parent, const ShownMessage& m)
{
    // A message must never be hidden behind a busy cursor.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const QPointer<QWidget> owner = parent;
    const QPointer<QWidget> hadFocus = QApplication::focusWidget();
    QMessageBox box(m.icon, m.title, m.text, m.question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    if (m.question) {
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    box.exec();
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.result());
    if (busy)
        QApplication::restoreOverrideCursor();
    giveBackTheFocus(owner, hadFocus);
    return pressed;
}

ShownMessage titled(const QString& text, const QString& title, QMessageBox::Icon icon)
{
    return { title.isEmpty() ? QStringLiteral("Nettora 2015") : title, text, icon };
}
} // namespace

void Messages::show(QWidget* parent, const QString& text, const QString& title, QMessageBox::Icon icon)
{
    const ShownMessage m = titled(text, title, icon);
    if (handler()) {
        handler()(m);
        return;
    }
    showBox(parent, m);
}

bool Messages::ask(QWidget* parent, const QString& text, const QString& title)
{
    ShownMessage m = titled(text, title, QMessageBox::Question);
    m.question = true;
    if (handler()) {
        handler()(m);
        return answerer() && answerer()(m);
    }
    return showBox(parent, m) == QMessageBox::Yes;
}

void Messages::setHandler(Handler h)
{
    handler() = std::move(h);
}

void Messages::setAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

} // namespace nettora
