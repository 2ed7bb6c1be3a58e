#pragma once

#include "app/business/business_window.h"
#include "core/business/loan_buster.h"

#include <array>
#include <cstdint>

class QChartView;

namespace nettora {

// frmLoanBuster: a loan and what a fixed extra payment every month does to
// it: the shorter period in whole months, the payment with the extra, the
// new finance charges and the saving, beside the loan as agreed, and a
// chart of the balance owing with and without the extra payment. Its
// monthly repayment is the loan calculator's.
class LoanBusterWindow final : public BusinessWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoanBusterWindow)
public:
    explicit LoanBusterWindow(AppContext& context, QWidget* parent = nullptr);
    ~LoanBusterWindow() override;

    const BusterResults& lastResults() const { return last_; }

protected:
    Outcome runCalculation() override;
    void activated() override;
    std::optional<PrintBatch> recordToPrint() override;
    BusinessReport report() const override { return kLoanBusterReport; }

private:
    void showResults();

    LoanBusterValues& buster_;
    // BusterPeriod belongs to the window: a reopened window starts without
    // a period, the other inputs are the program's.
    std::int16_t period_ = 0;
    BusterResults last_;
    std::array<NumericEdit*, 4> fields_ {}; // numPrinAmount, numPeriod, numIntRate, numXtraPay
    NumericEdit* repayment_ = nullptr; // numMonRePay
    std::array<NumericEdit*, 8> answers_ {}; // numAns1(0..7)
    NumericEdit* newPeriod_ = nullptr; // numAns2
    QChartView* chart_ = nullptr;
};

} // namespace nettora
