#pragma once

#include "app/widgets/calculator_form.h"
#include "app/widgets/calculator_window.h"
#include "core/business/loan_comparison.h"

class QTableWidget;

namespace nettora {

// frmLoanComp: one bond amount and rate over 5, 10, 15, 20, 25 and 30
// years, in a 7 × 4 grid (the heading row and one row per period). Its
// inputs are the program's.
class LoanComparisonWindow final : public CalculatorWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoanComparisonWindow)
public:
    explicit LoanComparisonWindow(AppContext& context, QWidget* parent = nullptr);
    ~LoanComparisonWindow() override;

protected:
    Outcome runCalculation() override;
    std::optional<ReportJob> reportJob() override;
    void activated() override;

private:
    LoanComparisonInputs& inputs_;
    ComparisonResults last_;
    CalculatorForm<LoanComparisonInputs, ComparisonResults> form_;
    QTableWidget* grid_ = nullptr; // grdPayments
};

} // namespace nettora
