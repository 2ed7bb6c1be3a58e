#include "template_renderer.h"

#include "common/day_number.h"
#include "common/display_format.h"
#include "scoped_database.h"

#include <kainjow/mustache.hpp>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string_view>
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

std::string fullPrecision(double x)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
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

// The template's view of the table: the usual Mustache lookup through the
// open sections, plus the "Col.format" names, and a note of the first name
// that nothing answers.
class ReportContext final : public mustache::basic_context<std::string> {
public:
    explicit ReportContext(const mustache::data* root) { push(root); }

    void push(const mustache::data* data) override { items_.insert(items_.begin(), data); }
    void pop() override { items_.erase(items_.begin()); }

    const mustache::data* get(const std::string& name) const override
    {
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

    const mustache::data* get_partial(const std::string& name) const override
    {
        if (unknown_.empty())
            unknown_ = "> " + name;
        return nullptr;
    }

    const std::string& unknownName() const { return unknown_; }
    const std::string& misusedName() const { return misused_; }

private:
    const mustache::data* derived(
        const mustache::data& item, const std::string& base, const std::string& format, const std::string& text) const
    {
        const mustache::data* number = item.get(kNumberKey + base);
        if (format == "set") {
            const bool set = number ? std::strtod(number->string_value().c_str(), nullptr) != 0.0 : !text.empty();
            return keep(mustache::data(set ? mustache::data::type::bool_true : mustache::data::type::bool_false));
        }
        if (!number) {
            // An empty text is a number never written; anything else is a
            // text the template tried to format as a number.
            if (!text.empty() && misused_.empty())
                misused_ = base + "." + format;
            return keep(mustache::data(std::string()));
        }
        const double x = std::strtod(number->string_value().c_str(), nullptr);
        return keep(mustache::data(*formatted(format, x)));
    }

    const mustache::data* keep(mustache::data d) const
    {
        // A section keeps the pointer while it renders: deque elements
        // never move.
        made_.push_back(std::move(d));
        return &made_.back();
    }

    std::vector<const mustache::data*> items_;
    mutable std::deque<mustache::data> made_;
    mutable std::string unknown_;
    mutable std::string misused_;
};

QString firstLineTable(const QString& text)
{
    const QString firstLine = text.section(u'\n', 0, 0).trimmed();
    static const QRegularExpression re(QStringLiteral(R"(^<!--\s*table:\s*([^\s>]+)\s*-->$)"));
    const auto m = re.match(firstLine);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

RenderedReport renderReportTemplate(const QString& templatePath, const QString& databasePath, const QDate& today)
{
    RenderedReport out;
    const auto fail = [&out](QString message) {
        out.html.clear();
        out.error = std::move(message);
        return out;
    };

    QFile file(templatePath);
    if (!QFileInfo(templatePath).isFile())
        return fail(QStringLiteral("The report template \"%1\" was not found.").arg(templatePath));
    if (!file.open(QIODevice::ReadOnly))
        return fail(
            QStringLiteral("The report template \"%1\" could not be read: %2").arg(templatePath, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    out.table = firstLineTable(text);
    if (out.table.isEmpty())
        return fail(QStringLiteral("The report template \"%1\" does not name its table: its first line must be "
                                   "<!-- table: Name -->.")
                        .arg(templatePath));

    mustache::mustache tmpl { text.toStdString() };
    if (!tmpl.is_valid())
        return fail(QStringLiteral("The report template \"%1\" has an error: %2")
                        .arg(templatePath, QString::fromStdString(tmpl.error_message())));

    TableRows rows;
    {
        ScopedDatabase db(databasePath);
        if (!db.isOpen())
            return fail(QStringLiteral("The report template \"%1\" cannot be run: %2").arg(templatePath, db.error()));
        QSqlQuery exists(db.database());
        exists.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
        exists.addBindValue(out.table);
        if (!exists.exec() || !exists.next())
            return fail(
                QStringLiteral("The report template \"%1\" reads table %2, which the print-record database \"%3\" "
                               "does not have.")
                    .arg(templatePath, out.table, databasePath));
        QString quoted = out.table;
        quoted.replace(u'"', QStringLiteral("\"\""));
        // The name has just been found in the file's own schema.
        QSqlQuery q(db.database());
        if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(quoted)))
            return fail(QStringLiteral("The report template \"%1\" cannot read table %2 of \"%3\": %4")
                            .arg(templatePath, out.table, databasePath, q.lastError().text()));
        const QSqlRecord rec = q.record();
        for (int c = 0; c < rec.count(); ++c)
            rows.columns.push_back(rec.fieldName(c).toStdString());
        while (q.next()) {
            std::vector<QVariant> row;
            for (int c = 0; c < rec.count(); ++c)
                row.push_back(q.value(c));
            rows.rows.push_back(std::move(row));
        }
    }

    // The first row's columns stand at the top (a one-row table's record);
    // an empty table still knows its column names.
    mustache::data root = rowData(rows, rows.rows.empty() ? nullptr : &rows.rows.front());
    mustache::data list { mustache::data::type::list };
    for (const auto& row : rows.rows)
        list.push_back(rowData(rows, &row));
    root.set("rows", list);
    root.set("today", today.toString(QStringLiteral("dd/MM/yyyy")).toStdString());

    ReportContext context(&root);
    const std::string html = tmpl.render(context);
    if (!tmpl.is_valid())
        return fail(QStringLiteral("The report template \"%1\" has an error: %2")
                        .arg(templatePath, QString::fromStdString(tmpl.error_message())));
    if (!context.unknownName().empty())
        return fail(QStringLiteral("The report template \"%1\" uses {{%2}}, which table %3 does not have.")
                        .arg(templatePath, QString::fromStdString(context.unknownName()), out.table));
    if (!context.misusedName().empty())
        return fail(QStringLiteral("The report template \"%1\" uses {{%2}}, but that column of table %3 holds a text, "
                                   "not a number.")
                        .arg(templatePath, QString::fromStdString(context.misusedName()), out.table));
    out.html = QString::fromStdString(html);
    return out;
}

} // namespace nettora
