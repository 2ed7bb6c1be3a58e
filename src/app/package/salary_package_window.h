#pragma once

#include "app/widgets/calculator_form.h"
#include "app/widgets/calculator_window.h"
#include "core/package/package.h"

namespace nettora {

class RAExplainedPanel;

// One of the four salary-package windows (net to gross or gross to net,
// monthly or annual). Every field stores its number in the window's inputs
// as it is typed; "&Calculate" (also Enter, the Setup panel's "O&K" and the
// start of "&Print") runs the package calculation on them and shows the
// result fields. The window keeps the figures of its last Calculate for the
// R/A explanation and the printed package.
class SalaryPackageWindow final : public CalculatorWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalaryPackageWindow)
public:
    SalaryPackageWindow(AppContext& context, PackageKind kind, QWidget* parent = nullptr);
    ~SalaryPackageWindow() override;

    PackageKind kind() const { return kind_; }
    const PackageInputs& inputs() const { return inputs_; }
    const PackageResults& lastResults() const { return last_; }

protected:
    Outcome runCalculation() override;
    Printout printout() override;

private:
    void explainRetirementAnnuity();

    const PackageKind kind_;
    PackageInputs inputs_;
    PackageResults last_;
    CalculatorForm<PackageInputs, PackageResults> form_;
    RAExplainedPanel* raPanel_ = nullptr;
};

} // namespace nettora
