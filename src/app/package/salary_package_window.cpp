#include "app/package/salary_package_window.h"

#include "app/base/app_context.h"
#include "app/package/ra_explained_panel.h"
#include "app/widgets/report_printing.h"
#include "app/widgets/settings_panel.h"
#include "core/package/package_fields.h"
#include "core/package/package_windows.h"
#include "core/package/package_working.h"
#include "core/package/ra_explained.h"
#include "core/package/sal_package_record.h"

#include <QPushButton>

#include <cstdint>
#include <vector>

namespace nettora {

namespace {

using Form = CalculatorForm<PackageInputs, PackageResults>;
using Row = Form::Row;
using Cell = Form::Cell;
namespace pf = packagefield;

// A result field shows its figure of the last Calculate.
template <auto Member> double result(const PackageResults& r)
{
    return r.fields.*Member;
}

// An input that Calculate may correct shows the corrected figure.
template <auto Member> double corrected(const PackageResults& r)
{
    return static_cast<double>(r.correctedInputs.*Member);
}

template <auto Member> Cell input(const FieldSpec& f, double (*after)(const PackageResults&) = nullptr)
{
    return Cell::in(inputField<Member>(f), after);
}

Cell shows(const FieldSpec& f, double (*what)(const PackageResults&))
{
    return Cell::out(f, what);
}

Cell mirror(const FieldSpec& f)
{
    return Cell::copyOf(f);
}

// The window from the age down to the tax deduction; the other expenses
// and the totals follow. Labels that differ from window to window come
// from the window's own constants.
std::vector<Row> fieldRows(PackageKind kind)
{
    const PackageWindow& w = packageWindow(kind);
    const bool netToGross = kind.direction == PackageDirection::NetToGross;
    std::vector<Row> rows = {
        { .main = input<&PackageInputs::age>(pf::kAge) },
        { .main = input<&PackageInputs::mainAmount>(pf::kMainAmount),
            .side = netToGross ? Cell {} : mirror(pf::kMainAmountCost),
            .label = w.mainInputLabel },
        { .main = input<&PackageInputs::carValue>(pf::kCarValue),
            .side = input<&PackageInputs::employerCarCost>(pf::kCarCost) },
        { .main = input<&PackageInputs::travelAllowance>(pf::kTravelAllowance),
            .side = mirror(pf::kTravelAllowanceCost) },
        { .main = input<&PackageInputs::medicalAid>(pf::kMedicalAid),
            .side = input<&PackageInputs::employerMedicalAid>(pf::kEmployerMedicalAid) },
        { .main = input<&PackageInputs::beneficiaries>(pf::kBeneficiaries, corrected<&PackageInputs::beneficiaries>) },
        { .main = input<&PackageInputs::otherFringeBenefits>(pf::kOtherFringeBenefits),
            .side = mirror(pf::kOtherFringeBenefitsCost) },
        { .main = shows(pf::kPensionDeducted, result<&PackageFields::numPenDeduct>),
            .side = shows(pf::kEmployerPension, result<&PackageFields::numCCPenDeduct>),
            .lineAbove = true },
        { .main = shows(pf::kProvidentFund, result<&PackageFields::numProvFund>),
            .side = shows(pf::kEmployerProvident, result<&PackageFields::numCCProvFund>) },
        // Typed as the contribution, shown after Calculate as the deduction
        // allowed.
        { .main = input<&PackageInputs::retirementAnnuity>(
              pf::kRetirementAnnuity, corrected<&PackageInputs::retirementAnnuity>) },
    };
    return rows;
}

std::vector<Row> resultRows(PackageKind kind)
{
    const PackageWindow& w = packageWindow(kind);
    std::vector<Row> rows;
    if (kind.direction == PackageDirection::NetToGross)
        rows.push_back({ .main = input<&PackageInputs::medicalDeductions>(
                             pf::kMedicalDeductions, corrected<&PackageInputs::medicalDeductions>) });
    rows.push_back({ .main = shows(pf::kUifContribution, result<&PackageFields::numUIFCont>),
        .side = shows(pf::kEmployerUif, result<&PackageFields::numCCUIFCont>) });
    rows.push_back({ .main = {},
        .side = shows(pf::kSkillsLevy, result<&PackageFields::numCCSkillLev>),
        .label = w.skillsLevyLabel });
    rows.push_back({ .main = shows(pf::kTaxDue, result<&PackageFields::numMAns>) });
    rows.push_back({ .main = shows(pf::kTaxCredit, result<&PackageFields::numTaxCredit>) });
    rows.push_back({ .main = shows(pf::kTaxDeduction, result<&PackageFields::numTaxDeduct>) });
    return rows;
}

// Beside the rows above, in a second column of the form with the other
// expenses: the window fits a small screen without scrolling.
constexpr int kTotalsBlock = 1;

std::vector<Row> totalRows(PackageKind kind)
{
    return {
        { .main = shows(pf::kMainResult, result<&PackageFields::numGrossSal>),
            .label = packageWindow(kind).mainResultLabel,
            .lineAbove = true,
            .block = kTotalsBlock },
        { .main = shows(pf::kTotalCostToCompany, result<&PackageFields::numTotCostComp>), .block = kTotalsBlock },
    };
}

// "&Yes" is the first answer: the directive.
const InputField<PackageInputs> kDirective { .spec = &pf::kDirective,
    .load = [](const PackageInputs& in) { return in.hasDirective ? 0.0 : 1.0; },
    .store = [](PackageInputs& in, double answer) { in.hasDirective = answer == 0.0; } };

// Other expenses: a description and an amount, which the cost-to-company
// column takes over until the user types the company's own figure.
const FormRowGroup<PackageInputs> kOtherExpenses = {
    .heading = pf::kOtherExpensesHeading,
    .option = "other-deduction",
    .columnHeadings = pf::kOtherExpensesColumns,
    .count = pf::kOtherExpenseRows,
    .text = &pf::kOtherDescription,
    .storeText = [](PackageInputs& in, std::size_t i, const std::string& t) { in.otherDeductions[i].description = t; },
    .amount = &pf::kOtherAmount,
    .storeAmount = [](PackageInputs& in, std::size_t i, double v) { setOtherDeductionAmount(in, i, v); },
    .side = &pf::kOtherEmployerAmount,
    .storeSide = [](PackageInputs& in, std::size_t i, double v) { in.otherDeductions[i].employerAmount = v; },
};

// The company-car notice: shown only after a Calculate that finds a car
// with no running cost entered.
const FormNotice<PackageResults> kOnceOffNotice = {
    .before = pf::kOnceOffBefore,
    .field = &pf::kOnceOff,
    .after = pf::kOnceOffAfter,
    .shown = [](const PackageResults& r) { return r.fields.onceOffShown; },
    .value = [](const PackageResults& r) { return r.fields.numOnceOff; },
};

} // namespace

SalaryPackageWindow::SalaryPackageWindow(AppContext& context, PackageKind kind, QWidget* parent)
    : CalculatorWindow(context, parent)
    , kind_(kind)
    , form_(formArea(), this, inputs_)
{
    form_.setOpensEmpty(true);
    form_.addSideHeading(fromView(pf::kCostToCompanyHeading));
    form_.addRows(fieldRows(kind));
    form_.addChoice(kDirective, 0, nullptr, false);
    form_.addRows(resultRows(kind));
    form_.addRowGroup(kOtherExpenses, kTotalsBlock);
    form_.addRows(totalRows(kind));
    form_.addNotice(kOnceOffNotice, kTotalsBlock);
    setForm(form_);

    addOkButton();
    addCalculateButton();
    addSettingsButton(SettingsPanel::forSalaryPackage(context.settingsDatabase(), this));
    QPushButton* ra = addButton("cmdRAExpl", QStringLiteral("&R/A Explained"));
    connect(ra, &QPushButton::clicked, this, &SalaryPackageWindow::explainRetirementAnnuity);
    addPrintButton(PrintPanel::Style::FlagDriven, PrintMoment::AfterCalculate);
    // The inputs of the Calculate just made (the R/A box then shows the
    // allowed amount, which gives the same figures).
    addWorkingButton([this] { return packageWorking(inputs_, settingsPanel()->values(), kind_); });
    printPanel()->addNameBox();
    raPanel_ = new RAExplainedPanel(this);
    finishLayout();
}

SalaryPackageWindow::~SalaryPackageWindow() = default;

CalculatorWindow::Outcome SalaryPackageWindow::runCalculation()
{
    last_ = calculatePackage(inputs_, settingsPanel()->values(), kind_, last_);
    form_.show(last_);
    // The refusal's message must not stand beside the figures of the
    // inputs before: the results are emptied (the inputs the calculation
    // corrected keep what it made of them).
    if (last_.notCalculated)
        form_.emptyResults();
    if (raPanel_->isVisible())
        raPanel_->setLines(raExplainedLines(last_, kind_.period));
    return { .calculated = !last_.notCalculated, .message = last_.message, .taxLookUp = last_.incomeTax };
}

void SalaryPackageWindow::explainRetirementAnnuity()
{
    raPanel_->setLines(raExplainedLines(last_, kind_.period));
    raPanel_->open();
}

Printout SalaryPackageWindow::printout()
{
    const PackageWindow& w = packageWindow(kind_);
    return ReportJob { PrintBatch { salPackageRecord(kind_, last_, printPanel()->name().toStdString()) },
        fromView(w.reportTemplate), fromView(w.previewTitle) };
}

} // namespace nettora
