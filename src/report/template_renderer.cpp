#include "report/template_renderer.h"

#include "core/common/day_number.h"
#include "core/taxyear/tax_year.h"
#include "report/template_context.h"
#include "report/template_source.h"
#include "store/record_writer.h"
#include "store/scoped_database.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <map>
#include <memory>
#include <utility>

namespace nettora {

// The template's parts: its values, its context and its source.
using namespace templating;

namespace {

// The E.& O.E. note of a record that carries none in its own language.
constexpr const char* kErrorsAndOmissions = "(E.& O.E.)";

QString taxYearText()
{
    return QStringLiteral("Tax year 2015: %1 to %2")
        .arg(QString::fromStdString(formatDayNumber(taxyear::kYearStart)),
            QString::fromStdString(formatDayNumber(taxyear::kYearEnd)));
}

// Runs the loaded template over the rows read.
RenderedReport render(const QString& templatePath, const LoadedTemplate& t, const TableRows& rows,
    const TableRows& lines, const QDate& today)
{
    RenderedReport out;
    out.table = t.table;
    const auto fail = [&out](QString message) {
        out.html.clear();
        out.footer.clear();
        out.error = std::move(message);
        return out;
    };
    mustache::mustache tmpl { t.text.toStdString() };
    if (!tmpl.is_valid())
        return fail(QStringLiteral("The report template \"%1\" has an error: %2")
                        .arg(templatePath, QString::fromStdString(tmpl.error_message())));

    // The first row's columns stand at the top (a one-row table's record);
    // an empty table still knows its column names.
    mustache::data root = rowData(rows, rows.rows.empty() ? nullptr : &rows.rows.front());
    mustache::data list { mustache::data::type::list };
    const TableRows& listed = t.rowsTable.isEmpty() ? rows : lines;
    for (const auto& row : listed.rows)
        list.push_back(rowData(listed, &row));
    root.set("rows", list);
    root.set("today", today.toString(QStringLiteral("dd/MM/yyyy")).toStdString());
    root.set("taxyear", taxYearText().toStdString());
    // A pay-period sheet prints its E.& O.E. note in the sheet's language;
    // every other report in English.
    const mustache::data* recordEoe = root.get("EOE");
    root.set("eoe",
        recordEoe && recordEoe->is_string() && !recordEoe->string_value().empty() ? recordEoe->string_value()
                                                                                  : std::string(kErrorsAndOmissions));
    // Page numbers are only known when the pages are laid out: the page
    // footer carries marks that each page replaces with its own numbers.
    root.set("page", QString(kPageMark).toStdString());
    root.set("pages", QString(kPagesMark).toStdString());

    ReportContext context(&root, QFileInfo(templatePath).absolutePath());
    CappedOutput output(kMaxReportBytes);
    try {
        tmpl.render(context, output);
    } catch (const OutputTooLarge&) {
        return fail(QStringLiteral("The report template \"%1\" produces far more than any report of the program "
                                   "(more than %2 MB or %3 values); it was stopped. Check that its {{#rows}} "
                                   "sections are not nested.")
                        .arg(templatePath)
                        .arg(kMaxReportBytes / (qsizetype { 1024 } * 1024))
                        .arg(kMaxRenderSteps));
    }
    if (!context.partialError().empty())
        return fail(QStringLiteral("The report template \"%1\" %2.")
                        .arg(templatePath, QString::fromStdString(context.partialError())));
    if (!tmpl.is_valid())
        return fail(QStringLiteral("The report template \"%1\" has an error: %2")
                        .arg(templatePath, QString::fromStdString(tmpl.error_message())));
    if (!context.unknownName().empty())
        return fail(QStringLiteral("The report template \"%1\" uses {{%2}}, which table %3 does not have.")
                        .arg(templatePath, QString::fromStdString(context.unknownName()), t.table));
    if (!context.misusedName().empty())
        return fail(QStringLiteral("The report template \"%1\" uses {{%2}}, but that column of table %3 holds a text, "
                                   "not a number.")
                        .arg(templatePath, QString::fromStdString(context.misusedName()), t.table));
    const QString html = QString::fromStdString(output.text());
    const qsizetype footer = html.indexOf(QLatin1String(kPageFooterMark));
    if (footer < 0) {
        out.html = html;
    } else {
        // The footer runs to the end of the body; the closing tags stay
        // with the body.
        const qsizetype end = html.indexOf(QStringLiteral("</body>"), footer, Qt::CaseInsensitive);
        const qsizetype stop = end < 0 ? html.size() : end;
        out.footer = html.mid(
            footer + qsizetype(qstrlen(kPageFooterMark)), stop - footer - qsizetype(qstrlen(kPageFooterMark)));
        out.html = html.left(footer) + html.mid(stop);
    }
    return out;
}

} // namespace

RenderedReport renderReportTemplate(const QString& templatePath, const QString& databasePath, const QDate& today)
{
    const LoadedTemplate t = loadTemplate(templatePath);
    if (!t.error.isEmpty())
        return RenderedReport { {}, {}, t.table, t.error };
    TableRows rows;
    TableRows lines;
    {
        ScopedDatabase db(databasePath);
        if (!db.isOpen())
            return RenderedReport { {}, {}, t.table,
                QStringLiteral("The report template \"%1\" cannot be run: %2").arg(templatePath, db.error()) };
        // One statement reads one consistent state of the table.
        if (QString e = readRows(db, templatePath, t.table, rows); !e.isEmpty())
            return RenderedReport { {}, {}, t.table, e };
        if (!t.rowsTable.isEmpty())
            if (QString e = readRows(db, templatePath, t.rowsTable, lines); !e.isEmpty())
                return RenderedReport { {}, {}, t.table, e };
    }
    return render(templatePath, t, rows, lines, today);
}

namespace {

// Writes the record and renders the template from the rows just written,
// inside the write transaction the caller holds on db; a failure's message
// is in the result (the caller rolls back).
RenderedReport writeAndRenderIn(ScopedDatabase& db, const QString& templatePath, const LoadedTemplate& t,
    const PrintBatch& record, const QDate& today)
{
    if (QString e = writePrintSteps(db, record); !e.isEmpty())
        return RenderedReport { {}, {}, t.table, e };
    TableRows rows;
    if (QString e = readRows(db, templatePath, t.table, rows); !e.isEmpty())
        return RenderedReport { {}, {}, t.table, e };
    TableRows lines;
    if (!t.rowsTable.isEmpty())
        if (QString e = readRows(db, templatePath, t.rowsTable, lines); !e.isEmpty())
            return RenderedReport { {}, {}, t.table, e };
    return render(templatePath, t, rows, lines, today);
}

} // namespace

RenderedReport writeAndRenderReport(
    const QString& templatePath, const QString& databasePath, const PrintBatch& record, const QDate& today)
{
    if (record.steps().empty())
        return renderReportTemplate(templatePath, databasePath, today);
    // The template is read first: a template that cannot run writes nothing.
    const LoadedTemplate t = loadTemplate(templatePath);
    if (!t.error.isEmpty())
        return RenderedReport { {}, {}, t.table, t.error };
    ScopedDatabase db(databasePath);
    // The write lock is held from the first write until the rows have been
    // read back, so another print cannot come in between and put its
    // record into this report.
    WriteTransaction transaction(db);
    if (!transaction.isActive())
        return RenderedReport { {}, {}, t.table,
            QStringLiteral("The report record for table %1 could not be written: %2")
                .arg(QString::fromStdString(record.steps().front().table), transaction.error()) };
    RenderedReport out = writeAndRenderIn(db, templatePath, t, record, today);
    if (!out.error.isEmpty())
        return out; // nothing is kept of a print whose report cannot run
    if (QString e = transaction.commit(); !e.isEmpty())
        return RenderedReport { {}, {}, t.table,
            QStringLiteral("The report record for table %1 could not be saved: %2")
                .arg(QString::fromStdString(record.steps().front().table), e) };
    return out;
}

namespace {

// How long the series holds the write lock at a time, and how many reports
// it writes under it at the most: a commit waits on the disk, so it is not
// made for every page.
constexpr qint64 kSeriesLockMs = 250;
constexpr int kSeriesReportsPerLock = 64;
// Once a second the series leaves the lock free for longer than the longest
// pause of another program waiting for it (SQLite's busy wait looks again
// every 100 ms at the most), so that a print made meanwhile gets its turn
// instead of finding the lock taken every time it looks.
constexpr qint64 kSeriesGiveWayEveryMs = 1000;
constexpr qint64 kSeriesGiveWayMs = 120;

} // namespace

struct SeriesRenderer::Impl {
    Impl(const QString& path, const QDate& day)
        : db(path)
        , today(day)
    {
    }
    ScopedDatabase db;
    QDate today;
    std::map<QString, LoadedTemplate> templates;
    std::unique_ptr<WriteTransaction> transaction;
    QElapsedTimer held;
    QElapsedTimer sinceGaveWay;
    int written = 0;

    QString commit()
    {
        if (!transaction)
            return {};
        QString e = transaction->commit();
        transaction.reset();
        return e;
    }
};

SeriesRenderer::SeriesRenderer(const QString& databasePath, const QDate& today)
    : d(std::make_unique<Impl>(databasePath, today))
{
}

SeriesRenderer::~SeriesRenderer() = default;

RenderedReport SeriesRenderer::writeAndRender(const QString& templatePath, const PrintBatch& record)
{
    auto found = d->templates.find(templatePath);
    if (found == d->templates.end())
        found = d->templates.emplace(templatePath, loadTemplate(templatePath)).first;
    const LoadedTemplate& t = found->second;
    if (!t.error.isEmpty())
        return RenderedReport { {}, {}, t.table, t.error };
    if (!d->db.isOpen())
        return RenderedReport { {}, {}, t.table,
            QStringLiteral("The report template \"%1\" cannot be run: %2").arg(templatePath, d->db.error()) };
    const QString table = record.steps().empty() ? t.table : QString::fromStdString(record.steps().front().table);
    if (!d->transaction) {
        if (!d->sinceGaveWay.isValid()) {
            d->sinceGaveWay.start();
        } else if (d->sinceGaveWay.elapsed() >= kSeriesGiveWayEveryMs) {
            QThread::msleep(static_cast<unsigned long>(kSeriesGiveWayMs));
            d->sinceGaveWay.start();
        }
        d->transaction = std::make_unique<WriteTransaction>(d->db);
        if (!d->transaction->isActive()) {
            const QString why = d->transaction->error();
            d->transaction.reset();
            return RenderedReport { {}, {}, t.table,
                QStringLiteral("The report record for table %1 could not be written: %2").arg(table, why) };
        }
        d->held.start();
        d->written = 0;
    }
    RenderedReport out = writeAndRenderIn(d->db, templatePath, t, record, d->today);
    if (!out.error.isEmpty()) {
        d->transaction.reset(); // rolled back
        return out;
    }
    if (++d->written >= kSeriesReportsPerLock || d->held.elapsed() >= kSeriesLockMs) {
        if (QString e = d->commit(); !e.isEmpty())
            return RenderedReport { {}, {}, t.table,
                QStringLiteral("The report record for table %1 could not be saved: %2").arg(table, e) };
    }
    return out;
}

QString SeriesRenderer::finish()
{
    return d->commit();
}

} // namespace nettora
