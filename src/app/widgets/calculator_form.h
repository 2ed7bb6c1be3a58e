#pragma once

// A calculator's form: its rows (form_rows.h) laid out on the shared grid
// (form_layout.h) and bound to the calculation's inputs and results.

#include "app/widgets/date_edit.h"
#include "app/widgets/form_layout.h"
#include "app/widgets/form_rows.h"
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
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace nettora {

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
        addGroup({ g.heading, g.option, g.columnHeadings, g.count, g.text, g.amount, g.side }, block,
            { .text = [this, store = g.storeText](std::size_t i, const std::string& t) { store(inputs_, i, t); },
                .amount = [this, store = g.storeAmount](std::size_t i, double v) { store(inputs_, i, v); },
                .side = [this, store = g.storeSide](std::size_t i, double v) { store(inputs_, i, v); } });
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
        pairDateFields(*pair.start, *pair.end,
            { .startLimits = [this, f = pair.startLimits] { return f(inputs_); },
                .endLimits = [this, f = pair.endLimits] { return f(inputs_); },
                .refuseStart = [this, f = pair.refuseStart](DayNumber typed) { return f(inputs_, typed); },
                .refuseEnd = [this, f = pair.refuseEnd](DayNumber typed) { return f(inputs_, typed); },
                .openingValueWhenHidden = pair.openingValueWhenHidden });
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
        connectInput(
            w, *f.spec, [this, store = f.store](double v) { store(inputs_, v); },
            [this, store = f.storeText](const std::string& t) { store(inputs_, t); });
        if (auto* edit = qobject_cast<NumericEdit*>(w))
            loaders_.push_back([edit, load = f.load](const Inputs& in) { edit->setValue(load(in)); });
        else if (auto* dateEdit = qobject_cast<DateEdit*>(w))
            loaders_.push_back(
                [dateEdit, load = f.load](const Inputs& in) { dateEdit->setValue(static_cast<DayNumber>(load(in))); });
        else if (auto* textEdit = qobject_cast<TextEdit*>(w))
            loaders_.push_back([textEdit, load = f.loadText](
                                   const Inputs& in) { textEdit->setText(QString::fromStdString(load(in))); });
        else if (auto* box = qobject_cast<QCheckBox*>(w))
            loaders_.push_back([box, load = f.load](const Inputs& in) { box->setChecked(load(in) != 0.0); });
    }

    Inputs& inputs_;
    std::vector<Shown> shown_;
    std::vector<Notice> notices_;
    std::vector<std::function<void(const Inputs&)>> loaders_;
    std::vector<Bound> bound_;
};

} // namespace nettora
