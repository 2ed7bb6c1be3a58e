#pragma once

#include "app/widgets/form_window.h"
#include "core/business/daily_balance.h"

namespace nettora {

// frmDayBal: simple interest on a capital amount between two dates, on a
// year of 365 days. The two dates hold each other within 30 years; spin
// buttons step the end date by a day and the rate by a quarter percent.
// Its inputs are the program's.
class DailyBalanceWindow final : public FormWindow<DailyBalanceInputs, DailyBalanceResults> {
    Q_OBJECT
public:
    explicit DailyBalanceWindow(AppContext& context, QWidget* parent = nullptr);

protected:
    Outcome runCalculation() override;
    Printout printout() override;
    void activated() override;

private:
    void showBalance();
    void spinDate(SpinDirection direction);
};

} // namespace nettora
