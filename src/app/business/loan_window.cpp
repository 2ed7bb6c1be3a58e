#include "app/business/loan_window.h"

#include "app/base/app_context.h"
#include "app/business/business_widgets.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/overlay_panel.h"
#include "app/widgets/report_printing.h"
#include "core/business/business_records.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nettora {

namespace {

using Form = LoanWindow::Form;
using Cell = Form::Cell;
namespace fl = loanfield;

const std::array<Form::Row, 6> kRows { {
    { .main = Cell::in(inputField<&LoanInputs::principal>(fl::kPrincipal)) },
    { .main = Cell::in(inputField<&LoanInputs::period>(fl::kPeriod)) },
    { .main = Cell::in(inputField<&LoanInputs::rate>(fl::kRate)) },
    { .main = Cell::in(inputField<&LoanInputs::repayment>(fl::kRepayment)) },
    { .main = Cell::out(resultField<&LoanResults::totalInterest>(fl::kTotalInterest)) },
    { .main = Cell::out(resultField<&LoanResults::totalRepayments>(fl::kTotalRepayments)) },
} };

constexpr std::array<const FieldSpec*, 4> kLoanFields { &fl::kPrincipal, &fl::kPeriod, &fl::kRate, &fl::kRepayment };
constexpr std::array<const FieldSpec*, 2> kTotals { &fl::kTotalInterest, &fl::kTotalRepayments };

// The heading's row, then the fields' rows beside which the mode options
// stand.
constexpr int kFirstFieldRow = 1;

const QColor kSolvedColour(255, 255, 0);

} // namespace

LoanWindow::LoanWindow(AppContext& context, QWidget* parent)
    : FormWindow(context, context.state.loan, parent)
{
    // Building the form puts the mode's opening answer in the inputs; the
    // loan is the program's and stays as it was.
    const LoanInputs kept = inputs_;
    form_.addHeading(QStringLiteral("Loans :"), 0, 0, 1)->setObjectName(QStringLiteral("Label12_2"));
    heading_ = boldLabel(QStringLiteral("Monthly Repayment"), "Label12_1", formArea());
    form_.placeOver(heading_, 0, 1, 1, 3);
    form_.addRows(kRows);
    form_.showZeroWhenLeftEmpty();
    for (const FieldSpec* total : kTotals) {
        // The totals keep their place while hidden, so the window keeps its
        // size when "F&in. charges" shows them.
        FormLayout::keepPlaceWhenHidden(form_.widget(*total));
        FormLayout::keepPlaceWhenHidden(form_.caption(*total));
        form_.setFieldVisible(*total, false);
    }
    errorMarker_ = boldLabel(QStringLiteral("   Error"), "Text1", formArea());
    QPalette red = errorMarker_->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    errorMarker_->setPalette(red);
    errorMarker_->hide();
    form_.placeBeside(fl::kRate, errorMarker_);
    addModeChoice();
    addSchedulePanel();
    inputs_ = kept;

    addOkButton();
    addCalculateButton();
    connect(addButton("cmdFinCharge", QStringLiteral("F&in. charges")), &QPushButton::clicked, this,
        &LoanWindow::toggleFinCharges);
    connect(addButton("cmdMonAmort", QStringLiteral("Mo&nthly Amort.")), &QPushButton::clicked, this,
        [this] { showSchedule(ScheduleKind::Monthly); });
    connect(addButton("cmdAnnAmort", QStringLiteral("&Annual Amort.")), &QPushButton::clicked, this,
        [this] { showSchedule(ScheduleKind::Annual); });
    addPrintButton(PrintPanel::Style::Business, PrintMoment::OnButton);
    const ScheduleChoice choice = addScheduleChoice(*printPanel());
    includeSchedule_ = choice.include;
    monthly_ = choice.monthly;
    finishLayout();
}

// The schedule, to the right of the fields. While it is
// open it keeps the keyboard (Tab goes round its grid and OK, Enter and
// Escape close it), and it never outlives the loan it shows.
class LoanWindow::SchedulePanel final : public OverlayPanel<QFrame> {
public:
    using OverlayPanel<QFrame>::OverlayPanel;
    void open(QWidget* first) { showOverWindow(first); }
    void close() { hideFromWindow(); }
};

void LoanWindow::addModeChoice()
{
    // "Calculate Mode", beside the fields: choosing restyles the fields,
    // without calculating.
    auto* box = new QGroupBox(fromView(fl::kMode.caption), formArea());
    form_.addChoice(inputField<&LoanInputs::mode>(fl::kMode), 0, box);
    auto* column = new QVBoxLayout(box);
    for (QRadioButton* option : form_.choiceButtons(fl::kMode))
        column->addWidget(option);
    form_.placeOver(box, kFirstFieldRow, FormLayout::kColumnsPerBlock, static_cast<int>(kRows.size()), 1);
    form_.onChange(fl::kMode, [this] {
        styleForMode();
        form_.widget(firstFieldOf(inputs_.mode))->setFocus(Qt::OtherFocusReason);
    });
}

void LoanWindow::addSchedulePanel()
{
    // The schedule stands to the right of the fields, as tall as the fields
    // and the picture together; its picture under the fields, as wide as
    // they are. The window grows by the schedule's width only, and nothing
    // beside the fields is left empty.
    chart_ = makeChartView(context(), "chtSchedule", formArea());
    chart_.widget->setMinimumWidth(400);
    chart_.widget->setFixedHeight(300);
    chart_.widget->hide();
    // Under the fields and the mode's options.
    const int chartRow = form_.takeRow(0);
    form_.placeOver(chart_.widget, chartRow, 0, 1, FormLayout::kColumnsPerBlock + 1);
    gridPanel_ = new SchedulePanel(formArea());
    gridPanel_->setObjectName(QStringLiteral("fraGrid"));
    gridPanel_->setFrameShape(QFrame::StyledPanel);
    grid_ = makeTextGrid(gridPanel_);
    auto* close = new QPushButton(QStringLiteral("&OK"), gridPanel_);
    close->setObjectName(QStringLiteral("cmdGridClose"));
    connect(close, &QPushButton::clicked, this, &LoanWindow::closeSchedule);
    gridPanel_->setDefaultButton(close);
    gridPanel_->setEscapeButton(close);
    auto* panelColumn = new QVBoxLayout(gridPanel_);
    panelColumn->addWidget(grid_, 1);
    panelColumn->addWidget(close, 0, Qt::AlignRight);
    form_.placeOver(gridPanel_, 0, FormLayout::kColumnsPerBlock + 1, chartRow + 1, 1);
    gridPanel_->hide();
    // A schedule of other figures than the fields show is never left on
    // screen: a change of the loan closes it.
    for (const FieldSpec* f : kLoanFields)
        form_.onChange(*f, [this] {
            if (gridPanel_->isVisible())
                closeSchedule();
        });
}

void LoanWindow::styleForMode()
{
    heading_->setText(fromView(loanModeText(inputs_.mode)));
    const FieldSpec& solved = solvedField(inputs_.mode);
    for (const FieldSpec* f : kLoanFields) {
        NumericEdit* e = form_.number(*f);
        e->setReadOnly(f == &solved);
        e->setFocusPolicy(f == &solved ? Qt::ClickFocus : Qt::StrongFocus);
        if (f == &solved) {
            QPalette yellow = e->palette();
            yellow.setColor(QPalette::Base, kSolvedColour);
            yellow.setColor(QPalette::Text, Qt::black); // readable under a dark theme too
            e->setPalette(yellow);
        }
    }
}

void LoanWindow::activated()
{
    form_.load(inputs_);
    styleForMode();
    {
        BusyCursor busy;
        runCalculation();
    }
    showTotals();
}

CalculatorWindow::Outcome LoanWindow::runCalculation()
{
    last_ = solveLoan(inputs_);
    // The loan keeps the solved value as calculated, whatever its field
    // shows.
    inputs_ = last_.loan;
    form_.load(inputs_);
    form_.show(last_);
    errorMarker_->setVisible(last_.errorMarker);
    if (last_.errorMarker)
        errorMarker_->raise();
    return { .calculated = true, .message = last_.refusal ? last_.refusal->message : std::string() };
}

void LoanWindow::showTotals()
{
    for (const FieldSpec* total : kTotals)
        form_.setFieldVisible(*total, inputs_.finChargesShown);
    if (inputs_.finChargesShown) {
        form_.number(fl::kTotalInterest)->setValue(totalInterest(inputs_));
        form_.number(fl::kTotalRepayments)->setValue(totalRepayments(inputs_));
    }
}

void LoanWindow::toggleFinCharges()
{
    inputs_.finChargesShown = !inputs_.finChargesShown;
    showTotals();
}

void LoanWindow::showSchedule(ScheduleKind kind)
{
    if (scheduleGridRefusal(inputs_, kind) != ScheduleRefusal::None) {
        closeSchedule();
        form_.widget(fl::kPrincipal)->setFocus(Qt::OtherFocusReason);
        return;
    }
    BusyCursor busy;
    const std::vector<ScheduleRow> rows = loanSchedule(inputs_, kind);
    fillGrid(grid_, scheduleGrid(rows, kind));
    // As wide as its columns, so no figure is cut and no column is blank.
    grid_->setFixedWidth(
        grid_->horizontalHeader()->length() + grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth());
    chart_.show(scheduleChart(rows, inputs_.principal, kind));
    chart_.widget->show();
    gridPanel_->open(grid_);
    refit();
}

void LoanWindow::closeSchedule()
{
    // Closed from the panel (its OK, Enter, Escape): the focus goes to OK.
    // Closed because the user types into a field of the loan: the focus
    // stays there, and so does the rest of the typing.
    const bool fromPanel = gridPanel_->isAncestorOf(QApplication::focusWidget());
    grid_->clearContents();
    grid_->setRowCount(0);
    gridPanel_->close();
    chart_.widget->hide();
    refit();
    if (fromPanel)
        focusOk();
}

std::optional<ScheduleKind> LoanWindow::printedSchedule() const
{
    if (!includeSchedule_->isChecked())
        return std::nullopt;
    return monthly_->isChecked() ? ScheduleKind::Monthly : ScheduleKind::Annual;
}

SavedInputs LoanWindow::savedInputs() const
{
    SavedInputs saved = CalculatorWindow::savedInputs();
    const std::string_view solved = solvedField(inputs_.mode).option;
    std::erase_if(saved, [solved](const auto& input) { return input.first == solved; });
    return saved;
}

Printout LoanWindow::printout()
{
    // Each of the panel's buttons solves the loan again and prints it with
    // the schedule chosen on the panel; with a loan value of 0 nothing is
    // printed and the panel stays open.
    runCalculation();
    if (!loanPrintable(inputs_))
        return NoPrintout {};
    const LoanPrintout out = loanPrintout(inputs_, printedSchedule());
    return reportJobOf(
        loanPrintBatch(out, [this](const LoanChart& chart) { return chart_.dataUri(chart); }), out.report);
}

} // namespace nettora
