/*
 * Keeps a list of window entries and opens them by name as child windows of a QMdiArea. open() has
 * the entry's factory make the contents, wraps them in a child window and remembers that in open_.
 * Lookups of open windows go through subWindow(), which treats a deleted or hidden child window as
 * closed. An event filter on the contents closes the child window when the contents hide
 * themselves. An entry must be added before it can be opened or given another factory.
 */
#include "app/base/window_registry.h"

#include "app/base/app_context.h"

#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace nettora {

WindowRegistry::WindowRegistry(QMdiArea& area, AppContext& context, QObject* parent)
    : QObject(parent)
    , area_(area)
    , context_(context)
{
}

WindowRegistry::~WindowRegistry() = default;

// Names are not checked for duplicates: with two entries of one name, lookups find the first.
void WindowRegistry::add(WindowEntry entry)
{
    entries_.push_back(std::move(entry));
}

bool WindowRegistry::setFactory(const QString& name, WindowFactory factory)
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const WindowEntry& e) { return e.name == name; });
    if (it == entries_.end())
        return false;
    it->factory = std::move(factory);
    return true;
}

// The pointer leads into entries_, so a later add() may leave it dangling; use it at once and do
// not keep it.
const WindowEntry* WindowRegistry::entry(const QString& name) const
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const WindowEntry& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

std::vector<QString> WindowRegistry::names() const
{
    std::vector<QString> out;
    for (const WindowEntry& e : entries_)
        out.push_back(e.name);
    return out;
}

QMdiSubWindow* WindowRegistry::subWindow(const QString& name) const
{
    // open_ keeps its entry after the window is gone; the QPointer then reads null, which counts
    // as not open.
    auto it = open_.find(name);
    if (it == open_.end() || !it->second)
        return nullptr;
    // A closed child window lingers hidden until it is deleted.
    return it->second->isHidden() ? nullptr : it->second.data();
}

QWidget* WindowRegistry::window(const QString& name) const
{
    QMdiSubWindow* sub = subWindow(name);
    return sub ? sub->widget() : nullptr;
}

QWidget* WindowRegistry::open(const QString& name)
{
    const WindowEntry* e = entry(name);
    if (!e)
        return nullptr;
    if (QMdiSubWindow* sub = subWindow(name)) {
        if (sub->isMinimized())
            sub->showNormal();
        area_.setActiveSubWindow(sub);
        sub->raise();
        return sub->widget();
    }

    // The factory must return contents, since they are dereferenced at once to name them.
    std::unique_ptr<QWidget> made = e->factory(context_);
    nameWindow(*made, e->name, e->caption);
    Qt::WindowFlags flags;
    if (e->frame == WindowFrame::Fixed)
        flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    // The child window becomes the parent of the contents, so ownership passes here from the
    // unique_ptr to Qt.
    QWidget* contents = made.release();
    QMdiSubWindow* sub = area_.addSubWindow(contents, flags);
    // Leaving out the maximise button does not stop the border from being dragged; tying the
    // window to its layout's size hint does.
    if (e->frame == WindowFrame::Fixed && sub->layout())
        sub->layout()->setSizeConstraint(QLayout::SetFixedSize);
    contents->installEventFilter(this);
    open_[e->name] = sub;
    sub->show();
    area_.setActiveSubWindow(sub);
    return contents;
}

void nameWindow(QWidget& window, const QString& name, const QString& caption)
{
    window.setObjectName(name);
    if (window.windowTitle().isEmpty())
        window.setWindowTitle(caption);
}

bool WindowRegistry::close(const QString& name)
{
    QMdiSubWindow* sub = subWindow(name);
    // A window that is not open, or an unknown name, counts as closed, so false means that the
    // child window refused.
    return !sub || sub->close();
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event)
{
    // A window that closes itself (its "&OK") hides its contents; the child
    // window around them must go too, or an empty frame would stay behind
    // and the next opening would find the old window. Minimising also hides
    // the contents, but leaves the window open.
    if (event->type() == QEvent::HideToParent) {
        auto* contents = static_cast<QWidget*>(watched);
        auto* sub = qobject_cast<QMdiSubWindow*>(contents->parentWidget());
        if (sub && sub->widget() == contents && !sub->isHidden() && !sub->isMinimized() && !sub->isShaded())
            sub->close();
    }
    return QObject::eventFilter(watched, event);
}

void closeCalculatorWindow(QWidget* contents)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(contents->parentWidget()))
        sub->close();
    else
        contents->close();
}

namespace {
constexpr char kClosesItsWindow[] = "closesItsWindow";
} // namespace

void markAsClosingButton(QWidget* button)
{
    button->setProperty(kClosesItsWindow, true);
}

bool closesItsWindow(const QWidget* control)
{
    // An unset property reads as false, so an unmarked control and a null one give the same
    // answer.
    return control && control->property(kClosesItsWindow).toBool();
}

} // namespace nettora
