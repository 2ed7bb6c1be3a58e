#pragma once

#include "core/common/field_spec.h"

namespace nettora::incometaxfield {

// The two inputs of a look-up in the year's income-tax table, as the quick
// tax window takes them: an annual taxable income, which cannot be negative
// (the table's first bracket would give a negative tax), and the age that
// chooses the rebate.
inline constexpr FieldSpec kTaxableIncome {
    .name = "sidbEdit1(0)", .label = "Taxable Income", .option = "income", .lowest = 0.0, .highest = kLargestAmount
};
inline constexpr FieldSpec kAge { .name = "sidbEdit1(1)",
    .label = "Age",
    .kind = FieldKind::WholeNumber,
    .option = "age",
    .lowest = 0.0,
    .highest = 150.0 };

} // namespace nettora::incometaxfield
