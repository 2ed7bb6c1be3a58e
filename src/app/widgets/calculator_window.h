#pragma once

#include "app/widgets/print_panel.h"
#include "core/print/print_record.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollArea;

namespace nettora {

struct AppContext;
class FormLayout;
class SettingsPanel;

// What every calculator window shares: its form in a scroll area (so the
// window fits a small screen and its buttons stay in reach), the row of
// buttons along the bottom, Calculate as the default button (Enter anywhere
// in the window runs it), the Setup and print panels, and the notice that
// the program's default rates are in use.
//
// A window derives from it, builds its form on formArea() in its
// constructor, adds its buttons, and ends with finishLayout(). It gives the
// calculation (runCalculation) and, when it prints, the report (printTo).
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

protected:
    // What one Calculate did: whether it produced results, and the message
    // the user is shown (empty: none).
    struct Outcome {
        bool calculated = true;
        std::string message;
        std::string title = {}; // of the message box; empty: none
        bool error = false; // the message box shows the error icon
    };

    CalculatorWindow(AppContext& context, QWidget* parent);

    AppContext& context() const { return ctx_; }
    // The widget the window's form lies on.
    QWidget* formArea() const { return formArea_; }
    void setForm(const FormLayout& form) { form_ = &form; }

    // The buttons along the bottom, in the order they are added.
    QPushButton* addButton(const char* name, const QString& caption);
    // "&OK" (cmdOk): closes the window.
    QPushButton* addOkButton();
    // "&Calculate" (cmdCalculate), the default button.
    QPushButton* addCalculateButton();
    // "&Settings" (cmdSettings) with its Setup panel: the panel's rates are
    // read now; "O&K" saves them and recalculates.
    QPushButton* addSettingsButton(SettingsPanel* panel);
    // "&Print" (cmdPrint) with the print panel: Print calculates, and only
    // when that calculates opens the panel; its two destinations call
    // printTo.
    QPushButton* addPrintButton(PrintPanel::Style style);

    // Ends the building: Tab goes down the form's columns, then along the
    // buttons; the panels lock the buttons while they are open.
    void finishLayout();

    // The window's calculation on its inputs, showing its results.
    virtual Outcome runCalculation() = 0;
    // Writes the print record and runs the report to `destination`.
    virtual void printTo(ReportDestination destination);
    // What "&Print" does before the print panel opens; false keeps it
    // closed. Unless a window says otherwise: a Calculate, the panel opening
    // only when it calculates (a silent refusal beeps).
    virtual bool readyToPrint();
    // Called from printTo: the print was refused and the panel stays open.
    void keepPrintPanelOpen() { keepPanelOpen_ = true; }
    // The form changed size (a panel of it shown or hidden): the window
    // takes its new size.
    void refit() { fitToRoom(); }

    SettingsPanel* settingsPanel() const { return settingsPanel_; }
    PrintPanel* printPanel() const { return printPanel_; }
    QPushButton* calculateButton() const { return calculate_; }

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void print();
    void showDefaultRatesNotice(bool inUse);
    // Makes the window as tall as its form when there is room, else as tall
    // as the room there is, with the form scrolling.
    void fitToRoom();
    int roomForTheWindow() const;

    AppContext& ctx_;
    QLabel* defaultRatesNotice_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* formArea_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    const FormLayout* form_ = nullptr;
    std::vector<QPushButton*> buttons_;
    bool silentRefusal_ = false;
    bool keepPanelOpen_ = false;
    QPushButton* calculate_ = nullptr;
    QPushButton* print_ = nullptr;
    SettingsPanel* settingsPanel_ = nullptr;
    PrintPanel* printPanel_ = nullptr;
    QPointer<QWidget> watchedArea_;
};

} // namespace nettora
