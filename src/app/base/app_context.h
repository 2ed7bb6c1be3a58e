#pragma once

#include "core/state/program_paths.h"
#include "core/state/program_state.h"

#include <QString>

namespace nettora {

class ReportEngine;

// What the main window shares with every calculator window: the
// program-wide calculation state, the program folder's files and the one
// report engine (which also holds the printer chosen in Printer Setup).
struct AppContext {
    ProgramState& state;
    ProgramPaths paths;
    ReportEngine& report;

    QString settingsDatabase() const { return QString::fromStdString(paths.settingsDatabase()); }
    QString printDatabase() const { return QString::fromStdString(paths.printDatabase()); }
};

} // namespace nettora
