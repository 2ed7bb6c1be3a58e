#pragma once

#include "shell/messages.h"

#include <QString>
#include <QTemporaryDir>

#include <vector>

class QWidget;

namespace nettora::test {

// Collects the messages the program would have shown, instead of showing
// them, for as long as it lives.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    const std::vector<ShownMessage>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

private:
    std::vector<ShownMessage> messages_;
};

// An empty folder holding a copy of the named files of the built program
// folder.
class ProgramFolder {
public:
    explicit ProgramFolder(const QStringList& files = {});
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Leaves the field the way the user does, by moving on with Tab.
void leave(QWidget* field);

} // namespace nettora::test
