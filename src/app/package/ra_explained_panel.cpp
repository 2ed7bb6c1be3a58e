#include "package/ra_explained_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nettora {

RAExplainedPanel::RAExplainedPanel(QWidget* parent)
    : QGroupBox(QString::fromLatin1(raexplained::kCaption), parent)
{
    setObjectName(QStringLiteral("fraRAExplained"));
    setAutoFillBackground(true); // covers the window's controls beneath it
    auto* column = new QVBoxLayout(this);
    auto line = [&](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(label);
        return label;
    };
    // Each rule line is followed by its figures; limit B has none.
    line("Label2_0", QString::fromLatin1(raexplained::kRule));
    column->addSpacing(6);
    line("Label2_1", QString::fromLatin1(raexplained::kLimitA));
    limitA_ = line("Label2_4", {});
    line("Label2_2", QString::fromLatin1(raexplained::kLimitB));
    line("Label2_3", QString::fromLatin1(raexplained::kLimitC));
    limitC_ = line("Label2_5", {});
    for (QLabel* figures : { limitA_, limitC_ })
        figures->setIndent(16);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdRAOK"));
    // Enter on the button with the focus presses it, as in the window.
    ok->setAutoDefault(true);
    column->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void RAExplainedPanel::setLines(const RAExplainedLines& lines)
{
    limitA_->setText(QString::fromStdString(lines.limitA));
    limitC_->setText(QString::fromStdString(lines.limitC));
}

void RAExplainedPanel::open()
{
    adjustSize();
    if (QWidget* host = parentWidget())
        move(std::max(0, (host->width() - width()) / 2), std::max(0, (host->height() - height()) / 2));
    show();
    raise();
}

} // namespace nettora
