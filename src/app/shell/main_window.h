#pragma once

#include "app/base/app_context.h"
#include "app/base/preferences.h"
#include "app/shell/calculator_windows.h"
#include "app/shell/system_calculator.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMdiArea;
class QMenu;

namespace nettora {

class AboutBox;
class CalculatorWindow;
class ProgramPicture;
class WindowRegistry;

struct MainWindowOptions {
    // Where ViewAbout and the recent calculations are kept; empty: the
    // user's settings for the program.
    QString preferencesFile;
    // The calculator programs "&MS-Calculator" tries, in order.
    QStringList calculatorPrograms = defaultCalculatorPrograms();
    // Where each calculator window keeps the inputs it last held, to open
    // on them next time; empty: windows always open on their opening
    // inputs.
    QString inputsFolder = {};
    // Where the program's own libraries are looked for (see AppContext).
    std::vector<std::string> libraryFolders = programLibraryFolders();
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

    // Start-up: background picture, caption, show maximised and painted,
    // reset the calculation state; then, from the event loop, the About box
    // unless the user turned it off.
    void start();

    AppContext& context() { return context_; }
    WindowRegistry& windows() { return *windows_; }
    QMdiArea* mdiArea() const;
    // The About box and the help window (a HelpWindow, made by the help
    // library) while they are open, else nullptr.
    AboutBox* aboutBox() const;
    QWidget* helpWindow() const;

    // The menu commands.
    QWidget* openCalculator(const QString& name);
    void initialiseAll();
    void printerSetup();
    void startSystemCalculator();
    void openHelp();
    void openAbout();
    // File: a kept calculation into its window (the window opened if need
    // be), and the active calculator's inputs into a file. Each returns the
    // message the user was shown, or an empty text when it went well.
    QString openCalculationFile(const QString& path);
    // A calculator window on the inputs of a kept calculation: the refusal,
    // or nothing (see AppContext::openWithInputs).
    std::optional<std::string> openWithInputs(const QString& window, const SavedInputs& inputs);
    QString saveCalculationFile(const QString& path);
    // The calculator window in front, or nullptr.
    CalculatorWindow* activeCalculator() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Opens the calculator window of that object name (or brings it to the
    // front) and gives it what `apply` gives; a window opened for it alone
    // closes again when it refuses. The refusal, or nothing.
    std::optional<std::string> openAndApply(
        const QString& window, const std::function<std::optional<std::string>(CalculatorWindow&)>& apply);
    void buildMenus();
    std::function<void()> commandOf(const MenuLine& line);
    void openCalculation();
    void saveCalculation();
    void fillRecentMenu();
    void fillWindowMenu();
    void updateCalculatorCommands();
    // The inputs a window last held, kept when it closes and taken again
    // when it opens.
    QString rememberedInputs(const QString& window) const;
    void rememberInputs(CalculatorWindow& window);
    void restoreInputs(CalculatorWindow& window);
    void forgetInputs();
    void initGlobals();
    void closeWindow(const QString& name);

    ReportEngine* report_;
    AppContext context_;
    Preferences preferences_;
    QStringList calculatorPrograms_;
    QMdiArea* area_;
    WindowRegistry* windows_;
    AboutBox* about_ = nullptr;
    QPointer<QWidget> help_;
    QString inputsFolder_;
    bool forgetting_ = false; // Initialise All: closing windows keep nothing
    QMenu* recentMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QAction* windowListStart_ = nullptr;
    std::vector<QAction*> calculatorCommands_; // enabled while a calculator is in front
    // Read from its file while the window is made; taken by start().
    std::unique_ptr<ProgramPicture> picture_;
};

} // namespace nettora
