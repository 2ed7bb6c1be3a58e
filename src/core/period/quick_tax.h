#pragma once

#include "core/common/field_spec.h"
#include "core/print/print_record.h"
#include "core/taxyear/tax_year.h"

#include <array>
#include <cstdint>
#include <span>

namespace nettora {

// What the quick tax breakdown is of: one annual taxable income and the
// taxpayer's age.
struct QuickTaxInputs {
    double income = 0.0;
    std::int16_t age = 0;
};

struct QuickTaxResults {
    std::int16_t age = 0;
    double taxOnIncome = 0.0; // the bracket's fixed tax
    double marginalRate = 0.0; // percent
    double marginalPortion = 0.0; // tax on the part above the bracket's floor
    double totalTax = 0.0;
    double rebates = 0.0;
    double taxPayable = 0.0; // the tax commitment, not below 0
    double averageRateBefore = 0.0; // percent
    double averageRateAfter = 0.0; // percent, not below 0
    IncomeTaxValues lookUp; // the table look-up of the income
};

// The quick tax breakdown of one annual taxable income for a taxpayer of
// the given age.
QuickTaxResults quickTax(const QuickTaxInputs& inputs);

// The quick tax window's fields, in the order it shows them, each under its
// column of the print record.
namespace quicktaxfield {
// The income cannot be negative: the table's first bracket would give a
// negative tax.
inline constexpr FieldSpec kIncome { .name = "sidbEdit1(0)",
    .label = "Taxable Income",
    .option = "income",
    .caption = "Taxable Income R",
    .lowest = 0.0,
    .highest = kLargestAmount,
    .record = "TAXINCOME" };
inline constexpr FieldSpec kAge { .name = "sidbEdit1(1)",
    .label = "Age",
    .kind = FieldKind::WholeNumber,
    .option = "age",
    .lowest = 0.0,
    .highest = 150.0,
    .outOfRange = "Age must be a whole number from 0 to 150.",
    .record = "AGE" };
inline constexpr FieldSpec kTaxOnIncome {
    .name = "sidbEdit1(2)", .label = "Tax on taxable income", .caption = "Tax on taxable income R", .record = "TAXTOPAY"
};
// "+ Portion @ M/Rate (" [rate] "%) R" [portion], on one line.
inline constexpr FieldSpec kMarginalRate { .name = "sidbEdit1(3)",
    .label = "Marginal rate",
    .caption = "+ Portion @ M/Rate (",
    .unit = "%) R",
    .pattern = "0",
    .record = "MARGRATE" };
inline constexpr FieldSpec kPortion {
    .name = "sidbEdit1(4)", .label = "Portion at the marginal rate", .record = "PORTION"
};
inline constexpr FieldSpec kTotalTax {
    .name = "sidbEdit1(5)", .label = "Total tax", .caption = "Total tax R", .record = "TOTTAX"
};
inline constexpr FieldSpec kRebates {
    .name = "sidbEdit1(6)", .label = "Less rebates", .caption = "Less rebates R", .record = "REBATE"
};
inline constexpr FieldSpec kCommitment {
    .name = "sidbEdit1(7)", .label = "Tax commitment", .caption = "Tax commitment R", .record = "TAXCOM4"
};
inline constexpr FieldSpec kAverageBefore { .name = "sidbEdit1(8)",
    .label = "Average rate before rebates",
    .caption = "Average rate before rebates    ",
    .unit = "%",
    .pattern = "0.0",
    .record = "AVRATE" };
inline constexpr FieldSpec kAverageAfter { .name = "sidbEdit1(9)",
    .label = "Average rate after rebates",
    .caption = "Average rate after rebates       ",
    .unit = "%",
    .pattern = "0.0",
    .record = "AVRATEAFT" };
} // namespace quicktaxfield

// The row of table brizztax for the quick tax report: the figures of the
// last calculation, unrounded, and the tax commitment per month.
PrintRecord brizzTaxRecord(const QuickTaxInputs& inputs, const QuickTaxResults& results);

} // namespace nettora
