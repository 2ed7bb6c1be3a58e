#include "app/period/payroll_run_parts.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/period/payroll_run_model.h"
#include "app/widgets/calculator_form.h"
#include "core/period/payroll_file.h"
#include "core/period/period_windows.h"
#include "report/report_engine.h"
#include "report/report_series.h"
#include "store/output_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QRadioButton>

namespace nettora {

namespace {

// The run's report lists each row shown; beyond this many a printout is no
// help (the check sheets or an export are).
constexpr std::size_t kMostRowsInRunReport = 5000;

constexpr const char* kRunPreviewTitle = "Payroll Run - To export printout click on the suitcase button or goto Help";

} // namespace

bool withProgress(QWidget* parent, const QString& what, std::size_t steps, const std::function<bool(std::size_t)>& step)
{
    QProgressDialog progress(what, QStringLiteral("Cancel"), 0, static_cast<int>(steps), parent);
    progress.setObjectName(QStringLiteral("PayrollProgress"));
    progress.setWindowTitle(QStringLiteral("Nettora 2015"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    for (std::size_t i = 0; i < steps; ++i) {
        if (i % 16 == 0) {
            progress.setValue(static_cast<int>(i));
            if (progress.wasCanceled())
                return false;
        }
        if (!step(i))
            return true;
    }
    progress.setValue(static_cast<int>(steps));
    return true;
}

PayrollRunScope PayrollRunWindow::printScope(const std::vector<std::uint32_t>& shown) const
{
    PayrollRunScope scope;
    const PayrollRun& run = model_->run();
    if (shown_->isFiltered()) {
        const QString text = filterText_->text().trimmed();
        QStringList parts;
        if (!text.isEmpty())
            parts << QStringLiteral("rows whose %1 holds '%2'").arg(filterColumn_->currentText(), text);
        if (refusedOnly_->isChecked())
            parts << QStringLiteral("refused rows only");
        scope.filter = parts.join(QStringLiteral(", ")).toStdString();
    }
    scope.rowsShown = static_cast<long>(shown.size());
    scope.rowsAll = static_cast<long>(run.size());
    scope.whole = run.totals();
    scope.kinds = run.kinds(shown);
    return scope;
}

PrintRecord PayrollRunWindow::totalsRecordOf(const std::vector<std::uint32_t>& shown, PrintLanguage language) const
{
    const PayrollRunScope scope = printScope(shown);
    // The pay period the rows hold, never the one chosen for rows that name
    // none when the rows say otherwise.
    PrintRecord rec = payrollTotalsRecord(
        totals(), QFileInfo(file_).fileName().toStdString(), payrollSummaryKind(scope.kinds), language);
    addPayrollScope(rec, scope, language);
    return rec;
}

std::optional<ReportJob> PayrollRunWindow::reportJob()
{
    const PrintLanguage language = printPanel()->language().value_or(PrintLanguage::English);
    const std::vector<std::uint32_t> shown = shown_->shownRows();
    if (shown.size() > kMostRowsInRunReport) {
        Messages::show(this,
            QStringLiteral("The run's printout lists at most %1 rows, and %2 are shown. Show fewer rows (the "
                           "filter above the grid), print the check sheets, or export the rows as CSV.")
                .arg(kMostRowsInRunReport)
                .arg(shown.size()),
            QStringLiteral("Payroll Run"));
        keepPrintPanelOpen();
        return std::nullopt;
    }
    std::vector<PrintRecord> rows;
    rows.reserve(shown.size());
    for (const std::uint32_t i : shown)
        rows.push_back(payrollRowRecord(model_->run(), model_->run()[i], language));
    PrintBatch batch(totalsRecordOf(shown, language));
    batch.replace("PayRun", std::move(rows));
    return ReportJob { std::move(batch), fromView(kPayrollRunTemplate), QString::fromLatin1(kRunPreviewTitle) };
}

void PayrollRunWindow::printTo(ReportDestination destination)
{
    if (!printSheets_->isChecked()) {
        CalculatorWindow::printTo(destination);
        return;
    }
    const PrintLanguage language = printPanel()->language().value_or(PrintLanguage::English);
    if (destination == ReportDestination::Printer) {
        printCheckSheets({}, language);
        return;
    }
    const QString suggested = QFileInfo(file_).absolutePath() + QLatin1Char('/') + QFileInfo(file_).completeBaseName()
        + QStringLiteral(" check sheets.pdf");
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Check Sheets"), suggested, QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty()) {
        keepPrintPanelOpen();
        return;
    }
    printCheckSheets(path, language);
}

QString PayrollRunWindow::printCheckSheets(const QString& pdfPath, PrintLanguage language)
{
    if (QString problem = notReady(); !problem.isEmpty()) {
        Messages::show(this, problem, QStringLiteral("Payroll Run"));
        return problem;
    }
    if (!pdfPath.isEmpty() && isSameFile(pdfPath, file_)) {
        QString problem = QStringLiteral("The check sheets were not printed: \"%1\" is the payroll file they were "
                                         "read from; choose another file name.")
                              .arg(QDir::toNativeSeparators(pdfPath));
        Messages::error(this, problem, QStringLiteral("Check Sheets"));
        return problem;
    }
    const QString database = context().printDatabase();
    std::unique_ptr<ReportSeries> series;
    if (pdfPath.isEmpty()) {
        QPrinter& printer = context().report.printer();
        printer.setDocName(QStringLiteral("Check sheets"));
        series = std::make_unique<ReportSeries>(database, printer);
    } else {
        series = std::make_unique<ReportSeries>(database, pdfPath, QStringLiteral("Check sheets"));
    }
    const PayrollRun& run = model_->run();
    const std::vector<std::uint32_t> shown = shown_->shownRows();
    std::vector<PrintRecord> refused;
    QString problem;
    const bool afrikaans = language == PrintLanguage::Afrikaans;
    const bool finished
        = withProgress(this, QStringLiteral("Printing the check sheets..."), shown.size() + 1, [&](std::size_t i) {
              if (i == shown.size()) {
                  // The last page: the totals of the sheets before it, and the
                  // rows that have none.
                  PrintBatch summary(totalsRecordOf(shown, language));
                  for (PrintRecord& r : payrollMonthRecords(run, shown, language))
                      refused.push_back(std::move(r));
                  summary.replace("PayRun", std::move(refused));
                  problem = series->add(QString::fromStdString(context().paths.file(kPayrollSummaryTemplate)), summary);
                  return problem.isEmpty();
              }
              const PayrollRun::Row& row = run[shown[i]];
              if (!row.calculated) {
                  if (refused.size() < kMostRefusedListed)
                      refused.push_back(payrollRowRecord(run, row, language));
                  return true;
              }
              const PayrollCase c = caseOf(row, afrikaans);
              if (!c.hasFigures())
                  return true;
              const PeriodWindow& w = periodWindow(*c.job->kind);
              problem = series->add(QString::fromStdString(context().paths.file(w.reportTemplate)),
                  PrintBatch(periodJobRecord(*c.job, c.calculated)));
              return problem.isEmpty();
          });
    if (!finished) {
        // Given up: the file is not written, the printer's job abandoned.
        series.reset();
        return QStringLiteral("cancelled");
    }
    if (problem.isEmpty())
        problem = series->finish();
    if (!problem.isEmpty()) {
        Messages::error(this, problem, QStringLiteral("Check Sheets"));
        return problem;
    }
    return {};
}

} // namespace nettora
