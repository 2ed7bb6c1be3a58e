#pragma once

#include <QStringList>

namespace nettora {

// The desktop calculators the "&MS-Calculator" command looks for on the
// program search path, in order of preference.
QStringList defaultCalculatorPrograms();

// Starts the first of the programs that is found on the search path and
// starts, without waiting for it. False when none could be started.
bool startCalculator(const QStringList& programs);

} // namespace nettora
