#include "core/car/traveldeduction_record.h"

#include "core/common/text.h"

#include <string>

namespace nettora {

std::string_view carAllowanceTemplate(const TravelAllowanceRecord& record)
{
    return record.RecordKept == 1 ? kActualCostsTemplate : kDeemedCostsTemplate;
}

PrintRecord PrintCarAll1(
    const TravelAllowanceRecord& r, DayNumber periodStart, DayNumber periodEnd, std::string_view employeeName)
{
    PrintRecord rec;
    rec.table = "traveldeduction";
    rec.add("TPName", firstCharacters(employeeName, kEmployeeNameLength));
    rec.add("CARNO", 1.0);
    rec.add("mta01", r.CarName);
    rec.add("mta04", r.AllowanceReceived);
    rec.add("mta05", r.CloseKm);
    rec.add("mta06", r.OpenKm);
    rec.add("mta07", r.BusinessKmEntered);
    rec.add("tadeduction", r.DeductionClaim);
    rec.add("MTD", r.TotalKm);
    rec.add("MBD", r.BusinessKm);
    rec.add("mpd", r.PrivateKm);
    if (r.RecordKept == 1) {
        rec.add("mta08", r.FuelCost);
        rec.add("mta09", r.RepairCost);
        rec.add("mta10", r.InsuranceCost);
        rec.add("mta11", r.OtherCost);
        rec.add("mta12", r.WearAndTear);
        rec.add("mta13", r.LeasePayments);
        rec.add("totcost", r.TotalCosts);
        rec.add("pu", r.LessPrivateUse);
    } else if (r.RecordKept == 0) {
        rec.add("mta03", r.VehicleValue);
        rec.add("mta14", r.PeriodDays);
        rec.add("cv", r.FixedCost);
        rec.add("fce", r.FixedCostPerKm);
        rec.add("fc", r.FuelRate);
        rec.add("mc", r.MaintenanceRate);
        rec.add("tatc", r.TotalRate);
        rec.add("FCDet", r.IncludeFuel == 1 ? "Fuel costs" : "Fuel costs not included");
        rec.add("MCDet", r.IncludeMaintenance == 1 ? "Maintenance costs" : "Maintenance costs not included");
        rec.add("DateStart", formatDayNumber(periodStart));
        rec.add("DateEnd", formatDayNumber(periodEnd));
    }
    return rec;
}

} // namespace nettora
