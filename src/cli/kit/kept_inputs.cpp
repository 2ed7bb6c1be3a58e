/*
 * Moves a command's inputs to and from a calculation file, as lists of texts in the order of the
 * command's inputs. readKeptInputs matches saved names to positions and puts a carried register
 * into a temporary file, whose path then stands as that input's text. saveInputs goes the other
 * way and stores the register's content instead of its path. Failures in both are thrown as
 * BadArgument, opening with the option concerned.
 */
#include "cli/kit/internal.h"

#include "core/common/display_format.h"
#include "store/calculation_file.h"

#include <QFile>

#include <algorithm>

namespace nettora::cli::kit {

// Reads the kept calculation `path` for the command: refused, naming the
// file, when it cannot be read, is another calculator's, or names an input
// the command lacks.
KeptInputs readKeptInputs(const CommandInfo& info, const std::string& path)
{
    KeptInputs kept;
    // Sized to the inputs up front, so an input the file does not give keeps an empty list.
    kept.texts.resize(info.inputs.size());
    auto read = readCalculation(QString::fromStdString(path));
    if (const QString* problem = std::get_if<QString>(&read))
        throw BadArgument("--inputs: " + problem->toStdString());
    const SavedCalculation& saved = std::get<SavedCalculation>(read);
    if (saved.calculator != info.name)
        throw BadArgument("--inputs: " + path + " holds a " + saved.calculator + " calculation, not " + info.name);
    const auto indexOf = [&info, &path](const std::string& name) {
        const auto it = std::find_if(
            info.inputs.begin(), info.inputs.end(), [&name](const InputInfo& in) { return in.name == name; });
        if (it == info.inputs.end())
            throw BadArgument(
                "--inputs: " + path + " gives " + nettora::quoted(name) + ", which " + info.name + " does not take");
        return static_cast<std::size_t>(it - info.inputs.begin());
    };
    // A name saved several times appends each text in file order, which is how a repeatable input
    // gets its values back.
    for (const auto& [name, text] : saved.inputs)
        kept.texts[indexOf(name)].push_back(text);
    if (!saved.registerJson.isEmpty()) {
        const auto whole
            = std::find_if(info.inputs.begin(), info.inputs.end(), [](const InputInfo& in) { return in.keptWhole; });
        if (whole == info.inputs.end())
            throw BadArgument("--inputs: " + path + " carries a register, which " + info.name + " does not take");
        // KeptInputs owns the temporary file, which is deleted with it, so it must live until the
        // register has been read.
        kept.registerCopy = std::make_unique<QTemporaryFile>();
        // The flush matters because the register is opened again by name, and bytes still in the
        // buffer would be missing there.
        if (!kept.registerCopy->open() || kept.registerCopy->write(saved.registerJson) != saved.registerJson.size()
            || !kept.registerCopy->flush())
            throw BadArgument("--inputs: cannot copy the register of " + path + " to a temporary file");
        kept.texts[static_cast<std::size_t>(whole - info.inputs.begin())]
            = { kept.registerCopy->fileName().toStdString() };
    }
    return kept;
}

// Keeps the inputs of the run (the options', else the kept file's) in the
// calculation file `path`, written safely; a register travels whole.
void saveInputs(const CommandInfo& info, const std::vector<std::vector<std::string>>& texts, const std::string& path)
{
    SavedCalculation saved { .calculator = info.name, .inputs = {} };
    for (std::size_t i = 0; i < info.inputs.size(); ++i) {
        const InputInfo& in = info.inputs[i];
        // An input that was not given is left out of the file, so reading it back finds it not
        // given too.
        if (texts[i].empty())
            continue;
        if (!in.keptWhole) {
            for (const std::string& text : texts[i])
                saved.inputs.emplace_back(in.name, text);
            continue;
        }
        // Here "-" means standard input, not a file name, so there is no file to open and copy.
        if (texts[i].front() == "-")
            throw BadArgument("--save: a register read from standard input cannot be kept; name its file");
        QFile file(QString::fromStdString(texts[i].front()));
        if (!file.open(QIODevice::ReadOnly))
            throw BadArgument("--save: cannot read " + texts[i].front() + ": " + file.errorString().toStdString());
        saved.registerJson = file.read(qint64 { 64 } * 1024 * 1024);
    }
    // An empty string means the write succeeded; simplified() folds line breaks in a problem into
    // spaces.
    if (const QString problem = writeCalculation(QString::fromStdString(path), saved); !problem.isEmpty())
        throw BadArgument("--save: " + problem.simplified().toStdString());
}

} // namespace nettora::cli::kit
