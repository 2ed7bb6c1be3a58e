/*
 * Runs the command line as a child process and returns its exit status with both output streams
 * decoded as UTF-8.
 */
#include "cli_test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace nettora::test {

CliRun runCli(const QStringList& args, const QStringList& environment)
{
    QProcess p;
    p.setEnvironment(QProcess::systemEnvironment() + environment);
    p.start(QStringLiteral(NETTORA_CLI), args);
    p.closeWriteChannel();
    CliRun r;
    // A run still going after 60 seconds is killed and keeps the status -1.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("nettora-cli did not finish");
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace nettora::test
