#pragma once

#include "app/business/business_widgets.h"
#include "app/widgets/form_window.h"
#include "core/business/loan_buster.h"

namespace nettora {

// frmLoanBuster: a loan and what a fixed extra payment every month does to
// it: the shorter period in whole months, the payment with the extra, the
// new finance charges and the saving, beside the loan as agreed, and a
// chart of the balance owing with and without the extra payment. Its
// inputs are the program's but for the period, which starts at 0 each time
// the window opens; its monthly repayment is the loan calculator's.
class LoanBusterWindow final : public FormWindow<LoanBusterInputs, BusterResults> {
    Q_OBJECT
public:
    explicit LoanBusterWindow(AppContext& context, QWidget* parent = nullptr);

protected:
    Outcome runCalculation() override;
    Printout printout() override;

private:
    ChartView chart_;
};

} // namespace nettora
