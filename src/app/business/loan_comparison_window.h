#pragma once

#include "app/widgets/form_window.h"
#include "core/business/loan_comparison.h"

class QTableWidget;

namespace nettora {

// frmLoanComp: one bond amount and rate over 5, 10, 15, 20, 25 and 30
// years, in a 7 × 4 grid (the heading row and one row per period). Its
// inputs are the program's.
class LoanComparisonWindow final : public FormWindow<LoanComparisonInputs, ComparisonResults> {
    Q_OBJECT
public:
    explicit LoanComparisonWindow(AppContext& context, QWidget* parent = nullptr);

protected:
    Outcome runCalculation() override;
    Printout printout() override;

private:
    QTableWidget* grid_ = nullptr; // grdPayments
};

} // namespace nettora
