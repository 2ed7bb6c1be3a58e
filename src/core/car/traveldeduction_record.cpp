#include "core/car/traveldeduction_record.h"

#include "core/common/text.h"

#include <string>

namespace nettora {

std::string_view carAllowanceTemplate(const TravelAllowanceRecord& record)
{
    return record.recordKept == 1 ? kActualCostsTemplate : kDeemedCostsTemplate;
}

PrintRecord PrintCarAll1(
    const TravelAllowanceRecord& r, DayNumber periodStart, DayNumber periodEnd, std::string_view employeeName)
{
    PrintRecord rec;
    rec.table = "traveldeduction";
    rec.add("TPName", firstCharacters(employeeName, kEmployeeNameLength));
    rec.add("CARNO", 1.0);
    rec.add("mta01", r.carName);
    rec.add("mta04", r.allowanceReceived);
    rec.add("mta05", r.closeKm);
    rec.add("mta06", r.openKm);
    rec.add("mta07", r.businessKmEntered);
    rec.add("tadeduction", r.deductionClaim);
    rec.add("MTD", r.totalKm);
    rec.add("MBD", r.businessKm);
    rec.add("mpd", r.privateKm);
    if (r.recordKept == 1) {
        rec.add("mta08", r.fuelCost);
        rec.add("mta09", r.repairCost);
        rec.add("mta10", r.insuranceCost);
        rec.add("mta11", r.otherCost);
        rec.add("mta12", r.wearAndTear);
        rec.add("mta13", r.leasePayments);
        rec.add("totcost", r.totalCosts);
        rec.add("pu", r.lessPrivateUse);
    } else if (r.recordKept == 0) {
        rec.add("mta03", r.vehicleValue);
        rec.add("mta14", r.periodDays);
        rec.add("cv", r.fixedCost);
        rec.add("fce", r.fixedCostPerKm);
        rec.add("fc", r.fuelRate);
        rec.add("mc", r.maintenanceRate);
        rec.add("tatc", r.totalRate);
        rec.add("FCDet", r.includeFuel == 1 ? "Fuel costs" : "Fuel costs not included");
        rec.add("MCDet", r.includeMaintenance == 1 ? "Maintenance costs" : "Maintenance costs not included");
        rec.add("DateStart", formatDayNumber(periodStart));
        rec.add("DateEnd", formatDayNumber(periodEnd));
    }
    return rec;
}

} // namespace nettora
