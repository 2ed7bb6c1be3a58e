#include "app/period/pay_period_window.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/widgets/date_edit.h"
#include "app/widgets/numeric_edit.h"
#include "app/widgets/report_printing.h"
#include "app/widgets/settings_panel.h"
#include "core/common/display_format.h"
#include "core/period/period_record.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace nettora {

namespace {

// The calendar months in the order the window shows them: the tax year.
constexpr int kTaxYearMonths[] = { 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2 };

QString patternFor(int decimals)
{
    return decimals == 0 ? QStringLiteral("### ### ##0") : fromView(pattern::kMoney);
}

} // namespace

PayPeriodWindow::PayPeriodWindow(AppContext& context, PeriodKind kind, QWidget* parent)
    : CalculatorWindow(context, parent)
    , kind_(kind)
    , inputs_(defaultPeriodInputs(kind))
    , form_(formArea(), this)
{
    const PeriodWindow& w = periodWindow(kind);
    setObjectName(fromView(w.windowName));
    setWindowTitle(fromView(w.title));

    for (const PeriodField& f : periodFields(kind)) {
        if (f.input == PeriodInput::MonthBeneficiaries) {
            if (monthBoxes_.empty())
                addMonthRow();
            continue;
        }
        if (f.type == PeriodFieldType::Date)
            addDate(f);
        else
            addInput(f);
    }
    if (kind == PeriodKind::Annual) {
        // The start date never lies after the end date: each date box's
        // bound is the other date as it stands.
        connect(startDate_, &DateEdit::valueChanged, this, [this](int day) {
            if (day != kNoDate)
                endDate_->setLowerLimit(day);
        });
        connect(endDate_, &DateEdit::valueChanged, this, [this](int day) {
            if (day != kNoDate)
                startDate_->setUpperLimit(day);
        });
        endDate_->setLowerLimit(inputs_.startDate);
        startDate_->setUpperLimit(inputs_.endDate);
    }
    addResults();
    setForm(form_);

    addOkButton();
    addCalculateButton();
    addSettingsButton(SettingsPanel::forPayPeriod(context.settingsDatabase(), this));
    addPrintButton(PrintPanel::Style::FlagDriven);
    printPanel()->addLanguageChoice();
    printPanel()->addNameBox();
    finishLayout();
    // The window opens on the figures of its opening values.
    calculate();
}

PayPeriodWindow::~PayPeriodWindow() = default;

void PayPeriodWindow::addInput(const PeriodField& f)
{
    const FieldSpec spec = periodFieldSpec(f);
    NumericEdit* edit = form_.makeNumber(spec, CellKind::Input, fromView(f.control));
    if (f.type == PeriodFieldType::Money)
        edit->setDisplayPattern(patternFor(f.decimals));
    const int row = form_.takeRow();
    QString caption = fromView(f.label);
    if (!f.unit.empty())
        caption += QStringLiteral(" (%1)").arg(fromView(f.unit));
    form_.addLabel(caption, edit, row);
    form_.place(edit, row, 1);
    form_.addMainStop(edit);
    if (f.input == PeriodInput::TravelAllowance)
        travelRow_ = row;
    const bool whole = f.type == PeriodFieldType::WholeNumber;
    connect(edit, &NumericEdit::valueChanged, this, [this, &f, edit, whole](double v) {
        // A whole number outside its limits is not stored; Calculate
        // refuses until it is corrected.
        if (whole && !edit->isWithinLimits(v))
            return;
        setPeriodInput(inputs_, f, v);
    });
    edit->setValue(f.defaultValue);
    boxes_.push_back({ &f, edit });
}

void PayPeriodWindow::addMonthRow()
{
    form_.addLine();
    form_.addHeading(QStringLiteral("Number of Medical Aid Beneficiaries "));
    auto* row = new QWidget(formArea());
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 10;
    monthBoxes_.resize(12);
    for (int i = 0; i < 12; ++i) {
        const PeriodField* f = nullptr;
        for (const PeriodField& candidate : periodFields(kind_))
            if (candidate.input == PeriodInput::MonthBeneficiaries && candidate.month == kTaxYearMonths[i])
                f = &candidate;
        FieldSpec spec = periodFieldSpec(*f);
        // Above 24 the box is cut back with its own message (capMonthBox).
        spec.outOfRange = {};
        NumericEdit* edit = form_.makeNumber(spec, CellKind::Input, fromView(f->control));
        edit->setFixedWidth(width);
        auto* label = new QLabel(fromView(f->label), row);
        label->setBuddy(edit);
        grid->addWidget(label, 0, i, Qt::AlignHCenter);
        grid->addWidget(edit, 1, i);
        form_.addMainStop(edit);
        connect(edit, &NumericEdit::valueChanged, this, [this, f](double v) { setPeriodInput(inputs_, *f, v); });
        connect(edit, &NumericEdit::rejected, this, [this, edit, f](double v) {
            if (v > 0)
                capMonthBox(edit);
            else
                Messages::show(this, fromView(f->outOfRange), {}, QMessageBox::Warning);
        });
        edit->setValue(0);
        monthBoxes_[static_cast<std::size_t>(f->month - 1)] = { f, edit };
    }
    form_.place(row, form_.takeRow(), 0, 3);
    auto* duplicate = new QPushButton(QStringLiteral("Duplicate March to all 12 months "), formArea());
    duplicate->setObjectName(QStringLiteral("cmdDuplicate"));
    duplicate->setAutoDefault(false);
    form_.place(duplicate, form_.takeRow(), 0, 2, Qt::AlignLeft);
    form_.addMainStop(duplicate);
    connect(duplicate, &QPushButton::clicked, this, &PayPeriodWindow::duplicateMarch);
    form_.addLine();
}

void PayPeriodWindow::capMonthBox(NumericEdit* edit)
{
    Messages::show(this, fromView(kMonthCountMessage));
    edit->setValue(24);
}

void PayPeriodWindow::duplicateMarch()
{
    for (const Box& b : monthBoxes_) {
        if (b.edit->value() > 24)
            capMonthBox(b.edit);
    }
    const double march = monthCount(inputs_, 3);
    for (const int month : kTaxYearMonths)
        monthBoxes_[static_cast<std::size_t>(month - 1)].edit->setValue(march);
}

void PayPeriodWindow::addDate(const PeriodField& f)
{
    DateEdit* edit = form_.makeDate(periodFieldSpec(f), fromView(f.control));
    const int row = form_.takeRow();
    form_.addLabel(fromView(f.label), edit, row);
    form_.place(edit, row, 1);
    form_.addMainStop(edit);
    const bool start = f.input == PeriodInput::StartDate;
    (start ? startDate_ : endDate_) = edit;
    connect(edit, &DateEdit::valueChanged, this, [this, &f](int day) {
        if (day != kNoDate)
            setPeriodInput(inputs_, f, day);
    });
    connect(edit, &DateEdit::rejected, this, [this, &f, edit] { refuseDate(f, edit); });
    connect(edit, &DateEdit::invalidEntry, this, [this, &f, edit] { refuseDate(f, edit); });
    edit->setValue(static_cast<DayNumber>(f.defaultValue));
}

void PayPeriodWindow::refuseDate(const PeriodField& f, DateEdit* edit)
{
    const PeriodRefusal r = f.input == PeriodInput::StartDate ? checkStartDate(kind_, edit->value(), inputs_.endDate)
                                                              : checkEndDate(kind_, edit->value(), inputs_.startDate);
    const QString message = r ? QString::fromStdString(r.message)
        : f.input == PeriodInput::StartDate
        ? fromView(kStartDateMessage)
        : QString::fromStdString(checkEndDate(kind_, kNoDate, inputs_.startDate).message);
    Messages::error(this, message, fromView(kIncorrectDateTitle));
}

NumericEdit* PayPeriodWindow::makeResult(const PeriodResultField& f)
{
    const FieldSpec spec { .name = f.control, .label = f.label };
    NumericEdit* edit = form_.makeNumber(spec, CellKind::Result, fromView(f.control));
    edit->setDisplayPattern(patternFor(f.decimals));
    results_.push_back({ &f, edit });
    return edit;
}

void PayPeriodWindow::addResults()
{
    form_.addLine();
    for (const PeriodResultField& f : periodResultFields(kind_)) {
        NumericEdit* edit = makeResult(f);
        if (f.place != ResultPlace::Shown) {
            // Results the window holds out of sight: the print and the
            // figures read them like any other.
            edit->hide();
            continue;
        }
        if (f.label.empty() && travelRow_ >= 0) {
            // The taxed part of the travel allowance, beside it.
            form_.place(edit, travelRow_, 2);
            continue;
        }
        const int row = form_.takeRow();
        form_.addLabel(fromView(f.label), edit, row);
        form_.place(edit, row, 1);
    }
}

CalculatorWindow::Outcome PayPeriodWindow::runCalculation()
{
    const PeriodSettings settings = periodSettings(settingsPanel()->values());
    // A date box the user has not yet corrected must not reach the tax:
    // the dates are checked with everything Calculate checks.
    PeriodResults r;
    r.refusal = checkPeriodInputs(kind_, inputs_);
    if (!r.refusal)
        r = calculatePeriod(kind_, inputs_, settings, context().state);
    if (r.refusal) {
        if (QWidget* focus = findChild<QWidget*>(fromView(r.refusal.focus)))
            focus->setFocus();
        return {
            .calculated = false, .message = r.refusal.message, .title = std::string(r.refusal.title), .error = true
        };
    }
    last_ = std::move(r);
    for (const ResultBox& b : results_)
        b.edit->setValue(b.field->value(last_));
    if (kind_ == PeriodKind::Annual) {
        // Months outside the period were cleared by the calculation.
        for (std::size_t m = 0; m < monthBoxes_.size(); ++m)
            monthBoxes_[m].edit->setValue(last_.monthBeneficiaries[m]);
    }
    return {};
}

void PayPeriodWindow::printTo(ReportDestination destination)
{
    const PeriodWindow& w = periodWindow(kind_);
    const PrintLanguage language = printPanel()->language().value_or(PrintLanguage::English);
    const PrintRecord record = periodRecord(kind_, inputs_, last_, language, printPanel()->name().toStdString());
    printRecord(context(), record, fromView(w.reportTemplate), fromView(w.previewTitle), destination, this);
}

} // namespace nettora
