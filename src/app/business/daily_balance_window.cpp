/*
 * Calculates the interest between two dates and ties the result to a form, two spin buttons and a
 * report. The row table links each field to a member of the inputs or results. Activation, the
 * Calculate action and the date spin button all end in showBalance(), which calculates from
 * inputs_, keeps the results in last_ and shows them. printout() later reads the same two, so a
 * printed record matches the last calculation.
 */
#include "app/business/daily_balance_window.h"

#include "app/base/app_context.h"
#include "app/business/business_widgets.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/spin_button.h"

namespace nettora {

namespace {

using Form = DailyBalanceWindow::Form;
using Cell = Form::Cell;
namespace fd = dailybalancefield;

// A date field shows a stored date only from 3 January 1800 on: the no-date
// value before it stays blank.
template <auto Member> InputField<DailyBalanceInputs> dateField(const FieldSpec& spec)
{
    // Only loading is replaced; the rest of the field stays as inputField() made it. Member is a
    // template argument, so the lambda needs no capture.
    InputField<DailyBalanceInputs> f = inputField<Member>(spec);
    f.load = [](const DailyBalanceInputs& in) { return static_cast<double>(shownDailyBalanceDate(in.*Member)); };
    return f;
}

// Four inputs come first, then the two results, which are only shown.
const std::array<Form::Row, 6> kRows { {
    { .main = Cell::in(inputField<&DailyBalanceInputs::capital>(fd::kCapital)) },
    { .main = Cell::in(dateField<&DailyBalanceInputs::start>(fd::kStartDate)) },
    { .main = Cell::in(dateField<&DailyBalanceInputs::end>(fd::kEndDate)) },
    { .main = Cell::in(inputField<&DailyBalanceInputs::rate>(fd::kRate)) },
    { .main = Cell::out(resultField<&DailyBalanceResults::accruedInterest>(fd::kInterest)) },
    { .main = Cell::out(resultField<&DailyBalanceResults::dayCount>(fd::kDays)) },
} };

} // namespace

DailyBalanceWindow::DailyBalanceWindow(AppContext& context, QWidget* parent)
    : FormWindow(context, context.state.dailyBalance, parent)
{
    form_.addRows(kRows);
    form_.showZeroWhenLeftEmpty();
    // Each date holds the other within 30 years, from the moment it is
    // entered.
    form_.pairDates({ .start = &fd::kStartDate,
        .end = &fd::kEndDate,
        .startLimits = dailyStartDateLimits,
        .endLimits = dailyEndDateLimits,
        .refuseStart = dailyStartDateRefusal,
        .refuseEnd = dailyEndDateRefusal });

    auto* spDate = new SpinButton(QStringLiteral("spDate"), formArea());
    form_.placeBeside(fd::kEndDate, new QLabel(QStringLiteral("Date"), formArea()), Qt::AlignRight, 2);
    form_.placeBeside(fd::kEndDate, spDate);
    connect(spDate, &SpinButton::spun, this, &DailyBalanceWindow::spinDate);
    auto* spRate = new SpinButton(QStringLiteral("spRate"), formArea());
    form_.placeBeside(fd::kRate, spRate);
    connect(spRate, &SpinButton::spun, this, [this](SpinDirection d) {
        NumericEdit* rate = form_.number(fd::kRate);
        // The step starts from the value in the field, while its size comes from inputs_.rateStep.
        applySpin(rate, dailyBalanceRateSpin(rate->value(), inputs_.rateStep, d));
    });

    finishWithButtons(PrintPanel::Style::Business, PrintMoment::FiguresShown);
}

void DailyBalanceWindow::activated()
{
    // The fields are loaded before calculating, so that inputs and results on screen belong to the
    // same inputs_.
    form_.load(inputs_);
    showBalance();
}

void DailyBalanceWindow::showBalance()
{
    // Lives to the end of the function, so it covers both the calculation and the display.
    BusyCursor busy;
    last_ = calculateDailyBalance(inputs_);
    form_.show(last_);
}

CalculatorWindow::Outcome DailyBalanceWindow::runCalculation()
{
    // Only with both dates entered.
    if (form_.date(fd::kStartDate)->isEmpty() || form_.date(fd::kEndDate)->isEmpty())
        return { .calculated = false, .message = {} };
    showBalance();
    return {};
}

void DailyBalanceWindow::spinDate(SpinDirection direction)
{
    // No day comes back when the step cannot be made; the end date and the results then stay
    // unchanged.
    const auto day = dailyBalanceDateSpin(form_.date(fd::kStartDate)->hasDate(), inputs_.start, inputs_.end, direction);
    if (!day)
        return;
    // The spin button has no limit of its own: the end date is what it
    // gives, whatever the field would take typed.
    inputs_.end = *day;
    form_.date(fd::kEndDate)->setValue(*day);
    showBalance();
}

Printout DailyBalanceWindow::printout()
{
    // The test looks at the last results, not at what is typed now; if they cannot be printed, no
    // job is made.
    if (!dailyBalancePrintable(last_))
        return NoPrintout {};
    return reportJobOf(PrintBatch(dailyBalRecord(inputs_, last_)), kDailyBalanceReport);
}

} // namespace nettora
