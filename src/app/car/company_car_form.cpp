/*
 * Lays out the company-car form from constant tables of rows, in which each cell ties a field spec
 * to a member of the vehicle on view, its results or the register. Input cells work on the
 * register through accessors, while output cells draw on the CompanyCarShown that the window hands
 * over after a calculation. layOutCompanyCarForm adds the tables block by block, so the order of
 * its calls is the order on screen. It also gathers the controls that the window later switches on
 * and off together.
 */
#include "app/car/company_car_window.h"

#include "core/car/company_car_fields.h"

#include <QLabel>

#include <array>

namespace nettora {

namespace {

namespace ccf = companycarfield;
using V = CompanyCarVehicle;
using Res = CompanyCarResults;
using Shown = CompanyCarShown;
using Form = CalculatorForm<CompanyCarRegister, Shown>;
using Row = Form::Row;
using Cell = Form::Cell;

// A field of the vehicle on view.
template <auto Member> Cell typed(const FieldSpec& f)
{
    return Cell::in(vehicleOnView<Member>(f));
}

// Reads the vehicle, not its results: the window copies the register's current vehicle into Shown,
// so these cells agree with what the register holds.
template <auto Member> double stored(const Shown& s)
{
    return s.vehicle.*Member;
}

// A field of the vehicle on view that the calculation also stores.
template <auto Member> Cell typedAndStored(const FieldSpec& f)
{
    // The first accessor serves typing, the second refreshes the same box after a calculation.
    // With the automatic split on, for example, the per-car 3802 box is disabled for typing yet
    // still shows the amount held on the vehicle.
    return Cell::in(vehicleOnView<Member>(f), stored<Member>);
}

template <auto Member> Cell result(const FieldSpec& f)
{
    // Member is a template argument, so the lambda captures nothing and can pass as a plain
    // function pointer; the cast brings members of other number types to the double a cell shows.
    return Cell::out(f, [](const Shown& s) { return static_cast<double>(s.results.*Member); });
}

// The left side: the vehicle, its period of use and distances, the true
// inclusion, then the code 3802 benefit and what is left of it.
const std::array kVehicleRows {
    Row { .main = typed<&V::ccRegNumber>(ccf::kRegNumber) },
    Row { .main = typed<&V::ccMake>(ccf::kMake) },
    Row { .main = typed<&V::ccModel>(ccf::kModel) },
    Row { .main = typed<&V::yearOfManfact>(ccf::kYearOfManufacture) },
    Row { .main = typed<&V::ccPrice>(ccf::kPrice) },
    Row { .main = typed<&V::maintIncluded>(ccf::kMaintenancePlan) },
    Row { .main = typed<&V::ccStartDate>(ccf::kStartDate) },
    Row { .main = typed<&V::ccEndDate>(ccf::kEndDate) },
    Row { .main = result<&Res::daysOfUse>(ccf::kDaysOfUse) },
    Row { .main = typed<&V::endMileage>(ccf::kEndMileage) },
    Row { .main = typed<&V::startMileage>(ccf::kStartMileage) },
    Row { .main = typedAndStored<&V::totalDistance>(ccf::kTotalDistance) },
    Row { .main = typedAndStored<&V::busDistance>(ccf::kBusinessDistance) },
    Row { .main = typed<&V::bussMilage>(ccf::kLogBook) },
    Row { .main = result<&Res::privateDistance>(ccf::kPrivateDistance) },
    Row { .main = result<&Res::trueInclusion>(ccf::kTrueInclusion) },
};
// The actual 3802 amount and the split answer belong to the register, one value for all its
// vehicles, hence inputField on CompanyCarRegister; the other rows follow the vehicle on view.
const std::array kBenefitRows {
    Row { .main = Cell::in(inputField<&CompanyCarRegister::actual3802>(ccf::kActual3802)) },
    Row { .main = typedAndStored<&V::fb3802ThisCar>(ccf::kFB3802ThisCar) },
    Row { .main = Cell::in(inputField<&CompanyCarRegister::autoSplit3802>(ccf::kAutoSplit3802)) },
    Row { .main = result<&Res::trueInclusion>(ccf::kTrueInclusionAgain) },
    Row { .main = result<&Res::fuelExp>(ccf::kFuelAndExpenses) },
    Row { .main = Cell::out(ccf::kAdjustment, stored<&V::adjustTaxableInc>) },
    Row { .main = result<&Res::sarsDeductionClaim>(ccf::kSarsClaim) },
};

// The right side: fuel and the other expenses paid by the employee, the
// benefit amounts for employees' tax at 80% and 20%, and the totals.
const std::array kFuelRows {
    Row { .main = typed<&V::actualExpEmployee>(ccf::kActualFuel), .block = 1 },
    Row { .main = typed<&V::sarsTable>(ccf::kSarsTable), .block = 1 },
    Row { .main = Cell::out(ccf::kFuelComponent, stored<&V::fuelComponent>), .block = 1 },
    Row { .main = typed<&V::fuelReimbEmployer>(ccf::kFuelReimbursed), .block = 1 },
    Row { .main = result<&Res::arrFuelClaim>(ccf::kFuelClaim), .block = 1 },
};
const std::array kExpenseRows {
    Row { .main = typed<&V::empPaidInsurance>(ccf::kInsurance), .block = 1 },
    Row { .main = typed<&V::empPaidLicence>(ccf::kLicence), .block = 1 },
    Row { .main = typed<&V::empPaidMaintenance>(ccf::kMaintenance), .block = 1 },
    Row { .main = result<&Res::totAddExpense>(ccf::kAdditionalExpenses), .block = 1 },
};
// Each row pairs the 80% amount as main cell with the 20% amount as side cell; swapping them would
// put the figures under the wrong percent note.
const std::array kPeriodRows {
    Row { .main = result<&Res::monFB80>(ccf::kMonthly80), .side = result<&Res::monFB20>(ccf::kMonthly20), .block = 1 },
    Row { .main = result<&Res::fortFB80>(ccf::kFortnightly80),
        .side = result<&Res::fortFB20>(ccf::kFortnightly20),
        .block = 1 },
    Row { .main = result<&Res::weekFB80>(ccf::kWeekly80), .side = result<&Res::weekFB20>(ccf::kWeekly20), .block = 1 },
};
// Sums over the register, so they are read from Shown itself and not from the results of one
// vehicle.
const std::array kTotalRows {
    Row { .main = Cell::out(ccf::kTotalAdjustment, [](const Shown& s) { return s.totAdjustTaxableInc; }), .block = 1 },
    Row { .main = Cell::out(ccf::kTotalSarsClaim, [](const Shown& s) { return s.totSARSDeductionClaim; }), .block = 1 },
};

} // namespace

QLabel* layOutCompanyCarForm(Form& form, std::vector<QWidget*>& gated)
{
    // A text of its own beside the fields, gated with them.
    const auto note = [&form, &gated](const char* text, int row, int column) {
        auto* label = new QLabel(QString::fromLatin1(text), form.area());
        form.placeOver(label, row, column, 1, 1);
        gated.push_back(label);
    };
    form.addRows(kVehicleRows);
    // takeRow(0) claims the next row of the left block for the note, so that the benefit rows land
    // below it.
    note("(adjusted for private mileage)", form.takeRow(0), 0);
    form.addRows(kBenefitRows);

    constexpr int kRight = FormLayout::kColumnsPerBlock;
    form.addHeading(QStringLiteral("Fuel expenses paid by employee"), 1);
    form.addRows(kFuelRows);
    form.addHeading(QStringLiteral("Additional expenses paid by taxpayer"), 1);
    form.addRows(kExpenseRows);
    form.takeRow(1);
    form.addRow({ .main = result<&Res::irp53802>(ccf::kIRP53802), .block = 1 });
    // One claimed row carries both notes: the right block starts at column kRight, so kRight + 1
    // stands over the main cells and kRight + 2 over the side cells.
    const int percentRow = form.takeRow(1);
    note("80%", percentRow, kRight + 1);
    note("20%", percentRow, kRight + 2);
    form.addRows(kPeriodRows);
    form.takeRow(1);
    form.addRows(kTotalRows);

    // Why nothing was calculated, when the vehicle on view gave the
    // calculation nothing to work on.
    auto* reason = new QLabel(form.area());
    reason->setObjectName(QStringLiteral("lblNotCalculated"));
    reason->setWordWrap(true);
    QPalette warning = reason->palette();
    warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
    reason->setPalette(warning);
    FormLayout::keepPlaceWhenHidden(reason);
    form.addWide(reason, 1, 3);

    // Asked for once all the rows are in: a field added after this point would be missing from
    // gated and stay usable without a registration number.
    const std::vector<QWidget*> fields = form.fieldWidgets();
    gated.insert(gated.end(), fields.begin(), fields.end());
    return reason;
}

} // namespace nettora
