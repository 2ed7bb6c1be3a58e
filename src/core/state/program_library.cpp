/*
 * Finds the program's own shared libraries beside the executable or in the install's library
 * folder, loads one and looks up its entry point by name.
 */
#include "core/state/program_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#ifndef NETTORA_INSTALLED_LIBRARY_FOLDER
#define NETTORA_INSTALLED_LIBRARY_FOLDER "../lib/nettora"
#endif

namespace nettora {

std::vector<std::string> programLibraryFolders()
{
    std::error_code ec;
    const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    // With the executable in /opt/app/bin, the default setting gives /opt/app/bin and then
    // /opt/app/lib/nettora.
    return { own.string(), (own / NETTORA_INSTALLED_LIBRARY_FOLDER).lexically_normal().string() };
}

void* loadProgramLibraryEntry(
    const std::vector<std::string>& folders, std::string_view file, const char* entry, std::string& error)
{
    std::filesystem::path path;
    for (const std::string& folder : folders) {
        path = (std::filesystem::path(folder) / file).lexically_normal();
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            break;
    }
    // When no folder holds the file, path still names it in the last folder, and dlopen then
    // supplies the reason. An empty path here means the list had no folders.
    if (path.empty()) {
        error = std::string(file) + " cannot be loaded (no folder to look in)";
        return nullptr;
    }
    // Loaded again by a later use, the library is the one already loaded.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    void* address = handle ? dlsym(handle, entry) : nullptr;
    if (!address)
        error = path.string() + " cannot be loaded (" + dlerror() + ")";
    return address;
}

} // namespace nettora
