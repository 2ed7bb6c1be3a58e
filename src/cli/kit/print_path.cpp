#include "cli/kit/print_path.h"

#include "cli/cli_context.h"
#include "cli/kit/print_library.h"
#include "store/output_file.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#ifndef NETTORA_INSTALLED_LIBRARY_FOLDER
#define NETTORA_INSTALLED_LIBRARY_FOLDER "../lib/nettora"
#endif

namespace nettora::cli::kit {

namespace {

constexpr const char* kPrintLibraryFile = "nettora-cli-print.so";

// The print library, loaded once; null with the reason in `error` when it
// cannot be. Found beside the program (the build folder) or in the
// install's library folder, relative to the program so that a moved
// install still finds it.
PrintLibrary* printLibrary(std::string& error)
{
    static PrintLibrary* library = nullptr;
    static std::string problem;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        std::filesystem::path file = program.parent_path() / kPrintLibraryFile;
        if (!std::filesystem::exists(file, ec))
            file = (program.parent_path() / NETTORA_INSTALLED_LIBRARY_FOLDER / kPrintLibraryFile).lexically_normal();
        // Kept to the end of the run: the GUI application it makes lives
        // until the program ends.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        using Entry = PrintLibrary* (*)();
        const auto entry = handle ? reinterpret_cast<Entry>(dlsym(handle, kPrintLibraryEntry)) : nullptr;
        if (entry)
            library = entry();
        else
            problem = "cannot print: the print library " + file.string() + " cannot be loaded (" + dlerror() + ")";
    }
    error = problem;
    return library;
}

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
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--pdf" || word.starts_with("--pdf=") || word == "report")
            return true;
    }
    return false;
}

std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    if (printsReport(argc, argv))
        return loadedPrintLibrary().makeApplication(argc, argv);
    return std::make_unique<QCoreApplication>(argc, argv);
}

std::string checkPdfTarget(const std::string& pdf)
{
    return checkOutputFile(QString::fromStdString(pdf)).simplified().toStdString();
}

} // namespace nettora::cli::kit
