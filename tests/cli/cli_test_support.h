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

// Runs the real nettora-cli with the given arguments; `environment` adds
// NAME=value settings to the test's own.
CliRun runCli(const QStringList& args, const QStringList& environment = {});

} // namespace nettora::test
