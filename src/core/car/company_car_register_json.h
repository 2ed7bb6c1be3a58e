#pragma once

#include "core/car/company_car_register.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nettora {

// A register that cannot be used, with a one-line reason naming the vehicle
// and the field ("vehicle 2 (CA 123), CCStartDate: ...").
struct BadRegister : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The most vehicles a register holds (its count is a 16-bit number).
inline constexpr std::size_t kMostVehicles = 32767;
// The most a register file may hold, in bytes, and the most values its JSON
// may have. A vehicle with every field given takes about 700 bytes and 21
// values, so a register of the most vehicles fits in about 23 MB and 690 000
// values; a real one, a taxpayer's few cars, in a few kilobytes. Beyond
// these limits a file is refused before it can fill the memory.
inline constexpr std::size_t kMostRegisterBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMostRegisterValues = 1'000'000;
inline constexpr int kMostRegisterDepth = 32;

// The company-car register from its JSON text:
//   {"Actual3802": 126000, "AutoSplit3802": 0, "CurrentVehicle": 1,
//    "vehicles": [{"CCRegNumber": "CA 1", "CCPrice": 300000, ...}]}
// Each vehicle's fields go by their record names; a field left out takes
// the value a vehicle added in the window gets (the whole tax year as its
// period, no log book, the SARS fuel table off). Flags are 0/1 or
// true/false, dates dd/mm/yyyy within the tax year (the start not after the
// end), amounts and distances numbers from 0, rounded to whole rand and
// kilometres as the window's fields take them. Fields nobody types (the
// stored results) and unknown names are refused, so that a misspelt field
// is never silently left at its default.
CompanyCarRegister readCompanyCarRegister(std::string_view json);

// The text of the file, or of standard input for "-", up to
// kMostRegisterBytes; a file that cannot be read (a folder, a file name
// with a NUL in it) or is larger is a BadRegister.
std::string readRegisterFile(const std::string& name);

// The register as the JSON text readCompanyCarRegister reads: every typed
// field of every vehicle under its record name, the register's own fields
// beside them. Read back, it gives the same register.
std::string companyCarRegisterJson(const CompanyCarRegister& reg);

} // namespace nettora
