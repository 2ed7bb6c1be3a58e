#include "shell/calculator_windows.h"

#include "package/salary_package_window.h"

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
    auto salaryPackage = [](PackageDirection direction, PackagePeriod period) -> WindowFactory {
        return [kind = PackageKind { direction, period }](
                   AppContext& c) { return std::make_unique<SalaryPackageWindow>(c, kind); };
    };
    using D = PackageDirection;
    using P = PackagePeriod;
    return {
        // Salary packages: net to gross, then gross to net.
        { "frmNettoraMon", "Nettora : Monthly Calculation", salaryPackage(D::NetToGross, P::Monthly),
            AfterOpen::Cascade, WindowFrame::Fixed },
        { "frmNettoraAnn", "Nettora : Annual Calculation", salaryPackage(D::NetToGross, P::Annual), AfterOpen::Cascade,
            WindowFrame::Fixed },
        { "frmSvraMon", "Salvora : Monthly Calculation", salaryPackage(D::GrossToNet, P::Monthly), AfterOpen::Cascade,
            WindowFrame::Fixed },
        { "frmSvraAnn", "Salvora : Annual Calculation", salaryPackage(D::GrossToNet, P::Annual), AfterOpen::Cascade,
            WindowFrame::Fixed },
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
