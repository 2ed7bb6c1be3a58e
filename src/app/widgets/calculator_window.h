#pragma once

#include "app/widgets/print_panel.h"
#include "core/common/saved_inputs.h"
#include "core/print/print_record.h"
#include "core/taxyear/tax_year.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QMdiArea;
class QPushButton;
class QScrollArea;

namespace nettora {

struct AppContext;
class FormLayout;
class NumericEdit;
class SettingsPanel;
struct SpinResult;

// What one print writes and runs: the record (or the rows of a multi-row
// table), the report template of the program folder that renders it, and
// the preview window's title.
struct ReportJob {
    PrintBatch batch;
    QString templateName;
    QString previewTitle;
};

// What every calculator window shares: its form in a scroll area (so the
// window fits a small screen and its buttons stay in reach), the row of
// buttons along the bottom, Calculate as the default button (Enter anywhere
// in the window runs it), the Setup and print panels, and the notice that
// the program's default rates are in use.
//
// A window derives from it, builds its form on formArea() in its
// constructor, adds its buttons, and ends with finishLayout(). It gives the
// calculation (runCalculation) and, when it prints, what it prints
// (reportJob). Its object name and caption are given by the main window's
// menu table when it is opened.
class CalculatorWindow : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CalculatorWindow)
public:
    ~CalculatorWindow() override;

    // "&Calculate" (also Enter, the Setup panel's "O&K" and the start of
    // "&Print"). False when nothing was calculated: a field refused its
    // figure (the user is told and that field takes the focus), or the
    // calculation refused (its message, if it has one, is shown).
    bool calculate();

    // The window's caption, then each field shown as a row of its label and
    // its value, tab-separated: a table that pastes cleanly into a
    // spreadsheet or a mail.
    virtual QString resultsText() const;
    // "Copy Results": resultsText() onto the clipboard.
    void copyResults() const;

    // The window's inputs as a kept calculation holds them (under the
    // command line's options); a window with inputs beyond its form adds
    // them.
    virtual SavedInputs savedInputs() const;
    // Takes a kept calculation's inputs and calculates; nothing changes
    // when one of them is refused (the refusal says which).
    virtual std::optional<std::string> applySaved(const SavedInputs& inputs);
    // What a window keeps beyond its fields as one JSON text (the company
    // car's register, as the command line's --register reads it); empty:
    // nothing.
    virtual std::string savedRegister() const { return {}; }
    // Takes such a text back, before the inputs; nothing changes when it is
    // refused (the refusal says why).
    virtual std::optional<std::string> applySavedRegister(std::string_view json)
    {
        (void)json;
        return std::string("this calculator keeps no register");
    }
    // "Clear Inputs": the window back to its opening inputs, fields
    // emptied.
    virtual void clearInputs();

signals:
    // The window is closing (its inputs are still there to keep).
    void closing();

public:
    // How often the window has sounded the system beep (a test listens to
    // this rather than to the loudspeaker).
    int beeps() const { return beeps_; }

protected:
    // What one Calculate did: whether it produced results, and the message
    // the user is shown (empty: none).
    struct Outcome {
        bool calculated = true;
        std::string message = {};
        std::string title = {}; // of the message box; empty: none
        bool error = false; // the message box shows the error icon
        // The income-tax look-up of the calculation, when it made one: it
        // becomes the program's taxable income and tax figures, which the
        // quick tax window starts from. Only Calculate puts it there.
        std::optional<IncomeTaxValues> taxLookUp = {};
    };

    CalculatorWindow(AppContext& context, QWidget* parent);

    AppContext& context() const { return ctx_; }
    // The widget the window's form lies on.
    QWidget* formArea() const { return formArea_; }
    void setForm(FormLayout& form);

    // The buttons along the bottom, in the order they are added.
    QPushButton* addButton(const char* name, const QString& caption);
    // "&OK" (cmdOk): closes the window.
    QPushButton* addOkButton();
    // "&Calculate" (cmdCalculate), the default button.
    QPushButton* addCalculateButton();
    // "&Settings" (cmdSettings) with its Setup panel: the panel's rates are
    // read now; "O&K" saves them and recalculates.
    QPushButton* addSettingsButton(SettingsPanel* panel);
    // "&Print" (cmdPrint) with the print panel. With a flag-driven panel
    // Print calculates, and only when that calculates opens the panel; its
    // two destinations print the window's reportJob. With a business panel
    // Print writes the record of the figures shown at once (refusing, with
    // the focus on "&OK", when there is nothing to print), and the panel's
    // buttons run the report.
    QPushButton* addPrintButton(PrintPanel::Style style);

    // Ends the building: Tab goes down the form's columns, then along the
    // buttons; the panels lock the buttons while they are open.
    void finishLayout();

    // The window's calculation on its inputs, showing its results.
    virtual Outcome runCalculation() = 0;
    // What a print of the window's last calculation writes and runs;
    // nothing when there is nothing to print.
    virtual std::optional<ReportJob> reportJob() { return std::nullopt; }
    // Every time the window becomes the active window (the business
    // calculators and quick tax recalculate on what other windows left).
    virtual void activated() { }
    // Writes the print record and runs the report to `destination`.
    virtual void printTo(ReportDestination destination);
    // What "&Print" does before the print panel opens; false keeps it
    // closed. Unless a window says otherwise: as its panel's style says.
    virtual bool readyToPrint();
    // Called from printTo: the print was refused and the panel stays open.
    void keepPrintPanelOpen() { keepPanelOpen_ = true; }
    // The form changed size (a panel of it shown or hidden): the window
    // takes its new size.
    void refit() { fitToRoom(); }
    // "&OK", or the first button when the window has none.
    void focusOk();
    void beep();
    // One press of a spin button beside `field`: the field takes the value
    // the calculation's rule gave (with a beep where the rule says so) and
    // the window recalculates; the focus goes to "&OK" either way.
    void applySpin(NumericEdit* field, const SpinResult& spin);

    SettingsPanel* settingsPanel() const { return settingsPanel_; }
    PrintPanel* printPanel() const { return printPanel_; }
    QPushButton* calculateButton() const { return calculate_; }

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void print();
    void showDefaultRatesNotice(bool inUse);
    void watchActivation();
    // Makes the window as tall as its form when there is room, else as tall
    // as the room there is, with the form scrolling.
    void fitToRoom();
    int roomForTheWindow() const;
    // Moves the window back inside the main window's window area when part
    // of it lies past the area's right or bottom edge.
    void keepInsideTheArea();

    AppContext& ctx_;
    QLabel* defaultRatesNotice_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* formArea_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    FormLayout* form_ = nullptr;
    std::vector<QPushButton*> buttons_;
    bool silentRefusal_ = false;
    bool keepPanelOpen_ = false;
    QPushButton* calculate_ = nullptr;
    QPushButton* print_ = nullptr;
    SettingsPanel* settingsPanel_ = nullptr;
    PrintPanel* printPanel_ = nullptr;
    QPointer<QWidget> watchedArea_;
    QPointer<QMdiArea> watchedMdi_;
    PrintPanel::Style printStyle_ = PrintPanel::Style::FlagDriven;
    int beeps_ = 0;
};

} // namespace nettora
