/*
 * Builds the print panel from three fixed buttons and optional parts, and switches off a given
 * list of controls while it is open. The print buttons only emit their signals, so the panel stays
 * open until done() is called; the cancel button calls done() itself. The pointers to the name box
 * and the language buttons stay null until those parts are added, so the code that reads them
 * tests them first.
 */
#include "app/widgets/print_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace nettora {

namespace {
constexpr int kNameLength = 50;
}

PrintPanel::PrintPanel(Style style, QWidget* parent)
    : OverlayPanel<QFrame>(parent)
{
    setObjectName(QStringLiteral("fraPrint"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Both colours, so that a dark desktop theme's light text never lands
    // on the cyan.
    pal.setColor(QPalette::Window, Qt::cyan);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    // Added empty ahead of the buttons, so that parts added later still appear above them, in the
    // order of the calls.
    extras_ = new QVBoxLayout;
    layout->addLayout(extras_);

    direct_ = new QPushButton(tr("P&rint directly to printer"), this);
    direct_->setObjectName(QStringLiteral("cmdPD"));
    view_ = new QPushButton(tr("&View/Export report"), this);
    view_->setObjectName(QStringLiteral("cmdVR"));
    if (style == Style::FlagDriven) {
        cancel_ = new QPushButton(tr("&Cancel"), this);
        cancel_->setObjectName(QStringLiteral("cmdCancel"));
    } else {
        cancel_ = new QPushButton(tr("C&ancel"), this);
        cancel_->setObjectName(QStringLiteral("cmdPrintCancel"));
    }
    // Enter on a button with the focus presses that button; anywhere else in
    // the panel it views the report, which prints nothing by mistake.
    for (QPushButton* b : { direct_, view_, cancel_ }) {
        // Outside a dialog a QPushButton leaves Enter alone unless autoDefault is set; the key
        // would then reach the panel's keyPressEvent and click view_, even with the focus on the
        // cancel button.
        b->setAutoDefault(true);
        layout->addWidget(b);
    }
    setDefaultButton(view_);
    setEscapeButton(cancel_);

    connect(direct_, &QPushButton::clicked, this, &PrintPanel::printDirect);
    connect(view_, &QPushButton::clicked, this, &PrintPanel::viewReport);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Closes before the signal goes out, so slots on cancelled() find the panel hidden and the
        // locked controls enabled again.
        done();
        emit cancelled();
    });

    // An explicit hide keeps the panel hidden when its parent is shown; otherwise it would appear
    // along with the parent's other children.
    hide();
}

QLineEdit* PrintPanel::addNameBox(const QString& label, const QString& hint)
{
    // There is one name box at most: a second call returns it and ignores the new label and hint.
    if (name_)
        return name_;
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(label, this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txtName"));
    name_->setMaxLength(kNameLength);
    // Wide enough to show a name of the full length, not only its start
    // (the 8 pixels are the edit's own padding and cursor).
    const QMargins text = name_->textMargins();
    name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(QString(kNameLength, u'x')) + text.left()
        + text.right() + 2 * name_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
    caption->setBuddy(name_);
    // The label and hint above the box, so that the panel stays narrow
    // enough for the window it is shown over.
    row->addWidget(caption);
    row->addStretch(1);
    if (!hint.isEmpty())
        row->addWidget(new QLabel(hint, this));
    extras_->addLayout(row);
    extras_->addWidget(name_);
    return name_;
}

void PrintPanel::addLanguageChoice()
{
    if (english_)
        return;
    english_ = new QRadioButton(tr("En&glish print"), this);
    english_->setObjectName(QStringLiteral("optEnglish"));
    afrikaans_ = new QRadioButton(tr("&Afrikaans print"), this);
    afrikaans_->setObjectName(QStringLiteral("optAfrikaans"));
    // Both buttons have the panel as parent, which makes them exclusive: checking one unchecks the
    // other.
    english_->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(english_);
    row->addWidget(afrikaans_);
    row->addStretch(1);
    extras_->addLayout(row);
}

void PrintPanel::addOptions(QWidget* options)
{
    options->setParent(this);
    extras_->addWidget(options);
}

QString PrintPanel::name() const
{
    return name_ ? name_->text() : QString();
}

std::optional<PrintLanguage> PrintPanel::language() const
{
    if (english_ && english_->isChecked())
        return PrintLanguage::English;
    if (afrikaans_ && afrikaans_->isChecked())
        return PrintLanguage::Afrikaans;
    return std::nullopt;
}

void PrintPanel::setLockedWhileOpen(const QList<QWidget*>& controls)
{
    locked_.clear();
    for (QWidget* w : controls)
        locked_.append(w);
}

void PrintPanel::setLocked(bool locked)
{
    // A second open() must stop here: it would clear disabledByOpening_, find the controls already
    // disabled and record none, and done() would then leave them off.
    if (locked == isLocked_)
        return;
    isLocked_ = locked;
    if (locked) {
        disabledByOpening_.clear();
        // Only controls that were enabled are recorded: with A on and B off, A alone is switched
        // off and listed, so closing enables A and leaves B off.
        for (const QPointer<QWidget>& w : locked_)
            if (w && w->isEnabled()) {
                w->setEnabled(false);
                disabledByOpening_.append(w);
            }
        return;
    }
    // The QPointer turns null when its widget is deleted while the panel is open, hence the test.
    for (const QPointer<QWidget>& w : disabledByOpening_)
        if (w)
            w->setEnabled(true);
    disabledByOpening_.clear();
}

void PrintPanel::open()
{
    setLocked(true);
    // The cast gives both branches one type, as QLineEdit* and QPushButton* do not convert to each
    // other.
    showOverWindow(name_ ? static_cast<QWidget*>(name_) : view_);
}

void PrintPanel::done()
{
    // Comes before hiding, because hideFromWindow gives the focus back only to a widget that is
    // enabled, and that may be one of the locked controls.
    setLocked(false);
    hideFromWindow();
}

} // namespace nettora
