#pragma once

#include "app/widgets/print_panel.h"
#include "core/common/saved_inputs.h"
#include "core/common/working.h"
#include "core/print/print_record.h"
#include "core/taxyear/tax_year.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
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
class WorkingPanel;
struct SpinResult;

// What one print writes and runs: the record (or the rows of a multi-row
// table), the report template of the program folder that renders it, and
// the preview window's title.
struct ReportJob {
    PrintBatch batch;
    QString templateName;
    QString previewTitle;
};

// One report of a page series: its template in the program folder and the
// record it reads.
struct SeriesPage {
    std::string templateName;
    PrintBatch batch;
};

// Many reports one after another in one printout, each on pages of its own
// (the payroll run's check sheets, then their totals): made a step at a
// time behind a progress dialog that can cancel it, so a printout of any
// length takes the memory of one report. It goes to the printer, or into a
// PDF file the user names; it has no preview.
struct PageSeries {
    std::size_t steps = 0;
    // Step i (0 .. steps - 1, in order, once each): the report it adds, or
    // none.
    std::function<std::optional<SeriesPage>(std::size_t)> page;
    QString title; // the printout's document name
    QString progressText; // what the progress dialog says
    QString fileCaption; // the file chooser's title and that of a failure's message
    QString suggestedFile; // where the file chooser starts
    // The file the pages are made from, never printed over, and what the
    // user calls it ("payroll file"); empty: none.
    QString readFrom = {};
    QString readFromName = {};
};

// Why a window prints nothing now: the user is shown the message (titled
// `title`) when there is one, else nothing is said.
struct NoPrintout {
    QString message = {};
    QString title = {};
};

// What a window hands over to be printed.
using Printout = std::variant<NoPrintout, ReportJob, PageSeries>;

// What every calculator window shares: its form in a scroll area (so the
// window fits a small screen and its buttons stay in reach), the row of
// buttons along the bottom, Calculate as the default button (Enter anywhere
// in the window runs it), the Setup and print panels, and the notice that
// the program's default rates are in use.
//
// A window derives from it, builds its form on formArea() in its
// constructor, adds its buttons, and ends with finishLayout(). It gives the
// calculation (runCalculation) and, when it prints, what it prints
// (printout). Its object name and caption are given by the main window's
// menu table when it is opened.
//
// Printing is the base's: a window with "&Print" says when its figures are
// taken (PrintMoment, given to addPrintButton) and what it prints, one
// report or a series of them (printout); the base opens the panel, writes
// and runs the report to the preview (where the printout can be exported)
// or the printer, or makes the series, under the busy cursor, and tells the
// user of every failure. A window that cannot print at some moment says why
// in printRefusal.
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
    // When a print takes its figures: the one way the windows' prints
    // differ.
    enum class PrintMoment {
        // "&Print" calculates, and only when that calculates opens the
        // panel; each of the panel's buttons prints the printout of then.
        AfterCalculate,
        // "&Print" writes the record of the figures shown at once (with
        // nothing to print, the focus goes to "&OK" and no panel opens);
        // the panel's buttons run that record's report.
        FiguresShown,
        // "&Print" opens the panel at once; each of its buttons prints the
        // printout of then, as the panel's choices say (the window
        // recalculates in printout where it must).
        OnButton,
    };
    // "&Print" (cmdPrint) with the print panel of that style: "P&rint
    // directly to printer" prints to the printer chosen in Printer Setup,
    // "&View/Export report" to the preview window. With nothing to print
    // the panel stays open.
    QPushButton* addPrintButton(PrintPanel::Style style, PrintMoment moment);
    // "Wor&king" (cmdWorking) with its panel: the steps `working` gives for
    // the window's inputs, taken after every Calculate that calculates (none
    // after one that does not), so the panel always explains the figures
    // shown.
    QPushButton* addWorkingButton(std::function<std::vector<WorkingStep>()> working);

    // Ends the building: Tab goes down the form's columns, then along the
    // buttons; the panels lock the buttons while they are open.
    void finishLayout();

    // The window's calculation on its inputs, showing its results.
    virtual Outcome runCalculation() = 0;
    // What a print of the window's figures writes and runs, taken at the
    // window's PrintMoment; NoPrintout when there is nothing to print.
    virtual Printout printout() { return NoPrintout {}; }
    // Why "&Print" opens no panel now, before anything is calculated or
    // taken; nothing: it may.
    virtual std::optional<NoPrintout> printRefusal() const { return std::nullopt; }
    // Every time the window becomes the active window (the business
    // calculators and quick tax recalculate on what other windows left).
    virtual void activated() { }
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
    WorkingPanel* workingPanel() const { return workingPanel_; }
    QPushButton* calculateButton() const { return calculate_; }

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void print();
    // One of the print panel's buttons.
    void printTo(ReportDestination destination);
    void tell(const NoPrintout& refusal);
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
    QPushButton* calculate_ = nullptr;
    QPushButton* print_ = nullptr;
    WorkingPanel* workingPanel_ = nullptr;
    std::function<std::vector<WorkingStep>()> working_;
    SettingsPanel* settingsPanel_ = nullptr;
    PrintPanel* printPanel_ = nullptr;
    QPointer<QWidget> watchedArea_;
    QPointer<QMdiArea> watchedMdi_;
    PrintMoment printMoment_ = PrintMoment::AfterCalculate;
    // The preview title of the record written by "&Print" (FiguresShown).
    QString heldPreviewTitle_;
    int beeps_ = 0;
};

} // namespace nettora
