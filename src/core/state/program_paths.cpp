#include "state/program_paths.h"

namespace nettora {

ProgramPaths::ProgramPaths(std::string folder)
    : folder_(std::move(folder))
{
    while (folder_.size() > 1 && folder_.back() == '/')
        folder_.pop_back();
}

std::string ProgramPaths::file(std::string_view name) const
{
    while (!name.empty() && (name.front() == '/' || name.front() == '\\'))
        name.remove_prefix(1);
    return folder_ + "/" + std::string(name);
}

} // namespace nettora
