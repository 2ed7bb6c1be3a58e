/*
 * Builds a pay-period window from the tables of its PeriodKind and runs the calculation behind it.
 * The constructor lays inputs, month boxes and results into one form bound to inputs_, adds the
 * buttons and panels, and calculates once at the end. runCalculation checks inputs_ and works on a
 * local result, so last_ changes only when the calculation succeeds; printout then reads inputs_
 * and last_ as they stand. Fields are recognised by the address of their FieldSpec in the kind's
 * tables, not by name.
 */
#include "app/period/pay_period_window.h"

#include "app/base/app_context.h"
#include "app/widgets/settings_panel.h"
#include "core/period/period_fields.h"
#include "core/period/period_record.h"
#include "core/period/period_windows.h"
#include "core/period/period_working.h"

#include <QPushButton>

#include <algorithm>
#include <vector>

namespace nettora {

namespace {

using Form = CalculatorForm<PeriodInputs, PeriodResults>;
using Cell = Form::Cell;

// Tests by address whether spec lies inside the months array, from its first element up to but not
// including its end. A copy of a month's FieldSpec would not be recognised.
bool isMonth(const PeriodFields& f, const FieldSpec* spec)
{
    return spec >= f.months.data() && spec < f.months.data() + f.months.size();
}

// The kind's inputs row by row, the month boxes apart; the taxed part of
// the travel allowance stands beside the allowance.
std::vector<Form::Row> inputRows(PeriodKind kind)
{
    const PeriodFields& f = periodFields(kind);
    std::vector<Form::Row> rows;
    for (const InputField<PeriodInputs>& in : periodInputFields(kind)) {
        if (isMonth(f, in.spec))
            continue;
        Form::Row row { .main = Cell::in(in) };
        // The side cell takes the kind's first result field, so the taxable travel must stay first
        // in that table. resultRows leaves the same field out, which keeps it from appearing
        // twice.
        if (in.spec == &f.travelAllowance && !f.travelTaxable.name.empty())
            row.side = Cell::out(*periodResultFields(kind).begin());
        rows.push_back(row);
    }
    return rows;
}

std::vector<Form::Row> resultRows(PeriodKind kind)
{
    const PeriodFields& f = periodFields(kind);
    std::vector<Form::Row> rows;
    // rows is still empty when the first row is built, so only that row gets the line above it.
    for (const ResultField<PeriodResults>& r : periodResultFields(kind))
        if (r.spec != &f.travelTaxable)
            rows.push_back({ .main = Cell::out(r), .lineAbove = rows.empty() });
    return rows;
}

std::vector<InputField<PeriodInputs>> monthBoxes(PeriodKind kind)
{
    std::vector<InputField<PeriodInputs>> boxes;
    for (const InputField<PeriodInputs>& in : periodInputFields(kind))
        if (isMonth(periodFields(kind), in.spec))
            boxes.push_back(in);
    return boxes;
}

} // namespace

// form_ is bound to inputs_, so inputs_ must stay declared before it in the class.
PayPeriodWindow::PayPeriodWindow(AppContext& context, PeriodKind kind, QWidget* parent)
    : CalculatorWindow(context, parent)
    , kind_(kind)
    , inputs_(defaultPeriodInputs(kind))
    , form_(formArea(), this, inputs_)
{
    const PeriodFields& f = periodFields(kind);
    const std::vector<Form::Row> rows = inputRows(kind);
    // The month boxes come after the travel allowance, the other inputs
    // after them.
    const auto afterTravel = std::find_if(rows.begin(), rows.end(), [&f](const Form::Row& r) {
        return r.main.spec() == &f.travelAllowance;
    }) + 1;
    // afterTravel points into rows, which must not change until the second addRows below has used
    // the rest.
    form_.addRows({ rows.begin(), afterTravel });
    if (kind == PeriodKind::Annual) {
        form_.addLine();
        const std::vector<InputField<PeriodInputs>> months = monthBoxes(kind);
        form_.addBoxRow(QStringLiteral("Number of Medical Aid Beneficiaries "), months);
        auto* duplicate = new QPushButton(QStringLiteral("Duplicate March to all 12 months "), formArea());
        duplicate->setObjectName(QStringLiteral("cmdDuplicate"));
        duplicate->setAutoDefault(false);
        form_.addWide(duplicate, 0, 2);
        connect(duplicate, &QPushButton::clicked, this, &PayPeriodWindow::duplicateMarch);
        form_.addLine();
    }
    form_.addRows({ afterTravel, rows.end() });
    // A start date without a name marks a kind without date boxes. The lambdas copy kind because
    // they outlive this constructor's arguments.
    if (!f.startDate.name.empty())
        form_.pairDates({ .start = &f.startDate,
            .end = &f.endDate,
            .startLimits = [kind](const PeriodInputs& in) { return periodStartDateLimits(kind, in); },
            .endLimits = [kind](const PeriodInputs& in) { return periodEndDateLimits(kind, in); },
            .refuseStart = [kind](const PeriodInputs& in, DayNumber d) { return periodStartDateRefusal(kind, in, d); },
            .refuseEnd = [kind](const PeriodInputs& in, DayNumber d) { return periodEndDateRefusal(kind, in, d); } });
    form_.addRows(resultRows(kind));
    for (const ResultField<PeriodResults>& r : periodResultFields(kind))
        // Results the window holds out of sight: the print and the figures
        // read them like any other.
        form_.setFieldVisible(*r.spec, periodResultShown(kind, *r.spec));
    form_.load(inputs_);
    setForm(form_);

    addOkButton();
    addCalculateButton();
    addSettingsButton(SettingsPanel::forPayPeriod(context.settingsDatabase(), this));
    addPrintButton(PrintPanel::Style::FlagDriven, PrintMoment::AfterCalculate);
    addWorkingButton([this] { return periodWorking(kind_, inputs_, periodSettings(settingsPanel()->values())); });
    printPanel()->addLanguageChoice();
    printPanel()->addNameBox();
    finishLayout();
    // The window opens on the figures of its opening values.
    calculate();
}

PayPeriodWindow::~PayPeriodWindow() = default;

void PayPeriodWindow::duplicateMarch()
{
    const PeriodFields& f = periodFields(kind_);
    // March as it stands, cut to 24 first when it is above.
    form_.number(f.months.front())->finishEditing();
    // Read only after finishEditing, so that 30 typed for March arrives here as 24 and goes into
    // all twelve boxes. monthCount takes the calendar month, 3, while f.months begins with March.
    const double march = monthCount(inputs_, 3);
    for (const FieldSpec& month : f.months)
        form_.number(month)->setValue(march);
}

CalculatorWindow::Outcome PayPeriodWindow::runCalculation()
{
    const PeriodSettings settings = periodSettings(settingsPanel()->values());
    // A date box the user has not yet corrected must not reach the tax:
    // the dates are checked with everything Calculate checks.
    PeriodResults r;
    r.refusal = checkPeriodInputs(kind_, inputs_);
    if (!r.refusal)
        r = calculatePeriod(kind_, inputs_, settings);
    // Covers both refusals: one from the check, which skips the calculation, and one that
    // calculatePeriod itself returns. The focus goes to the widget whose object name is the
    // refused field; last_ keeps the figures of the last success.
    if (r.refusal) {
        if (QWidget* focus = findChild<QWidget*>(fromView(r.refusal->field)))
            focus->setFocus();
        return { .calculated = false, .message = r.refusal->message, .title = r.refusal->title, .error = true };
    }
    last_ = std::move(r);
    form_.show(last_);
    if (kind_ == PeriodKind::Annual) {
        // Months outside the period were cleared by the calculation.
        inputs_.monthBeneficiaries = last_.monthBeneficiaries;
        // inputs_ now holds the cleared months, but the boxes show what was typed until they are
        // loaded again.
        form_.load(inputs_);
    }
    return { .taxLookUp = last_.incomeTax };
}

Printout PayPeriodWindow::printout()
{
    const PeriodWindow& w = periodWindow(kind_);
    const PrintLanguage language = printPanel()->language().value_or(PrintLanguage::English);
    return ReportJob { PrintBatch { periodRecord(kind_, inputs_, last_, language, printPanel()->name().toStdString()) },
        fromView(w.reportTemplate), fromView(w.previewTitle) };
}

} // namespace nettora
