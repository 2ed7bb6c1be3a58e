/*
 * Builds a panel of fixed rule lines with two labels left empty for figures. The owner fills them
 * through setLines and then calls open; setLines may also be called while the panel is showing, to
 * refresh the figures in place.
 */
#include "app/package/ra_explained_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nettora {

RAExplainedPanel::RAExplainedPanel(QWidget* parent)
    : OverlayPanel<QGroupBox>(QString::fromLatin1(raexplained::kCaption), parent)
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
    // Kept as a member, like limitC_ below, because setLines fills it later; the fixed lines need
    // no pointer, and their parent, the panel, deletes them.
    limitA_ = line("Label2_4", {});
    line("Label2_2", QString::fromLatin1(raexplained::kLimitB));
    line("Label2_3", QString::fromLatin1(raexplained::kLimitC));
    limitC_ = line("Label2_5", {});
    for (QLabel* figures : { limitA_, limitC_ })
        figures->setIndent(16);

    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("cmdRAOK"));
    ok_->setAutoDefault(true);
    column->addWidget(ok_, 0, Qt::AlignRight);
    setDefaultButton(ok_);
    setEscapeButton(ok_);
    connect(ok_, &QPushButton::clicked, this, [this] { hideFromWindow(); });
    // Without this the panel, as a child widget, would appear together with its window.
    hide();
}

// Replaces both texts outright, so no figure of an earlier calculation remains.
void RAExplainedPanel::setLines(const RAExplainedLines& lines)
{
    limitA_->setText(QString::fromStdString(lines.limitA));
    limitC_->setText(QString::fromStdString(lines.limitC));
}

void RAExplainedPanel::open()
{
    showOverWindow(ok_);
}

} // namespace nettora
