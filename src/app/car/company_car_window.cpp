#include "app/car/company_car_window.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/base/window_registry.h"
#include "app/widgets/legacy_form.h"
#include "app/widgets/report_printing.h"
#include "core/car/car_checks.h"
#include "core/car/compcar_record.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace nettora {

namespace {

using V = CompanyCarVehicle;
using Res = CompanyCarResults;

// The most a whole-number field of the register takes: as wide as an
// amount field, whole rand or whole kilometres.
constexpr double kHighest = 99999999999.0;

// The typed fields of a vehicle. Amounts are whole rand, distances whole
// kilometres.
constexpr FieldSpec kPrice { .name = "numCCPrice",
    .label = "Price of vehicle (incl VAT)",
    .kind = FieldKind::WholeNumber,
    .lowest = 0.0,
    .highest = kHighest };
constexpr FieldSpec kWhole {
    .name = "whole", .label = "", .kind = FieldKind::WholeNumber, .lowest = 0.0, .highest = kHighest
};
constexpr FieldSpec kRegNumber {
    .name = "txtCCRegNumber", .label = "Vehicle registration number", .kind = FieldKind::Text, .maxLength = 10
};
constexpr FieldSpec kText25 { .name = "text", .label = "", .kind = FieldKind::Text, .maxLength = 25 };
constexpr FieldSpec kYearDate {
    .name = "date", .label = "", .kind = FieldKind::Date, .lowest = taxyear::kYearStart, .highest = taxyear::kYearEnd
};
constexpr FieldSpec kShown { .name = "shown", .label = "" };

template <auto Member> double result(const Res& r)
{
    return static_cast<double>(r.*Member);
}

QLabel* bold(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

CompanyCarWindow::CompanyCarWindow(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, parent)
    , reg_(context.state.companyCars)
    , form_(std::make_unique<FieldGrid>(formArea(), this))
{
    setObjectName(QString::fromLatin1(kCompanyCarWindow));
    build();
    setForm(*form_);

    ok_ = addButton("cmdOk", QStringLiteral("&Ok"));
    connect(ok_, &QPushButton::clicked, this, [this] { closeCalculatorWindow(this); });
    back_ = addButton("cmdBack", QStringLiteral("&Back"));
    connect(back_, &QPushButton::clicked, this, [this] { move(false); });
    add_ = addButton("cmdAdd", QStringLiteral("&Add"));
    connect(add_, &QPushButton::clicked, this, &CompanyCarWindow::add);
    delete_ = addButton("cmdDelete", QStringLiteral("&Delete"));
    connect(delete_, &QPushButton::clicked, this, &CompanyCarWindow::remove);
    forward_ = addButton("cmdForward", QStringLiteral("&Forward"));
    connect(forward_, &QPushButton::clicked, this, [this] { move(true); });
    others_.push_back(addCalculateButton());
    print_ = addPrintButton(PrintPanel::Style::FlagDriven);
    others_.push_back(print_);
    finishLayout();

    // Opening: an empty register shows a blank vehicle for the whole year;
    // otherwise vehicle 1, calculated.
    const RegisterStep opened = openRegister(reg_);
    last_ = opened.calc;
    showVehicle();
    showSplitBox();
    if (reg_.vehicleCount < 1) {
        applyAvailability(AvailabilityCause::Other);
    } else {
        applyAvailability(AvailabilityCause::Move);
        regNumber_->setEnabled(true);
        regLabel_->setEnabled(true);
        print_->setEnabled(true);
    }
    calculateButton()->setEnabled(true);
    ok_->setEnabled(true);
    showCalculation(last_);
    setCaption();
}

CompanyCarWindow::~CompanyCarWindow() = default;

void CompanyCarWindow::build()
{
    FieldGrid& f = *form_;
    QWidget* area = f.area();
    int left = 0;
    int right = 0;

    // A label in `column` and its field beside it; the label and field are
    // gated by the registration number.
    const auto label = [&](const QString& text, QWidget* buddy, int row, int column) {
        auto* l = new QLabel(text, area);
        l->setBuddy(buddy);
        f.place(l, row, column);
        others_.push_back(l);
        return l;
    };
    const auto unit = [&](const QString& text, int row, int column) {
        auto* l = new QLabel(text, area);
        f.place(l, row, column);
        others_.push_back(l);
    };
    const auto text = [&](const FieldSpec& spec, const char* name, const char* caption, std::string V::*member) {
        TextEdit* e = f.makeText(spec, QString::fromLatin1(name));
        const int row = left++;
        f.place(e, row, 1, 2);
        QLabel* l = label(QString::fromLatin1(caption), e, row, 0);
        f.addMainStop(e);
        texts_.push_back({ e, member });
        connect(e, &QLineEdit::textChanged, this, [this, member](const QString& t) {
            if (!showing_)
                vehicle().*member = t.toStdString();
        });
        if (member != &V::ccRegNumber)
            others_.push_back(e);
        return std::pair { e, l };
    };
    const auto number = [&](const FieldSpec& spec, const char* name, const char* caption, double V::*member, int row,
                            int column, const char* unitText = nullptr) {
        NumericEdit* e = f.makeNumber(spec, CellKind::Input, QString::fromLatin1(name));
        f.place(e, row, column + 1);
        label(QString::fromLatin1(caption), e, row, column);
        if (unitText)
            unit(QString::fromLatin1(unitText), row, column + 2);
        f.addMainStop(e);
        others_.push_back(e);
        if (member) {
            numbers_.push_back({ e, member });
            connect(e, &NumericEdit::valueChanged, this, [this, e, member](double v) {
                if (!showing_ && e->isWithinLimits(v))
                    vehicle().*member = v;
            });
        }
        return e;
    };
    const auto check = [&](const char* name, const char* caption, std::int16_t V::*member, int row, int column) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), area);
        box->setObjectName(QString::fromLatin1(name));
        f.place(box, row, column, 3);
        f.addMainStop(box);
        others_.push_back(box);
        if (member) {
            flags_.push_back({ box, member });
            connect(box, &QCheckBox::clicked, this, [this, member](bool on) { vehicle().*member = on ? 1 : 0; });
        }
        return box;
    };
    const auto shows = [&](const char* name, const char* caption, double (*value)(const Res&), int row, int column,
                           const char* unitText = nullptr) {
        NumericEdit* e = f.makeNumber(kShown, CellKind::Result, QString::fromLatin1(name));
        f.place(e, row, column + 1);
        if (caption)
            label(QString::fromLatin1(caption), e, row, column);
        if (unitText)
            unit(QString::fromLatin1(unitText), row, column + 2);
        others_.push_back(e);
        if (value)
            shown_.push_back({ e, value });
        return e;
    };

    // The vehicle.
    auto [reg, regLabel] = text(kRegNumber, "txtCCRegNumber", "Vehicle registration number", &V::ccRegNumber);
    regNumber_ = reg;
    regLabel_ = regLabel;
    connect(regNumber_, &QLineEdit::textChanged, this, [this] {
        if (!showing_)
            applyAvailability(AvailabilityCause::RegistrationChange);
    });
    text(kText25, "txtCCMake", "Car Make", &V::ccMake);
    text(kText25, "txtCCModel", "Car Model", &V::ccModel);
    text(kText25, "txtYearOfManfact", "Year of manufacture", &V::yearOfManfact);
    number(kPrice, "numCCPrice", "Price of vehicle (incl VAT)", &V::ccPrice, left++, 0);
    check("chkMaintIncluded", "Maint. plan included?   ", &V::maintIncluded, left++, 0);

    // The period of use.
    const auto date = [&](const char* name, const char* caption, bool start) {
        DateEdit* e = f.makeDate(kYearDate, QString::fromLatin1(name));
        const int row = left++;
        f.place(e, row, 1);
        label(QString::fromLatin1(caption), e, row, 0);
        f.addMainStop(e);
        others_.push_back(e);
        connect(e, &EditField::focusEntered, this, [this, e, start] {
            if (start)
                e->setUpperLimit(vehicle().ccEndDate);
            else
                e->setLowerLimit(vehicle().ccStartDate);
        });
        connect(e, &DateEdit::valueChanged, this, [this, start](int day) {
            if (showing_ || day == kNoDate)
                return;
            // Only a date within the field's limits is stored, so the days
            // of use never run backwards or outside the tax year.
            V& v = vehicle();
            if (start && !checkStartDate(day, v.ccEndDate))
                v.ccStartDate = day;
            else if (!start && !checkEndDate(day, v.ccStartDate))
                v.ccEndDate = day;
        });
        const auto refused = [this, e, start] {
            V& v = vehicle();
            const CarRefusal r = start ? checkStartDate(kNoDate, v.ccEndDate) : checkEndDate(kNoDate, v.ccStartDate);
            if (!start)
                dateErrorFlag_ = true;
            Messages::show(
                this, QString::fromStdString(r.message), QString::fromStdString(r.title), QMessageBox::Critical);
            if (isVisible()) {
                e->setFocus(Qt::OtherFocusReason);
                return;
            }
            (start ? v.ccStartDate : v.ccEndDate) = start ? taxyear::kYearStart : taxyear::kYearEnd;
            e->setValue(start ? v.ccStartDate : v.ccEndDate);
        };
        connect(e, &DateEdit::rejected, this, refused);
        connect(e, &DateEdit::invalidEntry, this, refused);
        return e;
    };
    start_ = date("dtCCStartDate", "Start date ", true);
    end_ = date("dtCCEndDate", "End date", false);
    // The flag that keeps the window open goes when the end date is left
    // with a date it takes.
    end_->installEventFilter(this);
    days_ = shows("numCCMonths", "No of days ", result<&Res::daysOfUse>, left++, 0);
    days_->setDisplayPattern(QStringLiteral("0"));

    // Distances.
    number(kWhole, "numEndMileage", "End mileage", &V::endMileage, left++, 0, "kms");
    number(kWhole, "numStartMileage", "Start mileage", &V::startMileage, left++, 0, "kms");
    totalDistance_ = number(kWhole, "numTotalDistance", "Total distance", &V::totalDistance, left++, 0, "kms");
    busDistance_ = number(kWhole, "numBusDistance", "Business distance", &V::busDistance, left++, 0, "kms");
    check("chkBussMilage", "Did you keep a log book detailing business mileage?", &V::bussMilage, left++, 0);
    shows("numPrivateDistance", "Private distance", result<&Res::privateDistance>, left++, 0, "kms");
    const int inclusionRow = left++;
    shows("numTrueInclusion", "True inclusion amount", result<&Res::trueInclusion>, inclusionRow, 0);
    unit(QStringLiteral("(adjusted for private mileage)"), left++, 0);

    // The code 3802 benefit on the IRP5 certificates.
    actual3802_ = number(kWhole, "numActual3802", "Total code 3802 f/benefits on IRP5's", nullptr, left++, 0);
    connect(actual3802_, &NumericEdit::valueChanged, this, [this](double v) {
        if (!showing_ && actual3802_->isWithinLimits(v))
            reg_.actual3802 = v;
    });
    fb3802_ = number(kWhole, "numFB3802ThisCar", "Code 3802 f/benefit for this car", &V::fb3802ThisCar, left++, 0);
    split_ = check("chkAutoCalc3802", "Auto-calculate f/benefit splits", nullptr, left++, 0);
    connect(split_, &QCheckBox::clicked, this, [this](bool on) {
        reg_.autoSplit3802 = on ? 1 : 0;
        fb3802_->setEnabled(!on);
    });
    shows("numTrueInclusion_1", "True inclusion amount", result<&Res::trueInclusion>, left++, 0);
    // "&&" shows one ampersand: the label names its field, not an access key.
    shows("numFuelExp", "Less fuel && expenses", result<&Res::fuelExp>, left++, 0);
    adjust_ = shows("numAdjustTaxableInc", "Adjustment to taxable income", nullptr, left++, 0);
    shows("numAdjustTaxableIncSARS", "(SARS's claim awarded against taxable income)", result<&Res::sarsDeductionClaim>,
        left++, 0);

    // The right-hand side: fuel and other expenses paid by the employee,
    // the benefit amounts for employees' tax and the register's totals.
    constexpr int kR = 4;
    f.place(bold(QStringLiteral("Fuel expenses paid by employee"), area), right++, kR, 3);
    actualFuel_ = number(kWhole, "numActualExpEmployee", "Actual fuel expenses paid by the employee",
        &V::actualExpEmployee, right++, kR);
    sarsTable_ = check("chkSARSTable", "Or use SARS's cents/km fuel table? ", nullptr, right++, kR);
    connect(sarsTable_, &QCheckBox::clicked, this, [this](bool on) {
        setSARSTable(vehicle(), on);
        if (on)
            actualFuel_->setValue(0.0);
        else
            fuelComponent_->setValue(0.0);
    });
    fuelComponent_ = shows("numFuelComponent", "Fuel component", nullptr, right++, kR);
    number(kWhole, "numFuelReimbEmployer", "Fuel expenses reimbursed by employer", &V::fuelReimbEmployer, right++, kR);
    shows("numFuelClaim", "Fuel claim (adjusted for mileage)", result<&Res::arrFuelClaim>, right++, kR);
    f.place(bold(QStringLiteral("Additional expenses paid by taxpayer"), area), right++, kR, 3);
    number(kWhole, "numEmpPaidInsurance", "Employee paid ALL insurance costs", &V::empPaidInsurance, right++, kR);
    number(kWhole, "numEmpPaidLicence", "Employee paid ALL licensing fees", &V::empPaidLicence, right++, kR);
    number(kWhole, "numEmpPaidMaintenance", "Employee paid ALL maintenance costs", &V::empPaidMaintenance, right++, kR);
    shows("numTotAddExpense", "Total additional expenses (adjusted for mileage)", result<&Res::totAddExpense>, right++,
        kR);
    ++right;
    shows("numIRP53802", "IRP5 code 3802 amount for this car", result<&Res::irp53802>, right++, kR);
    unit(QStringLiteral("80%"), right, kR + 1);
    unit(QStringLiteral("20%"), right++, kR + 2);
    const auto periodRow = [&](const char* caption, const char* name80, double (*v80)(const Res&), const char* name20,
                               double (*v20)(const Res&)) {
        const int row = right++;
        shows(name80, caption, v80, row, kR);
        NumericEdit* e20 = f.makeNumber(kShown, CellKind::Result, QString::fromLatin1(name20));
        f.place(e20, row, kR + 2);
        others_.push_back(e20);
        shown_.push_back({ e20, v20 });
        return row;
    };
    const int monthlyRow = periodRow("Monthly f/benefit amount for this car", "numMonFB80", result<&Res::monFB80>,
        "numMonFB20", result<&Res::monFB20>);
    monthlyLabel_
        = qobject_cast<QLabel*>(static_cast<QGridLayout*>(area->layout())->itemAtPosition(monthlyRow, kR)->widget());
    periodRow("Fortnightly f/benefit amount for this car ", "numFortFB80", result<&Res::fortFB80>, "numFortFB20",
        result<&Res::fortFB20>);
    periodRow("Weekly f/benefit amount for this car", "numWeekFB80", result<&Res::weekFB80>, "numWeekFB20",
        result<&Res::weekFB20>);
    ++right;
    totAdjust_ = shows("numTotAdjustTaxableInc", "Total Adjustment to taxable income", nullptr, right++, kR);
    totSars_
        = shows("numTotAdjustTaxableIncSARS", "(SARS's claim awarded against taxable income)", nullptr, right++, kR);

    // Why nothing was calculated, when the vehicle on view gave the
    // calculation nothing to work on.
    reason_ = new QLabel(area);
    reason_->setObjectName(QStringLiteral("lblNotCalculated"));
    reason_->setWordWrap(true);
    QPalette warning = reason_->palette();
    warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
    reason_->setPalette(warning);
    FieldGrid::keepPlaceWhenHidden(reason_);
    f.place(reason_, right++, kR, 3);
    static_cast<QGridLayout*>(area->layout())->setColumnMinimumWidth(3, 18);
}

void CompanyCarWindow::showVehicle()
{
    // Filling the fields stores nothing: the vehicle already holds it.
    showing_ = true;
    const V& v = vehicle();
    for (const TextInput& t : texts_)
        t.edit->setText(QString::fromStdString(v.*t.member));
    for (const NumberInput& n : numbers_)
        n.edit->setValue(v.*n.member);
    for (const FlagInput& b : flags_)
        b.box->setChecked(v.*b.member == 1);
    start_->setValue(v.ccStartDate);
    end_->setValue(v.ccEndDate);
    actual3802_->setValue(reg_.actual3802);
    sarsTable_->setChecked(v.sarsTable == 1);
    if (v.sarsTable == 1)
        actualFuel_->setValue(0.0);
    else
        fuelComponent_->setValue(0.0);
    showing_ = false;
    // Shown, a vehicle on the SARS fuel table has no actual fuel expenses.
    setSARSTable(vehicle(), v.sarsTable == 1);
}

void CompanyCarWindow::showCalculation(const CompCarOutcome& outcome)
{
    const Res r = outcome.vehicle(reg_.currentVehicle);
    for (const Shown& s : shown_)
        s.edit->setValue(s.value(r));
    // The fields the calculation stores on the vehicle.
    showing_ = true;
    const V& v = vehicle();
    totalDistance_->setValue(v.totalDistance);
    busDistance_->setValue(v.busDistance);
    fb3802_->setValue(v.fb3802ThisCar);
    showing_ = false;
    fuelComponent_->setValue(reg_.vehicleCount > 0 ? v.fuelComponent : 0.0);
    adjust_->setValue(reg_.vehicleCount > 0 ? v.adjustTaxableInc : 0.0);
    totAdjust_->setValue(outcome.totAdjustTaxableInc);
    totSars_->setValue(outcome.totSARSDeductionClaim);
    monthlyLabel_->setVisible(!(v.ccPrice > 0.0));
    reason_->setText(QString::fromStdString(outcome.reason));
    reason_->setVisible(!outcome.reason.empty());
}

void CompanyCarWindow::applyAvailability(AvailabilityCause cause)
{
    const CompanyCarAvailability a = availability(vehicle().ccRegNumber, reg_.vehicleCount, cause);
    for (QWidget* w : others_)
        w->setEnabled(a.others);
    regNumber_->setEnabled(a.registration || a.others);
    regLabel_->setEnabled(a.registration || a.others);
    ok_->setEnabled(a.ok);
    add_->setEnabled(a.add);
    delete_->setEnabled(a.del);
    back_->setEnabled(a.back);
    forward_->setEnabled(a.forward);
    // The per-car code 3802 amount is worked out while the split is on.
    if (a.others && reg_.autoSplit3802 == 1)
        fb3802_->setEnabled(false);
    if (a.focusRegistration)
        regNumber_->setFocus(Qt::OtherFocusReason);
}

void CompanyCarWindow::setCaption()
{
    setWindowTitle(QString::fromStdString(companyCarCaption(reg_.currentVehicle, reg_.vehicleCount)));
}

void CompanyCarWindow::showSplitBox()
{
    split_->setVisible(reg_.vehicleCount > 1);
    split_->setChecked(reg_.autoSplit3802 == 1);
    fb3802_->setEnabled(fb3802_->isEnabled() && reg_.autoSplit3802 != 1);
}

void CompanyCarWindow::add()
{
    const RegisterStep step = addVehicle(reg_);
    if (!step.changed)
        return;
    last_ = step.calc;
    showVehicle();
    showSplitBox();
    showCalculation(last_);
    setCaption();
    // A new vehicle needs its registration number before anything else.
    for (QWidget* w : others_)
        w->setEnabled(false);
    for (QPushButton* b : { back_, forward_ })
        b->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*> { add_, ok_, delete_, regNumber_, regLabel_ })
        w->setEnabled(true);
    regNumber_->setFocus(Qt::OtherFocusReason);
}

void CompanyCarWindow::remove()
{
    const RegisterStep step = deleteVehicle(reg_);
    if (!step.changed)
        return;
    last_ = step.calc;
    setCaption();
    showVehicle();
    showSplitBox();
    if (reg_.vehicleCount > 0) {
        applyAvailability(AvailabilityCause::RegistrationChange);
    } else {
        for (QWidget* w : others_)
            w->setEnabled(false);
        regNumber_->setEnabled(false);
        regLabel_->setEnabled(false);
        delete_->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*> { add_, ok_, calculateButton(), print_ })
            w->setEnabled(true);
    }
    if (reg_.vehicleCount <= 1) {
        back_->setEnabled(false);
        forward_->setEnabled(false);
    }
    showCalculation(last_);
    setCaption();
}

void CompanyCarWindow::move(bool forward)
{
    const RegisterStep step = forward ? moveForward(reg_) : moveBack(reg_);
    if (!step.changed)
        return;
    last_ = step.calc;
    showVehicle();
    applyAvailability(AvailabilityCause::Move);
    setCaption();
    showCalculation(last_);
}

CalculatorWindow::Outcome CompanyCarWindow::runCalculation()
{
    // What the vehicle on view shows is what the register holds; the
    // calculation runs over the whole register (twice, so the split
    // follows the distances it has just stored).
    last_ = calculateCompanyCars(reg_);
    showCalculation(last_);
    return {};
}

void CompanyCarWindow::printTo(ReportDestination destination)
{
    const CompCarPrintout printout = CompCarPrint(reg_, last_);
    // One print: the table is emptied and refilled with a row per vehicle,
    // all or nothing.
    PrintBatch batch;
    batch.replace("compcar", printout.rows);
    printRecord(context(), batch, QString::fromLatin1(kCompanyCarTemplate),
        QString::fromLatin1(kCompanyCarPreviewTitle), destination, this);
}

bool CompanyCarWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == end_ && event->type() == QEvent::FocusOut)
        dateErrorFlag_ = false;
    return CalculatorWindow::eventFilter(watched, event);
}

void CompanyCarWindow::closeEvent(QCloseEvent* event)
{
    if (const CarRefusal r = closeRefusal(dateErrorFlag_)) {
        Messages::show(this, QString::fromStdString(r.message), QString::fromStdString(r.title), QMessageBox::Critical);
        // The end date still holding the date it refused keeps the focus:
        // moving it would only refuse that date a second time.
        if (!end_->hasFocus())
            start_->setFocus(Qt::OtherFocusReason);
        event->ignore();
        return;
    }
    last_ = CompCarCalc(reg_);
    CalculatorWindow::closeEvent(event);
}

} // namespace nettora
