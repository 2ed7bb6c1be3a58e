#pragma once

#include "app/widgets/calculator_form.h"
#include "app/widgets/calculator_window.h"
#include "core/period/quick_tax.h"

namespace nettora {

// The quick tax window "Brisko": the bracket breakdown of one annual
// taxable income. It works on the program-wide taxable income, which every
// tax calculation leaves behind, so it recalculates each time it becomes
// the active window and shows the income of the last calculation made in
// any window (or the one typed here).
class QuickTaxWindow final : public CalculatorWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickTaxWindow)
public:
    explicit QuickTaxWindow(AppContext& context, QWidget* parent = nullptr);
    ~QuickTaxWindow() override;

protected:
    Outcome runCalculation() override;
    std::optional<ReportJob> reportJob() override;
    void activated() override;

private:
    QuickTaxInputs& inputs_;
    QuickTaxResults last_;
    CalculatorForm<QuickTaxInputs, QuickTaxResults> form_;
};

} // namespace nettora
