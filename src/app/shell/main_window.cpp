#include "app/shell/main_window.h"

#include "app/base/messages.h"
#include "app/base/window_registry.h"
#include "app/shell/about_box.h"
#include "app/shell/access_keys.h"
#include "app/shell/calculator_windows.h"
#include "app/shell/help_library.h"
#include "app/shell/printer_setup.h"
#include "app/shell/program_picture.h"
#include "app/shell/version_text.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/calculator_window.h"
#include "report/report_engine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace nettora {

namespace {

// The light grey of the main window, with the program's picture centred on
// it when the picture file is there.
class BackgroundArea final : public QMdiArea {
public:
    explicit BackgroundArea(QWidget* parent)
        : QMdiArea(parent)
    {
        setBackground(QColor(192, 192, 192));
    }
    void setPicture(const QPixmap& picture)
    {
        picture_ = picture;
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMdiArea::paintEvent(event);
        if (picture_.isNull())
            return;
        QPainter p(viewport());
        const QSize area = viewport()->size();
        p.drawPixmap((area.width() - picture_.width()) / 2, (area.height() - picture_.height()) / 2, picture_);
    }

private:
    QPixmap picture_;
};

} // namespace

MainWindow::MainWindow(ProgramState& state, ProgramPaths paths, MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent)
    , report_(new ReportEngine(paths, this))
    , context_ { state, std::move(paths), *report_ }
    , preferences_(std::move(options.preferencesFile))
    , calculatorPrograms_(std::move(options.calculatorPrograms))
    , area_(new BackgroundArea(this))
    , windows_(new WindowRegistry(*area_, context_, this))
    , inputsFolder_(std::move(options.inputsFolder))
    , picture_(std::make_unique<ProgramPicture>(QString::fromStdString(context_.paths.backgroundPicture())))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Nettora 2015"));
    setCentralWidget(area_);
    context_.libraryFolders = std::move(options.libraryFolders);
    for (WindowEntry& e : calculatorWindows())
        windows_->add(std::move(e));
    context_.openWithInputs
        = [this](const QString& window, const SavedInputs& inputs) { return openWithInputs(window, inputs); };
    context_.heldInputs = [this](const QString& window) -> std::optional<SavedInputs> {
        if (auto* calculator = qobject_cast<CalculatorWindow*>(windows_->window(window)))
            return calculator->savedInputs();
        return std::nullopt;
    };
    buildMenus();
    // The active calculator window's buttons answer their Alt keys before
    // the menus do.
    new ActiveWindowAccessKeys(*area_);
    connect(area_, &QMdiArea::subWindowActivated, this, &MainWindow::updateCalculatorCommands);
    updateCalculatorCommands();
}

MainWindow::~MainWindow()
{
    // The child windows close after this window's own members are gone:
    // nothing of theirs may reach it any more.
    context_.openWithInputs = {};
    context_.heldInputs = {};
    disconnect(area_, nullptr, this, nullptr);
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->widget())
            sub->widget()->disconnect(this);
    delete help_.data();
}

QMdiArea* MainWindow::mdiArea() const
{
    return area_;
}

AboutBox* MainWindow::aboutBox() const
{
    return about_ && about_->isVisible() ? about_ : nullptr;
}

QWidget* MainWindow::helpWindow() const
{
    return help_ && help_->isVisible() ? help_.data() : nullptr;
}

void MainWindow::start()
{
    setWindowTitle(mainWindowCaption(programVersionText()));
    // Without a window manager (a bare X server) maximising does nothing:
    // start at the screen's full size so the window fills it either way.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    // The picture has been read meanwhile; it is in place before anything
    // is painted.
    static_cast<BackgroundArea*>(area_)->setPicture(picture_->picture());
    // Every window of the program, the calculators, previews and help
    // included, shows the program's icon rather than the toolkit's.
    if (const QIcon icon = picture_->icon(); !icon.isNull())
        QApplication::setWindowIcon(icon);
    // Painted before the rest of start-up.
    QCoreApplication::processEvents();
    initGlobals();
    // The databases' paths are the program folder's, fixed in the context.
    // The About box comes from the event loop, once the main window is on
    // the screen: building it never holds up the main window's first paint.
    if (preferences_.viewAbout())
        QTimer::singleShot(0, this, [this] {
            BusyCursor busy;
            openAbout();
        });
}

void MainWindow::initGlobals()
{
    BusyCursor busy;
    initProgramState(context_.state);
}

void MainWindow::closeWindow(const QString& name)
{
    if (name == QLatin1String(kHelpWindow.data(), static_cast<qsizetype>(kHelpWindow.size()))) {
        if (help_)
            help_->close();
        return;
    }
    windows_->close(name);
}

void MainWindow::initialiseAll()
{
    initGlobals();
    // The windows Initialise All closes open afresh next time.
    forgetting_ = true;
    for (const QString& name : initialiseAllClosingOrder())
        closeWindow(name);
    forgetting_ = false;
    forgetInputs();
}

void MainWindow::printerSetup()
{
    // Cancel, or a machine without a printer, simply ends the command.
    makePrinterSetupDialog(report_->printer(), this)->exec();
}

void MainWindow::startSystemCalculator()
{
    if (!startCalculator(calculatorPrograms_))
        Messages::show(this, QStringLiteral("The Microsoft Calculator is not installed or in the Windows directory"));
}

void MainWindow::openHelp()
{
    if (help_ && help_->isVisible()) {
        help_->raise();
        help_->activateWindow();
        return;
    }
    std::string why;
    auto* library = loadProgramLibrary<HelpLibrary>(context_.libraryFolders, kHelpLibraryFile, kHelpLibraryEntry, why);
    if (!library) {
        Messages::error(this, QStringLiteral("The help cannot be shown: its library ") + QString::fromStdString(why));
        return;
    }
    help_ = library->openHelpWindow(QString::fromStdString(context_.paths.helpDocument()));
}

void MainWindow::openAbout()
{
    if (!about_)
        about_ = new AboutBox(preferences_, this);
    about_->showOverMainWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The help window is a window of its own and would outlive this one.
    closeWindow(QLatin1String(kHelpWindow.data(), static_cast<qsizetype>(kHelpWindow.size())));
    if (about_ && about_->isVisible())
        about_->close();
    area_->closeAllSubWindows();
    // A calculator window that refuses to close (it still needs a
    // correction) keeps the program open.
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (!sub->isHidden()) {
            event->ignore();
            return;
        }
    event->accept();
}

} // namespace nettora
