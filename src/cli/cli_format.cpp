/*
 * Writes amounts and two-column tables as plain text.
 */
#include "cli_format.h"

#include "common/display_format.h"

#include <algorithm>
#include <ostream>

namespace nettora::cli {

std::string money(double amount)
{
    return "R " + formatNumber(amount, pattern::kMoney);
}

void TextTable::print(std::ostream& out) const
{
    // The widest label sets the column, and values start two spaces past it: labels of 4 and 9
    // characters are followed by 7 and 2 spaces.
    std::size_t width = 0;
    for (const auto& [label, value] : rows_)
        width = std::max(width, label.size());
    for (const auto& [label, value] : rows_) {
        if (label.empty() && value.empty()) {
            out << "\n";
            continue;
        }
        out << label << std::string(width - label.size() + 2, ' ') << value << "\n";
    }
}

} // namespace nettora::cli
