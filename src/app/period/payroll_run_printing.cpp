/*
 * Turns the rows shown in the grid into printouts: one report that lists them with their totals,
 * or a series of check sheets. Both start from the row indexes the filter returns, in the grid's
 * order, and both use totalsRecordOf() to join the totals to a description of what they cover.
 * printout() builds the report whole, while checkSheets() hands back a function that makes one
 * page a step and keeps its state between steps. That function reads the run and the window as it
 * goes, so both must last until the series is printed.
 */
#include "app/period/payroll_run_parts.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/period/payroll_run_model.h"
#include "app/widgets/calculator_form.h"
#include "app/widgets/report_printing.h"
#include "core/period/payroll_file.h"
#include "core/period/period_windows.h"
#include "core/period/period_working.h"
#include "core/print/working_record.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>
#include <utility>

namespace nettora {

namespace {

// The run's report lists each row shown; beyond this many a printout is no
// help (the check sheets or an export are).
constexpr std::size_t kMostRowsInRunReport = 5000;

constexpr const char* kRunPreviewTitle = "Payroll Run - To export printout click on the suitcase button or goto Help";

} // namespace

// Printing is held back for the same reasons as an export, so the conditions stay in notReady()
// alone; its empty text becomes nullopt here.
std::optional<NoPrintout> PayrollRunWindow::printRefusal() const
{
    if (QString problem = notReady(); !problem.isEmpty())
        return NoPrintout { problem, QStringLiteral("Payroll Run") };
    return std::nullopt;
}

// The filter is put into words from the controls, and only when the proxy is filtering; otherwise
// scope.filter stays as constructed. The whole run's totals go in beside the number of rows shown,
// so that a printout of a part can be told from one of the whole.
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

// `shown` must be the rows the grid shows at the time of the call: the scope is counted from it,
// but totals() asks the filter itself.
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

Printout PayrollRunWindow::printout()
{
    const PrintLanguage language = printPanel()->language().value_or(PrintLanguage::English);
    if (printSheets_->isChecked())
        return checkSheets(language, printWorking_->isChecked());
    const std::vector<std::uint32_t> shown = shown_->shownRows();
    // Exactly 5000 rows are still listed; 5001 give the message instead. The check sheets have
    // returned above, so this limit does not touch them.
    if (shown.size() > kMostRowsInRunReport) {
        return NoPrintout { QStringLiteral("The run's printout lists at most %1 rows, and %2 are shown. Show fewer "
                                           "rows (the filter above the grid), print the check sheets, or export the "
                                           "rows as CSV.")
                                .arg(kMostRowsInRunReport)
                                .arg(shown.size()),
            QStringLiteral("Payroll Run") };
    }
    std::vector<PrintRecord> rows;
    rows.reserve(shown.size());
    for (const std::uint32_t i : shown)
        rows.push_back(payrollRowRecord(model_->run(), model_->run()[i], language));
    PrintBatch batch(totalsRecordOf(shown, language));
    batch.replace("PayRun", std::move(rows));
    return ReportJob { std::move(batch), fromView(kPayrollRunTemplate), QString::fromLatin1(kRunPreviewTitle) };
}

// Nothing is calculated or laid out in this call; each page is made when its step is asked for.
// The steps must run in ascending order, since a working page uses the case its sheet left behind
// and the last page lists the refused rows collected on the way.
PageSeries PayrollRunWindow::checkSheets(PrintLanguage language, bool withWorking) const
{
    // What the pages share as they are made: the rows shown, the rows
    // without figures that the last page lists, and the case of the sheet
    // just made, for its working page.
    struct Pages {
        std::vector<std::uint32_t> shown;
        std::vector<PrintRecord> refused;
        std::optional<PayrollCase> last;
    };
    // Held by a shared pointer so that the state outlives this call and copies of the page
    // function work on the same one. The row indexes are fixed here, so sorting or filtering later
    // does not shift the steps.
    auto pages = std::make_shared<Pages>(Pages { shown_->shownRows(), {}, std::nullopt });
    // Two steps a row, its sheet and then its working page (none for a
    // row without a sheet or not asking for it), then the totals.
    PageSeries series;
    // With 3 rows there are 7 steps: 0, 2 and 4 are the sheets, 1, 3 and 5 their working pages,
    // and step 6 gives i = 3, one past the last row, which is the totals' page.
    series.steps = 2 * pages->shown.size() + 1;
    series.page = [this, pages, language, withWorking](std::size_t step) -> std::optional<SeriesPage> {
        const PayrollRun& run = model_->run();
        const std::size_t i = step / 2;
        if (step % 2 == 1) {
            // Taking the case out empties the slot, so a following row without a sheet cannot be
            // given this row's working page.
            std::optional<PayrollCase> c = std::exchange(pages->last, std::nullopt);
            if (!c || !(withWorking || c->job->workingPage))
                return std::nullopt;
            std::optional<PrintBatch> working = periodWorkingPage(*c->job, c->calculated);
            if (!working)
                return std::nullopt;
            return SeriesPage { std::string(kWorkingTemplate), std::move(*working) };
        }
        if (i == pages->shown.size()) {
            // The last page: the totals of the sheets before it, and the
            // rows that have none.
            PrintBatch summary(totalsRecordOf(pages->shown, language));
            // The month records follow the refused rows in the same "PayRun" list and are not held
            // to kMostRefusedListed.
            for (PrintRecord& r : payrollMonthRecords(run, pages->shown, language))
                pages->refused.push_back(std::move(r));
            summary.replace("PayRun", std::move(pages->refused));
            return SeriesPage { std::string(kPayrollSummaryTemplate), std::move(summary) };
        }
        const PayrollRun::Row& row = run[pages->shown[i]];
        // A refused row makes no sheet; it is kept for the last page, up to kMostRefusedListed of
        // them, and the step yields no page.
        if (!row.calculated) {
            if (pages->refused.size() < kMostRefusedListed)
                pages->refused.push_back(payrollRowRecord(run, row, language));
            return std::nullopt;
        }
        // The run keeps only compact rows, so the full case is read again from the row's cells,
        // one at a time as its sheet comes up.
        const PayrollCase c = caseOf(row, language == PrintLanguage::Afrikaans);
        if (!c.hasFigures())
            return std::nullopt;
        const PeriodWindow& w = periodWindow(*c.job->kind);
        SeriesPage sheet { std::string(w.reportTemplate), PrintBatch(periodJobRecord(*c.job, c.calculated)) };
        // Left for the next step, which decides whether a working page follows.
        pages->last = c;
        return sheet;
    };
    series.title = QStringLiteral("Check sheets");
    series.progressText = QStringLiteral("Printing the check sheets...");
    series.fileCaption = QStringLiteral("Check Sheets");
    // Only the last suffix is dropped: staff.north.csv suggests "staff.north check sheets.pdf" in
    // the same folder.
    series.suggestedFile = QFileInfo(file_).absolutePath() + QLatin1Char('/') + QFileInfo(file_).completeBaseName()
        + QStringLiteral(" check sheets.pdf");
    series.readFrom = file_;
    series.readFromName = QStringLiteral("payroll file");
    return series;
}

// Returns the same text the user was shown when the run is not ready, so a caller can tell a
// refusal without reading the message box.
QString PayrollRunWindow::printCheckSheets(const QString& pdfPath, PrintLanguage language, bool withWorking)
{
    if (const std::optional<NoPrintout> refused = printRefusal()) {
        Messages::show(this, refused->message, refused->title);
        return refused->message;
    }
    return printPageSeries(context(), checkSheets(language, withWorking), pdfPath, this);
}

} // namespace nettora
