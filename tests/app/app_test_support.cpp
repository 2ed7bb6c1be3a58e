#include "app_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>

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

} // namespace nettora::test
