#pragma once

#include "app/base/app_context.h"
#include "app/base/preferences.h"
#include "app/shell/calculator_windows.h"
#include "app/shell/system_calculator.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>

class QMdiArea;

namespace nettora {

class AboutBox;
class HelpWindow;
class WindowRegistry;

struct MainWindowOptions {
    // Where ViewAbout is kept; empty: the user's settings for the program.
    QString preferencesFile;
    // The calculator programs "&MS-Calculator" tries, in order.
    QStringList calculatorPrograms = defaultCalculatorPrograms();
};

// The program's main window: the menu bar, the area in which every
// calculator opens as a child window, the program's one report engine, and
// the commands of its own (Initialise All, Printer Setup, the desktop
// calculator, help and the About box).
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(ProgramState& state, ProgramPaths paths, MainWindowOptions options = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: background picture, caption, show maximised, reset the
    // calculation state, then the About box unless the user turned it off.
    void start();

    AppContext& context() { return context_; }
    WindowRegistry& windows() { return *windows_; }
    QMdiArea* mdiArea() const;
    // The About box and the help window while they are open, else nullptr.
    AboutBox* aboutBox() const;
    HelpWindow* helpWindow() const;

    // The menu commands.
    QWidget* openCalculator(const QString& name);
    void initialiseAll();
    void printerSetup();
    void startSystemCalculator();
    void openHelp();
    void openAbout();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    std::function<void()> commandOf(const MenuLine& line);
    void initGlobals();
    void closeWindow(const QString& name);

    ReportEngine* report_;
    AppContext context_;
    Preferences preferences_;
    QStringList calculatorPrograms_;
    QMdiArea* area_;
    WindowRegistry* windows_;
    AboutBox* about_ = nullptr;
    QPointer<HelpWindow> help_;
};

} // namespace nettora
