#pragma once

#include "package/package.h"
#include "report/print_record.h"

#include <QWidget>

#include <vector>

class QGridLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace nettora {

struct AppContext;
class NumericEdit;
class PrintPanel;
class RAExplainedPanel;
class SettingsPanel;

// One of the four salary-package windows (net to gross or gross to net,
// monthly or annual). Every field stores its number in the window's inputs
// as it is typed; "&Calculate" (also Enter, the Setup panel's "O&K" and the
// start of "&Print") runs the package calculation on them and shows the
// result fields. The window keeps the figures of its last Calculate for the
// R/A explanation and the printed package.
class SalaryPackageWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalaryPackageWindow)
public:
    SalaryPackageWindow(AppContext& context, PackageKind kind, QWidget* parent = nullptr);
    ~SalaryPackageWindow() override;

    PackageKind kind() const { return kind_; }
    const PackageInputs& inputs() const { return inputs_; }
    const PackageResults& lastResults() const { return last_; }

    // "&Calculate". False when a whole-number field holds a figure it
    // refuses: the user is told, that field takes the focus and nothing is
    // calculated until it is corrected.
    bool calculate();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Bound;

    void buildFields(QGridLayout* grid);
    void buildButtons(QVBoxLayout* column);
    void buildPanels();
    void setTabOrderDownTheColumns();
    void tabToTheChosenDirective();
    bool acceptWholeNumbers();
    void showResults();
    void openSettings();
    void explainRetirementAnnuity();
    void print();
    void printTo(ReportDestination destination);

    AppContext& ctx_;
    const PackageKind kind_;
    PackageInputs inputs_;
    PackageResults last_;

    std::vector<Bound> bound_;
    std::vector<QWidget*> mainColumnInputs_; // in tab order
    std::vector<QWidget*> costColumnInputs_;
    QRadioButton* directiveYes_ = nullptr;
    QRadioButton* directiveNo_ = nullptr;
    NumericEdit* onceOff_ = nullptr;
    QLabel* onceOffBefore_ = nullptr;
    QLabel* onceOffAfter_ = nullptr;

    QPushButton* ok_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QPushButton* settings_ = nullptr;
    QPushButton* raExplained_ = nullptr;
    QPushButton* print_ = nullptr;

    SettingsPanel* settingsPanel_ = nullptr;
    RAExplainedPanel* raPanel_ = nullptr;
    PrintPanel* printPanel_ = nullptr;
};

} // namespace nettora
