/*
 * Builds the menu bar as one flat table of MenuLine values, in which a line's level and its
 * position tell where it stands. Small helpers fill the lines: menu, separator and command for the
 * plain ones, calculator for those that open a window described by an Opens. Four functions each
 * give one stretch of the bar, makeMenuLines joins them, and menuLines keeps the result for the
 * rest of the run. A calculator's line carries the function that makes its window, so building the
 * table makes no window; that happens when the function is called with an AppContext.
 */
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
#include "app/period/payroll_run_window.h"
#include "app/period/quick_tax_window.h"
#include "core/package/package_windows.h"
#include "core/period/period_windows.h"

#include <QWidget>

#include <iterator>

namespace nettora {

namespace {

// The kind is a template argument, not a parameter, so that each kind gives a function of its own
// that takes the context alone. That is the one form Opens::make holds for every window, whatever
// else its constructor needs.
template <PackageKind Kind> std::unique_ptr<QWidget> makeSalaryPackage(AppContext& c)
{
    return std::make_unique<SalaryPackageWindow>(c, Kind);
}

template <PeriodKind Kind> std::unique_ptr<QWidget> makePayPeriod(AppContext& c)
{
    return std::make_unique<PayPeriodWindow>(c, Kind);
}

// For windows whose constructor takes nothing but the context; those that also need a kind go
// through makeSalaryPackage or makePayPeriod.
template <class Window> std::unique_ptr<QWidget> makeWindow(AppContext& c)
{
    return std::make_unique<Window>(c);
}

MenuLine menu(std::string_view name, std::string_view caption)
{
    return { .level = MenuLevel::Menu, .name = name, .caption = caption };
}

// The name is needed although a separator shows no words of its own: each one in the table has a
// different name, such as Space0 and Space1.
MenuLine separator(std::string_view name)
{
    return { .level = MenuLevel::Separator, .name = name, .caption = "-" };
}

// Carries no window and no factory: the MenuCommand alone says what happens. Without a level the
// line is an ordinary item, and without a shortcut its shortcut text is empty.
MenuLine command(std::string_view name, std::string_view caption, MenuCommand what, MenuLevel level = MenuLevel::Item,
    std::string_view shortcut = {})
{
    return { .level = level, .name = name, .caption = caption, .command = what, .shortcut = shortcut };
}

// What a calculator's window is: its object name and caption, how it is
// made, and how the main window places it.
struct Opens {
    // A view, as are the other texts here: Opens owns none of them, so they must outlive it. The
    // string literals passed below last for the whole run.
    std::string_view window;
    std::string_view caption;
    MakeWindow make;
    // From here on the members have defaults, so a braced Opens may stop early; a later one can be
    // given only when those before it are given too.
    AfterOpen afterOpen = AfterOpen::Nothing;
    int closingRank = 0;
    std::string_view calculator = {};
    // Pairs of key=value, parted by semicolons when there are several, as in
    // "direction=gross-to-net;period=annual". They tell apart windows that share one calculator
    // name, such as the four "package" windows.
    std::string_view selectors = {};
};

// A menu item that opens a calculator window; every calculator window keeps
// one size.
MenuLine calculator(std::string_view name, std::string_view caption, const Opens& w, MenuLevel level = MenuLevel::Item)
{
    // Designated initialisers must keep the order in which MenuLine declares its members, so a new
    // one has to go in at its declared place. The menu's caption and the window's are separate:
    // "Car Allowance" in the menu opens "Travel Allowance".
    return { .level = level,
        .name = name,
        .caption = caption,
        .command = MenuCommand::OpenWindow,
        .window = w.window,
        .windowCaption = w.caption,
        .make = w.make,
        .afterOpen = w.afterOpen,
        .frame = WindowFrame::Fixed,
        .closingRank = w.closingRank,
        .calculator = w.calculator,
        .selectors = w.selectors };
}

// The one Kind picks both the window's name and caption and the function that makes it, so the two
// cannot disagree. All four packages cascade as they open and share the calculator name "package";
// only the selectors and the closing rank come from the caller.
template <PackageKind Kind> Opens salaryPackage(std::string_view selectors, int closingRank)
{
    const PackageWindow& w = packageWindow(Kind);
    return { w.windowName, w.caption, makeSalaryPackage<Kind>, AfterOpen::Cascade, closingRank, "package", selectors };
}

// Works as salaryPackage does, but takes its caption from the period's title and leaves the window
// where it opens.
template <PeriodKind Kind> Opens payPeriod(std::string_view selectors, int closingRank)
{
    const PeriodWindow& w = periodWindow(Kind);
    return { w.windowName, w.title, makePayPeriod<Kind>, AfterOpen::Nothing, closingRank, "period", selectors };
}

// A business calculator opens where the main window puts it (it does not
// cascade the others).
template <class Window>
Opens business(std::string_view window, std::string_view caption, int closingRank, std::string_view calculator)
{
    // The selectors are left out and so stay empty: each business window has a calculator name to
    // itself and needs nothing more to tell it apart.
    return { window, caption, makeWindow<Window>, AfterOpen::Nothing, closingRank, calculator };
}

// File and Edit: the program's own commands and the active calculator's.
std::vector<MenuLine> fileAndEditMenus()
{
    using C = MenuCommand;
    // The order is what the user sees: the items after a menu line belong to that menu until the
    // next menu line.
    return {
        menu("mnuFile", "&File"),
        command("mnuOpenCalc", "&Open Calculation...", C::OpenCalculation, MenuLevel::Item, "Ctrl+O"),
        command("mnuSaveCalc", "&Save Calculation...", C::SaveCalculation, MenuLevel::Item, "Ctrl+S"),
        command("mnuRecentCalcs", "Recent &Calculations", C::RecentCalculations),
        separator("Space0"),
        command("mnuNew", "&Initialise All", C::InitialiseAll),
        separator("Space1"),
        command("mnuPrinterSet", "&Printer Setup", C::PrinterSetup),
        separator("Space2"),
        command("mnuExit", "E&xit", C::Exit),

        // What every calculator window offers, for the active one.
        menu("mnuEdit", "&Edit"),
        command("mnuCopyResults", "&Copy Results", C::CopyResults, MenuLevel::Item, "Ctrl+Shift+C"),
        command("mnuClearInputs", "C&lear Inputs", C::ClearInputs),
    };
}

// The salary packages, and the pay periods' employees' tax.
std::vector<MenuLine> payMenus()
{
    // The last number given to each window is its closing rank, which is independent of the menu
    // order: Annual stands first among the pay periods with 1, while FortNightly stands third with
    // 0. Moving a line therefore leaves its rank as it was.
    return {
        menu("mnuNetra", "&Nettora"),
        calculator(
            "mnuNetraMon", "&Monthly", salaryPackage<kNetToGrossMonthly>("direction=net-to-gross;period=monthly", 13)),
        calculator(
            "mnuNetraAnn", "&Annual", salaryPackage<kNetToGrossAnnual>("direction=net-to-gross;period=annual", 14)),

        menu("mnuSvra", "Salv&ora"),
        calculator(
            "mnuSvraMon", "&Monthly", salaryPackage<kGrossToNetMonthly>("direction=gross-to-net;period=monthly", 15)),
        calculator(
            "mnuSvraAnn", "&Annual", salaryPackage<kGrossToNetAnnual>("direction=gross-to-net;period=annual", 16)),

        // Employees' tax for one pay period, and the quick tax look-up.
        menu("mnuPayrola", "&Payrolas"),
        calculator("mnuAnnual", "&Annual", payPeriod<PeriodKind::Annual>("kind=annual", 1)),
        calculator("mnuMonthly", "&Monthly", payPeriod<PeriodKind::Monthly>("kind=monthly", 2)),
        calculator("mnuFortNight", "&FortNightly", payPeriod<PeriodKind::Fortnightly>("kind=fortnightly", 0)),
        calculator("mnuWeekly", "&Weekly", payPeriod<PeriodKind::Weekly>("kind=weekly", 3)),
        calculator("mnuDaily", "&Daily", payPeriod<PeriodKind::Daily>("kind=daily", 4)),
        // A pay period of many employees at once, from a file: the period
        // command's --csv batch in a window. No one calculation, so nothing
        // of it is kept as one.
        calculator("mnuPayrollRun", "Payroll &Run...",
            { "frmPayrollRun", "Payroll Run", makeWindow<PayrollRunWindow>, AfterOpen::Nothing, 17 }),
        calculator("Brisko", "Brisko",
            { "frmBrizzTax", "Brisko", makeWindow<QuickTaxWindow>, AfterOpen::Nothing, 0, "quick-tax" },
            MenuLevel::BarItem),
    };
}

// The car and business calculators, and the desktop's own calculator.
std::vector<MenuLine> carAndBusinessMenus()
{
    using C = MenuCommand;
    using A = AfterOpen;
    // Company car is the one window opened with CompanyCarWidth, on which the main window may
    // widen itself before cascading. The system calculator's line is a plain command, since it
    // starts another program and has no window inside this one.
    return {
        menu("mnuCarCalcs", "&Car Calculations"),
        calculator("mnuCompCar", "&Company car",
            { "frmCompCar", "Full use of Company Car", makeWindow<CompanyCarWindow>, A::CompanyCarWidth, 5,
                "company-car" }),
        calculator("mnuCarAll1", "Car Allowance",
            { "frmCarAll1", "Travel Allowance", makeWindow<CarAllowanceWindow>, A::Cascade, 6, "travel-allowance" }),

        menu("mnuBusinessCalcs", "Bu&siness Calculations"),
        calculator("mnuInflationProject", "Inflation Projections",
            business<InflationWindow>("frmInflation", "Inflation", 8, "inflation")),
        calculator("mnuLoans", "Loans", business<LoanWindow>("frmLoans", "Loans", 9, "loan")),
        calculator("mnuLoansBuster", "Loan buster",
            business<LoanBusterWindow>("frmLoanBuster", "Loan Buster", 10, "loan-buster")),
        calculator("mnuLoansComparison", "Loan comparison",
            business<LoanComparisonWindow>("frmLoanComp", "Loan Comparison", 11, "loan-compare")),
        calculator("mnuDailyBalance", "Daily balance",
            business<DailyBalanceWindow>("frmDayBal", "Daily Balance", 12, "daily-balance")),

        command("mnuMSCalculator", "&MS-Calculator", C::SystemCalculator, MenuLevel::BarItem),
    };
}

// Window and Help.
std::vector<MenuLine> windowAndHelpMenus()
{
    using C = MenuCommand;
    // The Help line is written out because command() takes neither a window nor a closing rank. It
    // names a window but has no factory, and its command is Help rather than OpenWindow.
    return {
        menu("mnuWindow", "&Window"),
        command("mnuCascade", "&Cascade", C::Cascade),
        command("mnuTile", "&Tile", C::Tile),
        command("mnuCloseAll", "Close &All", C::CloseAll),
        separator("Space4"),
        command("mnuWindowList", "", C::WindowList),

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

// The menu bar, left to right, each menu top to bottom.
std::vector<MenuLine> makeMenuLines()
{
    std::vector<MenuLine> lines;
    // These are pointers to the four functions, called one at a time in the loop; their order
    // between the braces is the order of the menus on the bar.
    for (auto* menus : { fileAndEditMenus, payMenus, carAndBusinessMenus, windowAndHelpMenus }) {
        std::vector<MenuLine> more = menus();
        // The part list is dropped right after this, so its lines are moved rather than copied.
        lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return lines;
}

} // namespace

std::span<const MenuLine> menuLines()
{
    // Built on the first call and never changed afterwards, so the span handed out, and pointers
    // to its lines, stay valid until the program ends. A local static is also made just once when
    // several threads call at the same time.
    static const std::vector<MenuLine> lines = makeMenuLines();
    return lines;
}

} // namespace nettora
