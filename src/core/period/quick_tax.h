#pragma once

#include "core/common/field_spec.h"
#include "core/print/print_record.h"
#include "core/state/program_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace nettora {

// The quick tax breakdown of one annual taxable income for a taxpayer of
// the given age. `incomeTax` receives the table look-up of the income.
QuickTaxResults quickTax(double taxableIncome, std::int16_t age, IncomeTaxValues& incomeTax);

// The quick tax window's calculation on the program-wide values: the
// income is TaxableIncome (left there by the last calculation of any
// window, or typed into the window), the age is the quick-tax age. Fills
// the quick tax results and the bracket figures of the look-up.
void NEWCALC(ProgramState& state);

// One of the ten boxes of the quick tax window, in control order.
struct QuickTaxBox {
    std::string_view control;
    std::string_view label; // the text before the box
    std::string_view unit; // "R" before an amount; "%" after a rate
    int decimals;
    bool input = false; // the income and the age are typed
    std::optional<double> lowest; // the age: a whole number from 0 to 150
    std::optional<double> highest;
    std::string_view outOfRange;
};

inline constexpr std::size_t kQuickTaxBoxes = 10;

std::span<const QuickTaxBox> quickTaxBoxes();
// An input box as the shared form and the command line's parsers take it.
FieldSpec quickTaxFieldSpec(const QuickTaxBox& box);
// The figures of the ten boxes sidbEdit1(0) ... sidbEdit1(9), unrounded.
std::array<double, kQuickTaxBoxes> quickTaxBoxValues(double taxableIncome, const QuickTaxResults& results);

// The row of table brizztax for the quick tax report: the figures of the
// last calculation, unrounded, and the tax commitment per month.
PrintRecord brizzTaxRecord(double taxableIncome, const QuickTaxResults& results);

} // namespace nettora
