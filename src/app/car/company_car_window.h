#pragma once

#include "app/widgets/calculator_form.h"
#include "app/widgets/calculator_window.h"
#include "core/car/car_records.h"
#include "core/car/company_car.h"
#include "core/car/company_car_register.h"

#include <vector>

class QLabel;
class QPushButton;

namespace nettora {

// What the company-car window shows after a calculation: the results of the
// vehicle on view, that vehicle as the calculation left it, and the
// register's totals.
struct CompanyCarShown {
    CompanyCarResults results;
    CompanyCarVehicle vehicle;
    double totAdjustTaxableInc = 0.0;
    double totSARSDeductionClaim = 0.0;
};

// Lays the company-car window's fields out on `form`: the vehicle down the
// left side; fuel, expenses and the benefit amounts down the right. Every
// control the registration number gates goes into `gated`. Returns the label
// that says why nothing was calculated.
QLabel* layOutCompanyCarForm(CalculatorForm<CompanyCarRegister, CompanyCarShown>& form, std::vector<QWidget*>& gated);

// The company-car window ("Full use of Company Car"): the register of the
// cars one employee used in the tax year, one vehicle at a time. Add,
// Delete, Forward and Back (wrapping round) move through the register;
// the vehicle's registration number gates the rest of the window. The
// register lives in the program's state, so closing and reopening the
// window shows vehicle 1 with everything typed. Calculate runs the
// fringe-benefit calculation over the whole register and shows the vehicle
// on view and the totals; Print writes one compcar row per vehicle.
class CompanyCarWindow final : public CalculatorWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompanyCarWindow)
public:
    explicit CompanyCarWindow(AppContext& context, QWidget* parent = nullptr);
    ~CompanyCarWindow() override;

    // The register is the calculation: kept whole, its fields with it.
    SavedInputs savedInputs() const override { return {}; }
    std::optional<std::string> applySaved(const SavedInputs& inputs) override;
    std::string savedRegister() const override;
    std::optional<std::string> applySavedRegister(std::string_view json) override;

protected:
    Outcome runCalculation() override;
    Printout printout() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // Shows the register as the window opens on it: vehicle 1, calculated,
    // or a blank vehicle for the whole year.
    void openOnRegister();
    CompanyCarVehicle& vehicle() { return editedVehicle(reg_); }
    // Shows what the last calculation gave for the vehicle on view.
    void showCalculation();
    void applyAvailability(AvailabilityCause cause);
    // Every control the registration number gates, on or off.
    void setGated(bool enabled);
    void setCaption();
    void showSplitBox();

    // Shows the vehicle and the calculation a register step left; false when
    // the step did nothing.
    bool showStep(const RegisterStep& step);
    void add();
    void remove();
    void move(bool forward);

    CompanyCarRegister& reg_;
    CalculatorForm<CompanyCarRegister, CompanyCarShown> form_;
    CompCarOutcome last_;
    bool dateErrorFlag_ = false;
    std::vector<QWidget*> gated_;
    QLabel* reason_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* forward_ = nullptr;
    QPushButton* print_ = nullptr;
};

} // namespace nettora
