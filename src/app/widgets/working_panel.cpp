/*
 * Builds a read-only text panel with a copy button and a closing button. The text box is the only
 * store of the working: setSteps() replaces its contents, and text() and the copy button read them
 * back, so a copy matches what is shown.
 */
#include "app/widgets/working_panel.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nettora {

namespace {

// The lines of workingText are this wide; the panel shows them whole.
constexpr int kLineWidth = 80;
constexpr int kLinesShown = 18;

} // namespace

WorkingPanel::WorkingPanel(QWidget* parent)
    : OverlayPanel<QGroupBox>(QStringLiteral("The working behind the figures"), parent)
{
    setObjectName(QStringLiteral("fraWorking"));
    setAutoFillBackground(true); // covers the window's controls beneath it
    auto* column = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("txtWorking"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The amounts line up at the right only in a font of even widths.
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QFontMetrics metrics(text_->font());
    text_->setMinimumSize(metrics.horizontalAdvance(QString(kLineWidth, QLatin1Char('0'))) + 24,
        metrics.lineSpacing() * kLinesShown + 12);
    column->addWidget(text_);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* copy = new QPushButton(QStringLiteral("Copy to clip&board"), this);
    copy->setObjectName(QStringLiteral("cmdWorkingCopy"));
    copy->setAutoDefault(true);
    connect(copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(text()); });
    row->addWidget(copy);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("cmdWorkingOK"));
    ok_->setAutoDefault(true);
    row->addWidget(ok_);
    column->addLayout(row);
    setDefaultButton(ok_);
    // One button serves Enter and Escape, since closing has nothing to save or undo.
    setEscapeButton(ok_);
    connect(ok_, &QPushButton::clicked, this, [this] { hideFromWindow(); });
    // Needs text_ to exist already; puts the placeholder sentence in the box.
    setSteps({});
    hide();
}

void WorkingPanel::setSteps(const std::vector<WorkingStep>& steps)
{
    // The placeholder is ordinary text, so text() and the copy button return it too when there are
    // no steps.
    text_->setPlainText(steps.empty() ? QStringLiteral("Nothing is calculated: press Calculate.")
                                      : QString::fromStdString(workingText(steps)));
}

QString WorkingPanel::text() const
{
    return text_->toPlainText();
}

void WorkingPanel::open()
{
    adjustSize();
    showOverWindow(ok_);
}

} // namespace nettora
