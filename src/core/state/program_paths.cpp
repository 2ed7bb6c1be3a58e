/*
 * Strips trailing slashes from folder paths, joins file names to them, and decides which folder
 * holds the program's data: the executable's own or the installed one.
 */
#include "core/state/program_paths.h"

#include <filesystem>
#include <system_error>

namespace nettora {

namespace {

std::string withoutTrailingSlash(std::string folder)
{
    // The size test keeps the root folder "/" from becoming an empty path.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

ProgramPaths::ProgramPaths(std::string folder)
    : folder_(withoutTrailingSlash(std::move(folder)))
    , databaseFolder_(folder_)
{
}

ProgramPaths::ProgramPaths(std::string dataFolder, std::string databaseFolder)
    : folder_(withoutTrailingSlash(std::move(dataFolder)))
    , databaseFolder_(withoutTrailingSlash(std::move(databaseFolder)))
{
}

std::string ProgramPaths::join(const std::string& folder, std::string_view name)
{
    // Leading separators of either kind are dropped, so "/data" with "//a.txt" gives
    // "/data/a.txt".
    while (!name.empty() && (name.front() == '/' || name.front() == '\\'))
        name.remove_prefix(1);
    return folder + "/" + std::string(name);
}

std::string findDataFolder(const std::string& executableFolder, std::string_view installedDataFolder)
{
    namespace fs = std::filesystem;
    std::string own = withoutTrailingSlash(executableFolder);
    std::error_code ec;
    // The first database file alone decides for the executable's own folder, which then wins even
    // when the installed folder exists too.
    if (fs::is_regular_file(fs::path(own) / kProgramDatabases[0], ec))
        return own;
    const fs::path installed = (fs::path(own) / installedDataFolder).lexically_normal();
    if (!installedDataFolder.empty() && fs::is_directory(installed, ec))
        return withoutTrailingSlash(installed.string());
    return own;
}

} // namespace nettora
