#pragma once

#include "app/widgets/date_edit.h"
#include "app/widgets/numeric_edit.h"
#include "app/widgets/text_edit.h"
#include "core/common/field_spec.h"

#include <QLabel>
#include <QRadioButton>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QGridLayout;

namespace nettora {

// What a field of a calculator form is.
enum class CellKind {
    Input, // typed in: an amount, or a whole number when its FieldSpec says so
    Result, // shown by Calculate, never typed
    Mirror, // repeats, as it is typed, the input at the start of its row
};

// One field of a form row. Its control name, label, kind, limits and
// out-of-range message come from the calculator's field table in the core.
template <class Inputs, class Results> struct FormCell {
    const FieldSpec* field = nullptr; // none: the cell is empty
    CellKind kind = CellKind::Input;
    // Inputs: where a typed figure goes. A whole number reaches it only once
    // it is within the field's limits.
    void (*store)(Inputs&, double) = nullptr;
    // What the field shows after a Calculate: a result, or an input the
    // calculation corrected. None: Calculate leaves the field alone.
    double (*afterCalculate)(const Results&) = nullptr;
};

// A row of the form: a label, a field in the main column and one in the
// side column (a cost-to-company column, say).
template <class Inputs, class Results> struct FormRow {
    FormCell<Inputs, Results> main;
    FormCell<Inputs, Results> side = {};
    std::string_view label = {}; // empty: the label of the main field (else the side field)
    bool lineAbove = false;
};

// A pair of option buttons below the main column ("&Yes" / "&No"). Tab
// stops once at the pair, on the answer chosen.
template <class Inputs> struct FormChoice {
    const char* firstName;
    const char* firstCaption;
    const char* secondName;
    const char* secondCaption;
    bool firstChosen = false; // when the window opens
    void (*store)(Inputs&, bool firstChosen);
};

// A group of like rows under a heading (the four other expenses): a text,
// an amount and a side amount each. The side amount takes the amount as it
// is typed, until the user types the side's own figure. Controls are named
// after the field with the row's index: "numOtherDet_2".
template <class Inputs> struct FormRowGroup {
    std::string_view heading;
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
// labels and fields, the order Tab takes down the columns, and the
// whole-number fields that Calculate checks first.
class FormLayout {
public:
    // Lays the form out on `area`, which the window puts in its scroll area;
    // messages about refused entries are shown over `window`.
    FormLayout(QWidget* area, QWidget* window);
    virtual ~FormLayout() = default;
    FormLayout(const FormLayout&) = delete;
    FormLayout& operator=(const FormLayout&) = delete;

    // A bold heading over the side column ("Cost to company").
    void addSideHeading(const QString& text);

    // False, with the field's message shown and the focus on the field, when
    // a whole-number field holds a figure outside its limits.
    bool acceptWholeNumbers() const;

    // The form's inputs in the order Tab visits them: down the main column,
    // then down the side column.
    std::vector<QWidget*> tabStops() const;

protected:
    NumericEdit* makeNumber(const FieldSpec& spec, CellKind kind, const QString& name);
    TextEdit* makeText(const FieldSpec& spec, const QString& name);
    // A date field (dd/mm/yyyy) within the field's limits. Its refusals are
    // the window's to word: a date message often names the other date.
    DateEdit* makeDate(const FieldSpec& spec, const QString& name);
    void addLine();
    QLabel* addLabel(const QString& caption, QWidget* buddy, int row);
    QLabel* addHeading(const QString& text);
    void place(QWidget* w, int row, int column, int columnSpan = 1, Qt::Alignment align = {});
    // A widget over several rows and columns (a group of options beside the
    // fields it belongs to).
    void placeOver(QWidget* w, int row, int column, int rowSpan, int columnSpan);
    // The column that takes the width the form has to spare (a wide panel
    // under the fields), so the label column stays as wide as its labels.
    void setSpareWidthColumn(int column);
    int takeRow() { return row_++; }
    void addMainStop(QWidget* w) { mainStops_.push_back(w); }
    void addSideStop(QWidget* w) { sideStops_.push_back(w); }
    static void keepPlaceWhenHidden(QWidget* w);
    static void tabToTheChosen(QRadioButton* first, QRadioButton* second);
    QWidget* area() const { return area_; }
    QWidget* window() const { return window_; }

private:
    QWidget* area_;
    QWidget* window_;
    QGridLayout* grid_;
    int amountWidth_;
    int row_ = 0;
    std::vector<QWidget*> mainStops_;
    std::vector<QWidget*> sideStops_;
    std::vector<NumericEdit*> wholeNumbers_;
};

// A form its window lays out cell by cell, for fields that do not make the
// rows of a CalculatorForm: a row of month boxes, a pair of dates, boxes
// with a unit before and after them. The cells keep the form's look, Tab
// order and whole-number checks.
class FieldGrid final : public FormLayout {
public:
    using FormLayout::addHeading;
    using FormLayout::addLabel;
    using FormLayout::addLine;
    using FormLayout::addMainStop;
    using FormLayout::addSideStop;
    using FormLayout::area;
    using FormLayout::FormLayout;
    using FormLayout::keepPlaceWhenHidden;
    using FormLayout::makeDate;
    using FormLayout::makeNumber;
    using FormLayout::makeText;
    using FormLayout::place;
    using FormLayout::takeRow;
};

QString fromView(std::string_view s);
// The control name of row `index` of a row group: "numOtherDet_2".
QString indexedName(std::string_view name, std::size_t index);
// Puts a pair of option buttons side by side in their own box, so choosing
// in one pair leaves the others alone.
void layOutOptionPair(QWidget* box, QRadioButton* first, QRadioButton* second);

// A calculator's form: built from its rows, it stores every typed figure in
// the window's Inputs at once and shows a Results after each Calculate.
template <class Inputs, class Results> class CalculatorForm final : public FormLayout {
public:
    CalculatorForm(QWidget* area, QWidget* window, Inputs& inputs)
        : FormLayout(area, window)
        , inputs_(inputs)
    {
    }

    void addRows(std::span<const FormRow<Inputs, Results>> rows)
    {
        for (const auto& r : rows)
            addRow(r);
    }

    void addRow(const FormRow<Inputs, Results>& r)
    {
        if (r.lineAbove)
            addLine();
        const int row = takeRow();
        NumericEdit* main = r.main.field ? makeCell(r.main, row, 1) : nullptr;
        NumericEdit* side = r.side.field ? makeCell(r.side, row, 2) : nullptr;
        const FieldSpec* named = r.main.field ? r.main.field : r.side.field;
        const QString caption = !r.label.empty() ? fromView(r.label) : named ? fromView(named->label) : QString();
        addLabel(caption, main ? main : side, row);
        if (main && r.main.store) {
            addMainStop(main);
            NumericEdit* mirror = side && r.side.kind == CellKind::Mirror ? side : nullptr;
            if (mirror)
                mirrors_.push_back(mirror);
            QObject::connect(main, &NumericEdit::valueChanged, window(),
                [this, main, mirror, store = r.main.store, whole = r.main.field->kind == FieldKind::WholeNumber](
                    double v) {
                    // A whole number outside its limits is not stored;
                    // Calculate refuses until it is corrected.
                    if (whole && !main->isWithinLimits(v))
                        return;
                    store(inputs_, v);
                    if (mirror)
                        mirror->setValue(v);
                });
        }
        if (side && r.side.store) {
            addSideStop(side);
            QObject::connect(side, &NumericEdit::valueChanged, window(),
                [this, store = r.side.store](double v) { store(inputs_, v); });
        }
    }

    void addChoice(const FormChoice<Inputs>& c)
    {
        auto* box = new QWidget(area());
        auto* first = new QRadioButton(QString::fromUtf8(c.firstCaption), box);
        first->setObjectName(QString::fromLatin1(c.firstName));
        auto* second = new QRadioButton(QString::fromUtf8(c.secondCaption), box);
        second->setObjectName(QString::fromLatin1(c.secondName));
        (c.firstChosen ? first : second)->setChecked(true);
        layOutOptionPair(box, first, second);
        place(box, takeRow(), 1);
        addMainStop(first);
        addMainStop(second);
        QObject::connect(first, &QRadioButton::toggled, window(), [this, first, second, store = c.store](bool on) {
            store(inputs_, on);
            tabToTheChosen(first, second);
        });
        tabToTheChosen(first, second);
    }

    void addRowGroup(const FormRowGroup<Inputs>& g)
    {
        addLine();
        addHeading(fromView(g.heading));
        if (std::any_of(g.columnHeadings.begin(), g.columnHeadings.end(), [](auto h) { return !h.empty(); })) {
            const int row = takeRow();
            for (std::size_t c = 0; c < g.columnHeadings.size(); ++c)
                place(new QLabel(fromView(g.columnHeadings[c]), area()), row, static_cast<int>(c), 1,
                    c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        }
        for (std::size_t i = 0; i < g.count; ++i) {
            const int row = takeRow();
            TextEdit* text = makeText(*g.text, indexedName(g.text->name, i));
            NumericEdit* amount = makeNumber(*g.amount, CellKind::Input, indexedName(g.amount->name, i));
            NumericEdit* side = makeNumber(*g.side, CellKind::Input, indexedName(g.side->name, i));
            place(text, row, 0);
            place(amount, row, 1);
            place(side, row, 2);
            addMainStop(text);
            addMainStop(amount);
            addSideStop(side);
            QObject::connect(text, &QLineEdit::textChanged, window(),
                [this, i, store = g.storeText](const QString& t) { store(inputs_, i, t.toStdString()); });
            QObject::connect(
                amount, &NumericEdit::valueChanged, window(), [this, i, side, store = g.storeAmount](double v) {
                    store(inputs_, i, v);
                    side->setValue(v);
                });
            QObject::connect(side, &NumericEdit::valueChanged, window(),
                [this, i, store = g.storeSide](double v) { store(inputs_, i, v); });
        }
    }

    void addNotice(const FormNotice<Results>& n)
    {
        const int row = takeRow();
        Notice bound;
        bound.before = new QLabel(fromView(n.before), area());
        bound.field = makeNumber(*n.field, CellKind::Result, fromView(n.field->name));
        bound.after = new QLabel(fromView(n.after), area());
        bound.shown = n.shown;
        bound.value = n.value;
        place(bound.before, row, 0, 1, Qt::AlignRight);
        place(bound.field, row, 1);
        place(bound.after, takeRow(), 0, 3);
        for (QWidget* w : { static_cast<QWidget*>(bound.before), static_cast<QWidget*>(bound.field),
                 static_cast<QWidget*>(bound.after) }) {
            keepPlaceWhenHidden(w);
            w->hide();
        }
        notices_.push_back(bound);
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
        for (NumericEdit* m : mirrors_)
            if (m->text().isEmpty())
                m->setValue(0.0);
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

    NumericEdit* makeCell(const FormCell<Inputs, Results>& c, int row, int column)
    {
        NumericEdit* edit = makeNumber(*c.field, c.kind, fromView(c.field->name));
        place(edit, row, column);
        if (c.afterCalculate)
            shown_.push_back({ edit, c.afterCalculate });
        return edit;
    }

    Inputs& inputs_;
    std::vector<Shown> shown_;
    std::vector<Notice> notices_;
    std::vector<NumericEdit*> mirrors_;
};

} // namespace nettora
