#pragma once

#include "core/car/car_records.h"
#include "core/car/company_car.h"
#include "core/print/print_record.h"

#include <vector>

namespace nettora {

inline constexpr const char* kCompanyCarTemplate = "compcar.rpt";
inline constexpr const char* kCompanyCarPreviewTitle
    = "Full use of Company Car - To export printout click on the suitcase button or goto Help";

// The most vehicles one printout of the register takes. A vehicle prints on
// up to 0.8 of a page (all its texts at their longest), and a report is
// refused beyond 500 pages; 500 vehicles keep well inside that and print in
// seconds. A taxpayer's register holds a few cars; a longer register still
// calculates, and is printed in parts.
inline constexpr int kMostPrintedVehicles = 500;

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
// companyCarPrintPass and builds the rows from the vehicles as it leaves them, with
// the code 3802 amount of the days of use and the period amounts of
// `screen`. A car without a price prints its SARS claim as its adjustment
// to taxable income and no true inclusion.
CompCarPrintout companyCarPrintout(const CompanyCarRegister& reg, const CompCarOutcome& screen);

} // namespace nettora
