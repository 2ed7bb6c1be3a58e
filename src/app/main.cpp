#include "shell/main_window.h"
#include "state/program_paths.h"
#include "state/program_state.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Nettora"));
    QCoreApplication::setApplicationName(QStringLiteral("Nettora 2015"));

    // The calculation state that outlives every window, and the program
    // folder beside the executable, where all the data files live.
    nettora::ProgramState state;
    nettora::ProgramPaths paths(QCoreApplication::applicationDirPath().toStdString());

    nettora::MainWindow mainWindow(state, paths);
    mainWindow.start();
    return app.exec();
}
