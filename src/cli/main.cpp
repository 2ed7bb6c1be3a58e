#include "cli/cli_context.h"
#include "cli/kit/command.h"
#include "cli/kit/print_path.h"
#include "cli/kit/whole_lines.h"
#include "store/program_files.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include <unistd.h>

namespace {

std::string versionText()
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d.%02d.%03d", NETTORA_VERSION_MAJOR, NETTORA_VERSION_MINOR, NETTORA_VERSION_PATCH);
    return std::string("Nettora 2015 ") + buf;
}

// The command line's own messages are its output; Qt's notes about the
// desktop session (no runtime folder, no display) are not for its users.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "nettora-cli: " << msg.toStdString() << "\n";
}

// The first word that is neither an option nor an option's value: the
// calculator asked for, or empty.
std::string calculatorWord(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--program-folder") {
            ++i;
            continue;
        }
        if (word.rfind('-', 0) != 0)
            return word;
    }
    return {};
}

// How the command line is read apart from its calculators: the version,
// one calculator a run, and the program folder.
void addProgramOptions(CLI::App& app, nettora::cli::Context& ctx)
{
    app.set_version_flag("--version", versionText());
    app.require_subcommand(1);
    app.fallthrough();
    app.add_option("--program-folder", ctx.programFolder,
           "Folder holding Settings.db, Crysprin.db and the report templates (default: the program's own "
           "files, with an installed program's databases in your own data folder)")
        ->check(CLI::ExistingDirectory);
    // Without a folder named, the program's own files are found (and an
    // installed program's databases copied or upgraded) once the arguments
    // are read and before the calculator runs.
    app.parse_complete_callback([&ctx] {
        if (!ctx.programFolder.empty()) {
            // Its help and picture are the program's own files: never written over.
            nettora::addProgramFolder(QString::fromStdString(ctx.programFolder));
            return;
        }
        const nettora::ProgramFiles files = nettora::locateProgramFiles(QCoreApplication::applicationDirPath());
        ctx.programFolder = files.paths.folder();
        ctx.databaseFolder = files.paths.databaseFolder();
        for (const QString& problem : files.problems)
            std::cerr << "nettora-cli: " << problem.toStdString() << "\n";
    });
}

bool isCalculator(const CLI::App& app, const std::string& word)
{
    bool known = false;
    for (const CLI::App* sub : app.get_subcommands({}))
        known = known || sub->check_name(word);
    return known;
}

// What is still buffered goes out now: a failed write (a full disk) is an
// error, never a success.
int flushed(std::ostream& out, int status)
{
    errno = 0;
    if (!out.flush()) {
        std::cerr << "nettora-cli: cannot write the results: "
                  << (errno != 0 ? std::strerror(errno) : "the output refused them") << "\n";
        return 2;
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietQtMessages);
    // Only a run that prints loads Qt Gui and Widgets, with the print
    // library; every other runs on Qt Core alone.
    std::unique_ptr<QCoreApplication> qtApp;
    try {
        qtApp = nettora::cli::kit::makeApplication(argc, argv);
    } catch (const nettora::cli::BadArgument& e) {
        std::cerr << "nettora-cli: " << e.what() << "\n";
        return 2;
    }
    // The same names as the desktop program's, so both use one per-user
    // data folder.
    QCoreApplication::setOrganizationName(QStringLiteral("Nettora"));
    QCoreApplication::setApplicationName(QStringLiteral("Nettora 2015"));

    // The results go out in whole lines: a batch killed part-way leaves
    // complete rows.
    nettora::cli::kit::WholeLinesBuffer wholeLines(STDOUT_FILENO);
    std::ostream out(&wholeLines);
    nettora::cli::Context ctx;
    ctx.out = &out;
    ctx.err = &std::cerr;
    ctx.errIsTerminal = isatty(STDERR_FILENO) == 1;
    ctx.command = calculatorWord(argc, argv);

    CLI::App app { "Nettora 2015: South-African payroll, tax, car and loan calculators for the 2015 tax year\n"
                   "(1 March 2014 - 28 February 2015).",
        "nettora-cli" };
    addProgramOptions(app, ctx);
    nettora::cli::addAllCommands(app, ctx);

    // A first word that is neither an option nor a calculator is a typing
    // slip: name it rather than ask for a subcommand.
    if (!ctx.command.empty() && !isCalculator(app, ctx.command)) {
        std::cerr << "nettora-cli: unknown calculator " << nettora::quoted(ctx.command) << " (see --help)\n";
        return 2;
    }

    return flushed(out, nettora::cli::kit::runCommandLine(app, ctx, argc, argv));
}
