#pragma once

// The form the car and business windows were built on before they stood on
// CalculatorForm; it goes once they do.

#include "app/widgets/calculator_form.h"

class QGridLayout;

namespace nettora {

// The part of a form that does not depend on the calculator: the grid of
// labels and fields, the order Tab takes down the columns, and the
// whole-number fields that Calculate checks first.
class LegacyFormLayout : public FormChecks {
public:
    // Lays the form out on `area`, which the window puts in its scroll area;
    // messages about refused entries are shown over `window`.
    LegacyFormLayout(QWidget* area, QWidget* window);
    ~LegacyFormLayout() override = default;
    LegacyFormLayout(const LegacyFormLayout&) = delete;
    LegacyFormLayout& operator=(const LegacyFormLayout&) = delete;

    // A bold heading over the side column ("Cost to company").
    void addSideHeading(const QString& text);

    // False, with the field's message shown and the focus on the field, when
    // a whole-number field holds a figure outside its limits.
    bool acceptInputs() const override;

    // The form's inputs in the order Tab visits them: down the main column,
    // then down the side column.
    std::vector<QWidget*> tabStops() const override;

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
class FieldGrid final : public LegacyFormLayout {
public:
    using LegacyFormLayout::addHeading;
    using LegacyFormLayout::addLabel;
    using LegacyFormLayout::addLine;
    using LegacyFormLayout::addMainStop;
    using LegacyFormLayout::addSideStop;
    using LegacyFormLayout::area;
    using LegacyFormLayout::keepPlaceWhenHidden;
    using LegacyFormLayout::LegacyFormLayout;
    using LegacyFormLayout::makeDate;
    using LegacyFormLayout::makeNumber;
    using LegacyFormLayout::makeText;
    using LegacyFormLayout::place;
    using LegacyFormLayout::takeRow;
};

} // namespace nettora
