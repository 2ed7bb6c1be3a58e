#pragma once

#include "core/settings/setup_values.h"

#include <QString>

#include <span>

namespace nettora {

// Reads and writes the one row of table Setup in the settings database.
// Each call opens the file, does its work and closes it again. On failure
// the values passed in are left as they were and the returned text says
// what went wrong, naming the file; an empty text means success.
QString LoadSetup(const QString& settingsPath, std::span<const SetupField> fields, SetupValues& into);
QString SaveSetup(const QString& settingsPath, std::span<const SetupField> fields, const SetupValues& from);

} // namespace nettora
