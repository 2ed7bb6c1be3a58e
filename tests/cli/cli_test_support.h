#pragma once

#include "test_support.h"

#include <QString>
#include <QStringList>

namespace nettora::test {

struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs the real nettora-cli with the given arguments.
CliRun runCli(const QStringList& args);

} // namespace nettora::test
