#include "app/shell/main_window.h"

#include "app/base/messages.h"
#include "app/base/twips.h"
#include "app/base/window_registry.h"
#include "app/shell/about_box.h"
#include "app/shell/access_keys.h"
#include "app/shell/calculator_windows.h"
#include "app/shell/help_window.h"
#include "app/shell/printer_setup.h"
#include "app/shell/program_picture.h"
#include "app/shell/version_text.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/calculator_window.h"
#include "report/report_engine.h"
#include "store/calculation_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>

#include <algorithm>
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

// Window > Cascade, and the windows that cascade as they open: from the
// back window to the front one, each a title bar lower and further right
// than the one behind it, but never over the window area's right or bottom
// edge. A window the step would push over it stands against that edge, so
// that every window's buttons stay on screen.
void cascadeWithin(QMdiArea& area)
{
    const QSize room = area.viewport()->size();
    int step = 0;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isHidden() || sub->isMinimized())
            continue;
        if (sub->isMaximized() || sub->isShaded())
            sub->showNormal();
        const int offset = step * sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        sub->move(std::max(0, std::min(offset, room.width() - sub->width())),
            std::max(0, std::min(offset, room.height() - sub->height())));
        ++step;
    }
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
    , inputsFolder_(std::move(options.inputsFolder))
    , picture_(std::make_unique<ProgramPicture>(QString::fromStdString(context_.paths.backgroundPicture())))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Nettora 2015"));
    setCentralWidget(area_);
    for (WindowEntry& e : calculatorWindows())
        windows_->add(std::move(e));
    context_.openWithInputs
        = [this](const QString& window, const SavedInputs& inputs) { return openWithInputs(window, inputs); };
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
        if (line.command == MenuCommand::RecentCalculations) {
            recentMenu_ = current->addMenu(text(line.caption));
            recentMenu_->setObjectName(text(line.name));
            recentMenu_->menuAction()->setObjectName(text(line.name));
            connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
            return;
        }
        if (line.command == MenuCommand::WindowList) {
            // The open calculators are listed from here down as the menu
            // opens.
            windowMenu_ = current;
            windowListStart_ = current->actions().isEmpty() ? nullptr : current->actions().back();
            connect(current, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);
            return;
        }
        QAction* a = where->addAction(text(line.caption));
        a->setObjectName(text(line.name));
        a->setVisible(!line.hidden);
        if (!line.shortcut.empty())
            a->setShortcut(QKeySequence(text(line.shortcut)));
        connect(a, &QAction::triggered, this, commandOf(line));
        if (line.command == MenuCommand::SaveCalculation || line.command == MenuCommand::CopyResults
            || line.command == MenuCommand::ClearInputs)
            calculatorCommands_.push_back(a);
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
        { MenuCommand::OpenCalculation, [](MainWindow& m) { m.openCalculation(); } },
        { MenuCommand::SaveCalculation, [](MainWindow& m) { m.saveCalculation(); } },
        { MenuCommand::CopyResults,
            [](MainWindow& m) {
                if (CalculatorWindow* c = m.activeCalculator())
                    c->copyResults();
            } },
        { MenuCommand::ClearInputs,
            [](MainWindow& m) {
                if (CalculatorWindow* c = m.activeCalculator())
                    c->clearInputs();
            } },
        { MenuCommand::Cascade, [](MainWindow& m) { cascadeWithin(*m.area_); } },
        { MenuCommand::Tile, [](MainWindow& m) { m.area_->tileSubWindows(); } },
        { MenuCommand::CloseAll, [](MainWindow& m) { m.area_->closeAllSubWindows(); } },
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
    const bool fresh = windows_->window(name) == nullptr;
    QWidget* w = windows_->open(name);
    if (auto* calculator = qobject_cast<CalculatorWindow*>(w); calculator && fresh) {
        restoreInputs(*calculator);
        connect(calculator, &CalculatorWindow::closing, this, [this, calculator] { rememberInputs(*calculator); });
    }
    const WindowEntry* e = windows_->entry(name);
    if (!w || !e)
        return w;
    switch (e->afterOpen) {
    case AfterOpen::Nothing:
        break;
    case AfterOpen::Cascade:
        cascadeWithin(*area_);
        break;
    case AfterOpen::CompanyCarWidth:
        // Only a main window in its normal state is widened; maximised or
        // minimised it is left alone, and a wider one is never narrowed.
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
            const int frame = frameGeometry().width() - width();
            resize(std::max(width(), twipsToPixels(kCompanyCarWidthTwips, logicalDpiX()) - frame), height());
            cascadeWithin(*area_);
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

CalculatorWindow* MainWindow::activeCalculator() const
{
    QMdiSubWindow* sub = area_->activeSubWindow();
    return sub ? qobject_cast<CalculatorWindow*>(sub->widget()) : nullptr;
}

void MainWindow::updateCalculatorCommands()
{
    const bool any = activeCalculator() != nullptr;
    for (QAction* a : calculatorCommands_)
        a->setEnabled(any);
}

void MainWindow::fillRecentMenu()
{
    recentMenu_->clear();
    const QStringList recent = preferences_.recentCalculations();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(recent[i]).fileName()));
        a->setToolTip(recent[i]);
        connect(a, &QAction::triggered, this, [this, path = recent[i]] { openCalculationFile(path); });
    }
    if (recent.isEmpty())
        recentMenu_->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

void MainWindow::fillWindowMenu()
{
    // Everything after the list's place is the list of the last opening.
    const QList<QAction*> all = windowMenu_->actions();
    const qsizetype first = windowListStart_ ? all.indexOf(windowListStart_) + 1 : 0;
    for (qsizetype i = first; i < all.size(); ++i)
        windowMenu_->removeAction(all[i]);
    const QList<QMdiSubWindow*> subs = area_->subWindowList();
    for (qsizetype i = 0; i < subs.size(); ++i) {
        QMdiSubWindow* sub = subs[i];
        QAction* a = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
        a->setObjectName(QStringLiteral("mnuWindow_%1").arg(i + 1));
        a->setCheckable(true);
        a->setChecked(sub == area_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { area_->setActiveSubWindow(sub); });
    }
}

void MainWindow::openCalculation()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Calculation"), QString(),
        QStringLiteral("Calculations (*.%1);;All files (*)").arg(QString::fromLatin1(kCalculationSuffix)));
    if (!path.isEmpty())
        openCalculationFile(path);
}

namespace {

// The menu line of a window whose inputs are kept as a calculation of the
// command line, or nullptr: a window that is no one calculation (the payroll
// run reads its figures from a file) keeps nothing.
const MenuLine* keptLine(const CalculatorWindow& window)
{
    const MenuLine* line = calculatorLine(window.objectName().toStdString());
    return line && !line->calculator.empty() ? line : nullptr;
}

} // namespace

void MainWindow::saveCalculation()
{
    CalculatorWindow* c = activeCalculator();
    if (!c)
        return;
    if (!keptLine(*c)) {
        Messages::show(c,
            QStringLiteral("%1 is not kept as a calculation: its figures come from the file it reads.")
                .arg(c->windowTitle()),
            QStringLiteral("Save Calculation"));
        return;
    }
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Calculation"), c->windowTitle(),
        QStringLiteral("Calculations (*.%1)").arg(QString::fromLatin1(kCalculationSuffix)));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".") + QString::fromLatin1(kCalculationSuffix);
    saveCalculationFile(path);
}

namespace {

SavedCalculation keptCalculation(const MenuLine& line, const CalculatorWindow& window)
{
    SavedCalculation kept { .calculator = std::string(line.calculator), .inputs = selectorsOf(line) };
    for (auto& input : window.savedInputs())
        kept.inputs.push_back(std::move(input));
    kept.registerJson = QByteArray::fromStdString(window.savedRegister());
    return kept;
}

// A kept calculation into its window: the register it carries first, then
// its inputs; the refusal of either, or nothing.
std::optional<std::string> applyKept(CalculatorWindow& window, const SavedCalculation& kept)
{
    if (!kept.registerJson.isEmpty()) {
        const QByteArray& json = kept.registerJson;
        if (auto refused
            = window.applySavedRegister(std::string_view(json.constData(), static_cast<std::size_t>(json.size()))))
            return refused;
    }
    return window.applySaved(kept.inputs);
}

} // namespace

QString MainWindow::saveCalculationFile(const QString& path)
{
    CalculatorWindow* c = activeCalculator();
    const MenuLine* line = c ? keptLine(*c) : nullptr;
    if (!line)
        return {};
    const QString problem = writeCalculation(path, keptCalculation(*line, *c));
    if (!problem.isEmpty()) {
        Messages::error(c, problem, QStringLiteral("Save Calculation"));
        return problem;
    }
    preferences_.addRecentCalculation(path);
    return {};
}

QString MainWindow::openCalculationFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const auto read = readCalculation(path);
    QString problem;
    const SavedCalculation* kept = std::get_if<SavedCalculation>(&read);
    const MenuLine* line = kept ? calculatorLineFor(kept->calculator, kept->inputs) : nullptr;
    if (!kept)
        problem = std::get<QString>(read);
    else if (!line)
        problem = QStringLiteral("%1 is for a calculator this program does not have.").arg(name);
    if (problem.isEmpty()) {
        const QString window = QString::fromUtf8(line->window.data(), static_cast<qsizetype>(line->window.size()));
        if (const auto refused
            = openAndApply(window, [&kept](CalculatorWindow& calculator) { return applyKept(calculator, *kept); }))
            problem = QStringLiteral("%1 cannot be opened: %2").arg(name, QString::fromStdString(*refused));
    }
    if (!problem.isEmpty()) {
        Messages::error(this, problem, QStringLiteral("Open Calculation"));
        return problem;
    }
    preferences_.addRecentCalculation(path);
    return {};
}

std::optional<std::string> MainWindow::openWithInputs(const QString& window, const SavedInputs& inputs)
{
    return openAndApply(window, [&inputs](CalculatorWindow& calculator) { return calculator.applySaved(inputs); });
}

std::optional<std::string> MainWindow::openAndApply(
    const QString& window, const std::function<std::optional<std::string>(CalculatorWindow&)>& apply)
{
    const bool wasOpen = windows_->window(window) != nullptr;
    auto* calculator = qobject_cast<CalculatorWindow*>(openCalculator(window));
    const auto refused = calculator ? apply(*calculator) : std::optional<std::string>();
    // A window opened for these inputs alone goes again; one that was open
    // keeps what it showed.
    if (refused && !wasOpen)
        windows_->close(window);
    return refused;
}

QString MainWindow::rememberedInputs(const QString& window) const
{
    return QDir(inputsFolder_).filePath(window + QStringLiteral(".") + QString::fromLatin1(kCalculationSuffix));
}

void MainWindow::rememberInputs(CalculatorWindow& window)
{
    const MenuLine* line = keptLine(window);
    if (inputsFolder_.isEmpty() || forgetting_ || !line || !QDir().mkpath(inputsFolder_))
        return;
    // A window that cannot keep its inputs opens afresh next time: nothing
    // to tell the user at closing time.
    writeCalculation(rememberedInputs(window.objectName()), keptCalculation(*line, window));
}

void MainWindow::restoreInputs(CalculatorWindow& window)
{
    if (inputsFolder_.isEmpty())
        return;
    const QString file = rememberedInputs(window.objectName());
    if (!QFileInfo::exists(file))
        return;
    const auto read = readCalculation(file);
    // What cannot be taken again is dropped: the window opens afresh.
    if (const auto* kept = std::get_if<SavedCalculation>(&read); !kept || applyKept(window, *kept))
        QFile::remove(file);
}

void MainWindow::forgetInputs()
{
    if (inputsFolder_.isEmpty())
        return;
    for (const QString& name : initialiseAllClosingOrder())
        QFile::remove(rememberedInputs(name));
}

} // namespace nettora
