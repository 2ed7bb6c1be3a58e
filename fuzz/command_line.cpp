// The whole command line of nettora-cli in-process, on any arguments (the
// input split at NUL bytes): every subcommand's options through its parsers
// and on to its calculation. It ends with status 0 and figures that are
// numbers, or with status 1 or 2 and a message of one line; never an
// abort, never a NaN. Arguments that name files (--pdf, --csv, --register,
// --program-folder, report) are left out: the run must not write or read
// files of its own choosing.
#include "cli/cli_context.h"
#include "cli/kit/command.h"
#include "fuzz_support.h"

#include <QApplication>

#include <regex>
#include <sstream>
#include <vector>

namespace {

using namespace nettora;

bool namesAFile(const std::string& arg)
{
    for (const char* word : { "pdf", "csv", "register", "program", "report" })
        if (arg.find(word) != std::string::npos)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The loan chart of a printout needs a GUI application; none is drawn.
    static int argc = 1;
    static char name[] = "nettora-fuzz";
    static char* argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args { "nettora-cli" };
    std::string current;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            args.push_back(current);
            current.clear();
            if (args.size() > 40)
                return 0;
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    for (const std::string& a : args)
        if (namesAFile(a))
            return 0;

    std::ostringstream out;
    std::ostringstream err;
    cli::Context ctx;
    ctx.programFolder = fuzz::programFolder().toStdString();
    ctx.out = &out;
    ctx.err = &err;
    CLI::App app { "nettora-cli", "nettora-cli" };
    app.require_subcommand(1);
    app.fallthrough();
    // Only the subcommand named first, as nettora-cli would run it: the
    // others would only cost time.
    std::string_view first;
    for (std::size_t i = 1; i < args.size() && first.empty(); ++i)
        if (!args[i].starts_with('-'))
            first = args[i];
    cli::addCommandsFor(first, app, ctx);
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    const int status = cli::kit::runCommandLine(app, ctx, static_cast<int>(argv.size()), argv.data());

    const std::string said = err.str();
    if (status == 0) {
        // JSON writes a figure that is no number as null; a sheet or CSV as
        // nan or inf, unless the arguments themselves said so (a
        // description is shown as typed).
        static const std::regex noNumber(R"((^|[\s:\[,])-?(nan|inf|null)\b)", std::regex::icase);
        static const std::regex saysNoNumber(R"(nan|inf|null)", std::regex::icase);
        bool echoed = false;
        for (const std::string& a : args)
            echoed = echoed || std::regex_search(a, saysNoNumber);
        if (!echoed && std::regex_search(out.str(), noNumber))
            fuzz::fail("a figure that is no number:\n" + out.str());
    } else if (status == 1 || status == 2) {
        if (said.empty() || said.find('\n') != said.size() - 1)
            fuzz::fail("status " + std::to_string(status) + " without a message of one line: " + said);
    } else {
        fuzz::fail("status " + std::to_string(status));
    }
    return 0;
}
