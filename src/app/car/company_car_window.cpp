/*
 * Runs the company-car window over a register that belongs to the program's state and outlives the
 * window. Adding, deleting and moving change the register first and return a RegisterStep, which
 * showStep turns into a loaded form, figures and caption; the availability rules then decide which
 * controls are on. Calculating, printing and closing work on the whole register and write
 * calculated figures back to its vehicles. last_ keeps the latest outcome, and both the display
 * and the printout read from it.
 */
#include "app/car/company_car_window.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/base/window_registry.h"
#include "core/car/car_checks.h"
#include "core/car/company_car_fields.h"
#include "core/car/company_car_register_json.h"
#include "core/car/compcar_record.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace nettora {

namespace ccf = companycarfield;

// The order matters: build() creates the fields and starts gated_, the buttons come next, and
// openOnRegister() runs last because it sets the state of every one of those controls. Calculate
// and Print join gated_ too, so setGated switches them along with the fields.
CompanyCarWindow::CompanyCarWindow(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, parent)
    , reg_(context.state.companyCars)
    , form_(formArea(), this, reg_)
{
    build();
    setForm(form_);

    const auto button = [this](const char* name, const char* caption, auto pressed) {
        QPushButton* b = addButton(name, QString::fromLatin1(caption));
        connect(b, &QPushButton::clicked, this, pressed);
        return b;
    };
    ok_ = button("cmdOk", "&Ok", [this] { closeCalculatorWindow(this); });
    markAsClosingButton(ok_);
    back_ = button("cmdBack", "&Back", [this] { move(false); });
    add_ = button("cmdAdd", "&Add", [this] { add(); });
    delete_ = button("cmdDelete", "&Delete", [this] { remove(); });
    forward_ = button("cmdForward", "Fo&rward", [this] { move(true); });
    gated_.push_back(addCalculateButton());
    print_ = addPrintButton(PrintPanel::Style::FlagDriven, PrintMoment::AfterCalculate);
    gated_.push_back(print_);
    finishLayout();
    openOnRegister();
}

CompanyCarWindow::~CompanyCarWindow() = default;

void CompanyCarWindow::openOnRegister()
{
    // An empty register shows a blank vehicle for the whole year; otherwise
    // vehicle 1, calculated.
    showStep(openRegister(reg_));
    if (reg_.vehicleCount < 1) {
        applyAvailability(AvailabilityCause::Other);
    } else {
        // The rules for a move are applied first, then the registration field and Print are turned
        // on whatever those rules gave; the two lines below do the same for Calculate and Ok, with
        // or without vehicles.
        applyAvailability(AvailabilityCause::Move);
        form_.setFieldEnabled(ccf::kRegNumber, true);
        print_->setEnabled(true);
    }
    calculateButton()->setEnabled(true);
    ok_->setEnabled(true);
}

// savedInputs() gives nothing for this window, so the argument is ignored and only the figures are
// worked out again from the register.
std::optional<std::string> CompanyCarWindow::applySaved(const SavedInputs&)
{
    calculate();
    return std::nullopt;
}

std::string CompanyCarWindow::savedRegister() const
{
    return companyCarRegisterJson(reg_);
}

std::optional<std::string> CompanyCarWindow::applySavedRegister(std::string_view json)
{
    // The assignment happens only once reading has succeeded, so a BadRegister leaves the current
    // register as it was and its text goes back to the caller.
    try {
        reg_ = readCompanyCarRegister(json);
    } catch (const BadRegister& e) {
        return e.what();
    }
    openOnRegister();
    return std::nullopt;
}

void CompanyCarWindow::build()
{
    reason_ = layOutCompanyCarForm(form_, gated_);

    // Each date's limits come from the other date, read from the vehicle being edited at the
    // moment of the call, so the pair stays right after a move to another vehicle.
    form_.pairDates({ .start = &ccf::kStartDate,
        .end = &ccf::kEndDate,
        .startLimits = [](const CompanyCarRegister& r) { return carStartDateLimits(editedVehicle(r).ccEndDate); },
        .endLimits = [](const CompanyCarRegister& r) { return carEndDateLimits(editedVehicle(r).ccStartDate); },
        .refuseStart = [](const CompanyCarRegister&, DayNumber) { return carStartDateRefusal(ccf::kStartDate); },
        .refuseEnd = [](const CompanyCarRegister& r,
                         DayNumber) { return carEndDateRefusal(ccf::kEndDate, editedVehicle(r).ccStartDate); },
        .openingValueWhenHidden = true });
    // A refused end date keeps the window open until the field is left with
    // a date it takes.
    DateEdit* end = form_.date(ccf::kEndDate);
    connect(end, &DateEdit::rejected, this, [this] { dateErrorFlag_ = true; });
    connect(end, &DateEdit::invalidEntry, this, [this] { dateErrorFlag_ = true; });
    end->installEventFilter(this);

    form_.onChange(ccf::kRegNumber, [this] { applyAvailability(AvailabilityCause::RegistrationChange); });
    // The per-car code 3802 amount is worked out while the split is on.
    form_.onChange(
        ccf::kAutoSplit3802, [this] { form_.number(ccf::kFB3802ThisCar)->setEnabled(reg_.autoSplit3802 != 1); });
    // On the SARS fuel table the vehicle has no actual fuel expenses; off
    // it, no fuel component.
    form_.onChange(ccf::kSarsTable,
        [this] { form_.number(vehicle().sarsTable == 1 ? ccf::kActualFuel : ccf::kFuelComponent)->setValue(0.0); });
}

void CompanyCarWindow::showCalculation()
{
    CompanyCarShown shown { last_.vehicle(reg_.currentVehicle), vehicle(), last_.totAdjustTaxableInc,
        last_.totSARSDeductionClaim };
    // With no vehicle in the register these two figures are blanked in the local copy only; the
    // register is not touched.
    if (reg_.vehicleCount < 1) {
        shown.vehicle.fuelComponent = 0.0;
        shown.vehicle.adjustTaxableInc = 0.0;
    }
    form_.show(shown);
    reason_->setText(QString::fromStdString(last_.reason));
    reason_->setVisible(!last_.reason.empty());
}

void CompanyCarWindow::setGated(bool enabled)
{
    for (QWidget* w : gated_)
        w->setEnabled(enabled);
}

void CompanyCarWindow::applyAvailability(AvailabilityCause cause)
{
    // The steps go from broad to narrow. The registration field is gated with the rest, so it must
    // be set after setGated: with others false and registration true, everything gated goes off
    // and that one field comes back on. The per-car 3802 box is switched off last, because
    // setGated(true) would have opened it despite the split.
    const CompanyCarAvailability a = availability(vehicle().ccRegNumber, reg_.vehicleCount, cause);
    setGated(a.others);
    form_.setFieldEnabled(ccf::kRegNumber, a.registration || a.others);
    ok_->setEnabled(a.ok);
    add_->setEnabled(a.add);
    delete_->setEnabled(a.del);
    back_->setEnabled(a.back);
    forward_->setEnabled(a.forward);
    if (a.others && reg_.autoSplit3802 == 1)
        form_.number(ccf::kFB3802ThisCar)->setEnabled(false);
    if (a.focusRegistration)
        form_.text(ccf::kRegNumber)->setFocus(Qt::OtherFocusReason);
}

void CompanyCarWindow::setCaption()
{
    setWindowTitle(QString::fromStdString(companyCarCaption(reg_.currentVehicle, reg_.vehicleCount)));
}

void CompanyCarWindow::showSplitBox()
{
    form_.check(ccf::kAutoSplit3802)->setVisible(reg_.vehicleCount > 1);
    NumericEdit* fb3802 = form_.number(ccf::kFB3802ThisCar);
    // The test of isEnabled() means this line can close the box but not open it: a box already
    // shut by the gate stays shut even when the split is off.
    fb3802->setEnabled(fb3802->isEnabled() && reg_.autoSplit3802 != 1);
}

bool CompanyCarWindow::showStep(const RegisterStep& step)
{
    if (!step.changed)
        return false;
    // last_ must be replaced before showCalculation() reads it, or the new vehicle would appear
    // with the figures of the step before.
    last_ = step.calc;
    form_.load(reg_);
    showSplitBox();
    showCalculation();
    setCaption();
    return true;
}

void CompanyCarWindow::add()
{
    if (!showStep(addVehicle(reg_)))
        return;
    // A new vehicle needs its registration number before anything else.
    setGated(false);
    for (QPushButton* b : { back_, forward_ })
        b->setEnabled(false);
    for (QPushButton* b : { add_, ok_, delete_ })
        b->setEnabled(true);
    form_.setFieldEnabled(ccf::kRegNumber, true);
    form_.text(ccf::kRegNumber)->setFocus(Qt::OtherFocusReason);
}

void CompanyCarWindow::remove()
{
    if (!showStep(deleteVehicle(reg_)))
        return;
    if (reg_.vehicleCount > 0) {
        applyAvailability(AvailabilityCause::RegistrationChange);
    } else {
        // Calculate and Print are in gated_, so they are turned back on after it goes off; Add
        // stays on as the way to a first vehicle.
        setGated(false);
        form_.setFieldEnabled(ccf::kRegNumber, false);
        delete_->setEnabled(false);
        for (QPushButton* b : { add_, ok_, calculateButton(), print_ })
            b->setEnabled(true);
    }
    // One vehicle leaves nowhere to move. Going from two to one, the rules above may have enabled
    // Back and Forward, so this comes after them.
    if (reg_.vehicleCount <= 1) {
        back_->setEnabled(false);
        forward_->setEnabled(false);
    }
}

void CompanyCarWindow::move(bool forward)
{
    if (showStep(forward ? moveForward(reg_) : moveBack(reg_)))
        applyAvailability(AvailabilityCause::Move);
}

CalculatorWindow::Outcome CompanyCarWindow::runCalculation()
{
    // What the vehicle on view shows is what the register holds; the
    // calculation runs over the whole register.
    last_ = calculateCompanyCars(reg_);
    // Stored before showing, since showCalculation() copies the vehicle out of the register.
    storeOnVehicles(reg_, last_.stored);
    showCalculation();
    return {};
}

Printout CompanyCarWindow::printout()
{
    const CompCarPrintout out = companyCarPrintout(reg_, last_);
    storeOnVehicles(reg_, out.stored);
    // One print: the table is emptied and refilled with a row per vehicle,
    // all or nothing.
    PrintBatch batch;
    batch.replace("compcar", out.rows);
    return ReportJob { batch, QString::fromLatin1(kCompanyCarTemplate), QString::fromLatin1(kCompanyCarPreviewTitle) };
}

bool CompanyCarWindow::eventFilter(QObject* watched, QEvent* event)
{
    // An event filter runs before the field handles the event itself, so a date refused while the
    // focus is leaving can set the flag again after this reset.
    if (watched == form_.date(ccf::kEndDate) && event->type() == QEvent::FocusOut)
        dateErrorFlag_ = false;
    return CalculatorWindow::eventFilter(watched, event);
}

void CompanyCarWindow::closeEvent(QCloseEvent* event)
{
    if (dateErrorFlag_) {
        const Refusal r = closeRefusal();
        Messages::show(this, QString::fromStdString(r.message), QString::fromStdString(r.title), QMessageBox::Critical);
        // The end date still holding the date it refused keeps the focus:
        // moving it would only refuse that date a second time.
        if (!form_.date(ccf::kEndDate)->hasFocus())
            form_.date(ccf::kStartDate)->setFocus(Qt::OtherFocusReason);
        event->ignore();
        return;
    }
    // Brings the register up to date with the last typing before the window goes; nothing is shown
    // again.
    last_ = calculateAndStore(reg_);
    CalculatorWindow::closeEvent(event);
}

} // namespace nettora
