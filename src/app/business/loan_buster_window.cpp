#include "app/business/loan_buster_window.h"

#include "app/base/app_context.h"
#include "app/widgets/busy_cursor.h"
#include "charts/loan_chart_image.h"
#include "core/business/loan_chart.h"

#include <QChart>
#include <QChartView>

#include <algorithm>

namespace nettora {

namespace {

constexpr const char* kMoney = "0.00";

} // namespace

LoanBusterWindow::LoanBusterWindow(AppContext& context, QWidget* parent)
    : BusinessWindow(context, "frmLoanBuster", "Loan Buster", parent)
    , buster_(context.state.loanBuster)
{
    BusinessForm& f = form();
    const auto fields = loanBusterFields();
    const auto answer
        = [this, &f](int k, const QString& label, const char* pattern, const QString& unit, int row, int block) {
              answers_[static_cast<std::size_t>(k)] = f.addResult(
                  QStringLiteral("numAns1_%1").arg(k), label, QString::fromLatin1(pattern), unit, row, block);
          };
    QFont bold = font();
    bold.setBold(true);
    const int head = f.newRow();
    f.addText(QStringLiteral("As agreed"), head, 1)->setFont(bold);
    f.addText(QStringLiteral("With extra payments"), head, 5)->setFont(bold);

    int row = f.newRow();
    fields_[0] = f.addField(*findField(fields, "numPrinAmount"), row);
    answer(2, {}, kMoney, {}, row, 1);
    row = f.newRow();
    fields_[1] = f.addField(*findField(fields, "numPeriod"), row);
    newPeriod_ = f.addResult(QStringLiteral("numAns2"), {}, QStringLiteral("0"), QStringLiteral("months"), row, 1);
    row = f.newRow();
    fields_[2] = f.addField(*findField(fields, "numIntRate"), row);
    answer(3, {}, "0.000", QStringLiteral("% p.a."), row, 1);
    row = f.newRow();
    repayment_ = f.addResult(QStringLiteral("numMonRePay"), QStringLiteral("Monthly repayment : R"), kMoney, {}, row);
    answer(4, {}, kMoney, {}, row, 1);
    row = f.newRow();
    answer(0, QStringLiteral("Total interest : R"), kMoney, {}, row, 0);
    answer(5, {}, kMoney, {}, row, 1);
    row = f.newRow();
    answer(1, QStringLiteral("Total repayments : R"), kMoney, {}, row, 0);
    answer(6, {}, kMoney, {}, row, 1);
    row = f.newRow();
    fields_[3] = f.addField(*findField(fields, "numXtraPay"), row);
    row = f.newRow();
    answer(7, QStringLiteral("Total saving : R"), kMoney, {}, row, 0);

    connect(fields_[0], &NumericEdit::valueChanged, this, [this](double v) {
        if (fields_[0]->isWithinLimits(v))
            buster_.busterPrincipal = v;
    });
    connect(fields_[1], &NumericEdit::valueChanged, this, [this](double v) {
        if (fields_[1]->isWithinLimits(v))
            period_ = static_cast<std::int16_t>(v);
    });
    connect(fields_[2], &NumericEdit::valueChanged, this, [this](double v) {
        if (fields_[2]->isWithinLimits(v))
            buster_.busterRate = static_cast<float>(v);
    });
    connect(fields_[3], &NumericEdit::valueChanged, this, [this](double v) {
        if (fields_[3]->isWithinLimits(v))
            buster_.busterExtra = v;
    });

    chart_ = new QChartView(formArea());
    chart_->setObjectName(QStringLiteral("chtBuster"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setFixedHeight(260);
    f.put(chart_, f.newRow(), 0, 2 * BusinessForm::kColumnsPerBlock);

    addStandardButtons();
    addPrint();
    finishLayout();
}

LoanBusterWindow::~LoanBusterWindow() = default;

void LoanBusterWindow::activated()
{
    fields_[0]->setValue(buster_.busterPrincipal);
    fields_[1]->setValue(period_);
    fields_[2]->setValue(static_cast<double>(buster_.busterRate));
    fields_[3]->setValue(buster_.busterExtra);
    BusyCursor busy;
    runCalculation();
}

CalculatorWindow::Outcome LoanBusterWindow::runCalculation()
{
    last_ = BBCalc(buster_, period_, context().state.loan.loanRepayment, last_);
    showResults();
    return { .calculated = true, .message = last_.message };
}

void LoanBusterWindow::showResults()
{
    repayment_->setValue(last_.baseRepayment);
    answers_[0]->setValue(last_.baseInterest);
    answers_[1]->setValue(last_.baseTotal);
    // The extra payment actually needed, raised to the cent that clears the
    // loan in whole months.
    const double extra = buster_.busterExtra;
    fields_[3]->setValue(extra);
    buster_.busterExtra = extra;
    answers_[2]->setValue(buster_.busterPrincipal);
    newPeriod_->setValue(last_.newPeriod);
    answers_[3]->setValue(static_cast<double>(buster_.busterRate));
    answers_[4]->setValue(last_.newRepayment);
    answers_[5]->setValue(last_.newInterest);
    answers_[6]->setValue(last_.newTotal);
    answers_[7]->setValue(last_.totalSaving);
    QChart* old = chart_->chart();
    chart_->setChart(makeLoanChart(busterChart(buster_, period_, last_)));
    delete old;
}

std::optional<PrintBatch> LoanBusterWindow::recordToPrint()
{
    if (!loanBusterPrintable(buster_))
        return std::nullopt;
    return PrintBatch(bondBustRecord(buster_, period_, last_));
}

} // namespace nettora
