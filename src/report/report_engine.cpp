#include "report/report_engine.h"

#include "report/report_document.h"
#include "report/report_preview.h"
#include "report/template_renderer.h"

#include <QFileInfo>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>

namespace nettora {

struct ReportEngine::Impl {
    explicit Impl(ProgramPaths p)
        : paths(std::move(p))
    {
    }
    ProgramPaths paths;
    QString fileName;
    QString title;
    ReportDestination destination = ReportDestination::Preview;
    int action = 0;
    PrintBatch record;
    // Made on first use: a printer is not needed to render a PDF.
    std::unique_ptr<QPrinter> printer;
    QList<QPointer<ReportPreview>> previews;
    MessageSink sink = [](QWidget* parent, const QString& text) {
        QMessageBox::critical(parent, QStringLiteral("Nettora 2015"), text);
    };

    QString database() const { return QString::fromStdString(paths.printDatabase()); }
};

ReportEngine::ReportEngine(ProgramPaths paths, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>(std::move(paths)))
{
}

ReportEngine::~ReportEngine()
{
    // A preview's Print button uses this engine's printer: none may outlive it.
    for (const QPointer<ReportPreview>& p : d->previews)
        delete p.data();
}

void ReportEngine::setReportFileName(const QString& path)
{
    d->fileName = path;
    d->record = PrintBatch();
}

void ReportEngine::setReportRecord(PrintBatch record)
{
    d->record = std::move(record);
}

QString ReportEngine::reportFileName() const
{
    return d->fileName;
}

void ReportEngine::setWindowTitle(const QString& title)
{
    d->title = title;
}

QString ReportEngine::windowTitle() const
{
    return d->title;
}

void ReportEngine::setDestination(ReportDestination destination)
{
    d->destination = destination;
}

ReportDestination ReportEngine::destination() const
{
    return d->destination;
}

int ReportEngine::action() const
{
    return d->action;
}

void ReportEngine::setMessageSink(MessageSink sink)
{
    d->sink = std::move(sink);
}

QString ReportEngine::setAction(int action, QWidget* previewParent)
{
    d->action = action;
    if (action != 1)
        return QStringLiteral("Report action %1 is not known; action 1 runs the report.").arg(action);
    if (d->fileName.isEmpty())
        return QStringLiteral("No report template has been named.");

    if (d->destination == ReportDestination::Printer)
        return writeAndRender(d->fileName, d->record, ReportTarget::printer());
    // A report that has never been given a title shows its template's name.
    const QString title = d->title.isEmpty() ? QFileInfo(d->fileName).fileName() : d->title;
    return writeAndRender(d->fileName, d->record, ReportTarget::preview(title, previewParent));
}

QString ReportEngine::writeAndRender(const QString& templatePath, const PrintBatch& record, const ReportTarget& target)
{
    const RenderedReport r = writeAndRenderReport(templatePath, d->database(), record);
    if (!r.error.isEmpty())
        return r.error;
    switch (target.kind) {
    case ReportTarget::Kind::Printer: {
        ReportDocument doc(r.html, r.footer);
        QPrinter& p = printer();
        p.setDocName(QFileInfo(templatePath).completeBaseName());
        return doc.print(p);
    }
    case ReportTarget::Kind::Pdf: {
        ReportDocument doc(r.html, r.footer);
        return doc.writePdf(target.pdfPath, QFileInfo(templatePath).completeBaseName());
    }
    case ReportTarget::Kind::Preview:
        break;
    }
    auto* preview = new ReportPreview(r, target.previewTitle, &printer(), d->sink, target.previewParent);
    preview->setExportSuggestion(QFileInfo(templatePath).completeBaseName());
    d->previews.removeAll(nullptr);
    d->previews.append(preview);
    preview->show();
    preview->raise();
    preview->activateWindow();
    emit previewOpened(preview);
    return {};
}

QPrinter& ReportEngine::printer()
{
    if (!d->printer) {
        d->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        d->printer->setPageLayout(reportPageLayout());
    }
    return *d->printer;
}

ReportPreview* ReportEngine::lastPreview() const
{
    for (auto it = d->previews.crbegin(); it != d->previews.crend(); ++it)
        if (*it)
            return it->data();
    return nullptr;
}

} // namespace nettora
