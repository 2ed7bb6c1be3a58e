#pragma once

#include "app/widgets/calculator_form.h"
#include "app/widgets/calculator_window.h"
#include "core/period/period.h"

namespace nettora {

// One of the five pay-period windows (annual, monthly, fortnightly, weekly,
// daily), built from the kind's field and result tables. Every box stores
// its number in the window's inputs as it is typed; "&Calculate" checks
// what the kind checks, runs the period tax and shows the result boxes.
// The window calculates once as it opens, so it starts on the figures of
// its opening values.
class PayPeriodWindow final : public CalculatorWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PayPeriodWindow)
public:
    PayPeriodWindow(AppContext& context, PeriodKind kind, QWidget* parent = nullptr);
    ~PayPeriodWindow() override;

    PeriodKind kind() const { return kind_; }
    const PeriodInputs& inputs() const { return inputs_; }
    const PeriodResults& lastResults() const { return last_; }

    // "Duplicate March to all 12 months " (annual).
    void duplicateMarch();

protected:
    Outcome runCalculation() override;
    Printout printout() override;

private:
    const PeriodKind kind_;
    PeriodInputs inputs_;
    PeriodResults last_;
    CalculatorForm<PeriodInputs, PeriodResults> form_;
};

} // namespace nettora
