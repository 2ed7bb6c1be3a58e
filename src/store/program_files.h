#pragma once

#include "core/state/program_paths.h"

#include <QString>
#include <QStringList>

namespace nettora {

// Where this run of the program finds its files, and what went wrong
// setting them up: each problem is a message for the user naming the file.
// A problem never stops the program; the file it names is then used as it
// is, and a command that needs it reports it again.
struct ProgramFiles {
    ProgramPaths paths;
    QStringList problems;
};

// Finds the shipped files from the folder of the running executable (see
// findDataFolder). When they sit in a writable folder beside the executable
// (the build folder) the databases there are used. Otherwise (an installed
// program, or a read-only program folder) each database is used from the
// user's own copy in userFolder, made from the shipped file on first use and
// upgraded when a newer program ships more tables or columns.
ProgramFiles locateProgramFiles(const QString& executableFolder, const QString& userFolder);
// The same, with the user's folder the program's data folder of the desktop
// (userDataFolder); the application and organisation names must be set
// first.
ProgramFiles locateProgramFiles(const QString& executableFolder);

// The program's data folder of the desktop (QStandardPaths::AppDataLocation:
// $XDG_DATA_HOME/Nettora/Nettora 2015, by default under
// ~/.local/share), never relative: a relative XDG_DATA_HOME or HOME is
// ignored. Empty when no home folder can be found.
QString userDataFolder();

// The folders that hold the running program's own files: the executables'
// folder and the data folder found from it (in the build folder both are the
// program folder; installed, bin and share/nettora), each with its links
// resolved; installed, also the program's libraries (lib/nettora) and the
// desktop's menu entries (share/applications). Nothing the program writes
// for a user may land in them.
QStringList programOwnFolders();

// The program's own files outside those folders, links resolved: its manual
// page and icons, and the help and picture of every program folder named by
// the user (addProgramFolder). Nothing the program writes may replace one.
QStringList programOwnFiles();

// A program folder the user named (--program-folder): its help and picture
// are the program's own files from now on.
void addProgramFolder(const QString& folder);

// Makes sure the user's copy of one database is there and of the shipped
// version: copied from the shipped file when missing, upgraded when older.
// Returns the problem, naming the file, or an empty text.
QString prepareUserDatabase(const QString& shippedPath, const QString& userPath);

// The schema version a database file carries (its user_version), or -1 when
// the file cannot be read.
int databaseVersion(const QString& path);

// Brings the database at userPath up to the shipped file's schema version:
// every table the shipped file has and the user's lacks is created with the
// shipped rows, every column it lacks is added, filled from the shipped row
// with the same rowid, and the version is raised. All of it happens in one
// transaction, so a failure leaves the file exactly as it was; the returned
// text then names the file and the reason. Rows and values the user's file
// already holds are never touched. A file of the shipped version that
// lacks a table or column the shipped file has is repaired the same way
// (its version stays); a newer file is left alone.
QString upgradeDatabase(const QString& userPath, const QString& shippedPath);

} // namespace nettora
