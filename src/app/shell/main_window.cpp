#include "app/shell/main_window.h"

#include "app/base/messages.h"
#include "app/base/twips.h"
#include "app/base/window_registry.h"
#include "app/shell/about_box.h"
#include "app/shell/access_keys.h"
#include "app/shell/calculator_windows.h"
#include "app/shell/help_window.h"
#include "app/shell/printer_setup.h"
#include "app/shell/version_text.h"
#include "app/widgets/busy_cursor.h"
#include "report/report_engine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include <map>

namespace nettora {

namespace {

// The company-car window needs a wider main window than the others.
constexpr int kCompanyCarWidthTwips = 13405;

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

// The program's own icon: its picture, whole, centred on a clear square,
// for the title bar of every window it opens. Null when the picture is
// missing.
QIcon programIcon(const QPixmap& picture)
{
    if (picture.isNull())
        return {};
    QIcon icon;
    for (int size : { 16, 24, 32, 48, 64, 128, 256 }) {
        QPixmap square(size, size);
        square.fill(Qt::transparent);
        const QPixmap fitted = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter p(&square);
        p.drawPixmap((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted);
        p.end();
        icon.addPixmap(square);
    }
    return icon;
}

} // namespace

MainWindow::MainWindow(ProgramState& state, ProgramPaths paths, MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent)
    , report_(new ReportEngine(paths, this))
    , context_ { state, std::move(paths), *report_ }
    , preferences_(std::move(options.preferencesFile))
    , calculatorPrograms_(std::move(options.calculatorPrograms))
    , area_(new BackgroundArea(this))
    , windows_(new WindowRegistry(*area_, context_, this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Nettora 2015"));
    setCentralWidget(area_);
    for (WindowEntry& e : calculatorWindows())
        windows_->add(std::move(e));
    buildMenus();
    // The active calculator window's buttons answer their Alt keys before
    // the menus do.
    new ActiveWindowAccessKeys(*area_);
}

MainWindow::~MainWindow()
{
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

HelpWindow* MainWindow::helpWindow() const
{
    return help_ && help_->isVisible() ? help_.data() : nullptr;
}

void MainWindow::buildMenus()
{
    auto text = [](std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); };
    QMenuBar* bar = menuBar();
    QMenu* current = nullptr;
    auto item = [&](auto* where, const MenuLine& line) {
        QAction* a = where->addAction(text(line.caption));
        a->setObjectName(text(line.name));
        a->setVisible(!line.hidden);
        connect(a, &QAction::triggered, this, commandOf(line));
    };
    for (const MenuLine& line : menuLines()) {
        switch (line.level) {
        case MenuLevel::Menu:
            current = bar->addMenu(text(line.caption));
            current->setObjectName(text(line.name));
            current->menuAction()->setObjectName(text(line.name));
            break;
        case MenuLevel::Separator:
            current->addSeparator()->setObjectName(text(line.name));
            break;
        case MenuLevel::Item:
            item(current, line);
            break;
        case MenuLevel::BarItem:
            item(bar, line);
            break;
        }
    }
}

std::function<void()> MainWindow::commandOf(const MenuLine& line)
{
    using Run = void (*)(MainWindow&);
    static const std::map<MenuCommand, Run> commands = {
        { MenuCommand::InitialiseAll, [](MainWindow& m) { m.initialiseAll(); } },
        { MenuCommand::PrinterSetup, [](MainWindow& m) { m.printerSetup(); } },
        { MenuCommand::Exit, [](MainWindow& m) { m.close(); } },
        { MenuCommand::SystemCalculator, [](MainWindow& m) { m.startSystemCalculator(); } },
        { MenuCommand::Help, [](MainWindow& m) { m.openHelp(); } },
        { MenuCommand::About, [](MainWindow& m) { m.openAbout(); } },
    };
    if (line.command == MenuCommand::OpenWindow)
        return [this, w = QString::fromUtf8(line.window.data(), static_cast<qsizetype>(line.window.size()))] {
            openCalculator(w);
        };
    const auto found = commands.find(line.command);
    if (found == commands.end())
        return [] {};
    return [this, run = found->second] { run(*this); };
}

void MainWindow::start()
{
    const QPixmap picture(QString::fromStdString(context_.paths.backgroundPicture()));
    static_cast<BackgroundArea*>(area_)->setPicture(picture);
    // Every window of the program, the calculators, previews and help
    // included, shows the program's icon rather than the toolkit's.
    if (const QIcon icon = programIcon(picture); !icon.isNull())
        QApplication::setWindowIcon(icon);
    setWindowTitle(mainWindowCaption(programVersionText()));
    // Without a window manager (a bare X server) maximising does nothing:
    // start at the screen's full size so the window fills it either way.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    // Painted before the rest of start-up.
    QCoreApplication::processEvents();
    initGlobals();
    // The databases' paths are the program folder's, fixed in the context.
    if (preferences_.viewAbout()) {
        BusyCursor busy;
        openAbout();
    }
}

void MainWindow::initGlobals()
{
    BusyCursor busy;
    InitGlobals(context_.state);
}

QWidget* MainWindow::openCalculator(const QString& name)
{
    BusyCursor busy;
    QWidget* w = windows_->open(name);
    const WindowEntry* e = windows_->entry(name);
    if (!w || !e)
        return w;
    switch (e->afterOpen) {
    case AfterOpen::Nothing:
        break;
    case AfterOpen::Cascade:
        area_->cascadeSubWindows();
        break;
    case AfterOpen::CompanyCarWidth:
        // Only a main window in its normal state is widened; maximised or
        // minimised it is left alone.
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
            const int frame = frameGeometry().width() - width();
            resize(twipsToPixels(kCompanyCarWidthTwips, logicalDpiX()) - frame, height());
            area_->cascadeSubWindows();
        }
        break;
    }
    return w;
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
    for (const QString& name : initialiseAllClosingOrder())
        closeWindow(name);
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
    help_ = new HelpWindow(QString::fromStdString(context_.paths.helpDocument()));
    help_->showAndLoad();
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
