#pragma once

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/shell/help_window.h"
#include "app/shell/main_window.h"
#include "app/widgets/numeric_edit.h"
#include "core/state/program_state.h"
#include "report/report_engine.h"
#include "test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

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
    // How the questions asked from now on are answered (No until told).
    void answer(bool yes);

private:
    std::vector<ShownMessage> messages_;
};

// Where the build puts the program's own libraries (the help, the loans'
// pictures): the program folder, which the test programs do not sit in.
std::vector<std::string> builtLibraryFolders();

// The help window while it is open, as the help library made it.
HelpWindow* helpWindowOf(const MainWindow& main);

// Leaves the field the way the user does, by moving on with Tab.
void leave(QWidget* field);

// The main window as the program starts it, over the program files at
// `paths`, with its preferences kept in `folder` and the About box at start
// turned off there, so that a test starts on the main window alone.
std::unique_ptr<MainWindow> startMainWindow(
    const ProgramFolder& folder, ProgramState& state, const ProgramPaths& paths, MainWindowOptions options);

// A calculator window over a scratch copy of the named program files, with
// direct printing going to printed.pdf in that folder, the program's state
// shared between openings and the messages caught.
class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(const QStringList& files);

    ProgramFolder folder;
    ProgramState state;
    ProgramPaths paths;
    ReportEngine engine;
    AppContext ctx;
    MessageCapture messages;
    std::unique_ptr<QWidget> window;

    // Opens the calculator window the menu opens under that object name,
    // made, named and captioned as the main window makes it; shown and
    // active. The one open before is closed first.
    template <class W> W& open(std::string_view name)
    {
        window.reset();
        window = makeWindow(name);
        showActive(*window);
        return dynamic_cast<W&>(*window);
    }

    // A window of class W made directly, without its menu line's name.
    template <class W> W& open()
    {
        window.reset();
        window = std::make_unique<W>(ctx);
        showActive(*window);
        return static_cast<W&>(*window);
    }

    template <typename T = NumericEdit> T* field(const QString& name) const
    {
        T* f = window->findChild<T*>(name);
        EXPECT_NE(f, nullptr) << name.toStdString();
        return f;
    }
    template <typename T = NumericEdit> T* field(const char* name) const { return field<T>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) const { return field<QPushButton>(name); }
    void click(const char* name) const { button(name)->click(); }
    QString shown(const QString& name) const;
    QString shown(const char* name) const { return shown(QString::fromLatin1(name)); }
    // Types over whatever the field holds, as the user does.
    void type(const QString& name, const QString& text) const;
    void type(const char* name, const QString& text) const { type(QString::fromLatin1(name), text); }
    // The texts of the messages shown so far.
    QStringList messageTexts() const;

    static void showActive(QWidget& w);

private:
    std::unique_ptr<QWidget> makeWindow(std::string_view name);
};

} // namespace nettora::test
