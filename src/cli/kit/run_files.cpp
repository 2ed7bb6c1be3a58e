/*
 * Stops a run whose files are unusable or clash, by throwing at the first problem found. The file
 * names given for --save and --inputs are looked at first, then the run's outputs and inputs are
 * gathered as pairs of option and path, and last each output is compared with the inputs and with
 * the other output. run() calls this before it reads the kept inputs, so a refused run has
 * overwritten nothing.
 */
#include "cli/kit/run_files.h"

#include "store/output_file.h"

#include <QFileInfo>
#include <QString>

#include <utility>

namespace nettora::cli::kit {

namespace {

// The parts of a message in one string, without a temporary for each.
template <class... Parts> std::string joined(const Parts&... parts)
{
    // The fold appends from left to right, so the parts stand in the order they were given.
    std::string text;
    ((text += parts), ...);
    return text;
}

using NamedFiles = std::vector<std::pair<std::string, std::string>>;

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

void checkRunFiles(const CommandInfo& info, const CLI::App& cmd, const RunFiles& files)
{
    // Counts the option instead of looking at its text: --save "" was given and must be refused,
    // while a missing --save is fine.
    const bool saving = cmd.count("--save") > 0;
    if (saving && files.save.empty())
        throw BadArgument("--save: no file name was given");
    if (cmd.count("--inputs") > 0 && files.inputs.empty())
        throw BadArgument("--inputs: no file name was given");
    if (saving) {
        if (const QString refused = checkOutputFile(qs(files.save), QStringLiteral("calculation")); !refused.isEmpty())
            throw BadArgument("--save: " + refused.simplified().toStdString());
    }

    // Each path travels with its option, so that a refusal can name both sides of a clash.
    NamedFiles outputs;
    // The PDF's name has already passed checkPdfTarget in run(), so here it is only compared with
    // the others.
    if (files.printing)
        outputs.emplace_back("--pdf", files.pdf);
    if (saving)
        outputs.emplace_back("--save", files.save);
    NamedFiles inputs;
    if (!files.inputs.empty())
        inputs.emplace_back("--inputs", files.inputs);
    // "-" is standard input and has no file name to compare.
    if (!files.csv.empty() && files.csv != "-")
        inputs.emplace_back("--csv", files.csv);
    for (std::size_t i = 0; i < info.inputs.size(); ++i) {
        const InputInfo& in = info.inputs[i];
        const std::string option = "--" + in.name;
        if (!in.keptWhole || cmd.count(option) == 0)
            continue;
        // The values are in the order of info.inputs, so one index serves both.
        const std::string& path = files.values[i];
        // Kept whole, the register is read a second time: standard input, a
        // pipe or a device would not give it again.
        if (saving && path == "-")
            throw BadArgument("--save: a register read from standard input cannot be kept; name its file");
        // A path that does not exist passes this test; one that exists but is a folder, pipe or
        // device does not.
        if (saving && QFileInfo::exists(qs(path)) && !QFileInfo(qs(path)).isFile())
            throw BadArgument("--save: the register " + path
                + " is not a file, and only a file's register can be kept; save it in a file and name that");
        if (path != "-")
            inputs.emplace_back(option, path);
    }

    for (std::size_t k = 0; k < outputs.size(); ++k) {
        const auto& [option, path] = outputs[k];
        for (const auto& [inputOption, input] : inputs) {
            if (isSameFile(qs(path), qs(input)))
                throw BadArgument(joined(option, ": ", path, " is the file of ", inputOption,
                    ", which this run reads; choose another file name"));
        }
        // Starting at k + 1 compares a pair once and no output with itself. With --pdf a.x and
        // --save a.x, k = 0 meets other = 1 and the message reads "--pdf: a.x is also the file of
        // --save".
        for (std::size_t other = k + 1; other < outputs.size(); ++other) {
            if (isSameFile(qs(path), qs(outputs[other].second)))
                throw BadArgument(joined(
                    option, ": ", path, " is also the file of ", outputs[other].first, "; give each its own file"));
        }
    }
}

} // namespace nettora::cli::kit
