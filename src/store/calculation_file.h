#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace nettora {

// The file ending of a kept calculation.
inline constexpr const char* kCalculationSuffix = "nettora";

// A calculation kept in a file, to be opened again in its window or run by
// the command line: the calculator (the command line's subcommand) and its
// inputs under the names of that command's options, each as the command
// line would take it ("20000", "01/03/2014", "monthly", "yes"). The company
// car's register travels whole, in the form its --register reads.
struct SavedCalculation {
    std::string calculator;
    std::vector<std::pair<std::string, std::string>> inputs;
    QByteArray registerJson = {}; // a JSON object; empty: none

    // The value of one input; nullptr when the file does not give it.
    const std::string* input(std::string_view option) const;
};

// Writes the calculation as a small JSON file, safely: into a temporary
// file that replaces `path` only when complete, so a failed save leaves the
// old file. Returns the problem, naming the file, or an empty text.
QString writeCalculation(const QString& path, const SavedCalculation& calculation);

// Reads a calculation file. A file that is not one (damaged, another
// program's, made by a later version of this program) is refused with a
// message naming it.
std::variant<SavedCalculation, QString> readCalculation(const QString& path);

} // namespace nettora
