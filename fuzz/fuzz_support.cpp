/*
 * Gives the fuzz targets one Qt application and one scratch folder for the whole run, and ends the
 * process at a finding.
 */
#include "fuzz_support.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace nettora::fuzz {

void startQt()
{
    // QCoreApplication keeps references to argc and argv, so both must outlive it.
    static int argc = 1;
    static char name[] = "nettora-fuzz";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

QString programFolder()
{
    return QStringLiteral(NETTORA_FUZZ_PROGRAM_DIR);
}

QString scratchFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}

void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz target found: %s\n", what.c_str());
    std::abort();
}

} // namespace nettora::fuzz
