#pragma once

#include "app/business/business_window.h"
#include "core/business/inflation.h"

namespace nettora {

// frmInflation: the future cost of a present amount after a number of years
// of inflation, compounded yearly, and the buying power of the present
// amount then. Spin buttons step the period by a year and the rate by a
// quarter percent.
class InflationWindow final : public BusinessWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InflationWindow)
public:
    explicit InflationWindow(AppContext& context, QWidget* parent = nullptr);
    ~InflationWindow() override;

protected:
    Outcome runCalculation() override;
    void activated() override;
    std::optional<PrintBatch> recordToPrint() override;
    BusinessReport report() const override { return kInflationReport; }

private:
    void spinPeriod(SpinDirection direction);
    void spinRate(SpinDirection direction);

    InflationValues& values_;
    NumericEdit* cost_ = nullptr; // numPresCost
    NumericEdit* period_ = nullptr; // numPeriod
    NumericEdit* rate_ = nullptr; // numInflaRate
    NumericEdit* future_ = nullptr; // numAns1
    NumericEdit* buyingPower_ = nullptr; // numAns2
    QLabel* tooLarge_ = nullptr; // Label2(12)
};

} // namespace nettora
