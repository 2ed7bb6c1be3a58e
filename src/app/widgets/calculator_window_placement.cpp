#include "app/widgets/calculator_window.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace nettora {

// How a calculator window sits in the room it has: as tall as its form
// when it fits, scrolling when it does not, inside the main window's window
// area, and recalculating each time it becomes the active window.

namespace {

// However small the room, the window shows this much of its form.
constexpr int kLeastFormHeight = 160;

} // namespace

void CalculatorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Inside the main window the room is its window area, which can change.
    QWidget* area = nullptr;
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* mdi = qobject_cast<QMdiArea*>(p)) {
            area = mdi->viewport();
            break;
        }
    if (area != watchedArea_) {
        if (watchedArea_)
            watchedArea_->removeEventFilter(this);
        watchedArea_ = area;
        if (area)
            area->installEventFilter(this);
    }
    fitToRoom();
    watchActivation();
    activated();
}

void CalculatorWindow::watchActivation()
{
    // Inside the main window: every activation of the child window.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* mdi = sub ? sub->mdiArea() : nullptr;
    if (!mdi || mdi == watchedMdi_)
        return;
    watchedMdi_ = mdi;
    connect(mdi, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* now) {
        if (now == sub && isVisible())
            activated();
    });
}

void CalculatorWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A window of its own (outside the main window) is activated directly.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !watchedMdi_)
        activated();
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedArea_ && event->type() == QEvent::Resize)
        fitToRoom();
    return QWidget::eventFilter(watched, event);
}

int CalculatorWindow::roomForTheWindow() const
{
    if (watchedArea_ && watchedArea_->height() > 0) {
        // Less the child window's title bar and border.
        int frame = 0;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            const QMargins m = sub->contentsMargins();
            frame = m.top() + m.bottom();
        }
        return watchedArea_->height() - frame;
    }
    const QScreen* s = screen();
    // A window of its own: the screen less a title bar.
    return s ? s->availableGeometry().height() - 40 : 100000;
}

void CalculatorWindow::fitToRoom()
{
    formArea_->adjustSize();
    const QSize form = formArea_->size();
    scroll_->setFixedSize(form);
    layout()->activate();
    const int others = layout()->sizeHint().height() - form.height();
    const int room = roomForTheWindow();
    if (others + form.height() > room) {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
        scroll_->setFixedSize(form.width() + bar, std::max(kLeastFormHeight, room - others));
    }
    layout()->activate();
    keepInsideTheArea();
}

void CalculatorWindow::keepInsideTheArea()
{
    // A window that grows (its figures shown, a panel opened) or a main
    // window that shrinks would leave part of it, its buttons perhaps, past
    // the window area's edge, where nothing can bring it back into view.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !watchedArea_ || sub->isMinimized() || sub->isMaximized() || sub->isShaded())
        return;
    if (sub->layout())
        sub->layout()->activate();
    const QSize room = watchedArea_->size();
    const QPoint at = sub->pos();
    const QPoint inside(std::max(0, std::min(at.x(), room.width() - sub->width())),
        std::max(0, std::min(at.y(), room.height() - sub->height())));
    if (inside != at)
        sub->move(inside);
}

} // namespace nettora
