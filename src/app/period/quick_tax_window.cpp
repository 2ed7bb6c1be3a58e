#include "app/period/quick_tax_window.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "core/common/display_format.h"

#include <QPushButton>

namespace nettora {

namespace {

using Form = QuickTaxWindow::Form;
using Cell = Form::Cell;
using R = QuickTaxResults;
namespace qf = quicktaxfield;

const std::array<Form::Row, 9> kRows { {
    { .main = Cell::in(inputField<&QuickTaxInputs::income>(qf::kIncome)) },
    { .main = Cell::in(inputField<&QuickTaxInputs::age>(qf::kAge)) },
    { .main = Cell::out(resultField<&R::taxOnIncome>(qf::kTaxOnIncome)) },
    { .main = Cell::out(resultField<&R::marginalRate>(qf::kMarginalRate)),
        .side = Cell::out(resultField<&R::marginalPortion>(qf::kPortion)) },
    { .main = Cell::out(resultField<&R::totalTax>(qf::kTotalTax)), .lineAbove = true },
    { .main = Cell::out(resultField<&R::rebates>(qf::kRebates)) },
    { .main = Cell::out(resultField<&R::taxPayable>(qf::kCommitment)), .lineAbove = true },
    { .main = Cell::out(resultField<&R::averageRateBefore>(qf::kAverageBefore)) },
    { .main = Cell::out(resultField<&R::averageRateAfter>(qf::kAverageAfter)) },
} };

} // namespace

QuickTaxWindow::QuickTaxWindow(AppContext& context, QWidget* parent)
    : FormWindow(context, context.state.quickTax, parent)
{
    form_.addRows(kRows);
    // A typed income is the program's taxable income at once: the other
    // windows and the next activation take it from there.
    form_.onChange(qf::kIncome, [this] { this->context().state.incomeTax.taxableIncome = inputs_.income; });

    addOkButton();
    addCalculateButton();
    addPrintButton(PrintPanel::Style::FlagDriven, PrintMoment::AfterCalculate)
        ->setObjectName(QStringLiteral("cmPrint"));
    printPanel()->setObjectName(QStringLiteral("Frame1"));
    finishLayout();
}

void QuickTaxWindow::activated()
{
    // Every return to this window recalculates on the taxable income the
    // last calculation of any window left.
    inputs_.income = context().state.incomeTax.taxableIncome;
    if (inputs_.income < 0.0) {
        // A pay period with a negative pay (a correction) leaves a negative
        // taxable income, on which there is no tax to look up.
        Messages::show(this,
            QStringLiteral("The last calculation left a negative taxable income (%1): the quick tax starts from 0.00.")
                .arg(QString::fromStdString(formatNumber(inputs_.income, pattern::kMoney))),
            QStringLiteral("Negative Taxable Income"), QMessageBox::Warning);
        inputs_.income = 0.0;
    }
    form_.load(inputs_);
    calculate();
}

CalculatorWindow::Outcome QuickTaxWindow::runCalculation()
{
    last_ = quickTax(inputs_);
    form_.show(last_);
    form_.load(inputs_);
    return { .taxLookUp = last_.lookUp };
}

Printout QuickTaxWindow::printout()
{
    return ReportJob { PrintBatch { brizzTaxRecord(inputs_, last_) }, QStringLiteral("brizztep.rpt"),
        QStringLiteral("Brisko - To export printout click on the suitcase button or goto Help") };
}

} // namespace nettora
