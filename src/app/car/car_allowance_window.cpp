#include "app/car/car_allowance_window.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "core/car/car_allowance_fields.h"
#include "core/car/car_checks.h"
#include "core/car/travel_allowance.h"
#include "core/car/traveldeduction_record.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace nettora {

namespace {

namespace caf = carallowancefield;
using In = TravelAllowanceInputs;
using R = TravelAllowanceResults;
using Row = CalculatorForm<In, R>::Row;
using Cell = CalculatorForm<In, R>::Cell;

// The fields of the fixed cost's fraction stand under and beside each
// other without captions of their own.
constexpr std::string_view kNoCaption = " ";

// The fields the actual costs alone use.
constexpr std::array kActualCosts { &caf::kFuel, &caf::kRepairs, &caf::kInsurance, &caf::kOther, &caf::kWearAndTear,
    &caf::kLease };

template <auto Member> Cell shows(const FieldSpec& f)
{
    return Cell::out(resultField<Member>(f));
}

double daysInYear(const R&)
{
    return caf::kDaysInYear;
}

// The deemed costs: the distances, the fixed cost per kilometre as the
// fraction fixed cost over total kilometres (block 0) times the period's
// days over 365 (block 1, beside it), the costs per kilometre and the claim.
const std::array kDeemedRows {
    Row { .main = shows<&R::businessKm>(caf::kDeemedBusinessKm) },
    Row { .main = shows<&R::privateKm>(caf::kDeemedPrivateKm) },
    Row { .main = shows<&R::totalKm>(caf::kDeemedTotalKm) },
    Row { .main = shows<&R::fixedCost>(caf::kFixedCost) },
    Row { .main = shows<&R::totalKm>(caf::kFixedCostKm), .label = kNoCaption, .lineAbove = true },
    Row { .main = shows<&R::fixedCostPerKm>(caf::kFixedCostPerKm) },
    Row { .main = shows<&R::fuelRate>(caf::kFuelRate) },
    Row { .main = shows<&R::maintenanceRate>(caf::kMaintenanceRate) },
    Row { .main = shows<&R::totalRate>(caf::kTotalRate) },
    Row { .main = shows<&R::deductionClaim>(caf::kDeemedClaim) },
};
constexpr int kFixedCostRow = 3;
const std::array kDaysFraction {
    Row { .main = shows<&R::periodDays>(caf::kFixedCostDays), .label = kNoCaption, .block = 1 },
    Row { .main = Cell::out(caf::kYearDays, daysInYear), .label = kNoCaption, .lineAbove = true, .block = 1 },
};

const std::array kActualRows {
    Row { .main = shows<&R::businessKm>(caf::kActualBusinessKm) },
    Row { .main = shows<&R::privateKm>(caf::kActualPrivateKm) },
    Row { .main = shows<&R::totalKm>(caf::kActualTotalKm) },
    Row { .main = shows<&R::totalCosts>(caf::kTotalCosts), .lineAbove = true },
    Row { .main = shows<&R::lessPrivateUse>(caf::kLessPrivateUse) },
    Row { .main = shows<&R::deductionClaim>(caf::kTravelExpenses) },
    Row { .main = shows<&R::deductionClaim>(caf::kActualClaim) },
};

} // namespace

CarAllowanceWindow::CarAllowanceWindow(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, parent)
    , record_(context.state.travelAllowance)
    , form_(formArea(), this, record_.inputs)
    , deemedArea_(new QWidget(formArea()))
    , actualArea_(new QWidget(formArea()))
    , deemed_(deemedArea_, this, record_.inputs)
    , actual_(actualArea_, this, record_.inputs)
{
    // Every opening starts the period afresh as the whole tax year.
    record_.inputs.periodStart = taxyear::kYearStart;
    record_.inputs.periodEnd = taxyear::kYearEnd;
    buildInputs();
    buildResults();
    form_.load(record_.inputs);
    setForm(form_);

    addOkButton();
    addCalculateButton();
    QPushButton* print = addPrintButton(PrintPanel::Style::FlagDriven, PrintMoment::AfterCalculate);
    printPanel()->addNameBox();
    // Print calculates and opens the panel with the focus on printing
    // directly.
    connect(print, &QPushButton::clicked, this, [this] {
        if (printPanel()->isVisible())
            printPanel()->directButton()->setFocus(Qt::OtherFocusReason);
    });
    finishLayout();
    // Tab goes on from the inputs to the results of either method (those
    // out of sight it passes by), then to the buttons.
    QWidget* previous = form_.tabStops().back();
    for (const Form* results : { &deemed_, &actual_ })
        for (QWidget* stop : results->tabStops()) {
            setTabOrder(previous, stop);
            previous = stop;
        }
    showMethod();
    calculate();
}

CarAllowanceWindow::~CarAllowanceWindow() = default;

void CarAllowanceWindow::buildInputs()
{
    for (const InputField<In>& f : carAllowanceInputFields()) {
        if (f.spec->kind == FieldKind::Choice)
            addMethodChoice(f);
        else
            form_.addRow({ .main = Cell::in(f) });
        if (auto* edit = qobject_cast<EditField*>(form_.widget(*f.spec)))
            connect(edit, &EditField::focusEntered, this, [this, edit] {
                entered_ = edit;
                enteredText_ = edit->text();
            });
    }
    // Worked out from the dates above it.
    form_.addRow({ .main = shows<&R::periodDays>(caf::kPeriodDays) });
    // With actual costs the days are no part of the calculation: a blank
    // field covers them.
    NumericEdit* days = form_.number(caf::kPeriodDays);
    daysCover_ = new QLineEdit(formArea());
    daysCover_->setObjectName(QStringLiteral("silgEdit12Cover"));
    daysCover_->setEnabled(false);
    daysCover_->setFixedWidth(days->width());
    auto* grid = static_cast<QGridLayout*>(formArea()->layout());
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(days), &row, &column, &rowSpan, &columnSpan);
    form_.placeOver(daysCover_, row, column, 1, 1);

    form_.pairDates({ .start = &caf::kStartDate,
        .end = &caf::kEndDate,
        .startLimits = [](const In& in) { return carStartDateLimits(in.periodEnd); },
        .endLimits = [](const In& in) { return carEndDateLimits(in.periodStart); },
        .refuseStart = [](const In&, DayNumber) { return carStartDateRefusal(caf::kStartDate); },
        .refuseEnd = [](const In& in, DayNumber) { return carEndDateRefusal(caf::kEndDate, in.periodStart); },
        .openingValueWhenHidden = true });
    // Switching the method shows the other method's inputs and its last
    // results; it does not calculate. Either check box calculates.
    form_.onChange(caf::kMethod, [this] { showMethod(); });
    form_.onChange(caf::kIncludeFuel, [this] { calculate(); });
    form_.onChange(caf::kIncludeMaintenance, [this] { calculate(); });
    for (const FieldSpec* payment : { &caf::kWearAndTear, &caf::kLease })
        form_.onChange(*payment, [this, payment] { refuseSinglePayment(*payment); });
}

void CarAllowanceWindow::addMethodChoice(const InputField<In>& method)
{
    auto* box = new QWidget(formArea());
    form_.addChoice(method, 0, box);
    // The answers in the order of CostMethod; "&Yes" stands first.
    const std::vector<QRadioButton*> answers = form_.choiceButtons(*method.spec);
    layOutOptionPair(box, answers[1], answers[0]);
    const int row = form_.takeRow();
    auto* caption = new QLabel(fromView(method.spec->label), formArea());
    caption->setBuddy(answers[1]);
    form_.placeOver(caption, row, 0, 1, 1);
    form_.placeOver(box, row, 1, 1, 2);
}

void CarAllowanceWindow::buildResults()
{
    deemedArea_->setObjectName(QStringLiteral("deemedResults"));
    deemed_.addRows(kDeemedRows);
    for (int row = 0; row < kFixedCostRow; ++row)
        deemed_.takeRow(1);
    deemed_.addRows(kDaysFraction);
    auto* times = new QLabel(QStringLiteral("X"), deemedArea_);
    times->setAlignment(Qt::AlignCenter);
    deemed_.placeOver(times, kFixedCostRow + 1, FormLayout::kColumnsPerBlock - 1, 1, 1);
    for (const FieldSpec* days : { &caf::kFixedCostDays, &caf::kYearDays })
        deemed_.number(*days)->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14);

    actualArea_->setObjectName(QStringLiteral("actualResults"));
    actual_.addRows(kActualRows);

    // The results of both methods take the same place beside the inputs;
    // the place keeps its size whichever is shown.
    const int rows = static_cast<QGridLayout*>(formArea()->layout())->rowCount();
    for (QWidget* area : { deemedArea_, actualArea_ }) {
        FormLayout::keepPlaceWhenHidden(area);
        form_.placeOver(area, 0, FormLayout::kColumnsPerBlock, rows, 1);
    }
}

QString CarAllowanceWindow::resultsText() const
{
    QString text = CalculatorWindow::resultsText();
    const Form& results = record_.inputs.method == CostMethod::Actual ? actual_ : deemed_;
    for (const auto& [label, value] : results.shownFields())
        text += label + QLatin1Char('\t') + value + QLatin1Char('\n');
    return text;
}

void CarAllowanceWindow::showMethod()
{
    const bool actual = record_.inputs.method == CostMethod::Actual;
    for (const FieldSpec* cost : kActualCosts)
        form_.setFieldEnabled(*cost, actual);
    for (const FieldSpec* date : { &caf::kStartDate, &caf::kEndDate })
        form_.setFieldEnabled(*date, !actual);
    form_.number(caf::kPeriodDays)->setVisible(!actual);
    form_.caption(caf::kPeriodDays)->setEnabled(!actual);
    daysCover_->setVisible(actual);
    form_.unit(caf::kBusinessKm)->setVisible(!actual);
    deemedArea_->setVisible(!actual);
    actualArea_->setVisible(actual);
}

void CarAllowanceWindow::refuseSinglePayment(const FieldSpec& typed)
{
    const std::optional<Refusal> refused = singlePaymentRefusal(record_.inputs, typed);
    if (!refused)
        return;
    Messages::show(
        this, QString::fromStdString(refused->message), QString::fromStdString(refused->title), QMessageBox::Critical);
    // The field goes back to 0, which is what the inputs then hold.
    NumericEdit* edit = form_.number(typed);
    edit->setValue(0.0);
    edit->setFocus(Qt::OtherFocusReason);
}

void CarAllowanceWindow::restoreEntry()
{
    if (!entered_ || entered_ != focusWidget())
        return;
    const QPointer<EditField> field = entered_;
    field->setText(enteredText_);
    // The field is left and entered again, as a fresh entry.
    field->clearFocus();
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}

CalculatorWindow::Outcome CarAllowanceWindow::runCalculation()
{
    record_.results = calculateTravelAllowance(record_.inputs, record_.results);
    for (Form* f : { &form_, &deemed_, &actual_ })
        f->show(record_.results);
    return {};
}

Printout CarAllowanceWindow::printout()
{
    return ReportJob { travelDeductionRecord(record_.inputs, record_.results, printPanel()->name().toStdString()),
        fromView(carAllowanceTemplate(record_.inputs)), QString::fromLatin1(kCarAllowancePreviewTitle) };
}

void CarAllowanceWindow::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && calculateButton()->isEnabled()) {
        // The focus stays where the user is: sent to "&OK", a second Enter
        // would close the window instead of calculating again.
        event->accept();
        calculate();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        restoreEntry();
        return;
    }
    CalculatorWindow::keyPressEvent(event);
}

void CarAllowanceWindow::closeEvent(QCloseEvent* event)
{
    // The record keeps the inputs and the results of this last calculation.
    runCalculation();
    CalculatorWindow::closeEvent(event);
}

} // namespace nettora
