#pragma once

#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace nettora {

// Files the program writes (a report's PDF, an export of the printout) are
// written to a temporary file beside the target and renamed over it only
// when complete: a failed or cut-off write leaves any earlier file as it
// was. Returns an empty text, or the message naming the file and the
// reason ("permission denied", "no such folder", "the disk is full").
//
// Files that must never be replaced by a printout are refused before
// anything is written, also when named through a link or "..": every file
// in the folders of the program's own files (programOwnFolders: its
// executables, help document, picture, templates and shipped databases),
// any SQLite database (the program's Settings.db and Crysprin.db wherever
// they are) and report templates and partials (*.rpt, *.rpi).
//
// A device or a pipe (a terminal, /dev/null, a FIFO, standard output
// piped to another program) is written as it is, never replaced; any other
// special file (a disk, a socket) is refused. Nothing is opened to be
// checked, so a FIFO is opened once, to be written.
//
// Every step is checked (each write, the flush to the disk, the closing and
// the rename): a failure is a message naming the file and the reason ("the
// disk is full") and leaves the old file as it was.
//
// write fills the device and returns an empty text or why it failed; `what`
// names the file in the messages ("printout", "calculation").
QString writeOutputFile(const QString& path, const std::function<QString(QIODevice&)>& write,
    const QString& what = QStringLiteral("printout"));

// The refusal or reason writeOutputFile would give before writing, or an
// empty text: used where something else (a printer's driver) writes.
// `what` names the file in the message ("printout", "calculation").
QString checkOutputFile(const QString& path, const QString& what = QStringLiteral("printout"));

// A file too long to be made in memory first (the check sheets of a
// payroll run, an export of its rows), written as it is made: to a
// temporary file beside the target that commit() renames over it, so that
// a failed or cut-off write, or a file given up before commit(), leaves any
// earlier file as it was. Refused as writeOutputFile refuses a file.
class OutputFile final {
public:
    explicit OutputFile(QString path, QString what = QStringLiteral("printout"));
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Empty, or why the file cannot be written.
    QString open();
    // Where the contents go, once open.
    QIODevice& device();
    // Puts the file in its place; empty, or why it failed (naming the file).
    QString commit();

private:
    class Sink;
    QString path_;
    QString what_;
    std::unique_ptr<Sink> sink_;
};

// Whether writing to `output` would write over the file `input` (by the
// same name, through a link, or another name of the same file): a run's
// output never lands on one of its inputs.
bool isSameFile(const QString& output, const QString& input);

} // namespace nettora
