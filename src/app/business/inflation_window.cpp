#include "app/business/inflation_window.h"

#include "app/base/app_context.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/spin_button.h"

namespace nettora {

InflationWindow::InflationWindow(AppContext& context, QWidget* parent)
    : BusinessWindow(context, "frmInflation", "Inflation", parent)
    , values_(context.state.inflation)
{
    BusinessForm& f = form();
    const auto fields = inflationFields();
    cost_ = f.addField(*findField(fields, "numPresCost"), f.newRow());
    const int periodRow = f.newRow();
    period_ = f.addField(*findField(fields, "numPeriod"), periodRow);
    const int rateRow = f.newRow();
    rate_ = f.addField(*findField(fields, "numInflaRate"), rateRow);
    auto* spPeriod = new SpinButton(QStringLiteral("spPeriod"), formArea());
    f.put(spPeriod, periodRow, 3, 1, Qt::AlignLeft);
    auto* spInflation = new SpinButton(QStringLiteral("spInflation"), formArea());
    f.put(spInflation, rateRow, 3, 1, Qt::AlignLeft);

    const int futureRow = f.newRow();
    future_ = f.addResult(
        QStringLiteral("numAns1"), QStringLiteral("Future value/cost"), "0", QStringLiteral("R"), futureRow);
    // In the place of the future value when that is too large to show.
    tooLarge_ = f.addText(QString::fromLatin1(kAmountTooLargeText), futureRow, 1, 2);
    tooLarge_->setObjectName(QStringLiteral("Label2_12"));
    tooLarge_->hide();
    buyingPower_
        = f.addResult(QStringLiteral("numAns2"), QStringLiteral("Buying power"), "0", QStringLiteral("R"), f.newRow());

    connect(cost_, &NumericEdit::valueChanged, this, [this](double v) {
        if (cost_->isWithinLimits(v))
            values_.presentCost = v;
    });
    connect(period_, &NumericEdit::valueChanged, this, [this](double v) {
        if (period_->isWithinLimits(v))
            values_.inflaPeriod = v;
    });
    connect(rate_, &NumericEdit::valueChanged, this, [this](double v) {
        if (rate_->isWithinLimits(v))
            values_.inflationRate = v;
    });
    connect(spPeriod, &SpinButton::spun, this, &InflationWindow::spinPeriod);
    connect(spInflation, &SpinButton::spun, this, &InflationWindow::spinRate);

    addStandardButtons();
    addPrint();
    finishLayout();
}

InflationWindow::~InflationWindow() = default;

void InflationWindow::activated()
{
    const InflationValues kept = values_;
    cost_->setValue(kept.presentCost);
    period_->setValue(kept.inflaPeriod);
    rate_->setValue(kept.inflationRate);
    runCalculation();
}

CalculatorWindow::Outcome InflationWindow::runCalculation()
{
    BusyCursor busy;
    const bool tooLarge = CalcInflation(values_);
    future_->setVisible(!tooLarge);
    tooLarge_->setVisible(tooLarge);
    future_->setValue(tooLarge ? 0.0 : values_.futureCost);
    buyingPower_->setValue(values_.buyingPower);
    return {};
}

void InflationWindow::spinPeriod(SpinDirection direction)
{
    const SpinResult r = inflationPeriodSpin(period_->value(), direction);
    if (r.applies) {
        if (r.beep)
            beep();
        period_->setValue(r.value);
        runCalculation();
    }
    focusOk();
}

void InflationWindow::spinRate(SpinDirection direction)
{
    const SpinResult r = inflationRateSpin(rate_->value(), direction);
    if (r.applies) {
        if (r.beep)
            beep();
        rate_->setValue(r.value);
        runCalculation();
    }
    focusOk();
}

std::optional<PrintBatch> InflationWindow::recordToPrint()
{
    if (!inflationPrintable(values_))
        return std::nullopt;
    return PrintBatch(inflationRecord(values_));
}

} // namespace nettora
