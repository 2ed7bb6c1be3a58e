/*
 * Stacks two arrow buttons and turns a click on either into the one signal `spun`, with the
 * direction as its argument. No value or limit is kept here, so the receiver does the stepping.
 */
#include "app/widgets/spin_button.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace nettora {

SpinButton::SpinButton(const QString& name, QWidget* parent)
    : QWidget(parent)
    , up_(new QToolButton(this))
    , down_(new QToolButton(this))
{
    setObjectName(name);
    up_->setObjectName(name + QStringLiteral("_up"));
    down_->setObjectName(name + QStringLiteral("_down"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QToolButton* b : { up_, down_ }) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        // With no margins or spacing, two 18 by 11 arrows need 18 by 22 pixels.
        b->setFixedSize(18, 11);
        column->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { emit spun(SpinDirection::Up); });
    connect(down_, &QToolButton::clicked, this, [this] { emit spun(SpinDirection::Down); });
}

} // namespace nettora
