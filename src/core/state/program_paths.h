#pragma once

#include <string>
#include <string_view>

namespace nettora {

// Where the program's data files live: all of them sit in the program
// folder, the folder of the executable, under fixed names. Resolved once at
// start-up.
class ProgramPaths {
public:
    explicit ProgramPaths(std::string folder);

    const std::string& folder() const { return folder_; }
    std::string settingsDatabase() const { return file("Settings.db"); }
    std::string printDatabase() const { return file("Crysprin.db"); }
    std::string backgroundPicture() const { return file("Netra.jpg"); }
    std::string helpDocument() const { return file("NR2015Help.pdf"); }
    // A report template or any other file of the program folder, by name.
    std::string file(std::string_view name) const;

private:
    std::string folder_;
};

} // namespace nettora
