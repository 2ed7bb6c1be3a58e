#include "app/car/car_allowance_window.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/widgets/legacy_form.h"
#include "app/widgets/report_printing.h"
#include "core/car/car_allowance_fields.h"
#include "core/car/car_checks.h"
#include "core/car/travel_allowance.h"
#include "core/car/traveldeduction_record.h"
#include "core/common/date_messages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace nettora {

namespace {

using R = TravelAllowanceRecord;
using Kind = CarAllowanceFieldKind;

// What a result field is: its control name, labels and how it shows.
constexpr FieldSpec kKm { .name = "km", .label = "Kms." };
constexpr FieldSpec kCents { .name = "cents", .label = "cents/km" };
constexpr FieldSpec kDays { .name = "days", .label = "days" };
constexpr FieldSpec kRand { .name = "rand", .label = "R" };

constexpr double kDaysInYear = 365.0;

template <double TravelAllowanceRecord::*Member> double recordValue(const R& r)
{
    return r.*Member;
}

QLabel* unitLabel(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// A line under the top of a fraction.
QFrame* fractionLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

CarAllowanceWindow::CarAllowanceWindow(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, parent)
    , record_(context.state.travelAllowance)
    , form_(std::make_unique<FieldGrid>(formArea(), this))
    , periodStart_(taxyear::kYearStart)
    , periodEnd_(taxyear::kYearEnd)
{
    setObjectName(QString::fromLatin1(kCarAllowanceWindow));
    setWindowTitle(QString::fromLatin1(kCarAllowanceCaption));

    buildInputs();
    auto* grid = static_cast<QGridLayout*>(formArea()->layout());
    deemed_ = buildDeemedResults();
    actual_ = buildActualResults();
    const int rows = grid->rowCount();
    // The results of both methods take the same place beside the inputs;
    // the place keeps its size whichever is shown.
    for (QWidget* block : { deemed_, actual_ }) {
        FieldGrid::keepPlaceWhenHidden(block);
        grid->addWidget(block, 0, 4, rows, 1, Qt::AlignTop);
    }
    grid->setColumnMinimumWidth(3, 18);
    setForm(*form_);

    ok_ = addOkButton();
    addCalculateButton();
    QPushButton* print = addPrintButton(PrintPanel::Style::FlagDriven);
    printPanel()->addNameBox();
    // Print calculates and opens the panel with the focus on printing
    // directly.
    connect(print, &QPushButton::clicked, this, [this] {
        if (printPanel()->isVisible())
            printPanel()->directButton()->setFocus(Qt::OtherFocusReason);
    });
    finishLayout();

    fillFromRecord();
    showMethod();
    calculate();
}

CarAllowanceWindow::~CarAllowanceWindow() = default;

void CarAllowanceWindow::buildInputs()
{
    FieldGrid& f = *form_;
    const CarAllowanceField* daysField = nullptr;
    for (const CarAllowanceField& field : carAllowanceFields()) {
        const QString name = fromView(field.controlName);
        switch (field.kind) {
        case Kind::Text: {
            const int row = f.takeRow();
            TextEdit* edit = f.makeText(fieldSpec(field), name);
            f.place(edit, row, 1, 2);
            QLabel* label = f.addLabel(fromView(field.label), edit, row);
            f.addMainStop(edit);
            connect(edit, &QLineEdit::textChanged, this,
                [this, &field](const QString& t) { record_.*field.text = t.toStdString(); });
            connect(edit, &EditField::focusEntered, this, [this, &field, edit] { rememberEntry(field, edit); });
            inputs_.push_back({ &field, edit, label, nullptr });
            break;
        }
        case Kind::Option: {
            auto* button = new QRadioButton(fromView(field.label), f.area());
            button->setObjectName(name);
            if (field.defaultValue == 1.0) {
                yes_ = button;
            } else {
                no_ = button;
                auto* box = new QWidget(f.area());
                layOutOptionPair(box, yes_, no_);
                const int row = f.takeRow();
                f.addLabel(QStringLiteral("Accurate record kept"), yes_, row);
                f.place(box, row, 1, 2);
                f.addMainStop(yes_);
                f.addMainStop(no_);
            }
            connect(button, &QRadioButton::toggled, this, [this, &field](bool on) {
                if (!on)
                    return;
                // Switching the method shows the other layout with its last
                // results; it does not calculate.
                record_.*field.flag = static_cast<std::int16_t>(field.defaultValue);
                showMethod();
            });
            break;
        }
        case Kind::Check: {
            auto* box = new QCheckBox(fromView(field.label), f.area());
            box->setObjectName(name);
            f.place(box, f.takeRow(), 0, 3);
            f.addMainStop(box);
            (field.flag == &R::includeFuel ? includeFuel_ : includeMaintenance_) = box;
            connect(box, &QCheckBox::clicked, this, [this, &field](bool on) {
                record_.*field.flag = on ? 1 : 0;
                calculate();
            });
            break;
        }
        case Kind::WholeNumber: {
            const int row = f.takeRow();
            NumericEdit* edit = f.makeNumber(fieldSpec(field), CellKind::Input, name);
            f.place(edit, row, 1);
            QLabel* label = f.addLabel(fromView(field.label), edit, row);
            QLabel* suffix = nullptr;
            if (!field.suffix.empty()) {
                suffix = new QLabel(fromView(field.suffix), f.area());
                f.place(suffix, row, 2);
            }
            f.addMainStop(edit);
            connect(edit, &NumericEdit::valueChanged, this,
                [this, &field, edit](double v) { storeNumber(field, edit, v); });
            connect(edit, &EditField::focusEntered, this, [this, &field, edit] { rememberEntry(field, edit); });
            inputs_.push_back({ &field, edit, label, suffix });
            break;
        }
        case Kind::Days:
            // Shown under the dates it is worked out from.
            daysField = &field;
            break;
        case Kind::Date: {
            const int row = f.takeRow();
            DateEdit* edit = f.makeDate(fieldSpec(field), name);
            f.place(edit, row, 1);
            QLabel* label = f.addLabel(fromView(field.label), edit, row);
            f.addMainStop(edit);
            const bool start = field.date == CarAllowanceDate::Start;
            // Each date's limit on the other side follows the other date.
            connect(edit, &EditField::focusEntered, this, [this, &field, edit, start] {
                if (start)
                    edit->setUpperLimit(periodEnd_);
                else
                    edit->setLowerLimit(periodStart_);
                rememberEntry(field, edit);
            });
            connect(
                edit, &DateEdit::valueChanged, this, [this, &field, edit](int day) { storeDate(field, edit, day); });
            connect(edit, &DateEdit::rejected, this, [this, &field, edit] { dateRefused(field, edit); });
            connect(edit, &DateEdit::invalidEntry, this, [this, &field, edit] { dateRefused(field, edit); });
            inputs_.push_back({ &field, edit, label, nullptr });
            break;
        }
        }
    }
    if (daysField) {
        const int row = f.takeRow();
        NumericEdit* edit = f.makeNumber(fieldSpec(*daysField), CellKind::Result, fromView(daysField->controlName));
        edit->setDisplayPattern(QStringLiteral("0"));
        f.place(edit, row, 1);
        QLabel* label = f.addLabel(fromView(daysField->label), edit, row);
        // With actual costs the days are not part of the calculation: a
        // blank field covers them.
        auto* cover = new QLineEdit(f.area());
        cover->setObjectName(QStringLiteral("silgEdit12Cover"));
        cover->setEnabled(false);
        cover->setFixedWidth(edit->width());
        f.place(cover, row, 1);
        daysCover_ = cover;
        inputs_.push_back({ daysField, edit, label, nullptr });
        results_.push_back({ edit, recordValue<&R::periodDays> });
    }
}

QWidget* CarAllowanceWindow::buildDeemedResults()
{
    FieldGrid& f = *form_;
    auto* block = new QWidget(f.area());
    block->setObjectName(QStringLiteral("deemedResults"));
    auto* g = new QGridLayout(block);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(3);
    const auto field = [&](const FieldSpec& spec, const char* name, double (*value)(const R&), const QString& pattern) {
        NumericEdit* e = f.makeNumber(spec, CellKind::Result, QString::fromLatin1(name));
        e->setParent(block);
        if (!pattern.isEmpty())
            e->setDisplayPattern(pattern);
        if (value)
            results_.push_back({ e, value });
        return e;
    };
    const QString money;
    const QString oneDecimal = QStringLiteral("0.0");
    const QString whole = QStringLiteral("0");
    int row = 0;
    const auto line = [&](const char* label, NumericEdit* e, const QString& unit) {
        g->addWidget(new QLabel(QString::fromLatin1(label), block), row, 0);
        g->addWidget(e, row, 1);
        g->addWidget(unitLabel(unit, block), row, 2);
        ++row;
    };
    line("Business distance", field(kKm, "sidbEdit3_0", recordValue<&R::businessKm>, money), QStringLiteral("Kms."));
    line("Private distance", field(kKm, "sidbEdit3_1", recordValue<&R::privateKm>, money), QStringLiteral("Kms."));
    line("Total distance", field(kKm, "sidbEdit3_2", recordValue<&R::totalKm>, money), QStringLiteral("Kms."));

    // The fixed cost per kilometre as a fraction: fixed cost over total
    // kilometres, times the days of the period over 365.
    NumericEdit* fixed = field(kRand, "sidbEdit3_3", recordValue<&R::fixedCost>, money);
    NumericEdit* perKm = field(kKm, "sidbEdit3_4", recordValue<&R::totalKm>, money);
    NumericEdit* days = field(kDays, "silgEdit13_4", recordValue<&R::periodDays>, whole);
    NumericEdit* year = field(
        kDays, "silgEdit13_6", [](const R&) { return kDaysInYear; }, whole);
    days->setFixedWidth(days->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14);
    year->setFixedWidth(days->width());
    g->addWidget(new QLabel(QStringLiteral("Fixed cost"), block), row, 0);
    g->addWidget(fixed, row, 1);
    g->addWidget(unitLabel(QStringLiteral("R"), block), row, 2);
    g->addWidget(days, row, 4);
    g->addWidget(unitLabel(QStringLiteral("days"), block), row, 5);
    ++row;
    g->addWidget(fractionLine(block), row, 1, 1, 2);
    g->addWidget(unitLabel(QStringLiteral("X"), block), row, 3, Qt::AlignCenter);
    g->addWidget(fractionLine(block), row, 4, 1, 2);
    ++row;
    g->addWidget(perKm, row, 1);
    g->addWidget(unitLabel(QStringLiteral("Kms."), block), row, 2);
    g->addWidget(year, row, 4);
    g->addWidget(unitLabel(QStringLiteral("days"), block), row, 5);
    ++row;
    line("Fixed cost", field(kCents, "sidbEdit1_0", recordValue<&R::fixedCostPerKm>, oneDecimal),
        fromView(kCents.label));
    line("Fuel costs", field(kCents, "sidbEdit1_1", recordValue<&R::fuelRate>, oneDecimal), fromView(kCents.label));
    line("Maintenance costs", field(kCents, "sidbEdit1_2", recordValue<&R::maintenanceRate>, oneDecimal),
        fromView(kCents.label));
    line("Total costs", field(kCents, "sidbEdit1_3", recordValue<&R::totalRate>, oneDecimal), fromView(kCents.label));
    line("Deduction claim          R", field(kRand, "sidbEdit1_4", recordValue<&R::deductionClaim>, money), QString());
    g->setRowStretch(row, 1);
    return block;
}

QWidget* CarAllowanceWindow::buildActualResults()
{
    FieldGrid& f = *form_;
    auto* block = new QWidget(f.area());
    block->setObjectName(QStringLiteral("actualResults"));
    auto* g = new QGridLayout(block);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(3);
    int row = 0;
    const auto line = [&](const char* label, const char* name, double (*value)(const R&)) {
        NumericEdit* e = f.makeNumber(kRand, CellKind::Result, QString::fromLatin1(name));
        e->setParent(block);
        results_.push_back({ e, value });
        g->addWidget(new QLabel(QString::fromLatin1(label), block), row, 0);
        g->addWidget(e, row, 1);
        ++row;
    };
    line("Business Km's", "sidbEdit2_0", recordValue<&R::businessKm>);
    line("Private Km's", "sidbEdit2_1", recordValue<&R::privateKm>);
    line("Total Km's", "sidbEdit2_2", recordValue<&R::totalKm>);
    auto* sep = new QFrame(block);
    sep->setFrameShape(QFrame::HLine);
    sep->setFrameShadow(QFrame::Sunken);
    g->addWidget(sep, row++, 0, 1, 2);
    line("Total costs", "sidbEdit2_3", recordValue<&R::totalCosts>);
    line("Less private use", "sidbEdit2_4", recordValue<&R::lessPrivateUse>);
    line("Travel expenses", "sidbEdit2_5", recordValue<&R::deductionClaim>);
    line("Deduction claim", "sidbEdit2_6", recordValue<&R::deductionClaim>);
    g->setRowStretch(row, 1);
    return block;
}

void CarAllowanceWindow::fillFromRecord()
{
    (record_.recordKept == 1 ? yes_ : no_)->setChecked(true);
    includeFuel_->setChecked(record_.includeFuel == 1);
    includeMaintenance_->setChecked(record_.includeMaintenance == 1);
    // Filling a field stores its value again: take the record's values
    // first, so that one field's filling cannot change another's.
    const TravelAllowanceRecord kept = record_;
    for (const Input& in : inputs_) {
        const CarAllowanceField& f = *in.field;
        if (f.kind == Kind::Text)
            static_cast<TextEdit*>(in.edit)->setText(QString::fromStdString(kept.*f.text));
        else if (f.kind == Kind::WholeNumber || f.kind == Kind::Days)
            static_cast<NumericEdit*>(in.edit)->setValue(kept.*f.number);
        else if (f.kind == Kind::Date)
            static_cast<DateEdit*>(in.edit)->setValue(f.date == CarAllowanceDate::Start ? periodStart_ : periodEnd_);
    }
}

void CarAllowanceWindow::showMethod()
{
    const bool actualCosts = record_.recordKept == 1;
    for (const Input& in : inputs_) {
        bool enabled = true;
        if (in.field->enabledWith == CarAllowanceMethods::ActualOnly)
            enabled = actualCosts;
        else if (in.field->enabledWith == CarAllowanceMethods::DeemedOnly)
            enabled = !actualCosts;
        if (in.field->kind == Kind::Days) {
            // The days field is covered, its label greyed.
            in.edit->setVisible(!actualCosts);
            daysCover_->setVisible(actualCosts);
            in.label->setEnabled(!actualCosts);
            continue;
        }
        in.edit->setEnabled(enabled);
        in.label->setEnabled(enabled);
        if (in.suffix)
            in.suffix->setVisible(!actualCosts);
    }
    deemed_->setVisible(!actualCosts);
    actual_->setVisible(actualCosts);
}

void CarAllowanceWindow::storeNumber(const CarAllowanceField& f, NumericEdit* edit, double value)
{
    // A figure outside the field's limits is not stored; Calculate refuses
    // until it is corrected.
    if (!edit->isWithinLimits(value))
        return;
    if (f.number == &R::wearAndTear || f.number == &R::leasePayments) {
        const CarRefusal refused
            = f.number == &R::wearAndTear ? setWearAndTear(record_, value) : setLeasePayments(record_, value);
        if (refused) {
            Messages::show(this, QString::fromStdString(refused.message), QString::fromStdString(refused.title),
                QMessageBox::Critical);
            edit->setValue(0.0);
            edit->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    record_.*f.number = value;
}

void CarAllowanceWindow::storeDate(const CarAllowanceField& f, DateEdit*, DayNumber day)
{
    // Only a date the field accepts becomes part of the period, so the
    // calculation never sees a period outside the tax year or turned
    // round; the field says so when it is left.
    if (day == kNoDate)
        return;
    if (f.date == CarAllowanceDate::Start) {
        if (!checkStartDate(day, periodEnd_))
            periodStart_ = day;
    } else if (!checkEndDate(day, periodStart_)) {
        periodEnd_ = day;
    }
}

void CarAllowanceWindow::dateRefused(const CarAllowanceField& f, DateEdit* edit)
{
    const bool start = f.date == CarAllowanceDate::Start;
    const std::string message = start ? std::string(kStartDateMessage) : checkEndDate(kNoDate, periodStart_).message;
    Messages::show(this, QString::fromStdString(message),
        QString::fromLatin1(kIncorrectDateTitle.data(), static_cast<qsizetype>(kIncorrectDateTitle.size())),
        QMessageBox::Critical);
    if (isVisible()) {
        edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (start)
        periodStart_ = taxyear::kYearStart;
    else
        periodEnd_ = taxyear::kYearEnd;
    edit->setValue(start ? periodStart_ : periodEnd_);
}

void CarAllowanceWindow::rememberEntry(const CarAllowanceField& f, QWidget* edit)
{
    entered_ = edit;
    enteredField_ = &f;
    enteredText_ = static_cast<QLineEdit*>(edit)->text();
}

void CarAllowanceWindow::restoreEntry()
{
    if (!entered_ || !enteredField_ || entered_ != focusWidget())
        return;
    if (enteredField_->kind == Kind::Days)
        return;
    QPointer<QWidget> field = entered_;
    const QString text = enteredText_;
    static_cast<QLineEdit*>(field.data())->setText(text);
    // The field is left and entered again, as a fresh entry.
    field->clearFocus();
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}

CalculatorWindow::Outcome CarAllowanceWindow::runCalculation()
{
    CarAllCalc(record_, periodStart_, periodEnd_);
    for (const Result& r : results_)
        r.edit->setValue(r.value(record_));
    return {};
}

void CarAllowanceWindow::printTo(ReportDestination destination)
{
    const PrintRecord record = PrintCarAll1(record_, periodStart_, periodEnd_, printPanel()->name().toStdString());
    // A failed write or run has told the user; the window keeps its figures.
    printRecord(context(), record, fromView(carAllowanceTemplate(record_)),
        QString::fromLatin1(kCarAllowancePreviewTitle), destination, this);
}

void CarAllowanceWindow::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && calculateButton()->isEnabled()) {
        event->accept();
        calculate();
        ok_->setFocus(Qt::OtherFocusReason);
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
