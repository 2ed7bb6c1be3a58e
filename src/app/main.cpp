#include "app/base/messages.h"
#include "app/shell/main_window.h"
#include "core/state/program_state.h"
#include "store/program_files.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt takes the system's locale for the C library too; the program's
    // figures are read and written the same way whatever the system's
    // number settings, so the C library keeps its point.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setOrganizationName(QStringLiteral("Nettora"));
    QCoreApplication::setApplicationName(QStringLiteral("Nettora 2015"));

    // The calculation state that outlives every window, and the data files:
    // beside the executable in the build folder, else the install's, with
    // the databases in the user's own data folder.
    nettora::ProgramState state;
    const nettora::ProgramFiles files = nettora::locateProgramFiles(QCoreApplication::applicationDirPath());

    // Each calculator window keeps its last inputs in the user's own data
    // folder, never the program folder.
    nettora::MainWindowOptions options;
    options.inputsFolder
        = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Inputs"));
    nettora::MainWindow mainWindow(state, files.paths, options);
    mainWindow.start();
    for (const QString& problem : files.problems)
        qWarning().noquote() << problem;
    // NETTORA_QUIT_WHEN_SHOWN=1: the program ends as soon as its main window
    // has been shown and painted, before anything that follows from the
    // event loop (the About box), so that its start-up can be timed as a
    // whole process (against bench/bare_main_window).
    if (qEnvironmentVariableIsSet("NETTORA_QUIT_WHEN_SHOWN"))
        return 0;
    // Missing files are told in front of the About box, as the main window
    // comes up.
    if (!files.problems.isEmpty())
        QTimer::singleShot(0, &mainWindow, [&mainWindow, problems = files.problems] {
            for (const QString& problem : problems)
                nettora::Messages::error(&mainWindow, problem);
        });
    return app.exec();
}
