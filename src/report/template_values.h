#pragma once

// What a template reads of a print table: each row as Mustache data, every
// number beside its plain figure at full precision, and the figure a
// "Col.format" name shows.

#include <kainjow/mustache.hpp>

#include <QVariant>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nettora::templating {

namespace mustache = kainjow::mustache;

// A number is kept beside its column under this prefix, at full precision,
// so that a format works on the stored value and not on its printed figure.
// No template can name it: the prefix is not a character one types.
constexpr char kNumberKey = '\x01';

struct TableRows {
    std::vector<std::string> columns;
    std::vector<std::vector<QVariant>> rows;
};

// The row's columns as the template sees them; no row, every column empty
// (an empty table still knows its column names).
mustache::data rowData(const TableRows& t, const std::vector<QVariant>* row);

// x as the format names it ({{Col.money}}), or nothing when no format has
// that name.
std::optional<std::string> formatted(std::string_view format, double x);

bool isFormatName(std::string_view f);

// The number kept under kNumberKey, read back exactly.
double fullValue(const std::string& text);

} // namespace nettora::templating
