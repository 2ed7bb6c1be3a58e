#include "app/period/quick_tax_window.h"

#include "app/base/app_context.h"
#include "app/widgets/numeric_edit.h"
#include "app/widgets/report_printing.h"
#include "core/common/display_format.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>

#include <cstdint>

namespace nettora {

namespace {

constexpr std::size_t kIncome = 0;
constexpr std::size_t kAge = 1;
constexpr std::size_t kRate = 3;
constexpr std::size_t kPortion = 4;
constexpr std::size_t kTotalTax = 5;
constexpr std::size_t kCommitment = 7;

QString patternFor(int decimals)
{
    switch (decimals) {
    case 0:
        return QStringLiteral("0");
    case 1:
        return QStringLiteral("0.0");
    default:
        return fromView(pattern::kMoney);
    }
}

QString caption(const QuickTaxBox& b)
{
    QString text = fromView(b.label);
    if (b.unit == "R")
        text += QStringLiteral(" R");
    return text;
}

} // namespace

QuickTaxWindow::QuickTaxWindow(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, parent)
    , form_(formArea(), this)
{
    setObjectName(QStringLiteral("frmBrizzTax"));
    setWindowTitle(QStringLiteral("Brisko"));

    const auto boxes = quickTaxBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QuickTaxBox& b = boxes[i];
        const FieldSpec spec = quickTaxFieldSpec(b);
        NumericEdit* edit = form_.makeNumber(spec, b.input ? CellKind::Input : CellKind::Result, fromView(b.control));
        if (spec.kind != FieldKind::WholeNumber || !b.input)
            edit->setDisplayPattern(patternFor(b.decimals));
        boxes_[i] = edit;
        if (i == kRate) {
            // "+ Portion @ M/Rate (" [rate] "%) R" [portion], on one line.
            auto* line = new QWidget(formArea());
            auto* row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(new QLabel(fromView(b.label), line));
            edit->setParent(line);
            edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
            row->addWidget(edit);
            row->addWidget(new QLabel(fromView(boxes[kPortion].label), line));
            row->addStretch(1);
            form_.place(line, form_.takeRow(), 0);
            continue;
        }
        if (i == kTotalTax || i == kCommitment)
            form_.addLine();
        const int row = i == kPortion ? form_.takeRow() - 1 : form_.takeRow();
        if (i != kPortion)
            form_.addLabel(caption(b), edit, row);
        form_.place(edit, row, 1);
        if (b.unit == "%")
            form_.place(new QLabel(QStringLiteral("%"), formArea()), row, 2);
        if (b.input)
            form_.addMainStop(edit);
    }
    // Typing stores at once; nothing is recalculated until Calculate or
    // the next activation.
    connect(boxes_[kIncome], &NumericEdit::valueChanged, this,
        [this](double v) { this->context().state.incomeTax.taxableIncome = v; });
    connect(boxes_[kAge], &NumericEdit::valueChanged, this, [this](double v) {
        if (boxes_[kAge]->isWithinLimits(v))
            this->context().state.quickTax.age = static_cast<std::int16_t>(v);
    });
    setForm(form_);

    addOkButton();
    addCalculateButton();
    addPrintButton(PrintPanel::Style::FlagDriven)->setObjectName(QStringLiteral("cmPrint"));
    printPanel()->setObjectName(QStringLiteral("Frame1"));
    finishLayout();
    calculate();
}

QuickTaxWindow::~QuickTaxWindow() = default;

CalculatorWindow::Outcome QuickTaxWindow::runCalculation()
{
    ProgramState& state = context().state;
    NEWCALC(state);
    income_ = state.incomeTax.taxableIncome;
    const auto values = quickTaxBoxValues(income_, state.quickTax);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Showing the two inputs must not store their shown (rounded)
        // figures back into the program-wide values.
        const QSignalBlocker quiet(boxes_[i]);
        boxes_[i]->setValue(values[i]);
    }
    return {};
}

void QuickTaxWindow::printTo(ReportDestination destination)
{
    printRecord(context(), brizzTaxRecord(income_, context().state.quickTax), QStringLiteral("brizztep.rpt"),
        QStringLiteral("Brisko - To export printout click on the suitcase button or goto Help"), destination, this);
}

void QuickTaxWindow::showEvent(QShowEvent* event)
{
    CalculatorWindow::showEvent(event);
    if (watchingArea_)
        return;
    for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QMdiArea*>(p)) {
            // Every return to this window recalculates on the taxable
            // income the last calculation of any window left.
            connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
                if (sub && sub->widget() == this)
                    calculate();
            });
            watchingArea_ = true;
            break;
        }
    }
}

void QuickTaxWindow::changeEvent(QEvent* event)
{
    CalculatorWindow::changeEvent(event);
    // A window of its own (outside the main window) is activated directly.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !watchingArea_)
        calculate();
}

} // namespace nettora
