#include "app/business/loan_window.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/report_printing.h"
#include "charts/loan_chart_image.h"
#include "core/business/loan_chart.h"
#include "core/business/loans.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nettora {

namespace {

constexpr std::array<std::string_view, 4> kControls { "numPrinAmount", "numPeriod", "numIntRate", "numMonRePay" };

const QColor kSolvedColour(255, 255, 0);

} // namespace

LoanWindow::LoanWindow(AppContext& context, QWidget* parent)
    : BusinessWindow(context, "frmLoans", "Loans", parent)
    , loan_(context.state.loan)
{
    BusinessForm& f = form();
    QFont bold = font();
    bold.setBold(true);
    int row = f.newRow();
    QLabel* loans = f.addText(QStringLiteral("Loans :"), row, 0);
    loans->setObjectName(QStringLiteral("Label12_2"));
    loans->setFont(bold);
    heading_ = f.addText(QStringLiteral("Monthly Repayment"), row, 1, 3);
    heading_->setObjectName(QStringLiteral("Label12_1"));
    heading_->setFont(bold);

    const auto fields = loanFields();
    const int firstFieldRow = row + 1;
    for (std::size_t k = 0; k < kControls.size(); ++k) {
        fields_[k] = f.addField(*findField(fields, kControls[k]), f.newRow());
        double LoanValues::*member = k == 0 ? &LoanValues::loanPrincipal
            : k == 1                        ? &LoanValues::loanPeriod
            : k == 2                        ? &LoanValues::loanRate
                                            : &LoanValues::loanRepayment;
        NumericEdit* edit = fields_[k];
        // A whole number outside its limits is not stored: Calculate then
        // finds the field's refusal first.
        connect(edit, &NumericEdit::valueChanged, this, [this, edit, member](double v) {
            if (edit->isWithinLimits(v))
                loan_.*member = v;
        });
    }
    errorMarker_ = f.addText(QStringLiteral("   Error"), firstFieldRow + 2, 3);
    errorMarker_->setObjectName(QStringLiteral("Text1"));
    QPalette red = errorMarker_->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    errorMarker_->setPalette(red);
    errorMarker_->setFont(bold);
    errorMarker_->hide();

    row = f.newRow();
    totalInterest_ = f.addResult(QStringLiteral("numAns1"), QStringLiteral("Total Interest : R"), "0.00", {}, row);
    row = f.newRow();
    totalRepayments_ = f.addResult(QStringLiteral("numAns2"), QStringLiteral("Total Repayments : R"), "0.00", {}, row);
    for (NumericEdit* e : { totalInterest_, totalRepayments_ }) {
        QSizePolicy keep = e->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        e->setSizePolicy(keep);
        e->hide();
        f.labelOf(e->objectName())->setSizePolicy(keep);
        f.labelOf(e->objectName())->hide();
    }

    // "Calculate Mode": choosing restyles the fields, without calculating.
    auto* modeBox = new QGroupBox(QStringLiteral("Calculate Mode"), formArea());
    auto* modeColumn = new QVBoxLayout(modeBox);
    const auto modes = loanModes();
    for (const LoanMode& m : modes) {
        auto* option = new QRadioButton(fromView(m.text), modeBox);
        option->setObjectName(QStringLiteral("optLoanCalc_%1").arg(m.option));
        modeColumn->addWidget(option);
        modes_[static_cast<std::size_t>(m.option)] = option;
        connect(option, &QRadioButton::clicked, this, [this, o = m.option] { chooseMode(o); });
    }
    f.putOver(modeBox, firstFieldRow, 4, 6, 1);

    // The grid panel: the schedule and its picture side by side.
    gridPanel_ = new QFrame(formArea());
    gridPanel_->setObjectName(QStringLiteral("fraGrid"));
    gridPanel_->setFrameShape(QFrame::StyledPanel);
    auto* panelRow = new QHBoxLayout(gridPanel_);
    grid_ = new QTableWidget(gridPanel_);
    grid_->setObjectName(QStringLiteral("grdPayments"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFixedSize(430, 300);
    chart_ = new QChartView(gridPanel_);
    chart_->setObjectName(QStringLiteral("chtSchedule"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setFixedSize(400, 300);
    auto* close = new QPushButton(QStringLiteral("&OK"), gridPanel_);
    close->setObjectName(QStringLiteral("cmdGridClose"));
    connect(close, &QPushButton::clicked, this, &LoanWindow::closeSchedule);
    auto* closeColumn = new QVBoxLayout;
    closeColumn->addStretch(1);
    closeColumn->addWidget(close);
    panelRow->addWidget(grid_);
    panelRow->addWidget(chart_);
    panelRow->addLayout(closeColumn);
    f.put(gridPanel_, f.newRow(), 0, 6);
    f.setSpareWidthColumn(5);
    gridPanel_->hide();

    addStandardButtons();
    QPushButton* fin = addButton("cmdFinCharge", QStringLiteral("&Fin. charges"));
    connect(fin, &QPushButton::clicked, this, &LoanWindow::toggleFinCharges);
    QPushButton* monthly = addButton("cmdMonAmort", QStringLiteral("Mo&nthly Amort."));
    connect(monthly, &QPushButton::clicked, this, [this] { showSchedule(ScheduleKind::Monthly); });
    QPushButton* annual = addButton("cmdAnnAmort", QStringLiteral("&Annual Amort."));
    connect(annual, &QPushButton::clicked, this, [this] { showSchedule(ScheduleKind::Annual); });
    addPrint();

    // The print panel's schedule choice: off when the window opens.
    auto* options = new QWidget;
    auto* optionsColumn = new QVBoxLayout(options);
    optionsColumn->setContentsMargins(0, 0, 0, 0);
    includeSchedule_ = new QCheckBox(QStringLiteral("Include Amortization"), options);
    includeSchedule_->setObjectName(QStringLiteral("Check1"));
    scheduleKind_ = new QGroupBox(options);
    scheduleKind_->setObjectName(QStringLiteral("fraIncAmort"));
    auto* kindRow = new QHBoxLayout(scheduleKind_);
    annual_ = new QRadioButton(QStringLiteral("Annual"), scheduleKind_);
    annual_->setObjectName(QStringLiteral("Option1_0"));
    monthly_ = new QRadioButton(QStringLiteral("Monthly "), scheduleKind_);
    monthly_->setObjectName(QStringLiteral("Option1_1"));
    kindRow->addWidget(annual_);
    kindRow->addWidget(monthly_);
    scheduleKind_->setEnabled(false);
    optionsColumn->addWidget(includeSchedule_);
    optionsColumn->addWidget(scheduleKind_);
    connect(includeSchedule_, &QCheckBox::toggled, this, [this](bool on) {
        scheduleKind_->setEnabled(on);
        if (on)
            annual_->setChecked(true);
    });
    printPanel()->addOptions(options);

    finishLayout();
}

LoanWindow::~LoanWindow() = default;

void LoanWindow::chooseMode(int option)
{
    loan_.loanCalcMode = std::string(loanModes()[static_cast<std::size_t>(option)].text);
    styleForMode();
    const LoanMode* mode = loanMode(loan_.loanCalcMode);
    if (QWidget* to = formArea()->findChild<QWidget*>(fromView(mode->focusField)))
        to->setFocus(Qt::OtherFocusReason);
}

void LoanWindow::styleForMode()
{
    const LoanMode* mode = loanMode(loan_.loanCalcMode);
    if (!mode)
        mode = &loanModes().front();
    heading_->setText(fromView(mode->text));
    modes_[static_cast<std::size_t>(mode->option)]->setChecked(true);
    for (NumericEdit* e : fields_) {
        const bool solved = e->objectName() == fromView(mode->solvedField);
        e->setReadOnly(solved);
        e->setFocusPolicy(solved ? Qt::ClickFocus : Qt::StrongFocus);
        if (solved) {
            QPalette yellow = e->palette();
            yellow.setColor(QPalette::Base, kSolvedColour);
            e->setPalette(yellow);
        }
    }
}

void LoanWindow::fillInputs()
{
    const std::array<double, 4> values { loan_.loanPrincipal, loan_.loanPeriod, loan_.loanRate, loan_.loanRepayment };
    for (std::size_t k = 0; k < fields_.size(); ++k)
        fields_[k]->setValue(values[k]);
}

void LoanWindow::activated()
{
    styleForMode();
    fillInputs();
    {
        BusyCursor busy;
        showSolved(LoanCalc(loan_));
    }
    showTotals();
}

void LoanWindow::showSolved(const LoanCalcResult& result)
{
    errorMarker_->setVisible(result.errorMarker);
    if (result.errorMarker)
        errorMarker_->raise();
    // Showing a value stores what the field shows back into the loan; the
    // solved value is kept as calculated.
    const LoanValues solved = loan_;
    fillInputs();
    loan_ = solved;
    if (result.totalsShown) {
        totalInterest_->setValue(result.totalInterest);
        totalRepayments_->setValue(result.totalRepayments);
    }
}

void LoanWindow::showTotals()
{
    const bool shown = finChargesShown(loan_);
    for (NumericEdit* e : { totalInterest_, totalRepayments_ }) {
        e->setVisible(shown);
        form().labelOf(e->objectName())->setVisible(shown);
    }
    if (shown) {
        totalInterest_->setValue(totalInterest(loan_));
        totalRepayments_->setValue(totalRepayments(loan_));
    }
}

void LoanWindow::toggleFinCharges()
{
    nettora::toggleFinCharges(loan_);
    showTotals();
}

CalculatorWindow::Outcome LoanWindow::runCalculation()
{
    if (const auto refused = checkLoanInputs(loan_); refused && refused->code == FieldRefusalCode::OutOfRange) {
        if (QWidget* at = formArea()->findChild<QWidget*>(fromView(refused->control)))
            at->setFocus(Qt::OtherFocusReason);
        Messages::error(this, QString::fromStdString(refused->message), QString::fromStdString(refused->title));
        return { .calculated = false, .message = {} };
    }
    const LoanCalcResult result = LoanCalc(loan_);
    showSolved(result);
    return { .calculated = true, .message = result.message };
}

void LoanWindow::showSchedule(ScheduleKind kind)
{
    if (scheduleGridRefusal(loan_, kind) != ScheduleRefusal::None) {
        closeSchedule();
        fields_[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    BusyCursor busy;
    LoanSchedule& store = context().state.schedule;
    if (kind == ScheduleKind::Annual)
        CalcAnnAmort(loan_, store);
    else
        CalcMonAmort(loan_, store);
    const std::vector<ScheduleRow> rows = scheduleRows(store, kind, loan_.loanPeriod);
    fillGrid(grid_, scheduleGrid(rows, kind));
    QChart* old = chart_->chart();
    chart_->setChart(makeLoanChart(scheduleChart(rows, loan_.loanPrincipal, kind)));
    delete old;
    gridPanel_->show();
    refit();
    gridPanel_->raise();
}

void LoanWindow::closeSchedule()
{
    grid_->clearContents();
    grid_->setRowCount(0);
    gridPanel_->hide();
    refit();
    focusOk();
}

std::optional<ScheduleKind> LoanWindow::printedSchedule() const
{
    if (!includeSchedule_->isChecked())
        return std::nullopt;
    return monthly_->isChecked() ? ScheduleKind::Monthly : ScheduleKind::Annual;
}

bool LoanWindow::readyToPrint()
{
    // The loan calculator's panel only opens here; its buttons calculate
    // and write.
    return true;
}

std::optional<PrintBatch> LoanWindow::recordToPrint()
{
    const std::optional<ScheduleKind> kind = printedSchedule();
    const LoanPrintout out = LoanPrint(loan_, context().state.schedule, kind);
    PrintRecord loans = out.loans;
    if (kind)
        loans.add("Chart",
            loanChartDataUri(scheduleChart(
                scheduleRows(context().state.schedule, *kind, loan_.loanPeriod), loan_.loanPrincipal, *kind)));
    PrintBatch batch;
    batch.update(std::move(loans));
    if (out.amort)
        batch.replace("Amort", *out.amort);
    return batch;
}

BusinessReport LoanWindow::report() const
{
    const LoanMode* mode = loanMode(loan_.loanCalcMode);
    return loanReport(mode ? *mode : loanModes().front(), printedSchedule());
}

void LoanWindow::printTo(ReportDestination destination)
{
    {
        BusyCursor busy;
        showSolved(LoanCalc(loan_));
    }
    if (!loanPrintable(loan_)) {
        keepPrintPanelOpen();
        return;
    }
    const std::optional<PrintBatch> batch = recordToPrint();
    const BusinessReport r = report();
    printRecord(context(), *batch, fromView(r.templateName), fromView(r.previewTitle), destination, this);
}

} // namespace nettora
