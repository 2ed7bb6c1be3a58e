/*
 * Turns print-table rows into Mustache data and prints their numbers in named formats. rowData
 * stores a numeric cell twice, as a plain figure and as exact text under kNumberKey. fullValue
 * turns that exact text back into a double, which formatted can then print without the plain
 * figure's rounding.
 */
#include "report/template_values.h"

#include "core/common/day_number.h"
#include "core/common/display_format.h"

#include <charconv>
#include <cmath>

namespace nettora::templating {

namespace {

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
    // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of
    // room here.
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, x).ptr;
    return std::string(buf, end);
}

} // namespace

double fullValue(const std::string& text)
{
    double x = 0.0;
    // On empty or unreadable text from_chars leaves x untouched, so the result is 0.
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

mustache::data rowData(const TableRows& t, const std::vector<QVariant>* row)
{
    mustache::data obj { mustache::data::type::object };
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        const std::string& name = t.columns[c];
        // A given row must hold at least as many values as there are columns; the index is not
        // checked.
        const QVariant v = row ? (*row)[c] : QVariant();
        if (isNumber(v)) {
            const double x = v.toDouble();
            obj.set(name, plainNumber(x));
            // Null and text cells get no such key, so its presence marks a real number.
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
        // NaN passes the range test, hence isfinite; both keep lround and the cast within range.
        if (!std::isfinite(x) || std::fabs(x) > 3.0e6)
            return std::string();
        return formatDayNumber(static_cast<DayNumber>(std::lround(x)));
    }
    return std::nullopt;
}

bool isFormatName(std::string_view f)
{
    // "set" is accepted here although formatted returns nothing for it, so callers must handle it
    // themselves.
    return f == "set" || formatted(f, 0.0).has_value();
}

} // namespace nettora::templating
