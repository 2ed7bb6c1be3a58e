#pragma once

#include "app/business/business_window.h"
#include "core/business/loan_schedule.h"

#include <array>
#include <optional>

class QChartView;
class QCheckBox;
class QFrame;
class QGroupBox;
class QRadioButton;

namespace nettora {

// frmLoans: a loan repaid by equal monthly instalments. One of its four
// values is solved from the other three (the "Calculate Mode" options; the
// solved field is yellow and read-only), with the finance charges on
// request, the monthly or annual schedule in a grid beside a chart of the
// balance and the interest paid, and eight reports (with or without the
// schedule, one layout per mode). The loan values are the program's, so a
// reopened window shows the last loan.
class LoanWindow final : public BusinessWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoanWindow)
public:
    explicit LoanWindow(AppContext& context, QWidget* parent = nullptr);
    ~LoanWindow() override;

    // "Mo&nthly Amort." and "&Annual Amort.": the grid panel, or nothing
    // (the focus on the principal) when the loan has no such schedule.
    void showSchedule(ScheduleKind kind);

protected:
    Outcome runCalculation() override;
    void activated() override;
    std::optional<PrintBatch> recordToPrint() override;
    BusinessReport report() const override;
    bool readyToPrint() override;
    void printTo(ReportDestination destination) override;

private:
    void chooseMode(int option);
    void styleForMode();
    void fillInputs();
    void showSolved(const LoanCalcResult& result);
    void showTotals();
    void toggleFinCharges();
    void closeSchedule();
    std::optional<ScheduleKind> printedSchedule() const;

    LoanValues& loan_;
    std::array<NumericEdit*, 4> fields_ {}; // numPrinAmount, numPeriod, numIntRate, numMonRePay
    QLabel* heading_ = nullptr; // Label12(1)
    QLabel* errorMarker_ = nullptr; // Text1
    NumericEdit* totalInterest_ = nullptr; // numAns1
    NumericEdit* totalRepayments_ = nullptr; // numAns2
    std::array<QRadioButton*, 4> modes_ {};
    QFrame* gridPanel_ = nullptr; // fraGrid
    QTableWidget* grid_ = nullptr; // grdPayments
    QChartView* chart_ = nullptr;
    QCheckBox* includeSchedule_ = nullptr; // Check1
    QGroupBox* scheduleKind_ = nullptr; // fraIncAmort
    QRadioButton* annual_ = nullptr; // Option1(0)
    QRadioButton* monthly_ = nullptr; // Option1(1)
};

} // namespace nettora
