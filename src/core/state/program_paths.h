#pragma once

#include <string>
#include <string_view>

namespace nettora {

// Where the program's data files live. The shipped files (report templates,
// picture, help document) are read from the data folder; the two databases
// the program writes to sit in the database folder. Run from the build
// folder, or with a folder named on the command line, both are one folder:
// the program folder. An installed program reads its shipped files from
// the install and keeps its databases in the user's own data folder.
// Resolved once at start-up.
class ProgramPaths {
public:
    // Every file in the one folder.
    explicit ProgramPaths(std::string folder);
    ProgramPaths(std::string dataFolder, std::string databaseFolder);

    const std::string& folder() const { return folder_; }
    const std::string& databaseFolder() const { return databaseFolder_; }
    std::string settingsDatabase() const { return join(databaseFolder_, "Settings.db"); }
    std::string printDatabase() const { return join(databaseFolder_, "Crysprin.db"); }
    std::string backgroundPicture() const { return file("Netra.jpg"); }
    std::string helpDocument() const { return file("NR2015Help.pdf"); }
    // A report template or any other shipped file, by name.
    std::string file(std::string_view name) const { return join(folder_, name); }

private:
    static std::string join(const std::string& folder, std::string_view name);

    std::string folder_;
    std::string databaseFolder_;
};

// The shipped databases, by name, in the order they are set up.
inline constexpr std::string_view kProgramDatabases[] = { "Settings.db", "Crysprin.db" };

// The data folder of the program whose executable is in executableFolder:
// the executable's own folder when the shipped files sit beside it (the
// build folder, a program folder copied as a whole), else the install's
// data folder at installedDataFolder, a path relative to the executable's
// folder (so a moved install still finds its files) when that folder
// exists, else the executable's folder, where a missing file is then
// reported.
std::string findDataFolder(const std::string& executableFolder, std::string_view installedDataFolder);

} // namespace nettora
