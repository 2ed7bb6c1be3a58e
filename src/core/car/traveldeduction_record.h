#pragma once

#include "core/car/car_records.h"
#include "core/print/print_record.h"

#include <cstddef>
#include <string_view>

namespace nettora {

// The report each method prints, in the program folder, and the preview
// window's title.
inline constexpr const char* kActualCostsTemplate = "caeprk.rpt";
inline constexpr const char* kDeemedCostsTemplate = "caepnrk.rpt";
inline constexpr const char* kCarAllowancePreviewTitle
    = "Car Allowance - To export printout click on the suitcase button or goto Help";
// What the car allowance calculates, as its window's caption names it.
inline constexpr const char* kCarAllowanceCaption = "Travel Allowance";

// The template of the method chosen.
std::string_view carAllowanceTemplate(const TravelAllowanceInputs& inputs);

// The row of table traveldeduction after a calculation: the columns both
// methods write, then those of the method chosen. Columns the method does
// not write keep what the row held before, so they are left out here.
// `employeeName` is what was typed in the print panel (at most 50
// characters are kept).
PrintRecord travelDeductionRecord(
    const TravelAllowanceInputs& inputs, const TravelAllowanceResults& results, std::string_view employeeName);

} // namespace nettora
