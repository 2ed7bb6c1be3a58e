/*
 * Joins many reports into one PDF file or one print job. The constructor picks the target, and
 * each added report is rendered, set into the document kept for its template and painted after the
 * pages before it, all with one painter. The first failure is kept, and later calls to add or
 * finish return it without doing more. The series must be closed with finish(), since a file is
 * only put in place there.
 */
#include "report/report_series.h"

#include "report/report_document.h"
#include "report/template_renderer.h"
#include "store/output_file.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <map>

namespace nettora {

// Members go in reverse order: the painter before the writer it may paint on, and the writer
// before the file it writes to.
struct ReportSeries::Impl {
    explicit Impl(const QString& database)
        : renderer(database)
    {
    }
    SeriesRenderer renderer;
    std::unique_ptr<OutputFile> file;
    std::unique_ptr<QPdfWriter> writer;
    // Set only for direct printing, while device is whichever of the printer or the PDF writer is
    // painted on. Both stay null when the target failed, and the error then keeps add() from using
    // them.
    QPrinter* printer = nullptr;
    QPagedPaintDevice* device = nullptr;
    QString deviceName;
    QString title;
    QPainter painter;
    // The last report of each template, kept read and laid out: the next
    // report of the same shape only puts its texts in.
    std::map<QString, std::unique_ptr<ReportDocument>> shapes;
    QString error; // the first failure: nothing more is painted after it
    int pages = 0;
    bool started = false;

    // The title must be set before this call, as the writer takes it here.
    void toFile(const QString& path)
    {
        deviceName = QStringLiteral("the file \"%1\"").arg(QDir::toNativeSeparators(path));
        file = std::make_unique<OutputFile>(path);
        if (QString e = file->open(); !e.isEmpty()) {
            error = e;
            return;
        }
        writer = std::make_unique<QPdfWriter>(&file->device());
        writer->setPageLayout(reportPageLayout());
        writer->setTitle(title);
        writer->setCreator(QStringLiteral("Nettora 2015"));
        device = writer.get();
    }
};

ReportSeries::ReportSeries(const QString& databasePath, const QString& pdfPath, const QString& title)
    : d(std::make_unique<Impl>(databasePath))
{
    d->title = title;
    d->toFile(pdfPath);
}

ReportSeries::ReportSeries(const QString& databasePath, QPrinter& printer)
    : d(std::make_unique<Impl>(databasePath))
{
    d->title = printer.docName();
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // "Print to File": written whole or not at all, like any printout.
        if (printer.outputFileName().isEmpty())
            d->error
                = QStringLiteral("The report was not printed: the printer prints to a file, but no file was chosen.");
        else
            d->toFile(printer.outputFileName());
        return;
    }
    if (!printer.isValid()) {
        d->error = QStringLiteral("The report was not printed: no printer is available. Choose one in Printer Setup.");
        return;
    }
    d->printer = &printer;
    d->device = &printer;
    d->deviceName = printer.printerName().isEmpty() ? QStringLiteral("the printer")
                                                    : QStringLiteral("the printer \"%1\"").arg(printer.printerName());
}

ReportSeries::~ReportSeries()
{
    // The painter is still active only if finish() did not end it. The abort comes first, because
    // ending the painter would complete the job.
    if (d->painter.isActive()) {
        // Given up: a printer's job is abandoned, a file never put in place.
        if (d->printer)
            d->printer->abort();
        d->painter.end();
    }
}

QString ReportSeries::add(const QString& templatePath, const PrintBatch& record)
{
    if (!d->error.isEmpty())
        return d->error;
    const RenderedReport r = d->renderer.writeAndRender(templatePath, record);
    if (!r.error.isEmpty())
        return d->error = r.error;
    // A new template gets an empty slot here. With one template for three employees, the first
    // report is read and the next two only refill it; one that differs in more than its texts
    // replaces the kept document.
    std::unique_ptr<ReportDocument>& document = d->shapes[templatePath];
    if (!document || !document->refill(r.html, r.footer))
        document = ReportDocument::ofShape(r.html, r.footer);
    if (!d->started) {
        // Painting begins with the first rendered report, so a series whose first report fails
        // starts no print job.
        if (!d->painter.begin(d->device))
            return d->error
                = QStringLiteral("The report could not be sent to %1: it cannot be printed on.").arg(d->deviceName);
        d->started = true;
    }
    // Reports of 2 and 3 pages take the count from 0 to 2 to 5; only at 0 does a report start
    // without a new page.
    const auto painted = document->paintAfter(d->painter, *d->device, d->deviceName, d->pages == 0);
    if (const QString* e = std::get_if<QString>(&painted))
        return d->error = *e;
    d->pages += std::get<int>(painted);
    return {};
}

int ReportSeries::pages() const
{
    return d->pages;
}

QString ReportSeries::finish()
{
    if (!d->error.isEmpty())
        return d->error;
    // Ending the painter completes the PDF, so it must come before the commit. A series without
    // reports never began painting and skips this.
    if (d->started && !d->painter.end())
        return d->error = QStringLiteral("The report could not be finished on %1.").arg(d->deviceName);
    if (QString e = d->renderer.finish(); !e.isEmpty())
        return d->error = e;
    // Committed last, so a failure in the painter or the renderer leaves no file in place. Direct
    // printing has no file.
    if (d->file)
        if (QString e = d->file->commit(); !e.isEmpty())
            return d->error = e;
    return {};
}

} // namespace nettora
