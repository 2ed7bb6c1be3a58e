#include "app/shell/calculator_windows.h"

#include "app/business/daily_balance_window.h"
#include "app/business/inflation_window.h"
#include "app/business/loan_buster_window.h"
#include "app/business/loan_comparison_window.h"
#include "app/business/loan_window.h"
#include "app/car/car_allowance_window.h"
#include "app/car/company_car_window.h"
#include "app/package/salary_package_window.h"
#include "app/period/pay_period_window.h"
#include "app/period/quick_tax_window.h"
#include "core/package/package_windows.h"
#include "core/period/period_windows.h"

#include <QWidget>

#include <algorithm>

namespace nettora {

namespace {

class EmptyCalculatorWindow final : public QWidget {
public:
    QSize sizeHint() const override { return { 480, 320 }; }
};

template <PackageKind Kind> std::unique_ptr<QWidget> makeSalaryPackage(AppContext& c)
{
    return std::make_unique<SalaryPackageWindow>(c, Kind);
}

template <PeriodKind Kind> std::unique_ptr<QWidget> makePayPeriod(AppContext& c)
{
    return std::make_unique<PayPeriodWindow>(c, Kind);
}

template <class Window> std::unique_ptr<QWidget> makeWindow(AppContext& c)
{
    return std::make_unique<Window>(c);
}

// A business calculator: a window of one size, opened where the main window
// puts it (it does not cascade the others).
template <class Window>
MenuLine business(std::string_view name, std::string_view caption, std::string_view window,
    std::string_view windowCaption, int closingRank)
{
    return { .level = MenuLevel::Item,
        .name = name,
        .caption = caption,
        .command = MenuCommand::OpenWindow,
        .window = window,
        .windowCaption = windowCaption,
        .make = makeWindow<Window>,
        .afterOpen = AfterOpen::Nothing,
        .frame = WindowFrame::Fixed,
        .closingRank = closingRank };
}

MenuLine menu(std::string_view name, std::string_view caption)
{
    return { .level = MenuLevel::Menu, .name = name, .caption = caption };
}

MenuLine separator(std::string_view name)
{
    return { .level = MenuLevel::Separator, .name = name, .caption = "-" };
}

MenuLine command(std::string_view name, std::string_view caption, MenuCommand what, MenuLevel level = MenuLevel::Item)
{
    return { .level = level, .name = name, .caption = caption, .command = what };
}

// A calculator whose window is still to be built: an empty titled window.
MenuLine calculator(std::string_view name, std::string_view caption, std::string_view window,
    std::string_view windowCaption, int closingRank, AfterOpen afterOpen = AfterOpen::Nothing,
    MenuLevel level = MenuLevel::Item)
{
    return { .level = level,
        .name = name,
        .caption = caption,
        .command = MenuCommand::OpenWindow,
        .window = window,
        .windowCaption = windowCaption,
        .make = makeEmptyCalculatorWindow,
        .afterOpen = afterOpen,
        .closingRank = closingRank };
}

// A calculator whose window is built: its line, made by its factory.
MenuLine built(MenuLine line, std::unique_ptr<QWidget> (*make)(AppContext&))
{
    line.make = make;
    return line;
}

template <PackageKind Kind> MenuLine salaryPackage(std::string_view name, std::string_view caption, int closingRank)
{
    const PackageWindow& w = packageWindow(Kind);
    return { .level = MenuLevel::Item,
        .name = name,
        .caption = caption,
        .command = MenuCommand::OpenWindow,
        .window = w.windowName,
        .windowCaption = w.caption,
        .make = makeSalaryPackage<Kind>,
        .afterOpen = AfterOpen::Cascade,
        .frame = WindowFrame::Fixed,
        .closingRank = closingRank };
}

template <PeriodKind Kind> MenuLine payPeriod(std::string_view name, std::string_view caption, int closingRank)
{
    const PeriodWindow& w = periodWindow(Kind);
    return { .level = MenuLevel::Item,
        .name = name,
        .caption = caption,
        .command = MenuCommand::OpenWindow,
        .window = w.windowName,
        .windowCaption = w.title,
        .make = makePayPeriod<Kind>,
        .afterOpen = AfterOpen::Nothing,
        .frame = WindowFrame::Fixed,
        .closingRank = closingRank };
}

std::vector<MenuLine> makeMenuLines()
{
    using C = MenuCommand;
    using A = AfterOpen;
    return {
        menu("mnuFile", "&File"),
        command("mnuNew", "&Initialise All", C::InitialiseAll),
        separator("Space1"),
        command("mnuPrinterSet", "&Printer Setup", C::PrinterSetup),
        separator("Space2"),
        command("mnuExit", "E&xit", C::Exit),

        menu("mnuNetra", "&Nettora"),
        salaryPackage<kNetToGrossMonthly>("mnuNetraMon", "&Monthly", 13),
        salaryPackage<kNetToGrossAnnual>("mnuNetraAnn", "&Annual", 14),

        menu("mnuSvra", "Salv&ora"),
        salaryPackage<kGrossToNetMonthly>("mnuSvraMon", "&Monthly", 15),
        salaryPackage<kGrossToNetAnnual>("mnuSvraAnn", "&Annual", 16),

        // Employees' tax for one pay period, and the quick tax look-up.
        menu("mnuPayrola", "&Payrolas"),
        payPeriod<PeriodKind::Annual>("mnuAnnual", "&Annual", 1),
        payPeriod<PeriodKind::Monthly>("mnuMonthly", "&Monthly", 2),
        payPeriod<PeriodKind::Fortnightly>("mnuFortNight", "&FortNightly", 0),
        payPeriod<PeriodKind::Weekly>("mnuWeekly", "&Weekly", 3),
        payPeriod<PeriodKind::Daily>("mnuDaily", "&Daily", 4),
        { .level = MenuLevel::BarItem,
            .name = "Brisko",
            .caption = "Brisko",
            .command = MenuCommand::OpenWindow,
            .window = "frmBrizzTax",
            .windowCaption = "Brisko",
            .make = makeWindow<QuickTaxWindow>,
            .afterOpen = A::Nothing,
            .frame = WindowFrame::Fixed },

        menu("mnuCarCalcs", "&Car Calculations"),
        built(calculator("mnuCompCar", "&Company car", "frmCompCar", "Full use of Company Car", 5, A::CompanyCarWidth),
            makeWindow<CompanyCarWindow>),
        built(calculator("mnuCarAll1", "Car Allowance", "frmCarAll1", "Travel Allowance", 6, A::Cascade),
            makeWindow<CarAllowanceWindow>),

        menu("mnuBusinessCalcs", "Bu&siness Calculations"),
        business<InflationWindow>("mnuInflationProject", "Inflation Projections", "frmInflation", "Inflation", 8),
        business<LoanWindow>("mnuLoans", "Loans", "frmLoans", "Loans", 9),
        business<LoanBusterWindow>("mnuLoansBuster", "Loan buster", "frmLoanBuster", "Loan Buster", 10),
        business<LoanComparisonWindow>("mnuLoansComparison", "Loan comparison", "frmLoanComp", "Loan Comparison", 11),
        business<DailyBalanceWindow>("mnuDailyBalance", "Daily balance", "frmDayBal", "Daily Balance", 12),

        command("mnuMSCalculator", "&MS-Calculator", C::SystemCalculator, MenuLevel::BarItem),

        menu("mnuHelp", "&Help"),
        { .level = MenuLevel::Item,
            .name = "mnuContents",
            .caption = "Nettora 2015 Help",
            .command = C::Help,
            .window = kHelpWindow,
            .closingRank = 7 },
        // Kept, hidden, for the day the help gets a search.
        { .level = MenuLevel::Item,
            .name = "mnuHelpSearchForHelpOn",
            .caption = "&Search For Help On...",
            .hidden = true },
        separator("Space3"),
        command("mnuAbout", "&About Nettora2015...", C::About),
    };
}

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

std::span<const MenuLine> menuLines()
{
    static const std::vector<MenuLine> lines = makeMenuLines();
    return lines;
}

std::unique_ptr<QWidget> makeEmptyCalculatorWindow(AppContext&)
{
    return std::make_unique<EmptyCalculatorWindow>();
}

std::vector<WindowEntry> calculatorWindows()
{
    std::vector<WindowEntry> out;
    for (const MenuLine& l : menuLines())
        if (l.command == MenuCommand::OpenWindow)
            out.push_back({ text(l.window), text(l.windowCaption), l.make, l.afterOpen, l.frame });
    return out;
}

QStringList initialiseAllClosingOrder()
{
    std::vector<const MenuLine*> closed;
    for (const MenuLine& l : menuLines())
        if (l.closingRank > 0)
            closed.push_back(&l);
    std::sort(closed.begin(), closed.end(),
        [](const MenuLine* a, const MenuLine* b) { return a->closingRank < b->closingRank; });
    QStringList order;
    for (const MenuLine* l : closed)
        order << text(l->window);
    return order;
}

} // namespace nettora
