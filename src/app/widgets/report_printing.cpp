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

// Points the engine at the template with the record its runs write: each
// run writes the record and reads it back as one unit, so another print
// cannot slip its record into this report.
void name(AppContext& ctx, const PrintBatch& batch, const QString& templateName)
{
    ctx.report.setReportFileName(QString::fromStdString(ctx.paths.file(templateName.toStdString())));
    ctx.report.setReportRecord(batch);
}

QString run(AppContext& ctx, const QString& previewTitle, int destination, QWidget* parent)
{
    // Messages of the preview window (a failed export) reach the user the
    // same way as every other message.
    ctx.report.setMessageSink([](QWidget* p, const QString& text) { Messages::error(p, text); });
    if (destination == 0 && !previewTitle.isEmpty())
        ctx.report.setWindowTitle(previewTitle);
    ctx.report.setDestination(destination);
    return ctx.report.setAction(1, parent ? parent->window() : nullptr);
}

} // namespace

QString printRecord(AppContext& ctx, const PrintBatch& batch, const QString& templateName, const QString& previewTitle,
    int destination, QWidget* parent)
{
    QString e;
    {
        BusyCursor busy;
        ctx.state.PrintDestination = static_cast<std::int16_t>(destination);
        name(ctx, batch, templateName);
        e = run(ctx, previewTitle, destination, parent);
    }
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

QString runReport(AppContext& ctx, const QString& previewTitle, int destination, QWidget* parent)
{
    QString e;
    {
        BusyCursor busy;
        e = run(ctx, previewTitle, destination, parent);
    }
    return failed(parent, e);
}

} // namespace nettora
