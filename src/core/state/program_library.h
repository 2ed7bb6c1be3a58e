#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nettora {

// A part of the program kept in a library of its own (a .so of the
// program's), which a run loads the first time it needs it, so that what
// only that part needs (a GUI for nettora-cli, Qt Pdf for the help, Qt
// Charts for the loans' pictures) is not loaded at start. Each such library
// has one entry point, an extern "C" function that gives the library's one
// object through a small abstract interface.

// The folders such a library is looked for in, in order: the executable's
// own folder (the build folder, a program folder copied whole), then the
// install's library folder, relative to the executable so that a moved
// install still finds it.
std::vector<std::string> programLibraryFolders();

// Loads the library `file` from the first of `folders` that holds it and
// gives the address of its entry point `entry`. The library stays loaded to
// the end of the run, as what it makes may. nullptr when it cannot be
// loaded, with `error` naming the file (in the last folder when none holds
// it) and saying why: "<file> cannot be loaded (<reason>)".
void* loadProgramLibraryEntry(
    const std::vector<std::string>& folders, std::string_view file, const char* entry, std::string& error);

// The library's one object, of its interface: what the entry point gives.
template <class Interface>
Interface* loadProgramLibrary(
    const std::vector<std::string>& folders, std::string_view file, const char* entry, std::string& error)
{
    using Entry = Interface* (*)();
    void* address = loadProgramLibraryEntry(folders, file, entry, error);
    return address ? reinterpret_cast<Entry>(address)() : nullptr;
}

} // namespace nettora
