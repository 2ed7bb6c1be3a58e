#include "app/widgets/report_printing.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/calculator_window.h"
#include "report/report_engine.h"
#include "report/report_series.h"
#include "store/output_file.h"

#include <QDir>
#include <QPrinter>
#include <QProgressDialog>
#include <QWidget>

#include <memory>

namespace nettora {

namespace {

QString failed(QWidget* parent, const QString& message)
{
    if (!message.isEmpty())
        Messages::error(parent, message);
    return message;
}

// Points the engine at the template with the record its runs write: each
// run writes the record and reads it back as one unit, so another print
// cannot slip its record into this report.
void name(AppContext& ctx, const PrintBatch& batch, const QString& templateName)
{
    ctx.report.setReportFileName(QString::fromStdString(ctx.paths.file(templateName.toStdString())));
    ctx.report.setReportRecord(batch);
}

// Direct printing needs a printer or a file to go to. A machine without
// printers starts on "Print to File" with no file named; painting on that
// would fail without a word, so the user is told where to choose one.
QString printerProblem(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        return QStringLiteral("No printer has been chosen. Choose a printer, or \"Print to File\" and a file name, "
                              "in Printer Setup on the File menu.");
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.isValid())
        return QStringLiteral("The printer \"%1\" cannot be used. Choose another in Printer Setup on the File menu.")
            .arg(printer.printerName());
    return {};
}

// Checked before anything is written, so a refused print changes nothing.
QString destinationProblem(AppContext& ctx, ReportDestination destination)
{
    return destination == ReportDestination::Printer ? printerProblem(ctx.report.printer()) : QString();
}

// A report printed to a file says where the file went, so the user can
// find it.
void tellWherePrinted(AppContext& ctx, ReportDestination destination, QWidget* parent)
{
    if (destination != ReportDestination::Printer)
        return;
    const QString file = ctx.report.printer().outputFileName();
    if (!file.isEmpty())
        Messages::show(
            parent, QStringLiteral("The report was printed to the file \"%1\".").arg(QDir::toNativeSeparators(file)));
}

QString run(AppContext& ctx, const QString& previewTitle, ReportDestination destination, QWidget* parent)
{
    // Messages of the preview window (a failed export) reach the user the
    // same way as every other message.
    ctx.report.setMessageSink([](QWidget* p, const QString& text) { Messages::error(p, text); });
    if (destination == ReportDestination::Preview && !previewTitle.isEmpty())
        ctx.report.setWindowTitle(previewTitle);
    ctx.report.setDestination(destination);
    return ctx.report.setAction(1, parent ? parent->window() : nullptr);
}

} // namespace

QString printRecord(AppContext& ctx, const PrintBatch& batch, const QString& templateName, const QString& previewTitle,
    ReportDestination destination, QWidget* parent)
{
    QString e;
    {
        BusyCursor busy;
        ctx.state.printDestination = destination;
        e = destinationProblem(ctx, destination);
        if (e.isEmpty()) {
            name(ctx, batch, templateName);
            e = run(ctx, previewTitle, destination, parent);
        }
    }
    if (e.isEmpty())
        tellWherePrinted(ctx, destination, parent);
    return failed(parent, e);
}

QString writeReportRecord(AppContext& ctx, const PrintBatch& batch, const QString& templateName, QWidget* parent)
{
    QString e;
    {
        BusyCursor busy;
        // The record is kept from "&Print" on, even when the panel is then
        // cancelled, and written again with each run.
        e = writePrintBatch(ctx.printDatabase(), batch);
        if (e.isEmpty())
            name(ctx, batch, templateName);
    }
    return failed(parent, e);
}

QString runReport(AppContext& ctx, const QString& previewTitle, ReportDestination destination, QWidget* parent)
{
    QString e;
    {
        BusyCursor busy;
        e = destinationProblem(ctx, destination);
        if (e.isEmpty())
            e = run(ctx, previewTitle, destination, parent);
    }
    if (e.isEmpty())
        tellWherePrinted(ctx, destination, parent);
    return failed(parent, e);
}

QString printPageSeries(AppContext& ctx, const PageSeries& series, const QString& pdfPath, QWidget* parent)
{
    if (!pdfPath.isEmpty() && !series.readFrom.isEmpty() && isSameFile(pdfPath, series.readFrom)) {
        QString problem = QStringLiteral("The %1 were not printed: \"%2\" is the %3 they were read from; "
                                         "choose another file name.")
                              .arg(series.title.toLower(), QDir::toNativeSeparators(pdfPath), series.readFromName);
        Messages::error(parent, problem, series.fileCaption);
        return problem;
    }
    const QString database = ctx.printDatabase();
    std::unique_ptr<ReportSeries> out;
    if (pdfPath.isEmpty()) {
        QPrinter& printer = ctx.report.printer();
        printer.setDocName(series.title);
        out = std::make_unique<ReportSeries>(database, printer);
    } else {
        out = std::make_unique<ReportSeries>(database, pdfPath, series.title);
    }
    QString problem;
    const bool finished = withProgress(parent, series.progressText, series.steps, [&](std::size_t i) {
        const std::optional<SeriesPage> page = series.page(i);
        if (!page)
            return true;
        problem = out->add(QString::fromStdString(ctx.paths.file(page->templateName)), page->batch);
        return problem.isEmpty();
    });
    if (!finished) {
        // Given up: the file is not written, the printer's job abandoned.
        out.reset();
        return QStringLiteral("cancelled");
    }
    if (problem.isEmpty())
        problem = out->finish();
    if (!problem.isEmpty())
        Messages::error(parent, problem, series.fileCaption);
    return problem;
}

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

} // namespace nettora
