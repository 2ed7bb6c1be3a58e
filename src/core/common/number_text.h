#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace nettora {

// Reads an amount as people type and paste it, the same way in every window
// and on the command line, whatever the computer's own number settings:
//  - blanks group the thousands ("1 200 000.00"), and a leading "R" is the
//    currency ("R 25 000,00");
//  - a point is the decimal point;
//  - a comma followed by one or two last digits, with no point, is the
//    decimal point too ("25000,50", "10,5"), as many South Africans write;
//  - commas between groups of three digits group the thousands
//    ("25,000.00", "1,250,000");
//  - anything else with a comma is ambiguous ("1,234,5", "1.234,56") and is
//    refused, never guessed; so are exponents ("1e5"), a second sign, words,
//    and numbers beyond what a double holds.
// Returns the number, or why the text is no amount (one line, naming the
// text as typed).
std::variant<double, std::string> readAmountText(std::string_view text);

// The shortest text that reads back as exactly `value` ("20000", "0.1",
// "1234.5678"), for a value kept in a file.
std::string exactText(double value);

} // namespace nettora
