/*
 * Answers the names and partials a template asks for during one render. Names are sought from the
 * innermost open section outwards, and a column name with a format suffix gets a value made on the
 * spot, which the context keeps alive. Most problems do not stop the render: the first of each
 * kind is noted, the lookup gives null or a blank, and the caller must ask for the notes
 * afterwards. Only too many steps end it at once, by an exception.
 */
#include "report/template_context.h"

#include <QDir>
#include <QFile>

namespace nettora {

namespace templating {

namespace {

// Served both as a partial and by houseStyle(), which decodes it as Latin-1, so keep it to ASCII.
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

} // namespace

const mustache::data* ReportContext::get(const std::string& name) const
{
    countWork();
    if (name == ".")
        return items_.front();
    // The last dot splits the name, so "A.B.money" is column "A.B" in format "money". A dotted
    // name whose suffix is no format is never tried as a plain column; it ends as unknown.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
        const std::string base = name.substr(0, dot);
        const std::string format = name.substr(dot + 1);
        if (isFormatName(format)) {
            // push() inserts at the front, so a row's own column hides the same column of the
            // record outside it.
            for (const mustache::data* item : items_) {
                const mustache::data* value = item->get(base);
                if (!value || !value->is_string())
                    continue;
                // The item that answered goes along, so that the number is taken from the same row
                // as the text.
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

const mustache::data* ReportContext::get_partial(const std::string& name) const
{
    // Built-in partials count too: the 65th inclusion in a render is refused, which ends a partial
    // that includes itself.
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
    // A name with a slash or a leading dot, such as "../x", is refused before the disk is touched.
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

const mustache::data* ReportContext::derived(
    const mustache::data& item, const std::string& base, const std::string& format, const std::string& text) const
{
    // A numeric column has a second entry in the same item, its key prefixed with kNumberKey;
    // without that entry the column is taken as text.
    const mustache::data* number = item.get(kNumberKey + base);
    if (format == "set") {
        // A number 0 is not set, but a text "0" is, since a text only has to be non-empty.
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
    // get() passes on only names that isFormatName() accepts, and "set" has returned above; the
    // dereference relies on formatted() knowing all the others.
    return keep(mustache::data(*formatted(format, x)));
}

} // namespace templating

QString houseStyle()
{
    return QString::fromLatin1(templating::kHouseStyle);
}

} // namespace nettora
