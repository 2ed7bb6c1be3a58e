#pragma once

// What the fuzz targets share: the text of an input, a Qt application for
// the targets that read databases, and a scratch folder of their own.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nettora::fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size)
{
    return { reinterpret_cast<const char*>(data), size };
}

// Makes the application object Qt Sql needs to find its SQLite driver; once.
void startQt();

// The program folder the targets read: the shipped databases and the
// report templates, as the build makes them.
QString programFolder();

// A folder of this run's own, removed when the process ends; a target that
// writes works there, never in the program folder.
QString scratchFolder();

// Stops the run at once with what went wrong: libFuzzer keeps the input.
[[noreturn]] void fail(const std::string& what);

} // namespace nettora::fuzz
