#pragma once

#include "core/car/car_records.h"
#include "core/car/company_car.h"
#include "core/print/print_record.h"

#include <vector>

namespace nettora {

inline constexpr const char* kCompanyCarTemplate = "compcar.rpt";
inline constexpr const char* kCompanyCarPreviewTitle
    = "Full use of Company Car - To export printout click on the suitcase button or goto Help";

// The report of the whole register: the rows of table compcar, one per
// vehicle in register order (none for an empty register; the table is
// emptied and refilled with exactly these), the two totals the window
// shows, and what the print pass stores on the vehicles.
struct CompCarPrintout {
    std::vector<PrintRecord> rows;
    double totAdjustTaxableInc = 0.0;
    double totSARSDeductionClaim = 0.0;
    std::vector<CompanyCarStored> stored;
};

// Print in the company-car window, after Calculate gave `screen`: runs
// PrintCalc and builds the rows from the vehicles as it leaves them, with
// the code 3802 amount of the days of use and the period amounts of
// `screen`. A car without a price prints its SARS claim as its adjustment
// to taxable income and no true inclusion.
CompCarPrintout CompCarPrint(const CompanyCarRegister& reg, const CompCarOutcome& screen);

} // namespace nettora
