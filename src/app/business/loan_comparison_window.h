#pragma once

#include "app/business/business_window.h"
#include "core/business/loan_comparison.h"

namespace nettora {

// frmLoanComp: one bond amount and rate over 5, 10, 15, 20, 25 and 30
// years, in a 7 × 4 grid (the heading row and one row per period).
class LoanComparisonWindow final : public BusinessWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoanComparisonWindow)
public:
    explicit LoanComparisonWindow(AppContext& context, QWidget* parent = nullptr);
    ~LoanComparisonWindow() override;

protected:
    Outcome runCalculation() override;
    void activated() override;
    std::optional<PrintBatch> recordToPrint() override;
    BusinessReport report() const override { return kLoanComparisonReport; }

private:
    LoanComparisonValues& values_;
    ComparisonResults last_;
    NumericEdit* amount_ = nullptr; // numBAmt
    NumericEdit* rate_ = nullptr; // numIntRate
    QTableWidget* grid_ = nullptr; // grdPayments
};

} // namespace nettora
