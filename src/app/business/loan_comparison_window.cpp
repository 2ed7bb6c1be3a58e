/*
 * Takes a principal and a rate, compares loans on them in a text grid and turns the same figures
 * into a print record. Calculating keeps the results in last_, fills the grid from them and sizes
 * it to its content; printing reads last_ without calculating, so a calculation has to come first.
 */
#include "app/business/loan_comparison_window.h"

#include "app/base/app_context.h"
#include "app/business/business_widgets.h"
#include "app/widgets/busy_cursor.h"

#include <QTableWidget>

namespace nettora {

namespace {

using Form = LoanComparisonWindow::Form;
using Cell = Form::Cell;
namespace fc = loancomparisonfield;

const std::array<Form::Row, 2> kRows { {
    { .main = Cell::in(inputField<&LoanComparisonInputs::principal>(fc::kPrincipal)) },
    { .main = Cell::in(inputField<&LoanComparisonInputs::rate>(fc::kRate)) },
} };

} // namespace

LoanComparisonWindow::LoanComparisonWindow(AppContext& context, QWidget* parent)
    : FormWindow(context, context.state.loanComparison, parent)
{
    form_.addRows(kRows);
    form_.showZeroWhenLeftEmpty();
    grid_ = makeTextGrid(formArea());
    grid_->setFocusPolicy(Qt::ClickFocus);
    // With both scroll bars off the grid has to be as large as its cells, which runCalculation
    // sees to.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form_.addWide(grid_);

    finishWithButtons(PrintPanel::Style::Business, PrintMoment::FiguresShown);
}

CalculatorWindow::Outcome LoanComparisonWindow::runCalculation()
{
    last_ = compareLoans(inputs_);
    BusyCursor busy;
    fillGrid(grid_, comparisonGrid(last_));
    // The grid shows its seven rows whole.
    int width = 2 * grid_->frameWidth();
    for (int c = 0; c < grid_->columnCount(); ++c)
        width += grid_->columnWidth(c);
    // The frame counts on both sides: a frame of 1 and seven rows of 30 give 2 + 210 = 212.
    int height = 2 * grid_->frameWidth();
    for (int r = 0; r < grid_->rowCount(); ++r)
        height += grid_->rowHeight(r);
    grid_->setFixedSize(width, height);
    // Follows setFixedSize so that the grid's new size is the one fitted.
    refit();
    return {};
}

Printout LoanComparisonWindow::printout()
{
    if (!loanComparisonPrintable(inputs_))
        return NoPrintout {};
    return reportJobOf(PrintBatch(bondCompRecord(inputs_, last_)), kLoanComparisonReport);
}

} // namespace nettora
