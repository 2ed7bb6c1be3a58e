#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace nettora {

struct AppContext;

// Makes a new calculator window. It returns the window's contents, with no
// parent; the registry puts it into a child window of the main window,
// names it and owns it from then on. The window reads what it needs from
// the context (program-wide state, the program folder's files, the report
// engine).
using WindowFactory = std::function<std::unique_ptr<QWidget>(AppContext&)>;

// What the main window does after opening a calculator window from its
// menu.
enum class AfterOpen {
    Nothing,
    Cascade, // arrange all child windows in cascade
    CompanyCarWidth, // widen a normal-state main window, then cascade
};

// The child window's border: resizable with every button, or a fixed size
// with no maximise button.
enum class WindowFrame { Sizable, Fixed };

struct WindowEntry {
    QString name; // the window's object name, e.g. "frmNettoraMon"
    QString caption; // the window's title unless the window sets its own
    WindowFactory factory;
    AfterOpen afterOpen = AfterOpen::Nothing;
    WindowFrame frame = WindowFrame::Sizable;
};

// The calculator windows of the main window, at most one of each. A window
// lives from its first opening until it is closed (by the user, by its own
// code, or by Initialise All); opening it while it is open brings it to the
// front with its contents as they are.
class WindowRegistry final : public QObject {
    Q_OBJECT
public:
    WindowRegistry(QMdiArea& area, AppContext& context, QObject* parent = nullptr);
    ~WindowRegistry() override;

    void add(WindowEntry entry);
    // Replaces the factory of a window already in the registry; true when
    // the name is known.
    bool setFactory(const QString& name, WindowFactory factory);
    const WindowEntry* entry(const QString& name) const;
    std::vector<QString> names() const;

    // Opens the named window, or brings it to the front when it is open.
    // Returns its contents (the widget that carries the name), or nullptr
    // for an unknown name.
    QWidget* open(const QString& name);
    // The contents of the named window while it is open, else nullptr.
    QWidget* window(const QString& name) const;
    QMdiSubWindow* subWindow(const QString& name) const;
    // Closes the named window if it is open; its contents are discarded.
    // False when the window refused to close.
    bool close(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiArea& area_;
    AppContext& context_;
    std::vector<WindowEntry> entries_;
    std::map<QString, QPointer<QMdiSubWindow>> open_;
};

// Gives a newly made calculator window its object name and, unless it set
// its own, its caption.
void nameWindow(QWidget& window, const QString& name, const QString& caption);

// A calculator window's own "&OK" (or any code of the window) closes it
// with this, or simply with close() on itself: either way the child window
// around it goes too.
void closeCalculatorWindow(QWidget* contents);

// The button that closes its calculator window ("&OK"): marked so, the
// access keys know not to press it with a key the menu bar also uses.
void markAsClosingButton(QWidget* button);
bool closesItsWindow(const QWidget* control);

} // namespace nettora
