#include "cli/kit/internal.h"

#include "cli/kit/print_library.h"
#include "cli/kit/print_path.h"
#include "cli/kit/run_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace nettora::cli::kit {

// A message as one line, whatever text an exception carried.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// The last write to the output failed: say why, never finish as if done.
[[noreturn]] void writeFailed(int error)
{
    throw BadArgument(
        std::string("cannot write the results: ") + (error != 0 ? std::strerror(error) : "the output refused them"));
}

void flushOrFail(std::ostream& out)
{
    errno = 0;
    out.flush();
    if (!out)
        writeFailed(errno);
}

// The inputs that must be given, in the table's order.
std::vector<std::size_t> requiredInputs(const CommandInfo& info)
{
    std::vector<std::size_t> required;
    for (std::size_t i = 0; i < info.inputs.size(); ++i)
        if (!info.inputs[i].required.empty())
            required.push_back(i);
    return required;
}

namespace {

// The values of the options, over those of a kept calculation (`texts`,
// which end up holding the texts the run used), or the window's refusal of
// one of them (then false: the message is told and the status is 1). A bad
// text throws.
bool applyOptions(const CommandInfo& info, const CLI::App& cmd, const Given& opts, Case& c, GivenInputs& given,
    std::vector<std::vector<std::string>>& texts, Context& ctx)
{
    try {
        for (std::size_t i = 0; i < info.inputs.size(); ++i) {
            const InputInfo& in = info.inputs[i];
            const std::string option = "--" + in.name;
            std::string from = option;
            if (cmd.count(option) > 0) {
                if (in.repeatable)
                    texts[i] = opts.repeated[i];
                else
                    texts[i] = { in.flag ? std::string("yes") : opts.single[i] };
            } else if (!texts[i].empty()) {
                from = option + " (in " + opts.inputsFile + ")";
                if (!in.repeatable)
                    texts[i].erase(texts[i].begin(), texts[i].end() - 1);
            } else {
                continue;
            }
            try {
                c.apply(i, texts[i]);
            } catch (const BadValue& e) {
                throw BadArgument(from + ": " + e.what());
            }
            given[i] = 1;
        }
    } catch (const RefusedValue& e) {
        *ctx.err << e.what() << "\n";
        ctx.status = 1;
        return false;
    }
    return true;
}

// An option given twice is refused, naming it: which of the two values a
// script meant cannot be told. Repeatable inputs are lists.
void refuseRepeatedOptions(const CommandInfo& info, const CLI::App& cmd)
{
    for (const CLI::Option* o : cmd.get_options()) {
        if (o->count() <= 1)
            continue;
        const std::string name = o->get_name();
        const bool list = std::any_of(info.inputs.begin(), info.inputs.end(),
            [&name](const InputInfo& in) { return in.repeatable && "--" + in.name == name; });
        if (!list)
            throw BadArgument(name + ": given " + std::to_string(o->count()) + " times; give it once");
    }
}

} // namespace

void run(const CommandInfo& info, const CLI::App& cmd, Given& opts, Context& ctx)
{
    opts.labels = opts.headings == "labels";
    refuseRepeatedOptions(info, cmd);
    // --pdf "" asks for a printout to no file: refused like any file that
    // cannot be written to, before anything is calculated.
    const bool printing = info.prints && cmd.count("--pdf") > 0;
    if (printing && !opts.csv.empty() && !info.printsBatch)
        throw BadArgument("--pdf: prints one calculation at a time, not a --csv batch");
    if (printing) {
        if (const std::string refused = checkPdfTarget(opts.pdf); !refused.empty())
            throw BadArgument("--pdf: " + refused);
    }
    if (!opts.saveFile.empty() && !opts.csv.empty())
        throw BadArgument("--save: keeps one calculation, not a --csv batch");
    if (opts.report && opts.csv.empty())
        throw BadArgument("--" + info.reportOption + ": sums up a --csv batch; give --csv FILE");
    checkRunFiles(info, cmd, { printing, opts.pdf, opts.saveFile, opts.inputsFile, opts.csv, opts.single });
    KeptInputs kept;
    if (!opts.inputsFile.empty())
        kept = readKeptInputs(info, opts.inputsFile);
    else
        kept.texts.resize(info.inputs.size());
    std::unique_ptr<Case> c = info.start(ctx);
    GivenInputs given(info.inputs.size(), 0);
    if (!applyOptions(info, cmd, opts, *c, given, kept.texts, ctx))
        return;
    c->keepAsDefaults();

    // --csv without a file: the command's rows as CSV, for one case.
    const bool tableAsCsv = cmd.count("--csv") > 0 && opts.csv.empty();
    if (tableAsCsv && info.tableKey.empty())
        throw BadArgument("--csv: a FILE (or - for standard input) is required");
    if (!opts.csv.empty()) {
        runBatch(info, *c, given, opts, ctx);
        return;
    }
    try {
        checkCase(info, requiredInputs(info), *c, given, [](const std::string& input) { return "--" + input; });
        if (printing)
            c->checkPrint();
    } catch (const BadInput& e) {
        throw BadArgument("--" + e.input + ": " + e.what());
    } catch (const RefusedValue& e) {
        *ctx.err << e.what() << "\n";
        ctx.status = 1;
        return;
    }

    const std::string refusal = c->calculate();
    if (!refusal.empty()) {
        *ctx.err << refusal << "\n";
        ctx.status = 1;
        return;
    }
    if (!opts.saveFile.empty())
        saveInputs(info, kept.texts, opts.saveFile);
    if (tableAsCsv) {
        const std::vector<std::vector<double>> rows = c->tableRows();
        if (rows.empty())
            throw BadArgument(
                "--csv: without a FILE it prints the " + info.tableKey + " rows, and this case has none (see --help)");
        printTableAsCsv(*ctx.out, info, rows);
    } else if (opts.json) {
        *ctx.out << jsonOf(info, *c).dump(2) << "\n";
    } else {
        printSheet(*ctx.out, info, *c);
        if (!info.tableKey.empty())
            printTableOnSheet(*ctx.out, info, c->tableRows());
    }
    flushOrFail(*ctx.out);
    if (printing) {
        const std::vector<PrintPage> after = c->pagesAfter();
        std::string error;
        if (after.empty()) {
            error = printToPdf(ctx.paths(), c->printRecord(), c->reportTemplate(), opts.pdf);
        } else {
            // The case's report and those after it in one file, which is put
            // in its place only when all of them are printed.
            const std::unique_ptr<PdfSeries> series = startPdfSeries(ctx.paths(), opts.pdf, info.name);
            error = series->add(c->reportTemplate(), c->printRecord());
            for (const PrintPage& page : after)
                if (error.empty())
                    error = series->add(page.reportTemplate, page.record);
            if (error.empty())
                error = series->finish();
        }
        if (!error.empty())
            throw BadArgument(error);
    }
}

int runCommandLine(CLI::App& app, Context& ctx, int argc, const char* const* argv)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, *ctx.out, *ctx.err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, *ctx.out, *ctx.err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, *ctx.out, *ctx.err);
    } catch (const CLI::ParseError& e) {
        // CLI11 repeats the arguments it could not place as they were typed,
        // line breaks and all.
        *ctx.err << "nettora-cli: " << oneLine(e.what()) << "\n";
        return 2;
    } catch (const BadArgument& e) {
        *ctx.err << "nettora-cli: " << oneLine(e.what()) << "\n";
        return 2;
    } catch (const std::exception& e) {
        // Nothing a user types may end the program with an abort: whatever
        // a reader or a calculation throws that nobody above caught is told
        // as one line, as a bad argument is.
        *ctx.err << "nettora-cli: " << oneLine(e.what()) << "\n";
        return 2;
    } catch (...) {
        *ctx.err << "nettora-cli: the command stopped on an unexpected error\n";
        return 2;
    }
    return ctx.status;
}

} // namespace nettora::cli::kit
