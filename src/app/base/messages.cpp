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

// The window that raised a message keeps the focus when it closes: its
// child window in front again, the focus where it was (a field at fault
// takes it itself afterwards).
void giveBackTheFocus(QWidget* parent, QWidget* hadFocus)
{
    if (!parent)
        return;
    for (QWidget* p = parent; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
            if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub)
                area->setActiveSubWindow(sub);
            break;
        }
    if (hadFocus && parent->window()->isAncestorOf(hadFocus))
        hadFocus->setFocus(Qt::OtherFocusReason);
}
} // namespace

void Messages::show(QWidget* parent, const QString& text, const QString& title, QMessageBox::Icon icon)
{
    const ShownMessage m { title.isEmpty() ? QStringLiteral("Nettora 2015") : title, text, icon };
    if (handler()) {
        handler()(m);
        return;
    }
    // A message must never be hidden behind a busy cursor.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const QPointer<QWidget> owner = parent;
    const QPointer<QWidget> hadFocus = QApplication::focusWidget();
    QMessageBox box(m.icon, m.title, m.text, QMessageBox::Ok, parent);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    giveBackTheFocus(owner, hadFocus);
}

void Messages::setHandler(Handler h)
{
    handler() = std::move(h);
}

} // namespace nettora
