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
    // A question answered Yes or No rather than a message closed with OK.
    bool question = false;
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

    // Asks a question with Yes and No buttons and waits for the answer:
    // true for Yes. No is the default button, so an Enter pressed out of
    // habit changes nothing.
    static bool ask(QWidget* parent, const QString& text, const QString& title = QString());

    // Replaces the message box (tests); an empty function restores it. A
    // question goes to the handler too, and is answered by the answerer
    // (No when there is none).
    using Handler = std::function<void(const ShownMessage&)>;
    static void setHandler(Handler handler);
    using Answerer = std::function<bool(const ShownMessage&)>;
    static void setAnswerer(Answerer answerer);
};

} // namespace nettora
