#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace nettora {

// Where a report goes: the preview window, or straight to the printer
// chosen in Printer Setup. The numbers are those the last print choice has
// always been kept as.
enum class ReportDestination : std::int16_t { Preview = 0, Printer = 1 };

// The language of a printed check sheet or report.
enum class PrintLanguage { English, Afrikaans };

// One value of a print record: a number or a text.
using PrintValue = std::variant<double, std::string>;

// The contents of one row of a print table: column names with their values,
// in the order the calculator writes them. Built by the calculators' pure
// functions; the report layer writes it into its table.
struct PrintRecord {
    std::string table;
    std::vector<std::pair<std::string, PrintValue>> columns;

    void add(std::string column, double value) { columns.emplace_back(std::move(column), value); }
    void add(std::string column, std::string value) { columns.emplace_back(std::move(column), std::move(value)); }
    void add(std::string column, const char* value) { columns.emplace_back(std::move(column), std::string(value)); }

    // The value of a column, or nullptr when the record leaves it out.
    const PrintValue* find(const std::string& column) const
    {
        for (const auto& [name, value] : columns)
            if (name == column)
                return &value;
        return nullptr;
    }
};

} // namespace nettora
