#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace nettora::test {

struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs the real nettora-cli with the given arguments.
CliRun runCli(const QStringList& args);

// A fresh copy of the built program folder (databases, templates), so a test
// can write to it without touching the build's own files.
class ProgramFolderCopy {
public:
    ProgramFolderCopy();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

} // namespace nettora::test
