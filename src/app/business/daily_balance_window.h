#pragma once

#include "app/business/business_window.h"
#include "core/business/daily_balance.h"

namespace nettora {

// frmDayBal: simple interest on a capital amount between two dates, on a
// year of 365 days. The two dates hold each other within 30 years; spin
// buttons step the end date by a day and the rate by a quarter percent.
class DailyBalanceWindow final : public BusinessWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DailyBalanceWindow)
public:
    explicit DailyBalanceWindow(AppContext& context, QWidget* parent = nullptr);
    ~DailyBalanceWindow() override;

    const DailyBalanceResults& lastResults() const { return last_; }

protected:
    Outcome runCalculation() override;
    void activated() override;
    std::optional<PrintBatch> recordToPrint() override;
    BusinessReport report() const override { return kDailyBalanceReport; }

private:
    void calculateAndShow();
    void spinDate(SpinDirection direction);
    void spinRate(SpinDirection direction);

    DailyBalanceValues& values_;
    DailyBalanceResults last_;
    NumericEdit* capital_ = nullptr; // numCapAmount
    DateEdit* start_ = nullptr; // dtStartDate
    DateEdit* end_ = nullptr; // dtEndDate
    NumericEdit* rate_ = nullptr; // numIntRate
    NumericEdit* interest_ = nullptr; // numAnsDB1
    NumericEdit* days_ = nullptr; // numAnsDB2
};

} // namespace nettora
