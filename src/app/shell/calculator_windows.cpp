#include "shell/calculator_windows.h"

#include <QWidget>

namespace nettora {

namespace {

class EmptyCalculatorWindow final : public QWidget {
public:
    QSize sizeHint() const override { return { 480, 320 }; }
};

} // namespace

std::unique_ptr<QWidget> makeEmptyCalculatorWindow(AppContext&)
{
    return std::make_unique<EmptyCalculatorWindow>();
}

std::vector<WindowEntry> calculatorWindows()
{
    const WindowFactory empty = makeEmptyCalculatorWindow;
    return {
        // Salary packages: net to gross, then gross to net.
        { "frmNettoraMon", "Nettora : Monthly Calculation", empty, AfterOpen::Cascade, WindowFrame::Fixed },
        { "frmNettoraAnn", "Nettora : Annual Calculation", empty, AfterOpen::Cascade, WindowFrame::Fixed },
        { "frmSvraMon", "Salvora : Monthly Calculation", empty, AfterOpen::Cascade, WindowFrame::Fixed },
        { "frmSvraAnn", "Salvora : Annual Calculation", empty, AfterOpen::Cascade, WindowFrame::Fixed },
        // Employees' tax for one pay period, and the quick tax look-up.
        { "frmAnnual", "Annual", empty },
        { "frmMonthly", "Monthly", empty },
        { "frmFortNight", "Fortnightly", empty },
        { "frmWeekly", "Weekly", empty },
        { "frmDaily", "Daily", empty },
        { "frmBrizzTax", "Brisko", empty },
        // Cars.
        { "frmCompCar", "Full use of Company Car", empty, AfterOpen::CompanyCarWidth },
        { "frmCarAll1", "Travel Allowance", empty, AfterOpen::Cascade },
        // Business calculations.
        { "frmInflation", "Inflation", empty },
        { "frmLoans", "Loans", empty },
        { "frmLoanBuster", "Loan Buster", empty },
        { "frmLoanComp", "Loan Comparison", empty },
        { "frmDayBal", "Daily Balance", empty },
    };
}

} // namespace nettora
