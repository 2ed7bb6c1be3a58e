#pragma once

#include "core/common/saved_inputs.h"
#include "core/state/program_library.h"
#include "core/state/program_paths.h"
#include "core/state/program_state.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nettora {

class ReportEngine;

// What the main window shares with every calculator window: the
// program-wide calculation state, the program folder's files and the one
// report engine (which also holds the printer chosen in Printer Setup).
struct AppContext {
    ProgramState& state;
    ProgramPaths paths;
    ReportEngine& report;
    // Opens the calculator window of that object name (or brings it to the
    // front) on the inputs of a kept calculation, as File, Open Calculation
    // does; a window opened for them alone closes again when it refuses
    // them. The refusal, or nothing. Set by the main window.
    std::function<std::optional<std::string>(const QString& window, const SavedInputs& inputs)> openWithInputs = {};
    // The inputs the open calculator window of that object name holds, as
    // a kept calculation would hold them; nothing when it is not open. Set
    // by the main window.
    std::function<std::optional<SavedInputs>(const QString& window)> heldInputs = {};
    // Where the program's own libraries (the help, the loans' pictures) are
    // looked for when first needed (core/state/program_library.h).
    std::vector<std::string> libraryFolders = programLibraryFolders();

    QString settingsDatabase() const { return QString::fromStdString(paths.settingsDatabase()); }
    QString printDatabase() const { return QString::fromStdString(paths.printDatabase()); }
};

} // namespace nettora
