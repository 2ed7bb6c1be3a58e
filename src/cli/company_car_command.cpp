/*
 * Builds the company-car command, which reads a register from JSON, works out the fringe benefit
 * of its cars and shows or prints it. The register input fills the job, the calculation turns a
 * copy of that register into screen figures and a printout, and the outputs read their values back
 * from the printout. The same rows become the compcar table of the print batch, so the sheet, the
 * JSON and the printed form share one set of figures. The order calculate, store, print matters,
 * because the printout is made from the register as well as from the screen figures.
 */
#include "cli/cli_context.h"
#include "cli/kit/command.h"

#include "core/car/company_car.h"
#include "core/car/company_car_register.h"
#include "core/car/company_car_register_json.h"
#include "core/car/compcar_record.h"

#include <string>
#include <vector>

namespace nettora::cli {

namespace {

// The register as the company-car window holds it when Calculate and then
// Print are pressed.
struct CompanyCarJob {
    CompanyCarRegister reg;
};

// What Calculate showed and what Print wrote.
struct CompanyCarPrint {
    CompCarOutcome screen;
    CompCarPrintout printout;
};

using Job = CompanyCarJob;
using Res = CompanyCarPrint;

std::string textOf(const PrintRecord& row, const char* column)
{
    // A column the row lacks and a column holding another type both give an empty string, so a
    // caller can join texts without testing first.
    const PrintValue* v = row.find(column);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string();
}

double numberOf(const PrintRecord& row, const char* column)
{
    const PrintValue* v = row.find(column);
    // Falling back to zero, rather than leaving the row out, keeps columnOfRows at one number per
    // row.
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : 0.0;
}

// A column of every printed row, for the readable sheet's lines per car.
kit::Value columnOfRows(const Res& r, const char* column)
{
    // One entry per row in row order: the sheet's name list and its two amount lists are separate
    // outputs, and line up only because each walks the same rows from first to last.
    std::vector<double> out;
    for (const PrintRecord& row : r.printout.rows)
        out.push_back(numberOf(row, column));
    return out;
}

std::vector<kit::Output<Job, Res>> outputs()
{
    using kit::Format;
    return {
        { .key = "compcar",
            .format = Format::Rows,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.printout.rows; },
            .where = kit::kJson },
        { .label = "Adjustment to taxable income per vehicle",
            .format = Format::TextList,
            .value = [](const Job&, const Res& r) -> kit::Value {
                std::vector<std::string> names;
                for (const PrintRecord& row : r.printout.rows) {
                    std::string name = textOf(row, "CCRegNumber");
                    const std::string car = textOf(row, "CCMake") + " " + textOf(row, "CCModel");
                    // With make and model both empty, the joined text is the single space put
                    // between them, so the name stays the bare registration number instead of
                    // gaining trailing blanks.
                    if (car != " ")
                        name += "  " + car;
                    names.push_back(name);
                }
                return names;
            },
            .where = kit::kSheet,
            .column = kit::Column::RowLabels },
        { .format = Format::CentsList,
            .value = [](const Job&, const Res& r) { return columnOfRows(r, "AdjustTaxableInc"); },
            .where = kit::kSheet },
        { .format = Format::CentsList,
            .value = [](const Job&, const Res& r) { return columnOfRows(r, "SARSDeductionClaim"); },
            .where = kit::kSheet,
            .column = kit::Column::CostToCompany },
        { .key = "TotAdjustTaxableInc",
            .label = "Total Adjustment to taxable income",
            .format = Format::Figure,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.printout.totAdjustTaxableInc; } },
        { .key = "TotSARSDeductionClaim",
            .format = Format::Figure,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.printout.totSARSDeductionClaim; },
            .column = kit::Column::CostToCompany },
    };
}

} // namespace

void addCompanyCarCommand(CLI::App& app, Context& ctx)
{
    kit::Command<Job, Res> c { .name = "company-car",
        .description = "Fringe benefit of the company cars in a register (the Full use of Company Car window)" };
    c.inputs = {
        kit::Input<Job> { .name = "register",
            .help = "The register as JSON: {\"Actual3802\": ..., \"AutoSplit3802\": 0|1, \"CurrentVehicle\": n, "
                    "\"vehicles\": [{\"CCRegNumber\": ..., \"CCPrice\": ..., ...}]}; - reads standard input",
            .typeName = "FILE",
            .apply =
                [](Job& job, const std::vector<std::string>& v) {
                    try {
                        // BadRegister is turned into BadValue, the exception the command kit
                        // catches for a bad input value; in a batch it is then reported with its
                        // row and column.
                        job.reg = readCompanyCarRegister(readRegisterFile(v.front()));
                    } catch (const BadRegister& e) {
                        throw nettora::BadValue(e.what());
                    }
                },
            .keptWhole = true }
            .need("the register (a JSON file, or - for standard input)"),
    };
    c.outputs = outputs();
    c.calculate = [](const Job& job) -> kit::Calculated<Res> {
        // Calculate, then Print: the print pass works on the register as
        // Calculate left it.
        CompanyCarRegister reg = job.reg;
        // The job is const, so the pass works on its own copy. The figures in screen.stored must
        // be on the vehicles before companyCarPrintout reads them; printing first would use the
        // vehicles as they were read.
        Res r;
        r.screen = calculateCompanyCars(reg);
        storeOnVehicles(reg, r.screen.stored);
        r.printout = companyCarPrintout(reg, r.screen);
        return { .results = std::move(r) };
    };
    c.sheet = { .title =
                    [](const Job& job) {
                        // The caption counts the vehicles of the register as read, giving "1
                        // vehicle" for one and "0 vehicles" or "2 vehicles" otherwise.
                        return std::string(kCompanyCarCaption) + ": " + std::to_string(job.reg.vehicleCount)
                            + (job.reg.vehicleCount == 1 ? " vehicle" : " vehicles");
                    },
        .costHeading = "SARS's claim",
        .note = [](const Job&, const Res& r) { return r.screen.reason; } };
    c.print = kit::Print<Job, Res> {
        .record = [](const Job&, const Res& r) { return PrintBatch().replace("compcar", r.printout.rows); },
        .reportTemplate = [](const Job&) { return std::string(kCompanyCarTemplate); },
        .check =
            [](const Job& job) {
                // A register of exactly kMostPrintedVehicles still prints; one more is refused
                // with the count and the limit in the message. Only printing has this limit here,
                // so calculating a larger register is not affected.
                if (job.reg.vehicleCount > kMostPrintedVehicles)
                    throw nettora::BadInput("pdf",
                        "the register holds " + std::to_string(job.reg.vehicleCount)
                            + " vehicles, and a printout takes at most " + std::to_string(kMostPrintedVehicles)
                            + "; print it in parts of up to " + std::to_string(kMostPrintedVehicles) + " vehicles");
            },
    };
    kit::addCommand(app, ctx, std::move(c));
}

} // namespace nettora::cli
