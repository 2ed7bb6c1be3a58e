/*
 * Declares a command to CLI11 from its CommandInfo. addCommand first checks the output keys, then
 * creates the options, bound to a shared Given, and last sets the callback that passes everything
 * to run(). setsUp lets a caller skip that work for commands other than the one asked for.
 */
#include "cli/kit/internal.h"

#include <algorithm>
#include <stdexcept>

namespace nettora::cli::kit {

namespace {

// Two outputs under one key would leave a script one of the figures (a JSON
// object keeps the last) or a batch header it cannot read: a command
// declared so is refused as it is set up, before any run.
void checkKeys(const CommandInfo& info)
{
    // Each place starts with its own list, so two outputs may share a key if one goes only to JSON
    // and the other only to CSV.
    for (const unsigned place : { unsigned { kJson }, unsigned { kCsv } }) {
        std::vector<std::string> keys;
        // The table is written into the same JSON object as the outputs, so its key counts as
        // taken from the start.
        if (place == kJson && !info.tableKey.empty())
            keys.push_back(info.tableKey);
        if (place == kCsv) {
            // A batch's output repeats its file's columns, named like the inputs.
            for (const InputInfo& in : info.inputs)
                keys.push_back(in.name);
            if (!info.refusalColumn.empty())
                keys.push_back(info.refusalColumn);
        }
        for (const OutputInfo& o : info.outputs) {
            if (!(o.where & place) || o.key.empty())
                continue;
            if (std::find(keys.begin(), keys.end(), o.key) != keys.end())
                throw std::logic_error(info.name + ": \"" + o.key + "\" names two "
                    + (place == kJson ? "values of --json" : "columns of a --csv batch"));
            keys.push_back(o.key);
        }
    }
}

} // namespace

// Returns true when the command must be declared in full: it is the one asked for, or none was
// named. Otherwise it registers just the name and description, so that the app still knows the
// command, and returns false.
bool setsUp(const Context& ctx, const std::string& name, std::string_view description, CLI::App& app)
{
    if (ctx.command.empty() || ctx.command == name)
        return true;
    app.add_subcommand(name, std::string(description));
    return false;
}

void addCommand(CLI::App& app, Context& ctx, CommandInfo commandInfo)
{
    checkKeys(commandInfo);
    // Shared ownership lets the declaration and the option values outlive this function: parsing
    // happens after it returns, and the callback holds both.
    auto info = std::make_shared<const CommandInfo>(std::move(commandInfo));
    auto opts = std::make_shared<Given>();
    // Both lists get their final size before any option is added, because CLI11 keeps references
    // to their elements; a later resize could move them and leave those references dangling.
    opts->single.resize(info->inputs.size());
    opts->repeated.resize(info->inputs.size());
    CLI::App* cmd = app.add_subcommand(info->name, info->description);
    for (std::size_t i = 0; i < info->inputs.size(); ++i) {
        const InputInfo& in = info->inputs[i];
        const std::string option = "--" + in.name;
        // A flag is bound to no variable, so its entry in opts->single stays empty and its state
        // has to be asked of the CLI11 command.
        if (in.flag) {
            cmd->add_flag(option, in.help);
            continue;
        }
        if (in.repeatable) {
            // One value per occurrence, all kept: "--x a --x b" gives a and b, while in "--x a b"
            // the b is not taken as a second value.
            cmd->add_option(option, opts->repeated[i], in.help)
                ->type_name(in.typeName)
                ->expected(1)
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
            continue;
        }
        // Given twice it is refused by run(), naming the option; CLI11
        // keeps the last so that the message is the kit's own.
        cmd->add_option(option, opts->single[i], in.help)
            ->type_name(in.typeName)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    cmd->add_flag("--json", opts->json, "Print one JSON object with the results by their names");
    CLI::Option* csv = cmd->add_option("--csv", opts->csv,
        "Batch: one case per row of FILE (- for standard input), columns named like the options; options give "
        "the values of missing columns. Results are written as CSV, a row at a time"
            + (info->tableKey.empty() ? std::string()
                                      : ". Without FILE: the " + info->tableKey + " rows of this case as CSV"));
    // With a table to print, --csv may stand without a file name; for other commands it still
    // needs one.
    if (!info->tableKey.empty())
        csv->expected(0, 1);
    if (info->prints)
        cmd->add_option("--pdf", opts->pdf,
            "Also print: write the print record and render its report to this PDF file"
                + std::string(info->printsBatch ? "; with --csv, every row's printout and a last page of the "
                                                  "batch's totals into this one file"
                                                : ""));
    // Offered only if at least one output is marked asShown, as the option would otherwise change
    // nothing.
    if (std::any_of(info->outputs.begin(), info->outputs.end(), [](const OutputInfo& o) { return o.asShown; }))
        cmd->add_flag("--as-shown", opts->asShown,
            "With --csv: write each figure as its window shows it (cents, or whole rand), not in full");
    cmd->add_option("--headings", opts->headings,
           "With --csv: head the result columns with their keys (the default) or with their labels")
        ->type_name("keys|labels")
        ->check(CLI::IsMember({ "keys", "labels" }));
    if (!info->reportOption.empty())
        cmd->add_flag("--" + info->reportOption, opts->report, info->reportHelp);
    cmd->add_option("--inputs", opts->inputsFile,
           "Run a calculation kept in FILE (a .nettora file saved by the window or by --save); options given "
           "beside it override its values")
        ->type_name("FILE");
    cmd->add_option("--save", opts->saveFile,
           "Keep this calculation's inputs in FILE (.nettora), to be opened in the window or run with --inputs")
        ->type_name("FILE");
    // CLI11 calls this once the command is parsed. info and opts are held by value as shared
    // pointers, but ctx by reference, so the context must outlive the parse.
    cmd->callback([info, opts, cmd, &ctx] { run(*info, *cmd, *opts, ctx); });
}

} // namespace nettora::cli::kit
