#pragma once

#include "app/business/business_widgets.h"
#include "app/widgets/form_window.h"
#include "core/business/loan_schedule.h"
#include "core/business/loans.h"

#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;
class QTableWidget;

namespace nettora {

// frmLoans: a loan repaid by equal monthly instalments. One of its four
// values is solved from the other three (the "Calculate Mode" options; the
// solved field is yellow and read-only), with the finance charges on
// request, the monthly or annual schedule in a grid beside a chart of the
// balance and the interest paid, and eight reports (with or without the
// schedule, one layout per mode). The loan is the program's, so a reopened
// window shows the last loan.
class LoanWindow final : public FormWindow<LoanInputs, LoanResults> {
    Q_OBJECT
public:
    explicit LoanWindow(AppContext& context, QWidget* parent = nullptr);

    // The quantity solved is what the calculation finds, not an input: a
    // kept loan leaves it out, as the command line's --solve wants.
    SavedInputs savedInputs() const override;

    // "Mo&nthly Amort." and "&Annual Amort.": the grid panel, or nothing
    // (the focus on the principal) when the loan has no such schedule.
    void showSchedule(ScheduleKind kind);

protected:
    Outcome runCalculation() override;
    Printout printout() override;
    void activated() override;

private:
    void addModeChoice();
    void addSchedulePanel();
    void styleForMode();
    void showTotals();
    void toggleFinCharges();
    void closeSchedule();
    std::optional<ScheduleKind> printedSchedule() const;

    QLabel* heading_ = nullptr; // Label12(1)
    QLabel* errorMarker_ = nullptr; // Text1
    class SchedulePanel;
    SchedulePanel* gridPanel_ = nullptr; // fraGrid
    QTableWidget* grid_ = nullptr; // grdPayments
    ChartView chart_;
    QCheckBox* includeSchedule_ = nullptr; // Check1
    QRadioButton* monthly_ = nullptr; // Option1(1)
};

} // namespace nettora
