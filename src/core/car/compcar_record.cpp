#include "core/car/compcar_record.h"

#include <cstddef>

namespace nettora {

namespace {

const char* yesNo(std::int16_t flag)
{
    return flag == 1 ? "Yes" : "No";
}

} // namespace

CompCarPrintout CompCarPrint(CompanyCarRegister& reg, const CompCarOutcome& screen)
{
    const std::vector<PrintCalcResults> printed = PrintCalc(reg, screen);

    CompCarPrintout out;
    out.TotAdjustTaxableInc = screen.TotAdjustTaxableInc;
    out.TotSARSDeductionClaim = screen.TotSARSDeductionClaim;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const CompanyCarVehicle& v = reg.vehicles[i];
        const PrintCalcResults& p = printed[i];
        const CompanyCarResults s = screen.vehicle(static_cast<int>(i + 1));
        const bool noPrice = v.CCPrice == 0.0;

        PrintRecord rec;
        rec.table = "compcar";
        rec.add("CarNum", static_cast<double>(i + 1));
        rec.add("CMVMaxNum", static_cast<double>(printed.size()));
        rec.add("CCRegNumber", v.CCRegNumber);
        rec.add("CCMake", v.CCMake);
        rec.add("CCModel", v.CCModel);
        rec.add("CCPrice", v.CCPrice);
        rec.add("MaintIncluded", yesNo(v.MaintIncluded));
        rec.add("CCMonths", static_cast<double>(v.CCEndDate) - static_cast<double>(v.CCStartDate) + 1.0);
        rec.add("EndMileage", v.EndMileage);
        rec.add("StartMileage", v.StartMileage);
        rec.add("TotalDistance", v.TotalDistance);
        rec.add("BusDistance", v.BusDistance);
        rec.add("ActualExpEmployee", v.ActualExpEmployee);
        rec.add("SARSTable", yesNo(v.SARSTable));
        rec.add("FuelReimbEmployer", v.FuelReimbEmployer);
        rec.add("EmpPaidInsurance", v.EmpPaidInsurance);
        rec.add("EmpPaidLicence", v.EmpPaidLicence);
        rec.add("EmpPaidMaintenance", v.EmpPaidMaintenance);
        rec.add("Actual3802", reg.Actual3802);
        rec.add("FB3802ThisCar", v.FB3802ThisCar);
        rec.add("AdjustTaxableInc", noPrice ? p.SARSDeductionClaim : v.AdjustTaxableInc);
        rec.add("SARSDeductionClaim", p.SARSDeductionClaim);
        rec.add("TrueInclusion", noPrice ? 0.0 : p.TrueInclusion);
        rec.add("PrivateDistance", p.PrivateDistance);
        rec.add("FuelComponent", v.FuelComponent);
        rec.add("Arr_FuelClaim", p.Arr_FuelClaim);
        rec.add("TotAddExpense", p.TotAddExpense);
        rec.add("FuelExp", p.FuelExp);
        rec.add("BussMilage", yesNo(v.BussMilage));
        rec.add("YearOfManfact", v.YearOfManfact);
        rec.add("CCStartDate", formatDayNumber(v.CCStartDate));
        rec.add("CCEndDate", formatDayNumber(v.CCEndDate));
        rec.add("IRP53802", s.IRP53802);
        rec.add("MonFB80", s.MonFB80);
        rec.add("MonFB20", s.MonFB20);
        rec.add("FortFB80", s.FortFB80);
        rec.add("FortFB20", s.FortFB20);
        rec.add("WeekFB80", s.WeekFB80);
        rec.add("WeekFB20", s.WeekFB20);
        out.rows.push_back(std::move(rec));
    }
    return out;
}

} // namespace nettora
