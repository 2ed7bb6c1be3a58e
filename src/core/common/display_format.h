#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nettora {

// The display patterns of the program's fields, reports and grids.
namespace pattern {
inline constexpr std::string_view kMoney = "### ### ##0.00"; // 1 234 567.89, 0.00
inline constexpr std::string_view kWholeAmount = "### ### ##0"; // whole rand or kilometres: 1 234 567, 0
inline constexpr std::string_view kGridMoney = "# ### ### ##0.00"; // 1 234.50, 0.50 (a paid-off balance reads 0.00)
inline constexpr std::string_view kGridMoneyPad = "# ### ### ##0.00 "; // 1 234.50 with a trailing space
inline constexpr std::string_view kTwoDecimals = "0.00";
inline constexpr std::string_view kPercent = "0.000";
inline constexpr std::string_view kWhole = "##"; // 0 shows nothing
inline constexpr std::string_view kTwoDigits = "00";
inline constexpr std::string_view kThreeDigits = "000";
} // namespace pattern

// Formats a number with a display pattern: '0' is a digit always shown, '#'
// a digit shown only when significant, a space between digit places groups
// the whole part in threes, '.' starts the decimals, and anything after the
// last digit place is copied as it stands. The value is rounded half to even
// to the pattern's decimals. The whole part never loses digits to a short
// pattern.
std::string formatNumber(double value, std::string_view pattern);

// A plain figure with no thousands separator and no trailing zeros
// (250000, 1234.5, 0.07), the way a number is pasted into running text.
std::string plainNumber(double value);

// An amount with two decimals, no separators (1234567.80), rounded half to
// even the way a field with two decimals shows it: a cell of a CSV file.
std::string twoDecimals(double value);

// The most characters plainNumber and twoDecimals give any double.
inline constexpr std::size_t kNumberTextRoom = 340;

// The same texts written at `at`, which must have room for kNumberTextRoom
// characters; each returns the end of what it wrote. A batch writes its
// lines with these, without a string for each figure.
char* writePlainNumber(char* at, double value);
char* writeTwoDecimals(char* at, double value);

} // namespace nettora
