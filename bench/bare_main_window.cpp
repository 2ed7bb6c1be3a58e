// The floor the desktop program's start-up is measured against: a bare
// main window with its MDI area and a menu, shown maximised and closed as
// soon as it has been painted. Timed side by side with
// NETTORA_QUIT_WHEN_SHOWN=1 nettora, which does the same with everything the
// program sets up before its main window shows.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &window, &QMainWindow::close);
    window.showMaximized();
    QCoreApplication::processEvents();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
