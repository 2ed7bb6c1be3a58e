#include "app/business/loan_comparison_window.h"

#include "app/base/app_context.h"
#include "app/widgets/busy_cursor.h"

#include <QHeaderView>
#include <QTableWidget>

namespace nettora {

LoanComparisonWindow::LoanComparisonWindow(AppContext& context, QWidget* parent)
    : BusinessWindow(context, "frmLoanComp", "Loan Comparison", parent)
    , values_(context.state.loanComparison)
{
    BusinessForm& f = form();
    const auto fields = loanComparisonFields();
    amount_ = f.addField(*findField(fields, "numBAmt"), f.newRow());
    rate_ = f.addField(*findField(fields, "numIntRate"), f.newRow());
    connect(amount_, &NumericEdit::valueChanged, this, [this](double v) {
        if (amount_->isWithinLimits(v))
            values_.compPrincipal = v;
    });
    connect(rate_, &NumericEdit::valueChanged, this, [this](double v) {
        if (rate_->isWithinLimits(v))
            values_.compRate = static_cast<float>(v);
    });

    grid_ = new QTableWidget(formArea());
    grid_->setObjectName(QStringLiteral("grdPayments"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.put(grid_, f.newRow(), 0, BusinessForm::kColumnsPerBlock);

    addStandardButtons();
    addPrint();
    finishLayout();
}

LoanComparisonWindow::~LoanComparisonWindow() = default;

void LoanComparisonWindow::activated()
{
    amount_->setValue(values_.compPrincipal);
    rate_->setValue(static_cast<double>(values_.compRate));
    runCalculation();
}

CalculatorWindow::Outcome LoanComparisonWindow::runCalculation()
{
    last_ = CompareLoans(values_);
    BusyCursor busy;
    fillGrid(grid_, comparisonGrid(last_));
    // The grid shows its seven rows whole.
    int width = 2 * grid_->frameWidth();
    for (int c = 0; c < grid_->columnCount(); ++c)
        width += grid_->columnWidth(c);
    int height = 2 * grid_->frameWidth();
    for (int r = 0; r < grid_->rowCount(); ++r)
        height += grid_->rowHeight(r);
    grid_->setFixedSize(width, height);
    return {};
}

std::optional<PrintBatch> LoanComparisonWindow::recordToPrint()
{
    if (!loanComparisonPrintable(values_))
        return std::nullopt;
    return PrintBatch(bondCompRecord(values_, last_));
}

} // namespace nettora
