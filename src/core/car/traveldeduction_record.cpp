/*
 * Turns one travel allowance calculation into what its printout needs: a report template's name
 * and a row of named columns. Both functions choose by the same method field, so the template and
 * the columns filled belong together. No figure is worked out here; the row takes them from the
 * inputs and results as they stand.
 */
#include "core/car/traveldeduction_record.h"

#include "core/common/text.h"

#include <string>

namespace nettora {

std::string_view carAllowanceTemplate(const TravelAllowanceInputs& in)
{
    return in.method == CostMethod::Actual ? kActualCostsTemplate : kDeemedCostsTemplate;
}

PrintRecord travelDeductionRecord(
    const TravelAllowanceInputs& in, const TravelAllowanceResults& r, std::string_view employeeName)
{
    PrintRecord rec;
    rec.table = "traveldeduction";
    rec.add("TPName", firstCharacters(employeeName, kEmployeeNameLength));
    rec.add("CARNO", 1.0);
    rec.add("mta01", in.carName);
    rec.add("mta04", in.allowanceReceived);
    rec.add("mta05", in.closeKm);
    rec.add("mta06", in.openKm);
    rec.add("mta07", in.businessKmEntered);
    rec.add("tadeduction", r.deductionClaim);
    rec.add("MTD", r.totalKm);
    rec.add("MBD", r.businessKm);
    rec.add("mpd", r.privateKm);
    // Any method other than Actual takes the deemed columns, just as carAllowanceTemplate gives it
    // the deemed report; a further method needs its case in both places.
    if (in.method == CostMethod::Actual) {
        rec.add("mta08", in.fuelCost);
        rec.add("mta09", in.repairCost);
        rec.add("mta10", in.insuranceCost);
        rec.add("mta11", in.otherCost);
        rec.add("mta12", in.wearAndTear);
        rec.add("mta13", in.leasePayments);
        rec.add("totcost", r.totalCosts);
        rec.add("pu", r.lessPrivateUse);
    } else {
        rec.add("mta03", in.vehicleValue);
        rec.add("mta14", r.periodDays);
        rec.add("cv", r.fixedCost);
        rec.add("fce", r.fixedCostPerKm);
        rec.add("fc", r.fuelRate);
        rec.add("mc", r.maintenanceRate);
        rec.add("tatc", r.totalRate);
        rec.add("FCDet", in.includeFuel ? "Fuel costs" : "Fuel costs not included");
        rec.add("MCDet", in.includeMaintenance ? "Maintenance costs" : "Maintenance costs not included");
        // The dates go in as text, not as day numbers: 41699 is written as 01/03/2014.
        rec.add("DateStart", formatDayNumber(in.periodStart));
        rec.add("DateEnd", formatDayNumber(in.periodEnd));
    }
    return rec;
}

} // namespace nettora
