#pragma once

#include "app/widgets/form_window.h"
#include "core/business/inflation.h"

class QLabel;

namespace nettora {

// frmInflation: the future cost of a present amount after a number of years
// of inflation, compounded yearly, and the buying power of the present
// amount then. Spin buttons step the period by a year and the rate by a
// quarter percent. Its inputs are the program's.
class InflationWindow final : public FormWindow<InflationInputs, InflationResults> {
    Q_OBJECT
public:
    explicit InflationWindow(AppContext& context, QWidget* parent = nullptr);

protected:
    Outcome runCalculation() override;
    Printout printout() override;

private:
    QLabel* tooLarge_ = nullptr; // Label2(12)
};

} // namespace nettora
