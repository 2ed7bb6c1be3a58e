#pragma once

#include "core/print/print_record.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace nettora::test {

// A number column of a print record; a missing column, or one holding a
// text, fails the test.
inline double number(const PrintRecord& r, const std::string& column)
{
    const PrintValue* v = r.find(column);
    if (!v || !std::holds_alternative<double>(*v)) {
        ADD_FAILURE() << column << " is not a number column";
        return -1.0;
    }
    return std::get<double>(*v);
}

// A text column of a print record, checked the same way.
inline std::string text(const PrintRecord& r, const std::string& column)
{
    const PrintValue* v = r.find(column);
    if (!v || !std::holds_alternative<std::string>(*v)) {
        ADD_FAILURE() << column << " is not a text column";
        return {};
    }
    return std::get<std::string>(*v);
}

// The record's columns in the order it writes them.
inline std::vector<std::string> columnNames(const PrintRecord& r)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : r.columns)
        names.push_back(name);
    return names;
}

} // namespace nettora::test
