#pragma once

#include "app/widgets/date_edit.h"
#include "app/widgets/numeric_edit.h"
#include "app/widgets/text_edit.h"
#include "core/common/day_number.h"
#include "core/common/field_spec.h"
#include "core/common/refusal.h"
#include "core/common/saved_inputs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nettora {

QString fromView(std::string_view s);
// The control name of row `index` of a row group: "numOtherDet_2".
QString indexedName(std::string_view name, std::size_t index);
// A caption as a screen reader says it: without the access key's
// ampersand, the padding, the colon and the trailing currency sign.
QString accessibleText(std::string_view caption);

// What a field of a calculator form is.
enum class CellKind {
    Input, // typed in (or ticked, or chosen)
    Result, // shown by Calculate, never typed
    Mirror, // repeats, as it is typed, the input at the start of its row
};

// What a screen reader says of a field beside its name: its limits, or
// that it is a result.
QString fieldDescription(const FieldSpec& spec, CellKind kind);

// One field of a form row: an input bound to the calculation's inputs, a
// result read from its results, or a copy of the row's input. Its control
// name, label, kind, limits and message come from the field's FieldSpec in
// the core.
template <class Inputs, class Results> struct FormCell {
    CellKind kind = CellKind::Input;
    InputField<Inputs> input = {}; // an input: its field and where its value goes
    const FieldSpec* field = nullptr; // a result or a mirror: its field
    // What the field shows after a Calculate: a result, or an input the
    // calculation corrected. None: Calculate leaves the field alone.
    double (*shows)(const Results&) = nullptr;

    const FieldSpec* spec() const { return kind == CellKind::Input ? input.spec : field; }

    static FormCell in(InputField<Inputs> f, double (*after)(const Results&) = nullptr)
    {
        return { .kind = CellKind::Input, .input = f, .field = nullptr, .shows = after };
    }
    static FormCell out(ResultField<Results> r)
    {
        return { .kind = CellKind::Result, .input = {}, .field = r.spec, .shows = r.value };
    }
    static FormCell out(const FieldSpec& f, double (*value)(const Results&))
    {
        return { .kind = CellKind::Result, .input = {}, .field = &f, .shows = value };
    }
    static FormCell copyOf(const FieldSpec& f) { return { .kind = CellKind::Mirror, .field = &f }; }
};

// A row of the form: a caption, a field, its unit, and a second field in
// the side column (a cost-to-company column, the figure beside an input).
// A form is one or more blocks of such columns side by side, each with rows
// of its own.
template <class Inputs, class Results> struct FormRow {
    FormCell<Inputs, Results> main = {};
    FormCell<Inputs, Results> side = {};
    std::string_view label = {}; // empty: the caption of the main field (else the side field)
    bool lineAbove = false;
    int block = 0;
    // False: the fields stand without a caption before them (a column of
    // figures level with the rows of the block beside it).
    bool captioned = true;
};

// Two dates of one period, each typed within limits that follow the other
// date as it stands, with the window's own words when one is refused (a
// message that names the other date).
template <class Inputs> struct FormDatePair {
    const FieldSpec* start = nullptr;
    const FieldSpec* end = nullptr;
    std::function<DateLimits(const Inputs&)> startLimits;
    std::function<DateLimits(const Inputs&)> endLimits;
    // What the window says when the typed date is refused; kNoDate: the
    // text is no date at all.
    std::function<Refusal(const Inputs&, DayNumber typed)> refuseStart;
    std::function<Refusal(const Inputs&, DayNumber typed)> refuseEnd;
    // A date refused while the window is out of sight goes back to the
    // field's opening value (its FieldSpec's initial) instead of waiting
    // there for the user.
    bool openingValueWhenHidden = false;
};

// A group of like rows under a heading (the four other expenses): a text,
// an amount and a side amount each. The side amount takes the amount as it
// is typed, until the user types the side's own figure. Controls are named
// after the field with the row's index: "numOtherDet_2".
template <class Inputs> struct FormRowGroup {
    std::string_view heading;
    // The command line's option that gives one row as
    // DESCRIPTION=AMOUNT=SIDE_AMOUNT (given once a row).
    std::string_view option;
    // Over the text, the amount and the side amount; none when all empty.
    std::array<std::string_view, 3> columnHeadings = {};
    std::size_t count = 0;
    const FieldSpec* text;
    void (*storeText)(Inputs&, std::size_t row, const std::string&);
    const FieldSpec* amount;
    void (*storeAmount)(Inputs&, std::size_t row, double);
    const FieldSpec* side;
    void (*storeSide)(Inputs&, std::size_t row, double);
};

// A sentence with a figure in it that a Calculate shows or hides (the
// company car's once-off cost). Its place is kept while it is hidden, so
// the window never changes size.
template <class Results> struct FormNotice {
    std::string_view before;
    const FieldSpec* field;
    std::string_view after;
    bool (*shown)(const Results&);
    double (*value)(const Results&);
};

// The part of a form that does not depend on the calculator: the grid of
// captions, fields and units in blocks of columns, the fields made from
// their FieldSpecs with their limits and messages, the order Tab takes, and
// the check Calculate makes before it runs.
class FormLayout {
public:
    // Columns of a block: caption, field, unit or side field, and a spare
    // column beside them (a spin button, a second figure).
    static constexpr int kColumnsPerBlock = 4;

    // Lays the form out on `area`, which the window puts in its scroll
    // area; messages about refused entries are shown over `window`.
    FormLayout(QWidget* area, QWidget* window);
    virtual ~FormLayout() = default;
    FormLayout(const FormLayout&) = delete;
    FormLayout& operator=(const FormLayout&) = delete;

    // False, with the field's message shown and the focus on the field,
    // when a number field holds text that is no number or a figure outside
    // its limits: such an entry was never stored, and nothing is calculated
    // from the figure before it.
    // A field the window has made read-only shows a figure the calculation
    // gave; it is not the user's to correct.
    bool acceptInputs() const;

    // The window's inputs as a kept calculation holds them: each under its
    // option, as the command line takes it.
    virtual SavedInputs savedInputs() const { return {}; }
    // Takes the inputs of a kept calculation: all of them, or (when one of
    // them is no value its field takes) none, with the refusal naming the
    // option. Options the form has no field for are left to the window.
    virtual std::optional<std::string> applySaved(const SavedInputs&) { return std::nullopt; }
    // Every input back to what a freshly opened window holds, the fields
    // emptied, the results cleared.
    virtual void clear() { }
    // The figures a Calculate showed emptied and its notices hidden, the
    // inputs left as they are: no figure of an earlier calculation stands
    // beside inputs that were refused.
    void emptyResults() const;
    // The window opens with its number fields empty rather than showing
    // their opening 0 (the salary packages).
    void setOpensEmpty(bool empty) { opensEmpty_ = empty; }

    // Every typed number field shows 0 in its pattern when the user leaves
    // it empty, as the field reads it.
    void showZeroWhenLeftEmpty() const;

    // The form's inputs in the order Tab visits them: block by block, down
    // the main column, then down the side column.
    std::vector<QWidget*> tabStops() const;

    // The field made for `spec` (nullptr when the form has none); its
    // caption; its row. Windows reach their fields through the same
    // FieldSpec the table named.
    QWidget* widget(const FieldSpec& spec) const;
    NumericEdit* number(const FieldSpec& spec) const { return qobject_cast<NumericEdit*>(widget(spec)); }
    DateEdit* date(const FieldSpec& spec) const { return qobject_cast<DateEdit*>(widget(spec)); }
    TextEdit* text(const FieldSpec& spec) const { return qobject_cast<TextEdit*>(widget(spec)); }
    QCheckBox* check(const FieldSpec& spec) const { return qobject_cast<QCheckBox*>(widget(spec)); }
    QLabel* caption(const FieldSpec& spec) const;
    QLabel* unit(const FieldSpec& spec) const;
    // The option buttons of a choice, in the order of its answers.
    std::vector<QRadioButton*> choiceButtons(const FieldSpec& spec) const;
    // Shows or hides a field with its caption and unit.
    void setFieldVisible(const FieldSpec& spec, bool visible) const;
    void setFieldEnabled(const FieldSpec& spec, bool enabled) const;
    // Every widget the form made for its fields, captions and units.
    std::vector<QWidget*> fieldWidgets() const;
    // Each field shown, in the order of the form, as its label and the
    // value it shows (an answer's caption, Yes or No for a box).
    std::vector<std::pair<QString, QString>> shownFields() const;

    // A bold heading in `column` of a new row of the block.
    QLabel* addHeading(const QString& text, int block = 0, int column = 0, int columnSpan = 3);
    // A bold heading over the side column ("Cost to company").
    void addSideHeading(const QString& text, int block = 0);
    void addLine(int block = 0);
    // A widget in a new row of the block, across its columns.
    void addWide(QWidget* w, int block = 0, int columnSpan = kColumnsPerBlock);
    // A widget in the spare column of a field's row (a spin button), or in
    // other columns of its block (from `column`: 1 over the field, 2 the
    // unit's).
    void placeBeside(
        const FieldSpec& spec, QWidget* w, Qt::Alignment align = Qt::AlignLeft, int column = 3, int columnSpan = 1);
    // A widget over several rows and columns (a group of options beside the
    // fields it belongs to).
    void placeOver(QWidget* w, int row, int column, int rowSpan, int columnSpan);
    // The column that takes the width the form has to spare (a wide panel
    // under the fields), so the caption column stays as wide as its
    // captions.
    void setSpareWidthColumn(int column);
    int takeRow(int block = 0);
    // How many rows the block holds so far.
    int rowsIn(int block) const;
    QWidget* area() const { return area_; }
    QWidget* window() const { return window_; }
    static void keepPlaceWhenHidden(QWidget* w);

protected:
    struct Placed {
        const FieldSpec* spec = nullptr;
        QWidget* widget = nullptr;
        QLabel* caption = nullptr;
        QLabel* unit = nullptr;
        int row = -1;
        int block = 0;
    };

    // The field of `spec` for `kind`, named `name`, with its limits,
    // display pattern and messages.
    QWidget* makeField(const FieldSpec& spec, CellKind kind, const QString& name);
    QWidget* makeBareField(const FieldSpec& spec, CellKind kind, const QString& name);
    // A field in `column` of its block (1 the main field, 2 or 3 a side
    // field), with its caption before it (`label`, else its own) and, as a
    // main field, its unit after it.
    void placeField(const Placed& p, std::string_view label, int column, bool withCaption);
    QRadioButton* makeOption(const FieldChoice& c, QWidget* parent) const;
    void place(QWidget* w, int row, int column, int columnSpan = 1, Qt::Alignment align = {});
    void addStop(QWidget* w, int block, bool side);
    void remember(const Placed& p) { placed_.push_back(p); }
    const Placed* placedOf(const FieldSpec& spec) const;
    // `apply` on the field of `spec`, its caption and its unit, wherever
    // the field is placed.
    void forEachPart(const FieldSpec& spec, const std::function<void(QWidget*)>& apply) const;
    // The message of a number field whose value lies outside its limits.
    void refuseNumber(const FieldSpec& spec, NumericEdit* edit, double value) const;
    int numberWidth(const FieldSpec& spec, const QString& shownPattern, bool typed) const;
    void showRefusal(const Refusal& r) const;
    static void tabToTheChosen(const std::vector<QRadioButton*>& buttons);

    // Keeping and clearing what the form shows beside its bound fields
    // (calculator_form_saving.cpp); the fields' values themselves are kept
    // and read by the core (saved_inputs.h).

    // One row of a group of like rows, and a group under its option.
    struct GroupRow {
        TextEdit* text;
        NumericEdit* amount;
        NumericEdit* side;
    };
    struct Group {
        std::string_view option;
        const FieldSpec* amount; // what the rows' amounts and side amounts take
        const FieldSpec* side;
        std::vector<GroupRow> rows;
    };
    // One group's rows as a kept calculation gives them.
    struct KeptRow {
        QString text;
        double amount;
        double side;
    };
    using KeptRows = std::vector<KeptRow>;
    // An input field and a copy of it beside it (the cost to company of an
    // amount).
    struct Mirror {
        NumericEdit* of;
        NumericEdit* copy;
    };

    // The rows typed into the groups, one DESCRIPTION=AMOUNT=SIDE_AMOUNT
    // under the group's option for each row not left empty.
    void keepRows(SavedInputs& saved) const;
    // Each group's rows in `saved`, or why one of them is no row.
    std::optional<std::string> readRows(const SavedInputs& saved, std::vector<KeptRows>& rows) const;
    // The groups' rows filled from readRows.
    void fillRows(const std::vector<KeptRows>& rows) const;
    // Whatever a fresh window leaves empty: the groups' rows, figures a
    // Calculate showed, copies and notices, and with setOpensEmpty the
    // number fields that open at 0.
    void emptyFields() const;

    std::vector<Group> groups_;
    std::vector<Mirror> mirrors_;
    std::vector<NumericEdit*> shownFigures_; // what a Calculate fills
    std::vector<QWidget*> noticeParts_;
    std::vector<NumericEdit*> openingAtZero_; // bound number fields opening at 0
    bool opensEmpty_ = false;

private:
    QWidget* area_;
    QWidget* window_;
    QGridLayout* grid_;
    int amountWidth_;
    std::vector<int> rows_; // the next row of each block
    std::vector<std::vector<QWidget*>> stops_; // per block: main column, then side column
    std::vector<Placed> placed_;
    std::vector<NumericEdit*> numbers_; // typed number fields, checked before a Calculate
};

// Puts a pair of option buttons side by side in their own box, so choosing
// in one pair leaves the others alone.
void layOutOptionPair(QWidget* box, QRadioButton* first, QRadioButton* second);

// A label in bold type named `name` (a heading, a marker beside a field).
QLabel* boldLabel(const QString& text, const char* name, QWidget* parent);

// A calculator's form: built from its tables of rows, it stores every
// typed figure in the window's Inputs at once (a figure outside its field's
// limits is not stored: Calculate refuses until it is corrected), fills
// its fields from Inputs, and shows a Results after each Calculate.
template <class Inputs, class Results> class CalculatorForm final : public FormLayout {
public:
    using Cell = FormCell<Inputs, Results>;
    using Row = FormRow<Inputs, Results>;

    CalculatorForm(QWidget* area, QWidget* window, Inputs& inputs)
        : FormLayout(area, window)
        , inputs_(inputs)
    {
    }

    void addRows(std::span<const Row> rows)
    {
        for (const Row& r : rows)
            addRow(r);
    }

    void addRow(const Row& r)
    {
        if (r.lineAbove)
            addLine(r.block);
        const int row = takeRow(r.block);
        QWidget* main = r.main.spec() ? makeCell(r.main, row, r.block, 1, r.label, r.captioned) : nullptr;
        // The side field stands in the unit's column unless the main field
        // has a unit; a row without a main field takes the side's caption.
        const int sideColumn = main && !r.main.spec()->unit.empty() ? 3 : 2;
        QWidget* side
            = r.side.spec() ? makeCell(r.side, row, r.block, sideColumn, r.label, !main && r.captioned) : nullptr;
        if (main && side && r.side.kind == CellKind::Mirror) {
            auto* of = static_cast<NumericEdit*>(main);
            auto* copy = static_cast<NumericEdit*>(side);
            mirrors_.push_back({ of, copy });
            QObject::connect(of, &NumericEdit::valueChanged, copy, [copy](double v) { copy->setValue(v); });
        }
    }

    // The answers of a choice as option buttons side by side in a row of
    // the block (with the field's caption before them when `captioned`), or
    // (`box` given) in a box the window lays out and places.
    QWidget* addChoice(const InputField<Inputs>& f, int block = 0, QWidget* box = nullptr, bool captioned = true)
    {
        const FieldSpec& spec = *f.spec;
        const bool inRow = box == nullptr;
        if (inRow)
            box = new QWidget(area());
        std::vector<QRadioButton*> buttons;
        for (const FieldChoice& c : spec.choices)
            buttons.push_back(makeOption(c, box));
        if (inRow && buttons.size() == 2)
            layOutOptionPair(box, buttons[0], buttons[1]);
        const int row = inRow ? takeRow(block) : -1;
        Placed p { .spec = &spec, .widget = box, .row = row, .block = block };
        if (inRow)
            placeField(p, {}, 1, captioned);
        else
            remember(p);
        // The answers alone ("Yes", "No") do not say what they answer.
        if (box->accessibleName().isEmpty())
            box->setAccessibleName(accessibleText(spec.label));
        for (QRadioButton* b : buttons) {
            b->setAccessibleDescription(accessibleText(spec.label));
            addStop(b, block, false);
        }
        const auto load = f.load;
        const auto store = f.store;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            QObject::connect(buttons[i], &QRadioButton::toggled, window(), [this, &spec, buttons, store, i](bool on) {
                tabToTheChosen(buttons);
                if (!on || loading_)
                    return;
                store(inputs_, static_cast<double>(i));
                changed(spec);
            });
        }
        // The answer the window opens on.
        const auto first = static_cast<std::size_t>(spec.initial);
        if (first < buttons.size())
            buttons[first]->setChecked(true);
        tabToTheChosen(buttons);
        loaders_.push_back([buttons, load](const Inputs& in) {
            const auto i = static_cast<std::size_t>(load(in));
            if (i < buttons.size())
                buttons[i]->setChecked(true);
            tabToTheChosen(buttons);
        });
        bound_.push_back({ f, box, loaders_.back() });
        return box;
    }

    // The group in `block`: its heading, the column headings and its rows
    // under the rows the block holds so far, a line between them.
    void addRowGroup(const FormRowGroup<Inputs>& g, int block = 0)
    {
        const int first = block * kColumnsPerBlock;
        if (rowsIn(block) > 0)
            addLine(block);
        addHeading(fromView(g.heading), block);
        if (std::any_of(g.columnHeadings.begin(), g.columnHeadings.end(), [](auto h) { return !h.empty(); })) {
            const int row = takeRow(block);
            for (std::size_t c = 0; c < g.columnHeadings.size(); ++c)
                place(new QLabel(fromView(g.columnHeadings[c]), area()), row, first + static_cast<int>(c), 1,
                    c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        }
        Group group { g.option, g.amount, g.side, {} };
        for (std::size_t i = 0; i < g.count; ++i) {
            const int row = takeRow(block);
            auto* text = static_cast<TextEdit*>(makeField(*g.text, CellKind::Input, indexedName(g.text->name, i)));
            auto* amount
                = static_cast<NumericEdit*>(makeField(*g.amount, CellKind::Input, indexedName(g.amount->name, i)));
            auto* side = static_cast<NumericEdit*>(makeField(*g.side, CellKind::Input, indexedName(g.side->name, i)));
            place(text, row, first);
            place(amount, row, first + 1);
            place(side, row, first + 2);
            for (QWidget* w :
                { static_cast<QWidget*>(text), static_cast<QWidget*>(amount), static_cast<QWidget*>(side) })
                w->setAccessibleName(QStringLiteral("%1 %2").arg(w->accessibleName()).arg(i + 1));
            addStop(text, block, false);
            addStop(amount, block, false);
            addStop(side, block, true);
            remember({ .spec = g.text, .widget = text, .row = row, .block = block });
            remember({ .spec = g.amount, .widget = amount, .row = row, .block = block });
            remember({ .spec = g.side, .widget = side, .row = row, .block = block });
            QObject::connect(text, &QLineEdit::textChanged, window(),
                [this, i, store = g.storeText](const QString& t) { store(inputs_, i, t.toStdString()); });
            QObject::connect(
                amount, &NumericEdit::valueChanged, window(), [this, i, amount, side, store = g.storeAmount](double v) {
                    store(inputs_, i, amount->holdsAcceptableEntry() ? v : amount->acceptedValue());
                    side->setValue(v);
                });
            QObject::connect(
                side, &NumericEdit::valueChanged, window(), [this, i, side, store = g.storeSide](double v) {
                    store(inputs_, i, side->holdsAcceptableEntry() ? v : side->acceptedValue());
                });
            group.rows.push_back({ text, amount, side });
        }
        groups_.push_back(std::move(group));
    }

    // The notice under the rows `block` holds so far.
    void addNotice(const FormNotice<Results>& n, int block = 0)
    {
        const int first = block * kColumnsPerBlock;
        const int row = takeRow(block);
        Notice bound;
        bound.before = new QLabel(fromView(n.before), area());
        bound.field = static_cast<NumericEdit*>(makeField(*n.field, CellKind::Result, fromView(n.field->name)));
        bound.after = new QLabel(fromView(n.after), area());
        bound.shown = n.shown;
        bound.value = n.value;
        place(bound.before, row, first, 1, Qt::AlignRight);
        place(bound.field, row, first + 1);
        place(bound.after, takeRow(block), first, 3);
        for (QWidget* w : { static_cast<QWidget*>(bound.before), static_cast<QWidget*>(bound.field),
                 static_cast<QWidget*>(bound.after) }) {
            keepPlaceWhenHidden(w);
            w->hide();
            noticeParts_.push_back(w);
        }
        // Copied with the figures whenever it shows.
        remember({ .spec = n.field, .widget = bound.field, .row = row, .block = block });
        notices_.push_back(bound);
    }

    // A row of small number fields with their captions above them (the
    // twelve months of a year), under a heading.
    void addBoxRow(const QString& heading, std::span<const InputField<Inputs>> boxes, int block = 0)
    {
        addHeading(heading, block);
        auto* row = new QWidget(area());
        auto* grid = new QGridLayout(row);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(4);
        const int width = row->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 10;
        int column = 0;
        for (const InputField<Inputs>& f : boxes) {
            QWidget* edit = makeField(*f.spec, CellKind::Input, fromView(f.spec->name));
            edit->setFixedWidth(width);
            auto* label = new QLabel(fromView(f.spec->shownCaption()), row);
            label->setBuddy(edit);
            grid->addWidget(label, 0, column, Qt::AlignHCenter);
            grid->addWidget(edit, 1, column);
            ++column;
            remember({ .spec = f.spec, .widget = edit, .caption = label, .row = -1, .block = block });
            addStop(edit, block, false);
            bind(f, edit);
        }
        addWide(row, block, 3);
    }

    // Ties two date fields of the form into one period.
    void pairDates(const FormDatePair<Inputs>& pair)
    {
        DateEdit* start = date(*pair.start);
        DateEdit* end = date(*pair.end);
        QObject::connect(start, &EditField::focusEntered, window(), [this, start, pair] {
            const DateLimits l = pair.startLimits(inputs_);
            start->setLowerLimit(l.earliest);
            start->setUpperLimit(l.latest);
        });
        QObject::connect(end, &EditField::focusEntered, window(), [this, end, pair] {
            const DateLimits l = pair.endLimits(inputs_);
            end->setLowerLimit(l.earliest);
            end->setUpperLimit(l.latest);
        });
        const auto refused = [this, pair](DateEdit* edit, const FieldSpec& spec, const Refusal& r) {
            showRefusal(r);
            if (pair.openingValueWhenHidden && !window()->isVisible())
                edit->setValue(static_cast<DayNumber>(spec.initial));
        };
        QObject::connect(start, &DateEdit::rejected, window(),
            [this, pair, start, refused](int day) { refused(start, *pair.start, pair.refuseStart(inputs_, day)); });
        QObject::connect(start, &DateEdit::invalidEntry, window(),
            [this, pair, start, refused] { refused(start, *pair.start, pair.refuseStart(inputs_, kNoDate)); });
        QObject::connect(end, &DateEdit::rejected, window(),
            [this, pair, end, refused](int day) { refused(end, *pair.end, pair.refuseEnd(inputs_, day)); });
        QObject::connect(end, &DateEdit::invalidEntry, window(),
            [this, pair, end, refused] { refused(end, *pair.end, pair.refuseEnd(inputs_, kNoDate)); });
    }

    // Called after the user changes the input of `spec` and it is stored
    // (a box ticked, an answer chosen, a figure typed).
    void onChange(const FieldSpec& spec, std::function<void()> then)
    {
        reactions_.push_back({ &spec, std::move(then) });
    }

    // Fills every input field from `inputs`, storing nothing back: the
    // inputs keep every figure as it is, whatever the fields show.
    void load(const Inputs& inputs)
    {
        loading_ = true;
        for (const auto& l : loaders_)
            l(inputs);
        for (const Mirror& m : mirrors_)
            m.copy->setValue(m.of->value());
        loading_ = false;
    }

    // Shows what a Calculate left: every result, every corrected input and
    // the notices.
    void show(const Results& results)
    {
        for (const Shown& s : shown_)
            // Setting an input stores it again, so the working value is what
            // the field now shows.
            s.edit->setValue(s.value(results));
        for (const Notice& n : notices_) {
            const bool on = n.shown(results);
            n.field->setValue(n.value(results));
            n.before->setVisible(on);
            n.field->setVisible(on);
            n.after->setVisible(on);
        }
        // A copy of an input left empty shows the 0.00 it was calculated
        // with, like every other figure of the results.
        for (const Mirror& m : mirrors_)
            if (m.copy->text().isEmpty())
                m.copy->setValue(0.0);
    }

    Inputs& inputs() const { return inputs_; }

    SavedInputs savedInputs() const override
    {
        SavedInputs saved = keptInputs(KeptFieldsOf<Inputs>(boundFields(), inputs_));
        keepRows(saved);
        return saved;
    }

    std::optional<std::string> applySaved(const SavedInputs& saved) override
    {
        // A kept calculation holds what was typed; everything else is as a
        // freshly opened window has it.
        Inputs next = freshInputs();
        KeptFieldsOf<Inputs> fields(boundFields(), next);
        if (auto refused = readKeptInputs(saved, fields))
            return refused;
        std::vector<KeptRows> rows;
        if (auto refused = readRows(saved, rows))
            return refused;
        clear();
        inputs_ = next;
        for (const Bound& b : bound_)
            if (std::any_of(
                    saved.begin(), saved.end(), [&b](const auto& in) { return in.first == b.field.spec->option; }))
                loadField(b);
        fillRows(rows);
        return std::nullopt;
    }

    void clear() override
    {
        inputs_ = freshInputs();
        load(inputs_);
        emptyFields();
    }

private:
    struct Shown {
        NumericEdit* edit;
        double (*value)(const Results&);
    };
    struct Notice {
        QLabel* before = nullptr;
        NumericEdit* field = nullptr;
        QLabel* after = nullptr;
        bool (*shown)(const Results&) = nullptr;
        double (*value)(const Results&) = nullptr;
    };
    struct Reaction {
        const FieldSpec* spec;
        std::function<void()> then;
    };
    struct Bound {
        InputField<Inputs> field;
        QWidget* widget;
        std::function<void(const Inputs&)> load;
    };

    std::vector<InputField<Inputs>> boundFields() const
    {
        std::vector<InputField<Inputs>> fields;
        fields.reserve(bound_.size());
        for (const Bound& b : bound_)
            fields.push_back(b.field);
        return fields;
    }

    // The inputs of a freshly opened window: every field at its opening
    // value.
    Inputs freshInputs() const
    {
        Inputs fresh {};
        for (const Bound& b : bound_) {
            if (b.field.storeText)
                b.field.storeText(fresh, {});
            else
                b.field.store(fresh, b.field.spec->initial);
        }
        return fresh;
    }

    void loadField(const Bound& b)
    {
        loading_ = true;
        b.load(inputs_);
        loading_ = false;
    }
    QWidget* makeCell(const Cell& c, int row, int block, int column, std::string_view label, bool withCaption)
    {
        const FieldSpec& spec = *c.spec();
        QWidget* w = makeField(spec, c.kind, fromView(spec.name));
        const Placed p { .spec = &spec, .widget = w, .row = row, .block = block };
        placeField(p, label, column, withCaption);
        // Results too: Tab reaches them so a figure can be copied.
        addStop(w, block, column > 1);
        if (c.kind == CellKind::Input)
            bind(c.input, w);
        if (c.shows) {
            shown_.push_back({ static_cast<NumericEdit*>(w), c.shows });
            shownFigures_.push_back(static_cast<NumericEdit*>(w));
        }
        return w;
    }

    void changed(const FieldSpec& spec)
    {
        for (const Reaction& r : reactions_)
            if (r.spec == &spec)
                r.then();
    }

    // Stores what the user puts into the field, and fills it from the
    // inputs on load.
    void bind(const InputField<Inputs>& f, QWidget* w)
    {
        bindWidget(f, w);
        bound_.push_back({ f, w, loaders_.back() });
        if (auto* edit = qobject_cast<NumericEdit*>(w); edit && f.spec->initial == 0.0)
            openingAtZero_.push_back(edit);
    }

    void bindWidget(const InputField<Inputs>& f, QWidget* w)
    {
        const FieldSpec& spec = *f.spec;
        if (auto* edit = qobject_cast<NumericEdit*>(w)) {
            QObject::connect(
                edit, &NumericEdit::valueChanged, window(), [this, edit, &spec, store = f.store](double v) {
                    if (loading_)
                        return;
                    // Text the field would refuse (half typed, no number,
                    // beyond the limits) leaves the inputs at the value the
                    // field last took, never at a part of what is typed.
                    store(inputs_, edit->holdsAcceptableEntry() ? v : edit->acceptedValue());
                    changed(spec);
                });
            loaders_.push_back([edit, load = f.load](const Inputs& in) { edit->setValue(load(in)); });
        } else if (auto* dateEdit = qobject_cast<DateEdit*>(w)) {
            // Only a date the field takes becomes part of the inputs; a
            // field that may stay empty holds no date when it is emptied.
            const bool mayBeEmpty = spec.initial == kNoDate;
            QObject::connect(dateEdit, &DateEdit::valueChanged, window(),
                [this, dateEdit, &spec, mayBeEmpty, store = f.store](int day) {
                    if (loading_)
                        return;
                    const auto lower = dateEdit->lowerLimit();
                    const auto upper = dateEdit->upperLimit();
                    const bool within = (!lower || day >= *lower) && (!upper || day <= *upper);
                    if (day == kNoDate ? !mayBeEmpty : !within)
                        return;
                    store(inputs_, day);
                    changed(spec);
                });
            loaders_.push_back(
                [dateEdit, load = f.load](const Inputs& in) { dateEdit->setValue(static_cast<DayNumber>(load(in))); });
        } else if (auto* textEdit = qobject_cast<TextEdit*>(w)) {
            QObject::connect(
                textEdit, &QLineEdit::textChanged, window(), [this, &spec, store = f.storeText](const QString& t) {
                    if (loading_)
                        return;
                    store(inputs_, t.toStdString());
                    changed(spec);
                });
            loaders_.push_back([textEdit, load = f.loadText](
                                   const Inputs& in) { textEdit->setText(QString::fromStdString(load(in))); });
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            QObject::connect(box, &QCheckBox::toggled, window(), [this, &spec, store = f.store](bool on) {
                if (loading_)
                    return;
                store(inputs_, on ? 1.0 : 0.0);
                changed(spec);
            });
            loaders_.push_back([box, load = f.load](const Inputs& in) { box->setChecked(load(in) != 0.0); });
        }
    }

    Inputs& inputs_;
    bool loading_ = false;
    std::vector<Shown> shown_;
    std::vector<Notice> notices_;
    std::vector<Reaction> reactions_;
    std::vector<std::function<void(const Inputs&)>> loaders_;
    std::vector<Bound> bound_;
};

} // namespace nettora
