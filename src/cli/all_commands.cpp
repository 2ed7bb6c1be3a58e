/*
 * Ties each subcommand name to the function that registers it, so one table serves both for adding
 * everything and for adding what a single name needs. A new subcommand needs a row here to be
 * registered by either route.
 */
#include "cli/cli_context.h"

#include <array>
#include <utility>

namespace nettora::cli {

namespace {

// Every subcommand of nettora-cli and what adds it, in the order --help
// lists them. The business calculators are added together.
using AddCommands = void (*)(CLI::App&, Context&);
constexpr std::array<std::pair<std::string_view, AddCommands>, 13> kCommands { {
    { "income-tax", addIncomeTaxCommand },
    { "package", addPackageCommand },
    { "period", addPeriodCommand },
    { "reconcile", addReconcileCommand },
    { "quick-tax", addQuickTaxCommand },
    { "loan", addBusinessCommands },
    { "loan-buster", addBusinessCommands },
    { "loan-compare", addBusinessCommands },
    { "daily-balance", addBusinessCommands },
    { "inflation", addBusinessCommands },
    { "report", addReportCommand },
    { "travel-allowance", addTravelAllowanceCommand },
    { "company-car", addCompanyCarCommand },
} };

} // namespace

void addAllCommands(CLI::App& app, Context& ctx)
{
    AddCommands last = nullptr;
    for (const auto& [command, add] : kCommands) {
        // The rows that share addBusinessCommands stand next to each other, so comparing with the
        // row before calls it once for the five. Moved apart, they would register the same
        // subcommands twice.
        if (add != last)
            add(app, ctx);
        last = add;
    }
}

void addCommandsFor(std::string_view name, CLI::App& app, Context& ctx)
{
    for (const auto& [command, add] : kCommands)
        if (command == name)
            return add(app, ctx);
    addAllCommands(app, ctx);
}

} // namespace nettora::cli
