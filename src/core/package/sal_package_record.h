#pragma once

#include "core/common/field_spec.h"
#include "core/package/package.h"
#include "core/print/print_record.h"

#include <string_view>

namespace nettora {

// The longest taxpayer's name the print panel takes.
inline constexpr std::size_t kTaxpayerNameLength = 50;

// The taxpayer's name on the printed report, as the print panel's box takes
// it.
inline constexpr FieldSpec kTaxpayerNameField { .name = "txtName",
    .label = "Taxpayer's name on the printed report",
    .kind = FieldKind::Text,
    .option = "taxpayer-name",
    .maxLength = static_cast<int>(kTaxpayerNameLength) };

// The row of table SalPackage for printing the package on screen: the
// figures of the last Calculate as the window shows them (inputs as
// `results.correctedInputs` holds them). `taxpayerName` is what was typed in
// the print panel. Only the gross-to-net windows write CostToComp, so a
// net-to-gross print leaves the value of the last gross-to-net print there.
PrintRecord salPackageRecord(PackageKind kind, const PackageResults& results, std::string_view taxpayerName);

} // namespace nettora
