#include "app/shell/main_window.h"

#include "app/base/twips.h"
#include "app/base/window_registry.h"
#include "app/shell/window_cascade.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/calculator_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace nettora {

namespace {

// The company-car window needs a wider main window than the others.
constexpr int kCompanyCarWidthTwips = 13405;

} // namespace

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

CalculatorWindow* MainWindow::activeCalculator() const
{
    QMdiSubWindow* sub = area_->activeSubWindow();
    return sub ? qobject_cast<CalculatorWindow*>(sub->widget()) : nullptr;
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
    auto refused = calculator ? apply(*calculator) : std::optional<std::string>();
    // A window opened for these inputs alone goes again; one that was open
    // keeps what it showed.
    if (refused && !wasOpen)
        windows_->close(window);
    return refused;
}

} // namespace nettora
