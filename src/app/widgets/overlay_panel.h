#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace nettora {

// Puts a panel in the middle of the window it lies over, on top of the
// window's controls. A panel that the window's own layout places is left
// where the layout put it.
void centreOver(QWidget* panel);

// The widget that takes the focus next inside `panel` when the user presses
// Tab (or Shift+Tab), going round from the last to the first; nullptr when
// nothing in the panel takes the focus.
QWidget* nextFocusWithin(const QWidget* panel, const QWidget* from, bool forward);

// Draws the panel's edge, so that a panel over a window's fields shows
// where it ends instead of cutting the rows beneath it in half.
void paintPanelEdge(QWidget* panel);

// A panel a calculator window shows over its fields (Setup, R/A explained,
// the print choice). While it is shown it keeps the keyboard: Tab and
// Shift+Tab go round its own controls, Enter presses its default button and
// Escape presses its escape button, when it has one that is enabled. When
// it closes, the focus goes back to where it was when the panel opened.
// Frame is the Qt widget the panel is drawn as (QGroupBox, QFrame).
template <class Frame> class OverlayPanel : public Frame {
public:
    using Frame::Frame;

    // The button Enter presses wherever the focus is in the panel (a
    // focused button presses itself).
    void setDefaultButton(QAbstractButton* button) { default_ = button; }
    // The button Escape presses; none: Escape does nothing.
    void setEscapeButton(QAbstractButton* button) { escape_ = button; }

protected:
    // Shows the panel over the middle of its window and gives the focus to
    // `first` (or the panel's first control).
    void showOverWindow(QWidget* first = nullptr)
    {
        QWidget* had = QWidget::window() ? QWidget::window()->focusWidget() : nullptr;
        if (!this->isAncestorOf(had))
            returnTo_ = had;
        centreOver(this);
        this->show();
        this->raise();
        if (!first)
            first = nextFocusWithin(this, nullptr, true);
        if (first)
            first->setFocus(Qt::OtherFocusReason);
    }

    // Hides the panel and gives the focus back.
    void hideFromWindow()
    {
        const bool hadFocus = this->isAncestorOf(QApplication::focusWidget());
        this->hide();
        if (hadFocus && returnTo_ && returnTo_->isVisible() && returnTo_->isEnabled())
            returnTo_->setFocus(Qt::OtherFocusReason);
        returnTo_ = nullptr;
    }

    bool focusNextPrevChild(bool next) override
    {
        if (!this->isVisible())
            return Frame::focusNextPrevChild(next);
        if (QWidget* to = nextFocusWithin(this, QApplication::focusWidget(), next))
            to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        QAbstractButton* press = nullptr;
        if (enter && plain)
            press = default_;
        else if (event->key() == Qt::Key_Escape && plain)
            press = escape_;
        if (press && press->isVisible() && press->isEnabled()) {
            event->accept();
            press->click();
            return;
        }
        // Enter and Escape that the panel has no button for stop here: they
        // must not reach the window beneath (where Enter means Calculate).
        if ((enter || event->key() == Qt::Key_Escape) && plain) {
            event->accept();
            return;
        }
        Frame::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        Frame::paintEvent(event);
        paintPanelEdge(this);
    }

private:
    QPointer<QAbstractButton> default_;
    QPointer<QAbstractButton> escape_;
    QPointer<QWidget> returnTo_;
};

} // namespace nettora
