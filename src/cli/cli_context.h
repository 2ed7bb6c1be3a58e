#pragma once

#include "core/state/program_paths.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace nettora::cli {

// What every subcommand shares: where the program folder is (for
// Settings.db, Crysprin.db and the templates) and where its output goes.
struct Context {
    std::string programFolder;
    // Where the databases are used, when not in the program folder (an
    // installed program's per-user copies); empty: the program folder.
    std::string databaseFolder;
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
    // Exit status of the subcommand that ran: 0 success, 1 a refusal of the
    // calculation (the window's message was printed), 2 bad arguments or
    // unreadable files.
    int status = 0;
    // A long batch says how far it has come, on a terminal only.
    bool errIsTerminal = false;
    // The calculator the command line names (its first word that is not an
    // option), empty when it names none. Only its options are set up; the
    // others are there by name and description, for the list of --help.
    std::string command;

    ProgramPaths paths() const
    {
        return databaseFolder.empty() ? ProgramPaths(programFolder) : ProgramPaths(programFolder, databaseFolder);
    }
};

// Thrown by a subcommand for an argument CLI11 could not catch itself (a
// value outside its range, a malformed pair); reported like CLI11's own
// errors: one line naming the option, exit status 2.
struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each calculator adds its subcommand here.
void addIncomeTaxCommand(CLI::App& app, Context& ctx);
void addPackageCommand(CLI::App& app, Context& ctx);
void addPeriodCommand(CLI::App& app, Context& ctx);
void addQuickTaxCommand(CLI::App& app, Context& ctx);
void addReportCommand(CLI::App& app, Context& ctx);
void addTravelAllowanceCommand(CLI::App& app, Context& ctx);
void addCompanyCarCommand(CLI::App& app, Context& ctx);
void addReconcileCommand(CLI::App& app, Context& ctx);
// loan, loan-buster, loan-compare, daily-balance and inflation.
void addBusinessCommands(CLI::App& app, Context& ctx);
// Every subcommand above, in the order --help lists them.
void addAllCommands(CLI::App& app, Context& ctx);
// Only the subcommand `name` (with those declared beside it), or every one
// when no subcommand has that name: a run in-process builds what it runs.
void addCommandsFor(std::string_view name, CLI::App& app, Context& ctx);

} // namespace nettora::cli
