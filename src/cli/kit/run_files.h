#pragma once

#include "cli/kit/command.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace nettora::cli::kit {

// The files a run names: what it writes and what it reads.
struct RunFiles {
    bool printing = false; // --pdf given
    const std::string& pdf;
    const std::string& save; // --save
    const std::string& inputs; // --inputs
    const std::string& csv;
    // The values of the command's single options, by input (a register's
    // file among them).
    const std::vector<std::string>& values;
};

// Checks the files of a run before anything is read or calculated, and
// throws BadArgument with one line naming the option: --save and --inputs
// given no file name; a --save that cannot be written; a register kept with
// --save that is no file (standard input, a pipe, a device: it can be read
// only once, and is kept whole); and an output that is one of the run's
// inputs, or both outputs one file, by name, through a link or as another
// name of the same file.
void checkRunFiles(const CommandInfo& info, const CLI::App& cmd, const RunFiles& files);

} // namespace nettora::cli::kit
