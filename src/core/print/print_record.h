#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace nettora {

// Where a report goes: the preview window, or straight to the printer
// chosen in Printer Setup. The numbers are those the last print choice has
// always been kept as.
enum class ReportDestination : std::int16_t { Preview = 0, Printer = 1 };

// The longest employee or taxpayer name a print panel takes and a report
// prints.
inline constexpr std::size_t kEmployeeNameLength = 50;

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

// Everything one print writes into the print-record database, applied in
// one opening of the file and one transaction: either all of it is written
// or nothing is changed.
//
// A one-row table's record is written into the table's single row in place;
// a column the record leaves out keeps what an earlier print gave it. A
// multi-row table (the company-car register and the loan schedule) is
// emptied and refilled with the rows given, in their order.
class PrintBatch {
public:
    enum class Kind { UpdateRow, ReplaceRows };
    struct Step {
        Kind kind = Kind::UpdateRow;
        std::string table;
        std::vector<PrintRecord> rows; // one record for UpdateRow
    };

    PrintBatch() = default;
    // The common print: one record for its one-row table.
    PrintBatch(PrintRecord record) { update(std::move(record)); } // NOLINT: implicit on purpose

    PrintBatch& update(PrintRecord record)
    {
        Step s;
        s.kind = Kind::UpdateRow;
        s.table = record.table;
        s.rows.push_back(std::move(record));
        steps_.push_back(std::move(s));
        return *this;
    }
    // The rows' own table names may be left empty; a name other than
    // `table` is refused when written. No rows leaves the table empty.
    PrintBatch& replace(std::string table, std::vector<PrintRecord> rows)
    {
        steps_.push_back(Step { Kind::ReplaceRows, std::move(table), std::move(rows) });
        return *this;
    }

    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

// The tables that hold one row per vehicle, schedule line, employee of a
// payroll run, figure of a tax certificate or step of a working rather than
// one row edited in place.
inline bool isMultiRowPrintTable(std::string_view table)
{
    return table == "compcar" || table == "Amort" || table == "PayRun" || table == "CertificateCode"
        || table == "WorkingSteps";
}

} // namespace nettora
