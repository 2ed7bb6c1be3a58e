#include "app/business/daily_balance_window.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/spin_button.h"

namespace nettora {

namespace {

// A date field shows a stored date only from 3 January 1800 on: the
// no-date value before it stays blank.
constexpr DayNumber kFirstShownDate = -36520;

void showDate(DateEdit* edit, DayNumber day)
{
    edit->setValue(day >= kFirstShownDate ? day : kNoDate);
}

// Back to the limits of any date, when the other date gives none.
void limitTo(DateEdit* edit, const BusinessField& field, const std::optional<DateLimits>& limits)
{
    edit->setLowerLimit(limits ? limits->earliest : static_cast<DayNumber>(field.lowest));
    edit->setUpperLimit(limits ? limits->latest : static_cast<DayNumber>(field.highest));
}

} // namespace

DailyBalanceWindow::DailyBalanceWindow(AppContext& context, QWidget* parent)
    : BusinessWindow(context, "frmDayBal", "Daily Balance", parent)
    , values_(context.state.dailyBalance)
{
    BusinessForm& f = form();
    const auto fields = dailyBalanceFields();
    const BusinessField& startField = *findField(fields, "dtStartDate");
    const BusinessField& endField = *findField(fields, "dtEndDate");
    capital_ = f.addField(*findField(fields, "numCapAmount"), f.newRow());
    start_ = f.addDate(startField, f.newRow());
    const int endRow = f.newRow();
    end_ = f.addDate(endField, endRow);
    const int rateRow = f.newRow();
    rate_ = f.addField(*findField(fields, "numIntRate"), rateRow);

    auto* spDate = new SpinButton(QStringLiteral("spDate"), formArea());
    f.put(new QLabel(QStringLiteral("Date"), formArea()), endRow, 2, 1, Qt::AlignRight);
    f.put(spDate, endRow, 3, 1, Qt::AlignLeft);
    auto* spRate = new SpinButton(QStringLiteral("spRate"), formArea());
    f.put(spRate, rateRow, 3, 1, Qt::AlignLeft);

    const int interestRow = f.newRow();
    interest_ = f.addResult(
        QStringLiteral("numAnsDB1"), QStringLiteral("Interest accrued"), "0.00", QStringLiteral("R"), interestRow);
    days_ = f.addResult(QStringLiteral("numAnsDB2"), QStringLiteral("Number of days"), "0", {}, f.newRow());

    connect(capital_, &NumericEdit::valueChanged, this, [this](double v) {
        if (capital_->isWithinLimits(v))
            values_.dayCapital = static_cast<float>(v);
    });
    connect(rate_, &NumericEdit::valueChanged, this, [this](double v) {
        if (rate_->isWithinLimits(v))
            values_.dayRate = static_cast<float>(v);
    });
    connect(start_, &DateEdit::valueChanged, this, [this](int day) { values_.dayStart = day; });
    connect(end_, &DateEdit::valueChanged, this, [this](int day) { values_.dayEnd = day; });

    // Each date holds the other within 30 years, from the moment it is
    // entered.
    connect(end_, &EditField::focusEntered, this,
        [this, &endField] { limitTo(end_, endField, endDateLimits(values_.dayStart)); });
    connect(start_, &EditField::focusEntered, this,
        [this, &startField] { limitTo(start_, startField, startDateLimits(values_.dayEnd)); });
    const auto invalid = [this] {
        Messages::error(this, QString::fromLatin1(kInvalidDateMessage), QString::fromLatin1(kInvalidDateTitle));
    };
    connect(start_, &DateEdit::invalidEntry, this, invalid);
    connect(end_, &DateEdit::invalidEntry, this, invalid);
    connect(end_, &DateEdit::rejected, this, [this] {
        Messages::error(this, QString::fromStdString(endDateOutOfRangeMessage(values_.dayStart)),
            QString::fromLatin1(kDateOutOfRangeTitle));
    });
    connect(start_, &DateEdit::rejected, this, [this] {
        Messages::error(this, QString::fromStdString(startDateOutOfRangeMessage(values_.dayEnd)),
            QString::fromLatin1(kDateOutOfRangeTitle));
    });

    connect(spDate, &SpinButton::spun, this, &DailyBalanceWindow::spinDate);
    connect(spRate, &SpinButton::spun, this, &DailyBalanceWindow::spinRate);

    addStandardButtons();
    addPrint();
    finishLayout();
}

DailyBalanceWindow::~DailyBalanceWindow() = default;

void DailyBalanceWindow::activated()
{
    const DailyBalanceValues kept = values_;
    capital_->setValue(static_cast<double>(kept.dayCapital));
    rate_->setValue(static_cast<double>(kept.dayRate));
    showDate(start_, kept.dayStart);
    showDate(end_, kept.dayEnd);
    // A date not yet entered keeps its no-date value.
    values_.dayStart = kept.dayStart;
    values_.dayEnd = kept.dayEnd;
    calculateAndShow();
}

void DailyBalanceWindow::calculateAndShow()
{
    BusyCursor busy;
    last_ = CalcDailyBalance(values_);
    interest_->setValue(static_cast<double>(last_.accruedInterest));
    days_->setValue(last_.dayCount);
}

CalculatorWindow::Outcome DailyBalanceWindow::runCalculation()
{
    // Only with both dates entered.
    if (start_->isEmpty() || end_->isEmpty())
        return { .calculated = false, .message = {} };
    calculateAndShow();
    return {};
}

void DailyBalanceWindow::spinDate(SpinDirection direction)
{
    const auto day = dailyBalanceDateSpin(start_->hasDate(), values_.dayStart, values_.dayEnd, direction);
    if (!day)
        return;
    end_->setValue(*day);
    calculateAndShow();
}

void DailyBalanceWindow::spinRate(SpinDirection direction)
{
    const SpinResult r = dailyBalanceRateSpin(rate_->value(), values_.rateStep, direction);
    if (r.applies) {
        if (r.beep)
            beep();
        rate_->setValue(r.value);
        calculateAndShow();
    }
    focusOk();
}

std::optional<PrintBatch> DailyBalanceWindow::recordToPrint()
{
    if (!dailyBalancePrintable(last_))
        return std::nullopt;
    return PrintBatch(dailyBalRecord(values_, last_));
}

} // namespace nettora
