#include "report/report_engine.h"

#include "report/report_document.h"
#include "report/report_preview.h"
#include "report/template_renderer.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace nettora {

namespace {

// How long a preview may take to prepare before the program shows its
// progress and keeps responding meanwhile.
constexpr unsigned long kQuietPreparationMs = 150;

// A preview prepared on a thread of its own: the record written and read
// back, the report made into a document and laid out on the preview's
// pages. The program's thread waits, responsive, and shows the document.
struct PreviewWork {
    enum Stage { Reading, Making, LayingOut };
    std::atomic<int> stage { Reading };
    std::atomic<bool> cancelled { false };
    RenderedReport report;
    std::unique_ptr<ReportDocument> document;
};

QString stageText(int stage)
{
    switch (stage) {
    case PreviewWork::Reading:
        return QStringLiteral("Reading the report's figures...");
    case PreviewWork::Making:
        return QStringLiteral("Setting out the report...");
    default:
        return QStringLiteral("Laying out the pages...");
    }
}

} // namespace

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
    // Threads still preparing a preview that was cancelled: they end on
    // their own, and are waited for before the engine goes.
    QList<QPointer<QThread>> abandoned;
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
    for (const QPointer<QThread>& t : d->abandoned)
        if (t)
            t->wait();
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
    if (target.kind == ReportTarget::Kind::Preview)
        return openPreview(templatePath, record, target);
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
    return {};
}

QString ReportEngine::openPreview(const QString& templatePath, const PrintBatch& record, const ReportTarget& target)
{
    std::unique_ptr<QPrinter> pagePrinter = ReportPreview::previewPrinter();
    const QSizeF page = ReportDocument::pageOf(*pagePrinter);
    auto work = std::make_shared<PreviewWork>();
    QThread* const shower = QThread::currentThread();
    QThread* const preparer = QThread::create([work, templatePath, database = d->database(), record, page, shower] {
        work->report = writeAndRenderReport(templatePath, database, record);
        if (!work->report.error.isEmpty() || work->cancelled)
            return;
        work->stage = PreviewWork::Making;
        auto document = std::make_unique<ReportDocument>(work->report.html, work->report.footer);
        work->stage = PreviewWork::LayingOut;
        document->layOut(page);
        // A cancelled report goes with this thread; a finished one to the
        // thread that shows it.
        if (work->cancelled)
            return;
        document->moveToThread(shower);
        work->document = std::move(document);
    });
    // The thread deletes itself once finished (in this thread's event loop):
    // after start it is reached only through the guard.
    const QPointer<QThread> thread(preparer);
    QObject::connect(preparer, &QThread::finished, preparer, &QObject::deleteLater);
    QEventLoop waiting;
    QObject::connect(preparer, &QThread::finished, &waiting, &QEventLoop::quit);
    preparer->start();

    // A report ready at once is shown as any other; a longer one shows its
    // progress, with a Cancel, and the program keeps responding meanwhile.
    if (!preparer->wait(kQuietPreparationMs)) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        QProgressDialog progress(stageText(work->stage), QStringLiteral("Cancel"), 0, 0, target.previewParent);
        progress.setObjectName(QStringLiteral("ReportProgress"));
        progress.setWindowTitle(QStringLiteral("Nettora 2015"));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        QTimer stages;
        QObject::connect(
            &stages, &QTimer::timeout, &progress, [&progress, work] { progress.setLabelText(stageText(work->stage)); });
        QObject::connect(&progress, &QProgressDialog::canceled, &waiting, &QEventLoop::quit);
        stages.start(100);
        progress.show();
        waiting.exec();
        QGuiApplication::restoreOverrideCursor();
        if (progress.wasCanceled()) {
            work->cancelled = true;
            d->abandoned.removeAll(nullptr);
            if (thread)
                d->abandoned.append(thread);
            return {};
        }
    }
    if (!work->report.error.isEmpty())
        return work->report.error;

    auto* preview = new ReportPreview(std::move(work->document), std::move(pagePrinter), target.previewTitle,
        &printer(), d->sink, target.previewParent);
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
