#include "widgets/report_printing.h"

#include "report_engine.h"
#include "shell/app_context.h"
#include "shell/messages.h"
#include "widgets/busy_cursor.h"

#include <QWidget>

namespace nettora {

namespace {

QString failed(QWidget* parent, const QString& message)
{
    if (!message.isEmpty())
        Messages::error(parent, message);
    return message;
}

QString write(AppContext& ctx, const PrintBatch& batch, const QString& templateName)
{
    if (QString e = writePrintBatch(ctx.printDatabase(), batch); !e.isEmpty())
        return e;
    ctx.report.setReportFileName(QString::fromStdString(ctx.paths.file(templateName.toStdString())));
    return {};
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
        ctx.state.PrintDestination = destination;
        e = write(ctx, batch, templateName);
        if (e.isEmpty())
            e = run(ctx, previewTitle, destination, parent);
    }
    return failed(parent, e);
}

QString writeReportRecord(AppContext& ctx, const PrintBatch& batch, const QString& templateName, QWidget* parent)
{
    QString e;
    {
        BusyCursor busy;
        e = write(ctx, batch, templateName);
    }
    return failed(parent, e);
}

QString runReport(AppContext& ctx, const QString& previewTitle, ReportDestination destination, QWidget* parent)
{
    QString e;
    {
        BusyCursor busy;
        e = run(ctx, previewTitle, destination, parent);
    }
    return failed(parent, e);
}

} // namespace nettora
