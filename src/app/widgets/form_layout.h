#pragma once

// The part of a calculator's form that does not depend on the calculator
// (defined in calculator_form.cpp, and calculator_form_saving.cpp for what
// it keeps and clears).

#include "app/widgets/date_edit.h"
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

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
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

// What a screen reader says of a field beside its name: its limits, or
// that it is a result.
QString fieldDescription(const FieldSpec& spec, CellKind kind);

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

    // Called after the user changes the input of `spec` and it is stored
    // (a box ticked, an answer chosen, a figure typed).
    void onChange(const FieldSpec& spec, std::function<void()> then)
    {
        reactions_.push_back({ &spec, std::move(then) });
    }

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

    // What binds the form's fields to the calculation's inputs, with the
    // inputs already in hand (calculator_form_binding.cpp).

    // Runs what the window asked for on a change of `spec`'s input.
    void changed(const FieldSpec& spec) const;
    // Stores what the user puts into the field w of `spec` through `store`
    // (a figure, a date, a box as 1 or 0) or `storeText`, and tells
    // onChange: a figure the field would refuse stores the value it last
    // took, a date outside its limits stores nothing. Nothing is stored
    // while the form is being filled.
    void connectInput(QWidget* w, const FieldSpec& spec, std::function<void(double)> store,
        std::function<void(const std::string&)> storeText);
    // A group of like rows and where each row's text, amount and side
    // amount go.
    struct GroupShape {
        std::string_view heading;
        std::string_view option;
        std::array<std::string_view, 3> columnHeadings;
        std::size_t count;
        const FieldSpec* text;
        const FieldSpec* amount;
        const FieldSpec* side;
    };
    struct GroupStores {
        std::function<void(std::size_t, const std::string&)> text;
        std::function<void(std::size_t, double)> amount;
        std::function<void(std::size_t, double)> side;
    };
    void addGroup(const GroupShape& g, int block, const GroupStores& stores);
    // Two date fields of one period: their limits as the other date stands,
    // and what the window says of a refused date.
    struct DatePairRules {
        std::function<DateLimits()> startLimits;
        std::function<DateLimits()> endLimits;
        std::function<Refusal(DayNumber typed)> refuseStart;
        std::function<Refusal(DayNumber typed)> refuseEnd;
        bool openingValueWhenHidden = false;
    };
    void pairDateFields(const FieldSpec& startSpec, const FieldSpec& endSpec, const DatePairRules& rules);

    // True while the form fills its fields from the inputs.
    bool loading_ = false;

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
    struct Reaction {
        const FieldSpec* spec;
        std::function<void()> then;
    };
    std::vector<Reaction> reactions_;
};

// Puts a pair of option buttons side by side in their own box, so choosing
// in one pair leaves the others alone.
void layOutOptionPair(QWidget* box, QRadioButton* first, QRadioButton* second);

// A label in bold type named `name` (a heading, a marker beside a field).
QLabel* boldLabel(const QString& text, const char* name, QWidget* parent);

} // namespace nettora
