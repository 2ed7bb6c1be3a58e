#include "app/base/messages.h"

#include <QApplication>

namespace nettora {

namespace {
Messages::Handler& handler()
{
    static Messages::Handler h;
    return h;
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
    QMessageBox box(m.icon, m.title, m.text, QMessageBox::Ok, parent);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
}

void Messages::setHandler(Handler h)
{
    handler() = std::move(h);
}

} // namespace nettora
