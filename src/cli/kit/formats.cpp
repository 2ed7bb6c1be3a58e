/*
 * Writes a command's values as text for the readable sheet, as CSV cells or as JSON, with the
 * Format choosing the form. textOf serves both the sheet and CSV; csvValue writes numbers itself
 * and hands most other formats to textOf, while jsonValue keeps JSON types instead of text.
 * printTableAsCsv and jsonOf walk a command's table and outputs and call these for the single
 * values. A Format has to match the type the Value holds, since std::get throws
 * std::bad_variant_access on a mismatch.
 */
#include "cli/kit/internal.h"

#include "core/common/display_format.h"
#include "core/common/rounding.h"

namespace nettora::cli::kit {

// ---- Cells of each format.

std::string textOf(const Value& v, Format format, TextFor target, const std::string& moneyPrefix)
{
    // Has to come before the switch: a missing value can arrive under any format, and the std::get
    // calls below would throw on it.
    if (std::holds_alternative<std::monostate>(v))
        return {};
    const bool sheet = target == TextFor::Sheet;
    switch (format) {
    case Format::Cents:
        return sheet ? moneyPrefix + formatNumber(std::get<double>(v), pattern::kMoney)
                     : twoDecimals(std::get<double>(v));
    // Differs from Cents only in CSV, where plainNumber takes the place of twoDecimals; on the
    // sheet both use the money pattern.
    case Format::Figure:
        return sheet ? moneyPrefix + formatNumber(std::get<double>(v), pattern::kMoney)
                     : plainNumber(std::get<double>(v));
    case Format::Whole:
        return formatNumber(std::get<double>(v), "0");
    case Format::Text:
        return std::get<std::string>(v);
    case Format::YesNo:
        return std::get<bool>(v) ? (sheet ? "Yes" : "yes") : (sheet ? "No" : "no");
    case Format::Flag:
        return std::get<bool>(v) ? "true" : "false";
    case Format::TextList: {
        std::string out;
        // The separator goes in only once something is written, so "a" and "b" give "a;b" with no
        // semicolon at either end.
        for (const std::string& s : std::get<std::vector<std::string>>(v))
            out += (out.empty() ? "" : ";") + s;
        return out;
    }
    case Format::CentsList: {
        std::string out;
        for (const double x : std::get<std::vector<double>>(v))
            out += (out.empty() ? "" : ";") + twoDecimals(x);
        return out;
    }
    // As text, rows are reduced to their count; jsonValue writes out the rows themselves.
    case Format::Rows:
        return std::to_string(std::get<std::vector<PrintRecord>>(v).size());
    }
    return {};
}

nlohmann::ordered_json jsonValue(const Value& v, Format format)
{
    // The key stays in the object with null, unlike an output that is not shown, which jsonOf
    // leaves out.
    if (std::holds_alternative<std::monostate>(v))
        return nullptr;
    switch (format) {
    case Format::Cents:
        return shownCents(std::get<double>(v));
    case Format::Figure:
        return std::get<double>(v);
    case Format::Whole:
        // Rounding comes before the cast, which alone would truncate: 3.5 becomes 4 and 2.5
        // becomes 2, written as integers without a decimal point.
        return static_cast<long long>(roundHalfEven(std::get<double>(v), 0));
    case Format::Text:
        return std::get<std::string>(v);
    case Format::YesNo:
        return std::get<bool>(v) ? "yes" : "no";
    case Format::Flag:
        return std::get<bool>(v);
    case Format::TextList:
        return std::get<std::vector<std::string>>(v);
    case Format::CentsList: {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const double x : std::get<std::vector<double>>(v))
            list.push_back(shownCents(x));
        return list;
    }
    case Format::Rows: {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const PrintRecord& row : std::get<std::vector<PrintRecord>>(v)) {
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            for (const auto& [column, value] : row.columns) {
                // A column holds a number or else a string, and the number keeps its full value
                // here, with no rounding to cents.
                if (const double* number = std::get_if<double>(&value))
                    object[column] = *number;
                else
                    object[column] = std::get<std::string>(value);
            }
            list.push_back(std::move(object));
        }
        return list;
    }
    }
    return {};
}

// A value in its CSV form: a figure written straight into the line, as a
// field shows it (Cents) or in full; no value is an empty cell.
void csvValue(CsvLine& line, const Value& v, Format format)
{
    // A missing value takes this branch whatever its format; get_if then returns null and an empty
    // cell keeps the later columns in place.
    if (format == Format::Cents || format == Format::Figure || std::holds_alternative<std::monostate>(v)) {
        if (const double* x = std::get_if<double>(&v))
            line.number(*x, format == Format::Cents);
        else
            line.cell({});
        return;
    }
    line.cell(format == Format::Text ? std::get<std::string>(v) : textOf(v, format, TextFor::Csv));
}

// Formats may be declared for the leading columns only: with one format and three columns, the
// second and third fall back to Figure.
Format tableFormat(const CommandInfo& info, std::size_t column)
{
    return column < info.tableFormats.size() ? info.tableFormats[column] : Format::Figure;
}

void printTableAsCsv(std::ostream& out, const CommandInfo& info, const std::vector<std::vector<double>>& rows)
{
    CsvLine line;
    for (const std::string& name : info.tableColumns)
        line.cell(name);
    line.end();
    out << line.text();
    for (const std::vector<double>& row : rows) {
        // One CsvLine serves the header and the rows, so it is emptied first; otherwise each row
        // would repeat the text before it.
        line.clear();
        for (std::size_t k = 0; k < row.size(); ++k)
            csvValue(line, row[k], tableFormat(info, k));
        line.end();
        out << line.text();
    }
}

nlohmann::ordered_json jsonOf(const CommandInfo& info, const Case& c)
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < info.outputs.size(); ++i) {
        const OutputInfo& o = info.outputs[i];
        if ((o.where & kJson) && !o.key.empty() && c.shown(i))
            j[o.key] = jsonValue(c.value(i), o.format);
    }
    if (!info.tableKey.empty()) {
        const std::vector<std::vector<double>> rows = c.tableRows();
        // A case without rows has no table key at all, rather than an empty list.
        if (!rows.empty()) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const std::vector<double>& row : rows) {
                nlohmann::ordered_json object = nlohmann::ordered_json::object();
                // Stops at the shorter of the two, because a cell needs a column name to serve as
                // its key.
                for (std::size_t k = 0; k < row.size() && k < info.tableColumns.size(); ++k)
                    object[info.tableColumns[k]] = jsonValue(row[k], tableFormat(info, k));
                list.push_back(std::move(object));
            }
            j[info.tableKey] = std::move(list);
        }
    }
    return j;
}

} // namespace nettora::cli::kit
