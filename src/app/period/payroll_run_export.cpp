/*
 * Writes the rows shown in the grid, in the grid's order, to a CSV file: a header, one line a row,
 * then the totals. chooseExport only asks for a path; exportCsv does the checks, the writing and
 * the messages, so it can also be called with a path directly. On the normal path commit comes
 * last, after the totals line, and a cancelled export returns without reaching it.
 */
#include "app/period/payroll_run_parts.h"

#include "app/base/messages.h"
#include "app/period/payroll_run_model.h"
#include "app/widgets/report_printing.h"
#include "core/common/csv_reader.h"
#include "core/period/payroll_file.h"
#include "store/output_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace nettora {

namespace {

// The totals under the rows: the sums of the figures above them as they
// are written, then how many rows they cover.
std::vector<std::string> totalsLine(const PayrollRun& run, const PayrollTotals& t, std::size_t cells)
{
    std::vector<std::string> last(cells);
    const std::size_t first = run.columns().size();
    last[0] = "Totals";
    // Result columns follow the run's own columns, so result k belongs in cell first + k: with 5
    // own columns the second result (k = 1) goes to cell 6. Results without a figure column stay
    // blank.
    for (std::size_t k = 0; k < periodResultColumns().size(); ++k) {
        const std::string_view key = periodResultColumns()[k].field->name;
        for (const PayrollFigureColumn& f : payrollFigureColumns())
            if (f.field->name == key)
                last[first + k] = centsText(t.sum.*f.cents);
    }
    last.back() = countOf(t.calculated, "employee", "employees").toStdString() + " calculated, "
        + countOf(t.refused, "row", "rows").toStdString() + " refused; to pay over " + centsText(t.payOver())
        + "; net pay " + centsText(t.sum.netPay);
    return last;
}

} // namespace

void PayrollRunWindow::chooseExport()
{
    // The suggestion stays in the payroll file's folder and drops only the last suffix:
    // "pay.march.csv" becomes "pay.march checked.csv".
    const QString suggested = file_.isEmpty() ? QString()
                                              : QFileInfo(file_).absolutePath() + QLatin1Char('/')
            + QFileInfo(file_).completeBaseName() + QStringLiteral(" checked.csv");
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export CSV"), suggested, QStringLiteral("CSV files (*.csv)"));
    if (!path.isEmpty())
        exportCsv(path);
}

// Returns an empty string on success, the text of a problem already shown to the user, or
// "cancelled", which no message announces.
QString PayrollRunWindow::exportCsv(const QString& path)
{
    if (QString problem = notReady(); !problem.isEmpty()) {
        Messages::show(this, problem, QStringLiteral("Export CSV"));
        return problem;
    }
    // The file read is never written, by its own name, through a link or
    // under another name of the same file.
    if (isSameFile(path, file_)) {
        QString problem = QStringLiteral("The rows were not exported: \"%1\" is the payroll file they were "
                                         "read from; choose another file name.")
                              .arg(QDir::toNativeSeparators(path));
        Messages::error(this, problem, QStringLiteral("Export CSV"));
        return problem;
    }
    OutputFile out(path);
    QString problem = out.open();
    const PayrollRun& run = model_->run();
    const std::vector<std::uint32_t> shown = shown_->shownRows();
    CsvLine line;
    const auto write = [&out, &line](const std::vector<std::string>& cells) {
        line.clear();
        for (const std::string& cell : cells)
            line.cell(cell);
        line.end();
        // text looks into line's buffer, so it must be written before the next clear. Writing
        // fewer bytes than asked counts as a failure.
        const std::string_view text = line.text();
        return out.device().write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    };
    const std::vector<std::string> header = payrollCsvHeader(run.columns());
    bool cancelled = false;
    if (problem.isEmpty() && !write(header))
        problem = out.commit();
    if (problem.isEmpty()) {
        cancelled = !withProgress(this, QStringLiteral("Exporting the rows..."), shown.size(), [&](std::size_t i) {
            // i counts grid lines; shown[i] turns it into the row's index in the run, so the file
            // follows the grid's filter and sorting.
            const PayrollRun::Row& row = run[shown[i]];
            return write(payrollCsvRow(run.cells(row), caseOf(row, false)));
        });
    }
    if (cancelled)
        return QStringLiteral("cancelled");
    if (problem.isEmpty()) {
        write(totalsLine(run, totals(), header.size()));
        problem = out.commit();
    }
    if (!problem.isEmpty()) {
        Messages::error(this, problem, QStringLiteral("Export CSV"));
        return problem;
    }
    return {};
}

} // namespace nettora
