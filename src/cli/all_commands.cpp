#include "cli/cli_context.h"

#include <utility>

namespace nettora::cli {

void addAllCommands(CLI::App& app, Context& ctx)
{
    addIncomeTaxCommand(app, ctx);
    addPackageCommand(app, ctx);
    addPeriodCommand(app, ctx);
    addQuickTaxCommand(app, ctx);
    addBusinessCommands(app, ctx);
    addReportCommand(app, ctx);
    addTravelAllowanceCommand(app, ctx);
    addCompanyCarCommand(app, ctx);
}

void addCommandsFor(std::string_view name, CLI::App& app, Context& ctx)
{
    const std::pair<std::string_view, void (*)(CLI::App&, Context&)> adders[] = {
        { "income-tax", addIncomeTaxCommand },
        { "package", addPackageCommand },
        { "period", addPeriodCommand },
        { "quick-tax", addQuickTaxCommand },
        { "loan", addBusinessCommands },
        { "loan-buster", addBusinessCommands },
        { "loan-compare", addBusinessCommands },
        { "daily-balance", addBusinessCommands },
        { "inflation", addBusinessCommands },
        { "report", addReportCommand },
        { "travel-allowance", addTravelAllowanceCommand },
        { "company-car", addCompanyCarCommand },
    };
    for (const auto& [command, add] : adders)
        if (command == name)
            return add(app, ctx);
    addAllCommands(app, ctx);
}

} // namespace nettora::cli
