#pragma once

#include "app/widgets/form_window.h"
#include "core/period/quick_tax.h"

namespace nettora {

// The quick tax window "Brisko": the bracket breakdown of one annual
// taxable income. It works on the program-wide taxable income, which every
// tax calculation leaves behind, so it recalculates each time it becomes
// the active window and shows the income of the last calculation made in
// any window (or the one typed here).
class QuickTaxWindow final : public FormWindow<QuickTaxInputs, QuickTaxResults> {
    Q_OBJECT
public:
    explicit QuickTaxWindow(AppContext& context, QWidget* parent = nullptr);

protected:
    Outcome runCalculation() override;
    Printout printout() override;
    void activated() override;
};

} // namespace nettora
