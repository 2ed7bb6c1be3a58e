/*
 * Forwards printing calls to a library loaded at run time, so that a run which prints nothing
 * starts without it. main() calls makeApplication before the arguments are parsed, and
 * printsReport decides from the raw words which application object is made. The calls share one
 * loaded library. printToPdf and renderToPdf return a load failure as their message; the others
 * throw it as BadArgument.
 */
#include "cli/kit/print_path.h"

#include "cli/cli_context.h"
#include "cli/kit/print_library.h"
#include "core/state/program_library.h"
#include "store/output_file.h"

#include <QCoreApplication>

#include <string_view>

namespace nettora::cli::kit {

namespace {

constexpr const char* kPrintLibraryFile = "nettora-cli-print.so";

// The print library, loaded once; null with the reason in `error` when it
// cannot be.
PrintLibrary* printLibrary(std::string& error)
{
    static PrintLibrary* library = nullptr;
    static std::string problem;
    // A null library alone could not tell "not tried yet" from "failed", so a failed load is
    // remembered too: a second call gets the same message without another attempt.
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string why;
        library = loadProgramLibrary<PrintLibrary>(programLibraryFolders(), kPrintLibraryFile, kPrintLibraryEntry, why);
        if (!library)
            problem = "cannot print: the print library " + why;
    }
    // Empty after a successful load, so whatever the caller had in `error` is cleared.
    error = problem;
    return library;
}

// For the callers whose result has no room for a message.
PrintLibrary& loadedPrintLibrary()
{
    std::string error;
    PrintLibrary* library = printLibrary(error);
    if (!library)
        throw BadArgument(error);
    return *library;
}

} // namespace

std::string printToPdf(
    const ProgramPaths& paths, const PrintBatch& record, const std::string& reportTemplate, const std::string& pdf)
{
    std::string error;
    PrintLibrary* library = printLibrary(error);
    return library ? library->printToPdf(paths, record, reportTemplate, pdf) : error;
}

std::string renderToPdf(const ProgramPaths& paths, const std::string& templatePath, const std::string& pdf)
{
    std::string error;
    PrintLibrary* library = printLibrary(error);
    return library ? library->renderToPdf(paths, templatePath, pdf) : error;
}

std::unique_ptr<PdfSeries> startPdfSeries(const ProgramPaths& paths, const std::string& pdf, const std::string& title)
{
    return loadedPrintLibrary().startPdfSeries(paths, pdf, title);
}

std::string loanChartDataUri(const LoanChart& chart)
{
    return loadedPrintLibrary().loanChartDataUri(chart);
}

bool printsReport(int argc, const char* const* argv)
{
    // Starts at 1 to pass over the program's name. Words are compared as text, before any parsing:
    // "--pdf=a.pdf" matches by its prefix, and "report" counts wherever it stands.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--pdf" || word.starts_with("--pdf=") || word == "--certificates"
            || word.starts_with("--certificates=") || word == "report")
            return true;
    }
    return false;
}

// argc is passed on by reference because Qt keeps referring to it: argc and argv must outlive the
// returned object.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    if (printsReport(argc, argv))
        return loadedPrintLibrary().makeApplication(argc, argv);
    return std::make_unique<QCoreApplication>(argc, argv);
}

std::string checkPdfTarget(const std::string& pdf)
{
    // simplified() turns line breaks and runs of blanks into single spaces, which keeps the
    // message to one line; an empty text stays empty.
    return checkOutputFile(QString::fromStdString(pdf)).simplified().toStdString();
}

} // namespace nettora::cli::kit
