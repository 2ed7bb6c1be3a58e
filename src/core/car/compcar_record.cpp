/*
 * Turns a register of cars into report rows, one for each result of the print pass. A row draws on
 * three sources: the vehicle's fields once the pass's stored values are on it, the figures the
 * pass returns for that vehicle, and the period amounts of the calculation passed in as `screen`.
 * The pass therefore runs first, its stored values go onto a copy of the register, and the rows
 * are built last.
 */
#include "core/car/compcar_record.h"

#include <cstddef>

namespace nettora {

namespace {

// Only 1 reads as Yes; any other value, -1 included, prints No.
const char* yesNo(std::int16_t flag)
{
    return flag == 1 ? "Yes" : "No";
}

} // namespace

CompCarPrintout companyCarPrintout(const CompanyCarRegister& screenRegister, const CompCarOutcome& screen)
{
    const PrintCalcOutcome pass = companyCarPrintPass(screenRegister, screen);
    const std::vector<PrintCalcResults>& printed = pass.vehicles;
    // The rows read this copy, so the caller's register keeps its values; the stored ones are also
    // handed back in `out.stored`.
    CompanyCarRegister reg = screenRegister;
    storeOnVehicles(reg, pass.stored);

    CompCarPrintout out;
    out.stored = pass.stored;
    // Both totals are taken from `screen`, not added up from the rows, whose claims come from the
    // print pass.
    out.totAdjustTaxableInc = screen.totAdjustTaxableInc;
    out.totSARSDeductionClaim = screen.totSARSDeductionClaim;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        // Indexed without a check: the pass must not give more results than the register has
        // vehicles.
        const CompanyCarVehicle& v = reg.vehicles[i];
        const PrintCalcResults& p = printed[i];
        const CompanyCarResults s = screen.vehicle(static_cast<int>(i + 1));
        const bool noPrice = v.ccPrice == 0.0;

        PrintRecord rec;
        rec.table = "compcar";
        rec.add("CarNum", static_cast<double>(i + 1));
        rec.add("CMVMaxNum", static_cast<double>(printed.size()));
        rec.add("CCRegNumber", v.ccRegNumber);
        rec.add("CCMake", v.ccMake);
        rec.add("CCModel", v.ccModel);
        rec.add("CCPrice", v.ccPrice);
        rec.add("MaintIncluded", yesNo(v.maintIncluded));
        // A count of days with both ends included: day numbers 100 to 130 give 31.
        rec.add("CCMonths", static_cast<double>(v.ccEndDate) - static_cast<double>(v.ccStartDate) + 1.0);
        rec.add("EndMileage", v.endMileage);
        rec.add("StartMileage", v.startMileage);
        rec.add("TotalDistance", v.totalDistance);
        rec.add("BusDistance", v.busDistance);
        rec.add("ActualExpEmployee", v.actualExpEmployee);
        rec.add("SARSTable", yesNo(v.sarsTable));
        rec.add("FuelReimbEmployer", v.fuelReimbEmployer);
        rec.add("EmpPaidInsurance", v.empPaidInsurance);
        rec.add("EmpPaidLicence", v.empPaidLicence);
        rec.add("EmpPaidMaintenance", v.empPaidMaintenance);
        rec.add("Actual3802", reg.actual3802);
        rec.add("FB3802ThisCar", v.fb3802ThisCar);
        // With price 0 and a claim of 5000, this field and SARSDeductionClaim both print 5000.
        rec.add("AdjustTaxableInc", noPrice ? p.sarsDeductionClaim : v.adjustTaxableInc);
        rec.add("SARSDeductionClaim", p.sarsDeductionClaim);
        rec.add("TrueInclusion", noPrice ? 0.0 : p.trueInclusion);
        rec.add("PrivateDistance", p.privateDistance);
        rec.add("FuelComponent", v.fuelComponent);
        rec.add("Arr_FuelClaim", p.arrFuelClaim);
        rec.add("TotAddExpense", p.totAddExpense);
        rec.add("FuelExp", p.fuelExp);
        rec.add("BussMilage", yesNo(v.bussMilage));
        rec.add("YearOfManfact", v.yearOfManfact);
        rec.add("CCStartDate", formatDayNumber(v.ccStartDate));
        rec.add("CCEndDate", formatDayNumber(v.ccEndDate));
        rec.add("IRP53802", s.irp53802);
        rec.add("MonFB80", s.monFB80);
        rec.add("MonFB20", s.monFB20);
        rec.add("FortFB80", s.fortFB80);
        rec.add("FortFB20", s.fortFB20);
        rec.add("WeekFB80", s.weekFB80);
        rec.add("WeekFB20", s.weekFB20);
        out.rows.push_back(std::move(rec));
    }
    return out;
}

} // namespace nettora
