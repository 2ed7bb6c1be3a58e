#pragma once

#include "app/widgets/calculator_form.h"
#include "app/widgets/calculator_window.h"
#include "core/period/quick_tax.h"

#include <array>

namespace nettora {

class NumericEdit;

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
    void printTo(ReportDestination destination) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    FieldGrid form_;
    std::array<NumericEdit*, kQuickTaxBoxes> boxes_ {};
    double income_ = 0.0; // of the last calculation, for the print
    bool watchingArea_ = false;
};

} // namespace nettora
