/*
 * Builds the fields of a calculator window on one grid, split into blocks of kColumnsPerBlock
 * columns that stand side by side. A field is made from its FieldSpec by makeField, then
 * placeField sets it in a row with its caption and unit and records them together. Later calls
 * find the parts again by the address of the FieldSpec, so the same object must be passed each
 * time and must outlive the form. Typed number fields are also listed in numbers_, which
 * acceptInputs checks; a refused figure goes through refuseNumber to showRefusal. The tab order is
 * gathered separately through addStop.
 */
#include "app/widgets/calculator_form.h"

#include "app/base/messages.h"
#include "core/common/display_format.h"
#include "core/common/field_check.h"
#include "core/common/number_text.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace nettora {

// The length is passed along because a view need not end in a zero byte. The bytes are read as
// UTF-8.
QString fromView(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString indexedName(std::string_view name, std::size_t index)
{
    return QStringLiteral("%1_%2").arg(fromView(name)).arg(index);
}

// Giving the box to the layout makes both buttons children of the box, which is where
// choiceButtons looks for them. The stretch at the end keeps them together on the left.
void layOutOptionPair(QWidget* box, QRadioButton* first, QRadioButton* second)
{
    auto* pair = new QHBoxLayout(box);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->addWidget(first);
    pair->addWidget(second);
    pair->addStretch(1);
}

FormLayout::FormLayout(QWidget* area, QWidget* window)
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

// Hands out the next free row of a block and counts it as taken, so each call uses up a row.
// Blocks count separately and come into being when first asked for: a first call for block 2 grows
// rows_ to three entries and returns 0. The block must not be negative.
int FormLayout::takeRow(int block)
{
    const auto b = static_cast<std::size_t>(block);
    if (rows_.size() <= b)
        rows_.resize(b + 1, 0);
    return rows_[b]++;
}

// A block that has had no row yet counts as empty, and asking does not create it.
int FormLayout::rowsIn(int block) const
{
    const auto b = static_cast<std::size_t>(block);
    return b < rows_.size() ? rows_[b] : 0;
}

QLabel* boldLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel* FormLayout::addHeading(const QString& text, int block, int column, int columnSpan)
{
    QLabel* heading = boldLabel(text, nullptr, area_);
    place(heading, takeRow(block), block * kColumnsPerBlock + column, columnSpan);
    return heading;
}

void FormLayout::addSideHeading(const QString& text, int block)
{
    // Column 2 is where a unit otherwise stands, to the right of the field column.
    QLabel* heading = addHeading(text, block, 2, 1);
    grid_->setAlignment(heading, Qt::AlignRight);
}

void FormLayout::addLine(int block)
{
    auto* line = new QFrame(area_);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    place(line, takeRow(block), block * kColumnsPerBlock, 3);
}

void FormLayout::addWide(QWidget* w, int block, int columnSpan)
{
    place(w, takeRow(block), block * kColumnsPerBlock, columnSpan);
}

// The name read aloud comes from the spec's label here; placeField replaces it when the row has a
// label of its own.
QWidget* FormLayout::makeField(const FieldSpec& spec, CellKind kind, const QString& name)
{
    QWidget* w = makeBareField(spec, kind, name);
    w->setAccessibleName(accessibleText(spec.label));
    w->setAccessibleDescription(fieldDescription(spec, kind));
    return w;
}

// Only an input gets an editor to suit its kind. A result is shown in a read-only number field
// whatever its kind, which is why each special case also asks for typed.
QWidget* FormLayout::makeBareField(const FieldSpec& spec, CellKind kind, const QString& name)
{
    const bool typed = kind == CellKind::Input;
    if (typed && spec.kind == FieldKind::Text) {
        auto* edit = new TextEdit(spec.maxLength > 0 ? spec.maxLength : 32767, area_);
        edit->setObjectName(name);
        return edit;
    }
    if (typed && spec.kind == FieldKind::Flag) {
        auto* box = new QCheckBox(fromView(spec.shownCaption()), area_);
        box->setObjectName(name);
        return box;
    }
    if (typed && spec.kind == FieldKind::Date) {
        auto* edit = new DateEdit(area_);
        edit->setObjectName(name);
        edit->setFixedWidth(amountWidth_);
        if (spec.lowest)
            edit->setLowerLimit(static_cast<DayNumber>(*spec.lowest));
        if (spec.highest)
            edit->setUpperLimit(static_cast<DayNumber>(*spec.highest));
        return edit;
    }
    const bool whole = typed && spec.kind == FieldKind::WholeNumber;
    // A pattern in the spec comes first. Without one, a whole number keeps its editor's own
    // pattern and other figures are shown as money.
    NumericEdit* edit = whole ? new WholeNumberEdit(area_) : new NumericEdit(area_);
    edit->setObjectName(name);
    if (!spec.pattern.empty())
        edit->setDisplayPattern(fromView(spec.pattern));
    else if (!whole)
        edit->setDisplayPattern(fromView(pattern::kMoney));
    // Has to come after the pattern is set, since the width is measured from a figure written in
    // it.
    edit->setFixedWidth(numberWidth(spec, edit->displayPattern(), typed));
    if (!typed) {
        // Shown, not typed: Tab and a click reach them so that the figure
        // can be selected and copied.
        edit->setReadOnly(true);
        return edit;
    }
    if (spec.lowest)
        edit->setLowerLimit(*spec.lowest);
    if (spec.highest)
        edit->setUpperLimit(*spec.highest);
    // The handlers keep references to this layout and to the spec, so both must last as long as
    // the field can send signals. With the window as context, the connection ends when the window
    // goes.
    QObject::connect(
        edit, &NumericEdit::rejected, window_, [this, &spec, edit](double value) { refuseNumber(spec, edit, value); });
    // Named as the command line names the option: which field holds it.
    QObject::connect(edit, &NumericEdit::unreadable, window_, [this, &spec](const QString& why) {
        showRefusal({ .message = std::string(spec.label) + ": " + why.toStdString() });
    });
    // Results have returned above, so this list holds typed number fields only, in the order they
    // were made.
    numbers_.push_back(edit);
    return edit;
}

int FormLayout::numberWidth(const FieldSpec& spec, const QString& shownPattern, bool typed) const
{
    // As wide as the widest figure the field can show: a typed field's
    // limits in its pattern; a result as large as an amount gets (with its
    // minus) when its pattern groups the thousands, else a figure of seven
    // digits (a rate, a count, cents a kilometre).
    const std::string p = shownPattern.toStdString();
    double widest = 9'999'999.0;
    bool negative = !typed;
    if (typed && spec.highest) {
        // Either limit may be the longer one: from -5000 to 100 the width is taken from 5000, with
        // a minus added below.
        widest = std::max(std::abs(*spec.highest), spec.lowest ? std::abs(*spec.lowest) : 0.0);
        negative = spec.lowest && *spec.lowest < 0.0;
    } else if (p.find(' ') != std::string::npos) {
        widest = kLargestAmount;
    }
    QString sample = QString::fromStdString(formatNumber(widest, p));
    // With each digit measured as a zero, fields of the same pattern and length come out equally
    // wide, whatever their limits are.
    for (QChar& c : sample)
        if (c.isDigit())
            c = u'0';
    if (negative)
        sample.prepend(u'-');
    const QFontMetrics m = area_->fontMetrics();
    // Short ranges still get the width of five digits, so that a field with a highest value of 9
    // is not a sliver.
    return std::max(m.horizontalAdvance(sample), m.horizontalAdvance(QStringLiteral("00000"))) + 14;
}

// Three outcomes, tried in order. Above the highest, with a message for that case, the figure is
// cut back: 150 where 100 is the highest becomes 100. Below the lowest, a field marked silent says
// nothing. Anything else is told to the user, and the field's value is not changed here.
void FormLayout::refuseNumber(const FieldSpec& spec, NumericEdit* edit, double value) const
{
    if (!spec.aboveHighest.empty() && spec.highest && value > *spec.highest) {
        // Cut back to the highest, after saying so.
        Messages::show(window_, fromView(spec.aboveHighest));
        edit->setValue(*spec.highest);
        return;
    }
    if (spec.silentBelowLowest && spec.lowest && value < *spec.lowest)
        return;
    // A field without a message of its own names its limits, so the user
    // always learns why a figure was not taken.
    const std::optional<Refusal> refusal = checkField(spec, value);
    // The field's own message comes first, then the one from checkField. If neither has any text
    // the message stays empty, and showRefusal shows nothing.
    showRefusal({ .message = spec.outOfRange.empty() && refusal ? refusal->message : std::string(spec.outOfRange),
        .title = std::string(spec.outOfRangeTitle) });
}

void FormLayout::showRefusal(const Refusal& r) const
{
    if (r.silent || r.message.empty())
        return;
    // The title also picks the icon: a refusal with a title is shown as critical, one without as a
    // warning.
    Messages::show(window_, QString::fromStdString(r.message), QString::fromStdString(r.title),
        r.title.empty() ? QMessageBox::Warning : QMessageBox::Critical);
}

void FormLayout::placeField(const Placed& p, std::string_view label, int column, bool withCaption)
{
    const int first = p.block * kColumnsPerBlock;
    // A copy, to be completed with the caption and unit made here before it is remembered; the
    // caller's value stays as it was.
    Placed placed = p;
    if (qobject_cast<QCheckBox*>(p.widget)) {
        // A check box carries its own caption, across the caption and field
        // columns.
        place(p.widget, p.row, first, 3);
        remember(placed);
        return;
    }
    place(p.widget, p.row, first + column);
    // A caption of the row's own names the field (a blank one only keeps
    // the caption's place).
    if (const QString named = accessibleText(label); !named.isEmpty())
        p.widget->setAccessibleName(named);
    if (withCaption) {
        // Only an empty label falls back on the field's own caption. A label of one space is not
        // empty, so the caption stays blank but keeps its place.
        placed.caption = new QLabel(fromView(!label.empty() ? label : p.spec->shownCaption()), area_);
        // The caption's access key then moves the focus to the field.
        placed.caption->setBuddy(p.widget);
        place(placed.caption, p.row, first);
    }
    // A field in another column has no free place for a unit, as column 2 may be its own.
    if (column == 1 && !p.spec->unit.empty()) {
        placed.unit = new QLabel(fromView(p.spec->unit), area_);
        place(placed.unit, p.row, first + 2);
    }
    remember(placed);
}

QRadioButton* FormLayout::makeOption(const FieldChoice& c, QWidget* parent) const
{
    auto* b = new QRadioButton(fromView(c.caption), parent);
    // choiceButtons finds the button again by this name, so it must be the choice's name
    // unchanged.
    b->setObjectName(fromView(c.name));
    return b;
}

void FormLayout::place(QWidget* w, int row, int column, int columnSpan, Qt::Alignment align)
{
    grid_->addWidget(w, row, column, 1, columnSpan, align);
}

// Puts the widget in the row of every place where the field stands, counting the column from the
// start of that place's block. A place with a negative row has no row on the grid and is passed
// over; a field that was never placed does nothing.
void FormLayout::placeBeside(const FieldSpec& spec, QWidget* w, Qt::Alignment align, int column, int columnSpan)
{
    for (const Placed& p : placed_)
        if (p.spec == &spec && p.row >= 0)
            place(w, p.row, p.block * kColumnsPerBlock + column, columnSpan, align);
}

void FormLayout::placeOver(QWidget* w, int row, int column, int rowSpan, int columnSpan)
{
    grid_->addWidget(w, row, column, rowSpan, columnSpan);
}

void FormLayout::setSpareWidthColumn(int column)
{
    grid_->setColumnStretch(column, 1);
}

void FormLayout::addStop(QWidget* w, int block, bool side)
{
    // Each block has two lists, the main one and then the side one: block 0 uses 0 and 1, block 1
    // uses 2 and 3. tabStops joins them in that order, so Tab goes down a block's main column,
    // then its side column, then on to the next block.
    const std::size_t index = 2 * static_cast<std::size_t>(block) + (side ? 1 : 0);
    if (stops_.size() <= index)
        stops_.resize(index + 1);
    stops_[index].push_back(w);
}

void FormLayout::keepPlaceWhenHidden(QWidget* w)
{
    QSizePolicy keep = w->sizePolicy();
    // A hidden widget goes on taking up its room, so the rest of the form does not shift when it
    // comes and goes.
    keep.setRetainSizeWhenHidden(true);
    w->setSizePolicy(keep);
}

void FormLayout::tabToTheChosen(const std::vector<QRadioButton*>& buttons)
{
    // Tab stops once at the answers, on the one chosen; the arrow keys move
    // between them.
    const bool any = std::any_of(buttons.begin(), buttons.end(), [](QRadioButton* b) { return b->isChecked(); });
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // With no answer chosen yet the first button takes the stop; otherwise Tab would pass the
        // whole group by. The others still take the focus from a click. Call this again after the
        // choice changes, as the policies do not follow it by themselves.
        const bool stop = any ? buttons[i]->isChecked() : i == 0;
        buttons[i]->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// Stops at the first field with an entry that cannot be taken, so the user gets one message at a
// time. Disabled and read-only fields are not checked.
bool FormLayout::acceptInputs() const
{
    for (NumericEdit* edit : numbers_) {
        if (edit->isEnabled() && !edit->isReadOnly() && !edit->holdsAcceptableEntry()) {
            // Says why and puts the focus back on the field.
            edit->finishEditing();
            return false;
        }
    }
    return true;
}

void FormLayout::showZeroWhenLeftEmpty() const
{
    for (NumericEdit* edit : numbers_)
        edit->setZeroWhenLeftEmpty(true);
}

std::vector<QWidget*> FormLayout::tabStops() const
{
    std::vector<QWidget*> chain;
    for (const auto& column : stops_)
        chain.insert(chain.end(), column.begin(), column.end());
    return chain;
}

// Compares addresses, not contents, so a copy of a spec is not found. For a field placed more than
// once this gives the first place; forEachPart reaches them all.
const FormLayout::Placed* FormLayout::placedOf(const FieldSpec& spec) const
{
    for (const Placed& p : placed_)
        if (p.spec == &spec)
            return &p;
    return nullptr;
}

// Null for a field that was not placed. The caption and unit below are null also for a placed
// field that has none, such as a check box.
QWidget* FormLayout::widget(const FieldSpec& spec) const
{
    const Placed* p = placedOf(spec);
    return p ? p->widget : nullptr;
}

QLabel* FormLayout::caption(const FieldSpec& spec) const
{
    const Placed* p = placedOf(spec);
    return p ? p->caption : nullptr;
}

QLabel* FormLayout::unit(const FieldSpec& spec) const
{
    const Placed* p = placedOf(spec);
    return p ? p->unit : nullptr;
}

// One entry for each choice, in the spec's order, so that an index into the choices fits here too.
// An entry is null when no button has that name, and the list is empty when the field was not
// placed.
std::vector<QRadioButton*> FormLayout::choiceButtons(const FieldSpec& spec) const
{
    std::vector<QRadioButton*> buttons;
    if (QWidget* box = widget(spec))
        for (const FieldChoice& c : spec.choices)
            buttons.push_back(box->findChild<QRadioButton*>(fromView(c.name)));
    return buttons;
}

void FormLayout::forEachPart(const FieldSpec& spec, const std::function<void(QWidget*)>& apply) const
{
    for (const Placed& p : placed_) {
        if (p.spec != &spec)
            continue;
        // The casts give the list a single type; the caption and the unit may be null.
        for (QWidget* w : { p.widget, static_cast<QWidget*>(p.caption), static_cast<QWidget*>(p.unit) })
            if (w)
                apply(w);
    }
}

void FormLayout::setFieldVisible(const FieldSpec& spec, bool visible) const
{
    forEachPart(spec, [visible](QWidget* w) { w->setVisible(visible); });
}

void FormLayout::setFieldEnabled(const FieldSpec& spec, bool enabled) const
{
    forEachPart(spec, [enabled](QWidget* w) { w->setEnabled(enabled); });
}

std::vector<std::pair<QString, QString>> FormLayout::shownFields() const
{
    std::vector<std::pair<QString, QString>> shown;
    for (const Placed& p : placed_) {
        // isHidden asks whether the field itself was hidden, so fields still count when their
        // window is not on the screen.
        if (!p.widget || p.widget->isHidden())
            continue;
        QString value;
        // Number, date and text fields are all read as line edits. What is neither a line edit nor
        // a check box is taken as a group of answers, and its value stays empty when none is
        // chosen.
        if (auto* edit = qobject_cast<QLineEdit*>(p.widget))
            value = edit->text();
        else if (auto* box = qobject_cast<QCheckBox*>(p.widget))
            value = box->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");
        else
            for (QRadioButton* b : choiceButtons(*p.spec))
                if (b && b->isChecked())
                    value = accessibleText(b->text().toStdString());
        shown.emplace_back(p.widget->accessibleName(), value);
    }
    return shown;
}

std::vector<QWidget*> FormLayout::fieldWidgets() const
{
    std::vector<QWidget*> all;
    for (const Placed& p : placed_)
        for (QWidget* w : { p.widget, static_cast<QWidget*>(p.caption), static_cast<QWidget*>(p.unit) })
            if (w)
                all.push_back(w);
    return all;
}

QString accessibleText(std::string_view caption)
{
    // A screen reader reads the label, not the access key's ampersand nor
    // the padding and currency sign a caption lines up with.
    QString text = fromView(caption);
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    // Each ending is tried in turn on what the one before left: "&Salary: R" has become "Salary:
    // R" by now and ends as "Salary", and "Rate:" ends as "Rate".
    for (const QString& tail : { QStringLiteral(": R"), QStringLiteral(" R"), QStringLiteral(":") })
        if (text.endsWith(tail))
            text = text.left(text.size() - tail.size()).trimmed();
    return text;
}

QString fieldDescription(const FieldSpec& spec, CellKind kind)
{
    if (kind != CellKind::Input)
        return QStringLiteral("A result, read only");
    // Limits are held as plain numbers, also for dates, where they are day numbers and have to be
    // written out as a date.
    const auto limit = [&spec](double v) {
        if (spec.kind == FieldKind::Date)
            return QString::fromStdString(formatDayNumber(static_cast<DayNumber>(v)));
        return QString::fromStdString(formatNumber(v, spec.kind == FieldKind::WholeNumber ? "0" : pattern::kMoney));
    };
    QString what;
    switch (spec.kind) {
    case FieldKind::WholeNumber:
        what = QStringLiteral("A whole number");
        break;
    case FieldKind::Date:
        what = QStringLiteral("A date, dd/mm/yyyy");
        break;
    case FieldKind::Text:
        // Text, flags and choices return at once, because the limits and unit added below concern
        // only numbers and dates.
        return spec.maxLength > 0 ? QStringLiteral("Text of up to %1 characters").arg(spec.maxLength)
                                  : QStringLiteral("Text");
    case FieldKind::Flag:
        return QStringLiteral("Yes or no");
    case FieldKind::Choice:
        return QStringLiteral("One of %1 answers").arg(spec.choices.size());
    case FieldKind::Amount:
        what = QStringLiteral("An amount");
        break;
    }
    // The widest amount limits say nothing a user needs to hear.
    const bool anyAmount = spec.kind == FieldKind::Amount && spec.highest && *spec.highest >= kLargestAmount;
    // A whole number from 1 to 12 with the unit "months" reads "A whole number from 1 to 12, in
    // months". An amount whose highest is kLargestAmount and lowest is 0 leaves out the range and
    // reads "An amount, not negative".
    if (!anyAmount && spec.lowest && spec.highest)
        what += QStringLiteral(" from %1 to %2").arg(limit(*spec.lowest), limit(*spec.highest));
    else if (spec.lowest && *spec.lowest >= 0.0)
        what += QStringLiteral(", not negative");
    if (!spec.unit.empty())
        what += QStringLiteral(", in ") + accessibleText(spec.unit);
    return what;
}

} // namespace nettora
