#include "app/business/loan_buster_window.h"

#include "app/base/app_context.h"
#include "app/business/business_widgets.h"
#include "core/business/business_records.h"

namespace nettora {

namespace {

using Form = LoanBusterWindow::Form;
using Cell = Form::Cell;
using R = BusterResults;
namespace fb = loanbusterfield;

// The loan as agreed on the left; level with its first six rows, the loan
// with the extra payment on the right.
const std::array<Form::Row, 14> kRows { {
    { .main = Cell::in(inputField<&LoanBusterInputs::principal>(fb::kPrincipal)) },
    { .main = Cell::in(inputField<&LoanBusterInputs::period>(fb::kPeriod)) },
    { .main = Cell::in(inputField<&LoanBusterInputs::rate>(fb::kRate)) },
    { .main = Cell::out(resultField<&R::baseRepayment>(fb::kRepayment)) },
    { .main = Cell::out(resultField<&R::baseInterest>(fb::kInterest)) },
    { .main = Cell::out(resultField<&R::baseTotal>(fb::kTotal)) },
    // Shows the extra payment actually needed after a Calculate.
    { .main = Cell::in(inputField<&LoanBusterInputs::extra>(fb::kExtra), [](const R& r) { return r.loan.extra; }) },
    { .main = Cell::out(resultField<&R::totalSaving>(fb::kSaving)) },
    { .main = Cell::out(fb::kNewPrincipal, [](const R& r) { return r.loan.principal; }),
        .block = 1,
        .captioned = false },
    { .main = Cell::out(resultField<&R::newPeriod>(fb::kNewPeriod)), .block = 1, .captioned = false },
    { .main = Cell::out(fb::kNewRate, [](const R& r) { return static_cast<double>(r.loan.rate); }),
        .block = 1,
        .captioned = false },
    { .main = Cell::out(resultField<&R::newRepayment>(fb::kNewRepayment)), .block = 1, .captioned = false },
    { .main = Cell::out(resultField<&R::newInterest>(fb::kNewInterest)), .block = 1, .captioned = false },
    { .main = Cell::out(resultField<&R::newTotal>(fb::kNewTotal)), .block = 1, .captioned = false },
} };

} // namespace

LoanBusterWindow::LoanBusterWindow(AppContext& context, QWidget* parent)
    : FormWindow(context, context.state.loanBuster, parent)
{
    // The period is the window's own: a reopened window starts without one.
    inputs_.period = 0;
    form_.addHeading(QStringLiteral("As agreed"), 0, 1, 1);
    form_.addHeading(QStringLiteral("With extra payments"), 1, 1, 1);
    form_.addRows(kRows);
    form_.showZeroWhenLeftEmpty();
    chart_ = makeChartView(context, "chtBuster", formArea());
    chart_.widget->setFixedHeight(260);
    form_.addWide(chart_.widget, 0, 2 * FormLayout::kColumnsPerBlock);

    finishWithButtons(PrintPanel::Style::Business, PrintMoment::FiguresShown);
}

CalculatorWindow::Outcome LoanBusterWindow::runCalculation()
{
    last_ = calculateLoanBuster(inputs_, last_);
    form_.show(last_);
    // The extra payment as needed, unrounded; the loan calculator shows the
    // buster's repayment next.
    inputs_.extra = last_.loan.extra;
    context().state.loan.repayment = last_.loanRepayment;
    chart_.show(busterChart(last_));
    return { .calculated = true, .message = last_.refusal ? last_.refusal->message : std::string() };
}

Printout LoanBusterWindow::printout()
{
    if (!loanBusterPrintable(inputs_))
        return NoPrintout {};
    return reportJobOf(PrintBatch(bondBustRecord(inputs_, last_)), kLoanBusterReport);
}

} // namespace nettora
