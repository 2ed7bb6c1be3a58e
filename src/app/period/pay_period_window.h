#pragma once

#include "app/widgets/calculator_form.h"
#include "app/widgets/calculator_window.h"
#include "core/period/period.h"
#include "core/period/period_windows.h"

#include <vector>

class QPushButton;

namespace nettora {

class DateEdit;
class NumericEdit;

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
    void printTo(ReportDestination destination) override;

private:
    struct Box {
        const PeriodField* field;
        NumericEdit* edit;
    };
    struct ResultBox {
        const PeriodResultField* field;
        NumericEdit* edit;
    };

    void addInput(const PeriodField& field);
    void addMonthRow();
    void addDate(const PeriodField& field);
    void addResults();
    NumericEdit* makeResult(const PeriodResultField& field);
    // A month box left above 24: the message, and the box holds 24.
    void capMonthBox(NumericEdit* edit);
    void refuseDate(const PeriodField& field, DateEdit* edit);

    const PeriodKind kind_;
    PeriodInputs inputs_;
    PeriodResults last_;
    FieldGrid form_;
    std::vector<Box> boxes_;
    std::vector<Box> monthBoxes_; // calendar month order: January first
    std::vector<ResultBox> results_;
    DateEdit* startDate_ = nullptr;
    DateEdit* endDate_ = nullptr;
    NumericEdit* travelAllowance_ = nullptr;
    int travelRow_ = -1;
};

} // namespace nettora
