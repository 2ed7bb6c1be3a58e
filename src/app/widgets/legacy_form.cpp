/*
 * Makes number, date and text fields from their FieldSpecs and sets them, with captions, headings
 * and lines, on one grid. The make functions only create and configure a field; the caller still
 * has to place it. Headings and lines take their row from takeRow, while addLabel and placeOver
 * use the row they are given. Typed whole-number fields are also collected in wholeNumbers_, the
 * list acceptInputs goes through.
 */
#include "app/widgets/legacy_form.h"

#include "app/base/messages.h"
#include "core/common/display_format.h"

#include <QFrame>
#include <QGridLayout>

namespace nettora {

namespace {

QString amountPattern()
{
    return fromView(pattern::kMoney);
}

} // namespace

// The grid installs itself on `area`, which must not have a layout yet. The field width is
// measured once, in the font `area` has now.
LegacyFormLayout::LegacyFormLayout(QWidget* area, QWidget* window)
    : area_(area)
    , window_(window)
    , grid_(new QGridLayout(area))
    , amountWidth_(area->fontMetrics().horizontalAdvance(QStringLiteral("00 000 000 000.00")) + 12)
{
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(3);
    grid_->setContentsMargins(0, 0, 0, 0);
    // The form keeps one size: nothing on it grows or moves.
    grid_->setSizeConstraint(QLayout::SetFixedSize);
}

void LegacyFormLayout::addSideHeading(const QString& text)
{
    auto* heading = new QLabel(text, area_);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    place(heading, takeRow(), 2, 1, Qt::AlignRight);
}

QLabel* LegacyFormLayout::addHeading(const QString& text)
{
    auto* heading = new QLabel(text, area_);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    place(heading, takeRow(), 0);
    return heading;
}

NumericEdit* LegacyFormLayout::makeNumber(const FieldSpec& spec, CellKind kind, const QString& name)
{
    // Only an input can be a whole-number field: a result with the same spec gets a plain
    // NumericEdit and the money pattern.
    const bool whole = kind == CellKind::Input && spec.kind == FieldKind::WholeNumber;
    NumericEdit* edit = whole ? new WholeNumberEdit(area_) : new NumericEdit(area_);
    edit->setObjectName(name);
    edit->setFixedWidth(amountWidth_);
    if (!whole)
        edit->setDisplayPattern(amountPattern());
    if (kind != CellKind::Input) {
        // Shown, not typed: Tab passes them by, a click still lets the user
        // select and copy the figure.
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
        // Limits, message and the entry in wholeNumbers_ concern typed figures only, so a shown
        // one leaves here.
        return edit;
    }
    if (spec.lowest)
        edit->setLowerLimit(*spec.lowest);
    if (spec.highest)
        edit->setUpperLimit(*spec.highest);
    if (!spec.outOfRange.empty()) {
        const QString message = fromView(spec.outOfRange);
        // With window_ as the context, the connection ends when the window is destroyed.
        QObject::connect(edit, &NumericEdit::rejected, window_,
            [w = window_, message] { Messages::show(w, message, {}, QMessageBox::Warning); });
    }
    if (whole)
        wholeNumbers_.push_back(edit);
    return edit;
}

// Connects no message: a refused date is told only to whoever listens to the field's signals.
DateEdit* LegacyFormLayout::makeDate(const FieldSpec& spec, const QString& name)
{
    auto* edit = new DateEdit(area_);
    edit->setObjectName(name);
    edit->setFixedWidth(amountWidth_);
    if (spec.lowest)
        edit->setLowerLimit(static_cast<DayNumber>(*spec.lowest));
    if (spec.highest)
        edit->setUpperLimit(static_cast<DayNumber>(*spec.highest));
    return edit;
}

TextEdit* LegacyFormLayout::makeText(const FieldSpec& spec, const QString& name)
{
    // A maxLength of 0 or less means 32767, QLineEdit's own default.
    auto* edit = new TextEdit(spec.maxLength > 0 ? spec.maxLength : 32767, area_);
    edit->setObjectName(name);
    return edit;
}

void LegacyFormLayout::addLine()
{
    auto* line = new QFrame(area_);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    place(line, takeRow(), 0, 3);
}

QLabel* LegacyFormLayout::addLabel(const QString& caption, QWidget* buddy, int row)
{
    auto* label = new QLabel(caption, area_);
    if (buddy)
        label->setBuddy(buddy);
    place(label, row, 0);
    return label;
}

void LegacyFormLayout::place(QWidget* w, int row, int column, int columnSpan, Qt::Alignment align)
{
    grid_->addWidget(w, row, column, 1, columnSpan, align);
}

void LegacyFormLayout::placeOver(QWidget* w, int row, int column, int rowSpan, int columnSpan)
{
    grid_->addWidget(w, row, column, rowSpan, columnSpan);
}

void LegacyFormLayout::setSpareWidthColumn(int column)
{
    grid_->setColumnStretch(column, 1);
}

void LegacyFormLayout::keepPlaceWhenHidden(QWidget* w)
{
    // A layout normally closes the gap of a hidden widget. sizePolicy returns a copy, so the
    // change counts only once it is set back.
    QSizePolicy keep = w->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    w->setSizePolicy(keep);
}

// Reads the choice once, so it has to be called again when the choice changes. With neither button
// checked, Tab stops at the second.
void LegacyFormLayout::tabToTheChosen(QRadioButton* first, QRadioButton* second)
{
    // Tab stops once at the pair, on the answer chosen; the arrow keys move
    // between the two.
    const bool onFirst = first->isChecked();
    first->setFocusPolicy(onFirst ? Qt::StrongFocus : Qt::ClickFocus);
    second->setFocusPolicy(onFirst ? Qt::ClickFocus : Qt::StrongFocus);
}

bool LegacyFormLayout::acceptInputs() const
{
    // Stops at the first field outside its limits, so one refusal is told at a time.
    for (NumericEdit* edit : wholeNumbers_) {
        if (!edit->isWithinLimits(edit->value())) {
            // Says why and puts the focus back on the field.
            edit->finishEditing();
            return false;
        }
    }
    return true;
}

std::vector<QWidget*> LegacyFormLayout::tabStops() const
{
    // Main stops a, b and side stop c give a, b, c.
    std::vector<QWidget*> chain = mainStops_;
    chain.insert(chain.end(), sideStops_.begin(), sideStops_.end());
    return chain;
}

} // namespace nettora
