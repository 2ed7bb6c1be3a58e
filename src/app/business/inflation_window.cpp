/*
 * Calculates what a present cost grows to under inflation, with the buying power, and shows both
 * on a form. The row table ties fields to inputs and results, and spin buttons step the years and
 * the rate. runCalculation() stores its results in last_, which printout() uses together with
 * inputs_. A result marked too large swaps the future cost for a line of words.
 */
#include "app/business/inflation_window.h"

#include "app/base/app_context.h"
#include "app/business/business_widgets.h"
#include "app/widgets/spin_button.h"

namespace nettora {

namespace {

using Form = InflationWindow::Form;
using Cell = Form::Cell;
namespace fi = inflationfield;

const std::array<Form::Row, 5> kRows { {
    { .main = Cell::in(inputField<&InflationInputs::presentCost>(fi::kPresentCost)) },
    { .main = Cell::in(inputField<&InflationInputs::years>(fi::kYears)) },
    { .main = Cell::in(inputField<&InflationInputs::rate>(fi::kRate)) },
    // A future value too large to display gives its place to the words
    // that say so.
    { .main = Cell::out(fi::kFutureCost, [](const InflationResults& r) { return r.tooLarge ? 0.0 : r.futureCost; }) },
    { .main = Cell::out(resultField<&InflationResults::buyingPower>(fi::kBuyingPower)) },
} };

} // namespace

InflationWindow::InflationWindow(AppContext& context, QWidget* parent)
    : FormWindow(context, context.state.inflation, parent)
{
    form_.addRows(kRows);
    form_.showZeroWhenLeftEmpty();
    // Starts hidden and shares the place beside the future cost; runCalculation() decides which of
    // the two is seen.
    tooLarge_ = new QLabel(QString::fromLatin1(kAmountTooLargeText), formArea());
    tooLarge_->setObjectName(QStringLiteral("Label2_12"));
    tooLarge_->hide();
    form_.placeBeside(fi::kFutureCost, tooLarge_, Qt::AlignLeft, 1, 2);

    auto* spPeriod = new SpinButton(QStringLiteral("spPeriod"), formArea());
    form_.placeBeside(fi::kYears, spPeriod);
    connect(spPeriod, &SpinButton::spun, this, [this](SpinDirection d) {
        // The step starts from the value now in the field, and applySpin() is given the same field
        // to carry it out.
        applySpin(form_.number(fi::kYears), inflationPeriodSpin(form_.number(fi::kYears)->value(), d));
    });
    auto* spInflation = new SpinButton(QStringLiteral("spInflation"), formArea());
    form_.placeBeside(fi::kRate, spInflation);
    connect(spInflation, &SpinButton::spun, this, [this](SpinDirection d) {
        applySpin(form_.number(fi::kRate), inflationRateSpin(form_.number(fi::kRate)->value(), d));
    });

    finishWithButtons(PrintPanel::Style::Business, PrintMoment::FiguresShown);
}

CalculatorWindow::Outcome InflationWindow::runCalculation()
{
    last_ = calculateInflation(inputs_);
    form_.show(last_);
    // The words take the place of the figure and its unit.
    form_.number(fi::kFutureCost)->setVisible(!last_.tooLarge);
    form_.unit(fi::kFutureCost)->setVisible(!last_.tooLarge);
    tooLarge_->setVisible(last_.tooLarge);
    return {};
}

Printout InflationWindow::printout()
{
    // Whether there is a report depends on the last calculation; the record then takes the inputs
    // and those results together.
    if (!inflationPrintable(last_))
        return NoPrintout {};
    return reportJobOf(PrintBatch(inflationRecord(inputs_, last_)), kInflationReport);
}

} // namespace nettora
