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

// What a calculator's window is: its object name and caption, how it is
// made, and how the main window places it.
struct Opens {
    std::string_view window;
    std::string_view caption;
    MakeWindow make;
    AfterOpen afterOpen = AfterOpen::Nothing;
    int closingRank = 0;
};

// A menu item that opens a calculator window; every calculator window keeps
// one size.
MenuLine calculator(std::string_view name, std::string_view caption, const Opens& w, MenuLevel level = MenuLevel::Item)
{
    return { .level = level,
        .name = name,
        .caption = caption,
        .command = MenuCommand::OpenWindow,
        .window = w.window,
        .windowCaption = w.caption,
        .make = w.make,
        .afterOpen = w.afterOpen,
        .frame = WindowFrame::Fixed,
        .closingRank = w.closingRank };
}

template <PackageKind Kind> Opens salaryPackage(int closingRank)
{
    const PackageWindow& w = packageWindow(Kind);
    return { w.windowName, w.caption, makeSalaryPackage<Kind>, AfterOpen::Cascade, closingRank };
}

template <PeriodKind Kind> Opens payPeriod(int closingRank)
{
    const PeriodWindow& w = periodWindow(Kind);
    return { w.windowName, w.title, makePayPeriod<Kind>, AfterOpen::Nothing, closingRank };
}

// A business calculator opens where the main window puts it (it does not
// cascade the others).
template <class Window> Opens business(std::string_view window, std::string_view caption, int closingRank)
{
    return { window, caption, makeWindow<Window>, AfterOpen::Nothing, closingRank };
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
        calculator("mnuNetraMon", "&Monthly", salaryPackage<kNetToGrossMonthly>(13)),
        calculator("mnuNetraAnn", "&Annual", salaryPackage<kNetToGrossAnnual>(14)),

        menu("mnuSvra", "Salv&ora"),
        calculator("mnuSvraMon", "&Monthly", salaryPackage<kGrossToNetMonthly>(15)),
        calculator("mnuSvraAnn", "&Annual", salaryPackage<kGrossToNetAnnual>(16)),

        // Employees' tax for one pay period, and the quick tax look-up.
        menu("mnuPayrola", "&Payrolas"),
        calculator("mnuAnnual", "&Annual", payPeriod<PeriodKind::Annual>(1)),
        calculator("mnuMonthly", "&Monthly", payPeriod<PeriodKind::Monthly>(2)),
        calculator("mnuFortNight", "&FortNightly", payPeriod<PeriodKind::Fortnightly>(0)),
        calculator("mnuWeekly", "&Weekly", payPeriod<PeriodKind::Weekly>(3)),
        calculator("mnuDaily", "&Daily", payPeriod<PeriodKind::Daily>(4)),
        calculator("Brisko", "Brisko", { "frmBrizzTax", "Brisko", makeWindow<QuickTaxWindow> }, MenuLevel::BarItem),

        menu("mnuCarCalcs", "&Car Calculations"),
        calculator("mnuCompCar", "&Company car",
            { "frmCompCar", "Full use of Company Car", makeWindow<CompanyCarWindow>, A::CompanyCarWidth, 5 }),
        calculator("mnuCarAll1", "Car Allowance",
            { "frmCarAll1", "Travel Allowance", makeWindow<CarAllowanceWindow>, A::Cascade, 6 }),

        menu("mnuBusinessCalcs", "Bu&siness Calculations"),
        calculator(
            "mnuInflationProject", "Inflation Projections", business<InflationWindow>("frmInflation", "Inflation", 8)),
        calculator("mnuLoans", "Loans", business<LoanWindow>("frmLoans", "Loans", 9)),
        calculator("mnuLoansBuster", "Loan buster", business<LoanBusterWindow>("frmLoanBuster", "Loan Buster", 10)),
        calculator("mnuLoansComparison", "Loan comparison",
            business<LoanComparisonWindow>("frmLoanComp", "Loan Comparison", 11)),
        calculator("mnuDailyBalance", "Daily balance", business<DailyBalanceWindow>("frmDayBal", "Daily Balance", 12)),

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

std::vector<WindowEntry> calculatorWindows()
{
    std::vector<WindowEntry> out;
    for (const MenuLine& l : menuLines())
        if (l.command == MenuCommand::OpenWindow)
            out.push_back({ text(l.window), text(l.windowCaption), l.make, l.afterOpen, l.frame });
    return out;
}

std::unique_ptr<QWidget> makeCalculatorWindow(std::string_view window, AppContext& context)
{
    for (const MenuLine& l : menuLines()) {
        if (l.command != MenuCommand::OpenWindow || l.window != window)
            continue;
        std::unique_ptr<QWidget> made = l.make(context);
        nameWindow(*made, text(l.window), text(l.windowCaption));
        return made;
    }
    return nullptr;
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
