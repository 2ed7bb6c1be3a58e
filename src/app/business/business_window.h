#pragma once

#include "app/widgets/calculator_window.h"
#include "app/widgets/legacy_form.h"
#include "core/business/business_fields.h"
#include "core/business/business_records.h"

#include <QPointer>

#include <optional>

class QMdiArea;
class QTableWidget;

namespace nettora {

class SpinButton;

// The form of a business calculator: rows of a label, a field and its unit
// ("months.", "% p.a."), in one block of columns or two side by side (the
// loan buster's columns). Typed fields come from the calculator's field
// table in the core, with its limits and its message box.
class BusinessForm final : public LegacyFormLayout {
public:
    BusinessForm(QWidget* area, QWidget* window);

    // A new row; `block` 0 is the left label-field-unit columns, 1 the right.
    int newRow() { return takeRow(); }

    // A typed field: its label ("Principal amount : R"), the field in its
    // display pattern, its unit. A value outside its limits is refused; a
    // field with a message shows it (error icon, its title), the others
    // refuse silently.
    NumericEdit* addField(const BusinessField& field, int row, int block = 0);
    // A read-only figure shown by the calculation.
    NumericEdit* addResult(
        const QString& name, const QString& label, const QString& pattern, const QString& unit, int row, int block = 0);
    // A date field of the table (dd/mm/yyyy); its messages are the window's.
    DateEdit* addDate(const BusinessField& field, int row);
    // Any other widget in the grid.
    void put(QWidget* w, int row, int column, int columnSpan = 1, Qt::Alignment align = {})
    {
        place(w, row, column, columnSpan, align);
    }
    void putOver(QWidget* w, int row, int column, int rowSpan, int columnSpan)
    {
        placeOver(w, row, column, rowSpan, columnSpan);
    }
    using LegacyFormLayout::setSpareWidthColumn;
    QLabel* addText(const QString& text, int row, int column, int columnSpan = 1);
    void addTabStop(QWidget* w) { addMainStop(w); }
    // The label in front of a field, by the field's control name.
    QLabel* labelOf(const QString& control) const;

    // Columns of a block: label, field, unit, then the spin button.
    static constexpr int kColumnsPerBlock = 4;

private:
    QLabel* addCaption(const QString& caption, QWidget* buddy, int row, int block);
    std::vector<std::pair<QString, QLabel*>> labels_;
};

// A grid of texts as the business calculators show their tables (the loan
// schedules, the loan comparison): the heading row first, bold and centred,
// the amounts centred. Filled with its updates off, so a 600-month schedule
// appears at once.
void fillGrid(QTableWidget* grid, const GridText& rows);

// What the business calculator windows share: they fill their fields from
// the program-wide values and calculate every time they become the active
// window; their spin buttons may beep; and their "&Print" writes the
// record of the last calculation at once (refusing, with the focus on
// "&OK", when there is nothing to print) and shows the print panel, whose
// buttons run the report.
class BusinessWindow : public CalculatorWindow {
    Q_OBJECT
public:
    ~BusinessWindow() override;

    // How often the window has sounded the system beep (a test listens to
    // this rather than to the loudspeaker).
    int beeps() const { return beeps_; }

protected:
    BusinessWindow(AppContext& context, const char* name, const char* caption, QWidget* parent);

    BusinessForm& form() { return form_; }
    QPushButton* okButton() const { return ok_; }
    // "&OK", "&Calculate" and ("&Print" with the business print panel) in
    // that order; a window adds its own buttons between them.
    void addStandardButtons();
    void addPrint();

    // Every time the window becomes the active window.
    virtual void activated() = 0;
    void beep();
    // After a spin button: the focus always goes to "&OK".
    void focusOk();

    // The record "&Print" writes from the last calculation; nothing when the
    // window does not print now.
    virtual std::optional<PrintBatch> recordToPrint() = 0;
    virtual BusinessReport report() const = 0;

    bool readyToPrint() override;
    void printTo(ReportDestination destination) override;
    void showEvent(QShowEvent* event) override;

private:
    BusinessForm form_;
    QPushButton* ok_ = nullptr;
    QPointer<QMdiArea> watchedMdi_;
    int beeps_ = 0;
};

} // namespace nettora
