#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace nettora {

// Every message box of the program goes through here, so that a test can
// read what the user would have seen instead of being stopped by a modal
// box. In the program the message is shown in a QMessageBox.
struct ShownMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class Messages final {
public:
    // Shows a message with an OK button and waits until it is closed.
    static void show(QWidget* parent, const QString& text, const QString& title = QString(),
        QMessageBox::Icon icon = QMessageBox::NoIcon);
    static void error(QWidget* parent, const QString& text, const QString& title = QString())
    {
        show(parent, text, title, QMessageBox::Critical);
    }

    // Replaces the message box (tests); an empty function restores it.
    using Handler = std::function<void(const ShownMessage&)>;
    static void setHandler(Handler handler);
};

} // namespace nettora
