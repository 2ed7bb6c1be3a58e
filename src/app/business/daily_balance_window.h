#pragma once

#include "app/widgets/calculator_form.h"
#include "app/widgets/calculator_window.h"
#include "core/business/daily_balance.h"

namespace nettora {

// frmDayBal: simple interest on a capital amount between two dates, on a
// year of 365 days. The two dates hold each other within 30 years; spin
// buttons step the end date by a day and the rate by a quarter percent.
// Its inputs are the program's.
class DailyBalanceWindow final : public CalculatorWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DailyBalanceWindow)
public:
    explicit DailyBalanceWindow(AppContext& context, QWidget* parent = nullptr);
    ~DailyBalanceWindow() override;

protected:
    Outcome runCalculation() override;
    std::optional<ReportJob> reportJob() override;
    void activated() override;

private:
    void showBalance();
    void spinDate(SpinDirection direction);

    DailyBalanceInputs& inputs_;
    DailyBalanceResults last_;
    CalculatorForm<DailyBalanceInputs, DailyBalanceResults> form_;
};

} // namespace nettora
