#pragma once

// What the kit's own files share; no command includes it.

#include "cli/cli_context.h"
#include "cli/kit/case.h"
#include "core/common/csv_reader.h"
#include "core/common/value_text.h"

#include <nlohmann/json.hpp>

#include <QTemporaryFile>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace nettora::cli::kit {

// A message as one line, whatever text an exception carried.
std::string oneLine(std::string text);

// The last write to the output failed: say why, never finish as if done.
[[noreturn]] void writeFailed(int error);

void flushOrFail(std::ostream& out);

// ---- Cells of each format (formats.cpp).

// A value as text: on the readable sheet (grouped, with the command's money
// prefix) or in a CSV cell (plain figures a spreadsheet reads).
enum class TextFor { Sheet, Csv };

std::string textOf(const Value& v, Format format, TextFor target, const std::string& moneyPrefix = {});

nlohmann::ordered_json jsonValue(const Value& v, Format format);

// A value in its CSV form: a figure written straight into the line, as a
// field shows it (Cents) or in full; no value is an empty cell.
void csvValue(CsvLine& line, const Value& v, Format format);

Format tableFormat(const CommandInfo& info, std::size_t column);

void printTableAsCsv(std::ostream& out, const CommandInfo& info, const std::vector<std::vector<double>>& rows);

nlohmann::ordered_json jsonOf(const CommandInfo& info, const Case& c);

// ---- The readable sheet (sheet.cpp).

void printSheet(std::ostream& out, const CommandInfo& info, const Case& c);

// The command's rows under their column names, after the figures.
void printTableOnSheet(std::ostream& out, const CommandInfo& info, const std::vector<std::vector<double>>& rows);

// ---- Options.

// Which inputs a case was given, by input (a byte each: a batch sets and
// copies them for every row).
using GivenInputs = std::vector<unsigned char>;

// What the options of one run gave.
struct Given {
    std::vector<std::string> single; // by input; bound to CLI11 before parsing
    std::vector<std::vector<std::string>> repeated;
    bool json = false;
    std::string csv;
    std::string pdf;
    bool asShown = false;
    std::string headings; // --headings keys|labels
    bool labels = false; // --headings labels: a batch's result columns headed by their labels
    bool report = false; // the command's batch summary in place of the rows
    std::string inputsFile; // --inputs: a kept calculation
    std::string saveFile; // --save
};

// The texts of each input a kept calculation gives (by input; none: not
// given), and the copy of a register it carried whole, which the register's
// reader opens as it would the user's file.
struct KeptInputs {
    std::vector<std::vector<std::string>> texts;
    std::unique_ptr<QTemporaryFile> registerCopy;
};

// Reads the kept calculation `path` for the command: refused, naming the
// file, when it cannot be read, is another calculator's, or names an input
// the command lacks.
KeptInputs readKeptInputs(const CommandInfo& info, const std::string& path);

// Keeps the inputs of the run (the options', else the kept file's) in the
// calculation file `path`, written safely; a register travels whole.
void saveInputs(const CommandInfo& info, const std::vector<std::vector<std::string>>& texts, const std::string& path);

// The inputs that must be given, in the table's order.
std::vector<std::size_t> requiredInputs(const CommandInfo& info);

// Checks that every required input was given, then the command's own check
// of the whole case; `place` names an input the way the user gave it. A
// batch row already refused by one of its cells is checked for its required
// inputs alone: the refused value is not in the case to check.
template <class Place>
void checkCase(const CommandInfo& info, const std::vector<std::size_t>& required, const Case& c,
    const GivenInputs& given, Place place, bool requiredOnly = false)
{
    for (const std::size_t i : required) {
        if (!given[i])
            throw BadArgument(place(info.inputs[i].name) + ": " + info.inputs[i].required + " is required");
    }
    if (requiredOnly)
        return;
    try {
        c.check();
    } catch (const BadInput& e) {
        throw BadArgument(place(e.input) + ": " + e.what());
    }
}

// A --csv batch (batch.cpp): each row of the file a case.
void runBatch(const CommandInfo& info, Case& c, const GivenInputs& givenByOptions, const Given& opts, Context& ctx);

// One run of the command with the options it was given (run.cpp).
void run(const CommandInfo& info, const CLI::App& cmd, Given& opts, Context& ctx);

} // namespace nettora::cli::kit
