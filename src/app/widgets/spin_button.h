#pragma once

#include "core/business/spin_button.h"

#include <QWidget>

class QToolButton;

namespace nettora {

// A spin button: two small arrows, up above down, beside the field it
// steps. What a press does is the window's (its core says how the field
// steps and wraps); the arrows only report which one was pressed. They take
// no focus of their own, like the arrows of a scroll bar.
class SpinButton final : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(const QString& name, QWidget* parent = nullptr);

    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

signals:
    void spun(nettora::SpinDirection direction);

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace nettora
