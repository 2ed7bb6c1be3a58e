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

ProgramFolder::ProgramFolder(const QStringList& files)
{
    for (const QString& f : files) {
        const QString target = dir_.filePath(f);
        QFile::copy(QDir(QStringLiteral(NETTORA_PROGRAM_DIR)).filePath(f), target);
        QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

void leave(QWidget* field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

} // namespace nettora::test
