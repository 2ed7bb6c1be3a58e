/*
 * Common ground for the window tests: it collects the messages the program shows, builds the
 * context calculator windows need, and fills or reads fields by name. The message handler and
 * answerer belong to the whole program, so one MessageCapture at a time is in force.
 */
#include "app_test_support.h"

#include "app/base/preferences.h"
#include "app/shell/calculator_windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QPrinter>
#include <QTest>

namespace nettora::test {

MessageCapture::MessageCapture()
{
    // The handler holds `this`, so the destructor must remove it before the list goes.
    Messages::setHandler([this](const ShownMessage& m) { messages_.push_back(m); });
}

MessageCapture::~MessageCapture()
{
    Messages::setHandler({});
    Messages::setAnswerer({});
}

void MessageCapture::answer(bool yes)
{
    // Gives the same answer to each question until answer() is called again or the capture ends.
    Messages::setAnswerer([yes](const ShownMessage&) { return yes; });
}

void leave(QWidget* field)
{
    // Delivers the event at once without moving the real focus, so a field's leaving check runs
    // even in a window that is not active.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// Each member uses the ones before it, so their declarations must keep this order.
WindowTest::WindowTest(const QStringList& files)
    : folder(files)
    , paths(folder.path().toStdString())
    , engine(paths)
    , ctx { state, paths, engine }
{
    ctx.libraryFolders = builtLibraryFolders();
    // Prints go to a PDF in the test's folder, so no printer is needed.
    engine.printer().setOutputFormat(QPrinter::PdfFormat);
    engine.printer().setOutputFileName(folder.file(QStringLiteral("printed.pdf")));
}

void WindowTest::showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

std::unique_ptr<QWidget> WindowTest::makeWindow(std::string_view name)
{
    std::unique_ptr<QWidget> made = makeCalculatorWindow(name, ctx);
    EXPECT_NE(made, nullptr) << name;
    return made;
}

QStringList WindowTest::messageTexts() const
{
    QStringList out;
    for (const ShownMessage& m : messages.messages())
        out << m.text;
    return out;
}

QString WindowTest::shown(const QString& name) const
{
    const QLineEdit* f = field<QLineEdit>(name);
    return f ? f->text() : QStringLiteral("(missing)");
}

void WindowTest::type(const QString& name, const QString& text) const
{
    QLineEdit* f = field<QLineEdit>(name);
    f->setFocus();
    // The first key replaces the selection; an empty text has no key, hence del().
    f->selectAll();
    if (text.isEmpty())
        f->del();
    else
        QTest::keyClicks(f, text);
}

std::vector<std::string> builtLibraryFolders()
{
    return { NETTORA_PROGRAM_DIR };
}

HelpWindow* helpWindowOf(const MainWindow& main)
{
    // The library's window is a HelpWindow of the same code as the tests'.
    return static_cast<HelpWindow*>(main.helpWindow());
}

std::unique_ptr<MainWindow> startMainWindow(
    const ProgramFolder& folder, ProgramState& state, const ProgramPaths& paths, MainWindowOptions options)
{
    options.preferencesFile = folder.file(QStringLiteral("preferences.ini"));
    options.libraryFolders = builtLibraryFolders();
    // Must be written before start(), or the About box would open over the test.
    Preferences(options.preferencesFile).setViewAbout(false);
    auto main = std::make_unique<MainWindow>(state, paths, std::move(options));
    main->start();
    return main;
}

} // namespace nettora::test
