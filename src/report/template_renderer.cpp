#include "report/template_renderer.h"

#include "core/common/day_number.h"
#include "core/common/display_format.h"
#include "core/taxyear/tax_year.h"
#include "store/record_writer.h"
#include "store/scoped_database.h"

#include <kainjow/mustache.hpp>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QVariant>

#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace nettora {

namespace mustache = kainjow::mustache;

namespace {

// A number is kept beside its column under this prefix, at full precision,
// so that a format works on the stored value and not on its printed figure.
// No template can name it: the prefix is not a character one types.
constexpr char kNumberKey = '\x01';

struct TableRows {
    std::vector<std::string> columns;
    std::vector<std::vector<QVariant>> rows;
};

constexpr const char* kHouseStyle = R"(<style>
body      { font-family: "DejaVu Sans"; font-size: 10pt; color: #000000; }
.title    { font-size: 16pt; font-weight: bold; }
.subtitle { font-size: 10pt; color: #404040; }
.printed  { font-size: 9pt; color: #404040; }
.heading  { font-size: 11pt; font-weight: bold; margin-top: 14px; margin-bottom: 4px; }
.amount   { text-align: right; }
.unit     { color: #404040; white-space: nowrap; }
.total    { font-weight: bold; }
.note     { font-size: 8.5pt; color: #404040; }
.eoe      { font-size: 8.5pt; color: #404040; }
</style>)";

// The page footer of every report ({{> page_footer}}): the program, the
// page's number among the pages and the E.& O.E. note, all three in the
// same small grey type.
constexpr const char* kPageFooter = R"(<!-- page footer -->
<hr/>
<table width="100%" cellspacing="0" cellpadding="0">
<tr><td width="35%" class="note">Nettora 2015</td><td width="30%" align="center" class="note">Page {{page}} of {{pages}}</td><td width="35%" align="right" class="eoe">{{eoe}}</td></tr>
</table>
)";

// The E.& O.E. note of a record that carries none in its own language.
constexpr const char* kErrorsAndOmissions = "(E.& O.E.)";

bool isNumber(const QVariant& v)
{
    if (v.isNull())
        return false;
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// The shortest text that reads back as exactly x, for the formats to read
// (fullValue): written and read the same way whatever the locale.
std::string fullPrecision(double x)
{
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, x).ptr;
    return std::string(buf, end);
}

double fullValue(const std::string& text)
{
    double x = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

mustache::data rowData(const TableRows& t, const std::vector<QVariant>* row)
{
    mustache::data obj { mustache::data::type::object };
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        const std::string& name = t.columns[c];
        const QVariant v = row ? (*row)[c] : QVariant();
        if (isNumber(v)) {
            const double x = v.toDouble();
            obj.set(name, plainNumber(x));
            obj.set(kNumberKey + name, fullPrecision(x));
        } else {
            obj.set(name, v.isNull() ? std::string() : v.toString().toStdString());
        }
    }
    return obj;
}

std::optional<std::string> formatted(std::string_view format, double x)
{
    if (format == "money")
        return formatNumber(x, pattern::kMoney);
    if (format == "grid")
        return formatNumber(x, pattern::kGridMoney);
    if (format == "cents")
        return formatNumber(x, pattern::kTwoDecimals);
    if (format == "rate")
        return formatNumber(x, pattern::kPercent);
    if (format == "one")
        return formatNumber(x, "0.0");
    if (format == "whole")
        return formatNumber(x, "### ### ##0");
    if (format == "date") {
        if (!std::isfinite(x) || std::fabs(x) > 3.0e6)
            return std::string();
        return formatDayNumber(static_cast<DayNumber>(std::lround(x)));
    }
    return std::nullopt;
}

bool isFormatName(std::string_view f)
{
    return f == "set" || formatted(f, 0.0).has_value();
}

// Thrown to stop a render that has grown past any real report's size, so a
// runaway template ({{#rows}} inside {{#rows}}) costs a moment, not minutes.
struct OutputTooLarge { };

// The template's view of the table: the usual Mustache lookup through the
// open sections, plus the "Col.format" names, and a note of the first name
// that nothing answers.
class ReportContext final : public mustache::basic_context<std::string> {
public:
    ReportContext(const mustache::data* root, QString folder)
        : folder_(std::move(folder))
    {
        push(root);
    }

    void push(const mustache::data* data) override
    {
        countWork();
        items_.insert(items_.begin(), data);
    }
    void pop() override { items_.erase(items_.begin()); }

    const mustache::data* get(const std::string& name) const override
    {
        countWork();
        if (name == ".")
            return items_.front();
        if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
            const std::string base = name.substr(0, dot);
            const std::string format = name.substr(dot + 1);
            if (isFormatName(format)) {
                for (const mustache::data* item : items_) {
                    const mustache::data* value = item->get(base);
                    if (!value || !value->is_string())
                        continue;
                    return derived(*item, base, format, value->string_value());
                }
            }
        } else {
            for (const mustache::data* item : items_)
                if (const mustache::data* value = item->get(name))
                    return value;
        }
        if (unknown_.empty())
            unknown_ = name;
        return nullptr;
    }

    // {{> house_style}} is the style block every report shares and
    // {{> page_footer}} the footer of every page; any other
    // {{> Name}} is the file Name.rpi beside the template, for the parts
    // that near-twin reports share.
    const mustache::data* get_partial(const std::string& name) const override
    {
        if (++partials_ > kMaxPartials) {
            if (partialError_.empty())
                partialError_ = "includes partials more than " + std::to_string(kMaxPartials)
                    + " times (does a partial include itself?)";
            return nullptr;
        }
        if (name == "house_style")
            return keep(mustache::data(std::string(kHouseStyle)));
        if (name == "page_footer")
            return keep(mustache::data(std::string(kPageFooter)));
        const QString file = QString::fromStdString(name) + QStringLiteral(".rpi");
        if (name.empty() || file.contains(u'/') || file.contains(u'\\') || file.startsWith(u'.')) {
            if (partialError_.empty())
                partialError_ = "uses {{> " + name + "}}, which is not the name of a partial";
            return nullptr;
        }
        QFile f(QDir(folder_).filePath(file));
        if (!f.open(QIODevice::ReadOnly)) {
            if (partialError_.empty())
                partialError_ = "uses {{> " + name + "}}, but the partial \"" + file.toStdString()
                    + "\" beside it cannot be read: " + f.errorString().toStdString();
            return nullptr;
        }
        QString text = QString::fromUtf8(f.readAll());
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return keep(mustache::data(text.toStdString()));
    }

    const std::string& unknownName() const { return unknown_; }
    const std::string& partialError() const { return partialError_; }
    const std::string& misusedName() const { return misused_; }

private:
    const mustache::data* derived(
        const mustache::data& item, const std::string& base, const std::string& format, const std::string& text) const
    {
        const mustache::data* number = item.get(kNumberKey + base);
        if (format == "set") {
            const bool set = number ? fullValue(number->string_value()) != 0.0 : !text.empty();
            return keep(mustache::data(set ? mustache::data::type::bool_true : mustache::data::type::bool_false));
        }
        if (!number) {
            // An empty text is a number never written; anything else is a
            // text the template tried to format as a number.
            if (!text.empty() && misused_.empty())
                misused_ = base + "." + format;
            return keep(mustache::data(std::string()));
        }
        const double x = fullValue(number->string_value());
        return keep(mustache::data(*formatted(format, x)));
    }

    const mustache::data* keep(mustache::data d) const
    {
        // A section keeps the pointer while it renders: deque elements
        // never move.
        made_.push_back(std::move(d));
        return &made_.back();
    }

    static constexpr int kMaxPartials = 64;

    // Every name looked up and every section entered is a step of the
    // render; a real report takes a few thousand.
    void countWork() const
    {
        if (++work_ > kMaxRenderSteps)
            throw OutputTooLarge {};
    }
    mutable long work_ = 0;

    QString folder_;
    std::vector<const mustache::data*> items_;
    mutable std::deque<mustache::data> made_;
    mutable int partials_ = 0;
    mutable std::string partialError_;
    mutable std::string unknown_;
    mutable std::string misused_;
};

// The stream the template is rendered into: it stops the render once the
// report has grown past any real report's size.
class CappedOutput {
public:
    explicit CappedOutput(std::size_t cap)
        : cap_(cap)
    {
    }
    CappedOutput& operator<<(const std::string& text)
    {
        if (text_.size() + text.size() > cap_)
            throw OutputTooLarge {};
        text_ += text;
        return *this;
    }
    const std::string& text() const { return text_; }

private:
    std::size_t cap_;
    std::string text_;
};

// The first line names the table the template reads and, for a report of a
// record with its lines in a table of their own (the loan and its
// schedule), the table {{#rows}} goes through:
//   <!-- table: Loans rows: Amort -->
std::pair<QString, QString> firstLineTables(const QString& text)
{
    const QString firstLine = text.section(u'\n', 0, 0).trimmed();
    static const QRegularExpression re(QStringLiteral(R"(^<!--\s*table:\s*([^\s>]+)(?:\s+rows:\s*([^\s>]+))?\s*-->$)"));
    const auto m = re.match(firstLine);
    return m.hasMatch() ? std::pair { m.captured(1), m.captured(2) } : std::pair<QString, QString> {};
}

} // namespace

namespace {

struct LoadedTemplate {
    QString text;
    QString table;
    QString rowsTable; // empty: {{#rows}} goes through `table`
    QString error;
};

LoadedTemplate loadTemplate(const QString& templatePath)
{
    LoadedTemplate t;
    QFile file(templatePath);
    if (!QFileInfo(templatePath).isFile()) {
        t.error = QStringLiteral("The report template \"%1\" was not found.").arg(templatePath);
        return t;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        t.error
            = QStringLiteral("The report template \"%1\" could not be read: %2").arg(templatePath, file.errorString());
        return t;
    }
    if (file.size() > kMaxTemplateBytes) {
        t.error = QStringLiteral("The report template \"%1\" is larger than any report template (%2 bytes).")
                      .arg(templatePath)
                      .arg(file.size());
        return t;
    }
    t.text = QString::fromUtf8(file.readAll());
    if (t.text.startsWith(QChar(0xFEFF)))
        t.text.remove(0, 1);
    t.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::tie(t.table, t.rowsTable) = firstLineTables(t.text);
    if (t.table.isEmpty())
        t.error = QStringLiteral("The report template \"%1\" does not name its table: its first line must be "
                                 "<!-- table: Name -->.")
                      .arg(templatePath);
    return t;
}

// Reads every row of the template's table; empty on success, else the
// message naming template, table and file.
QString readRows(const ScopedDatabase& db, const QString& templatePath, const QString& table, TableRows& rows)
{
    QSqlQuery exists(db.database());
    exists.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    exists.addBindValue(table);
    if (!exists.exec())
        return isBusy(exists.lastError())
            ? QStringLiteral("The report template \"%1\" cannot be run: %2").arg(templatePath, inUseMessage(db.path()))
            : QStringLiteral("The report template \"%1\" cannot read the print-record database \"%2\": %3")
                  .arg(templatePath, db.path(), exists.lastError().text());
    if (!exists.next())
        return QStringLiteral(
            "The report template \"%1\" reads table %2, which the print-record database \"%3\" does not have.")
            .arg(templatePath, table, db.path());
    QString quoted = table;
    quoted.replace(u'"', QStringLiteral("\"\""));
    // The name has just been found in the file's own schema.
    QSqlQuery q(db.database());
    if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(quoted)))
        return QStringLiteral("The report template \"%1\" cannot read table %2 of \"%3\": %4")
            .arg(templatePath, table, db.path(), q.lastError().text());
    const QSqlRecord rec = q.record();
    for (int c = 0; c < rec.count(); ++c)
        rows.columns.push_back(rec.fieldName(c).toStdString());
    while (q.next()) {
        std::vector<QVariant> row;
        row.reserve(static_cast<std::size_t>(rec.count()));
        for (int c = 0; c < rec.count(); ++c)
            row.push_back(q.value(c));
        rows.rows.push_back(std::move(row));
    }
    return {};
}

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

QString houseStyle()
{
    return QString::fromLatin1(kHouseStyle);
}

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
