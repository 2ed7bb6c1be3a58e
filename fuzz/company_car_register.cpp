// The company-car register reader on any text, and the calculation and
// printout of any register it takes: a register is read or refused with a
// BadRegister of one line; the figures of one it takes are numbers.
#include "core/car/company_car.h"
#include "core/car/company_car_register_json.h"
#include "core/car/compcar_record.h"
#include "fuzz_support.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nettora;
    CompanyCarRegister reg;
    try {
        reg = readCompanyCarRegister(fuzz::textOf(data, size));
    } catch (const BadRegister& e) {
        if (std::string(e.what()).find('\n') != std::string::npos)
            fuzz::fail(std::string("a message on two lines: ") + e.what());
        return 0;
    }
    // Calculate, then Print, as the command does.
    const CompCarOutcome screen = calculateCompanyCars(reg);
    storeOnVehicles(reg, screen.stored);
    const CompCarPrintout printout = companyCarPrintout(reg, screen);
    if (!std::isfinite(printout.totAdjustTaxableInc) || !std::isfinite(printout.totSARSDeductionClaim))
        fuzz::fail("a total that is no number");
    for (const PrintRecord& row : printout.rows)
        for (const auto& [column, value] : row.columns)
            if (const double* number = std::get_if<double>(&value); number && !std::isfinite(*number))
                fuzz::fail("column " + column + " is no number");
    return 0;
}
