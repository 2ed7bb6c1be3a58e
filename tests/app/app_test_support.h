#pragma once

#include "shell/messages.h"
#include "test_support.h"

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

// Leaves the field the way the user does, by moving on with Tab.
void leave(QWidget* field);

} // namespace nettora::test
