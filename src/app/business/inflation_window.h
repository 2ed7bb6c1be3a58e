#pragma once

#include "app/widgets/calculator_form.h"
#include "app/widgets/calculator_window.h"
#include "core/business/inflation.h"

class QLabel;

namespace nettora {

// frmInflation: the future cost of a present amount after a number of years
// of inflation, compounded yearly, and the buying power of the present
// amount then. Spin buttons step the period by a year and the rate by a
// quarter percent. Its inputs are the program's.
class InflationWindow final : public CalculatorWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InflationWindow)
public:
    explicit InflationWindow(AppContext& context, QWidget* parent = nullptr);
    ~InflationWindow() override;

protected:
    Outcome runCalculation() override;
    std::optional<ReportJob> reportJob() override;
    void activated() override;

private:
    InflationInputs& inputs_;
    InflationResults last_;
    CalculatorForm<InflationInputs, InflationResults> form_;
    QLabel* tooLarge_ = nullptr; // Label2(12)
};

} // namespace nettora
