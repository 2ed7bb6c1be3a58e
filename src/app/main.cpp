#include "app/base/messages.h"
#include "app/shell/main_window.h"
#include "core/state/program_state.h"
#include "store/program_files.h"

#include <QApplication>
#include <QDebug>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Nettora"));
    QCoreApplication::setApplicationName(QStringLiteral("Nettora 2015"));

    // The calculation state that outlives every window, and the data files:
    // beside the executable in the build folder, else the install's, with
    // the databases in the user's own data folder.
    nettora::ProgramState state;
    const nettora::ProgramFiles files = nettora::locateProgramFiles(QCoreApplication::applicationDirPath());

    nettora::MainWindow mainWindow(state, files.paths);
    mainWindow.start();
    for (const QString& problem : files.problems) {
        qWarning().noquote() << problem;
        nettora::Messages::error(&mainWindow, problem);
    }
    return app.exec();
}
