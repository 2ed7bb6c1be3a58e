#include "app_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QPrinter>
#include <QTest>

namespace nettora::test {

MessageCapture::MessageCapture()
{
    Messages::setHandler([this](const ShownMessage& m) { messages_.push_back(m); });
}

MessageCapture::~MessageCapture()
{
    Messages::setHandler({});
}

void leave(QWidget* field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

WindowTest::WindowTest(const QStringList& files)
    : folder(files)
    , paths(folder.path().toStdString())
    , engine(paths)
    , ctx { state, paths, engine }
{
    engine.printer().setOutputFormat(QPrinter::PdfFormat);
    engine.printer().setOutputFileName(folder.file(QStringLiteral("printed.pdf")));
}

void WindowTest::showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

QString WindowTest::shown(const char* name) const
{
    const QLineEdit* f = field<QLineEdit>(name);
    return f ? f->text() : QStringLiteral("(missing)");
}

void WindowTest::type(const char* name, const QString& text) const
{
    QLineEdit* f = field<QLineEdit>(name);
    f->setFocus();
    f->selectAll();
    if (text.isEmpty())
        f->del();
    else
        QTest::keyClicks(f, text);
}

} // namespace nettora::test
