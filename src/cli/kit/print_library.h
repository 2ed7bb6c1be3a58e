#pragma once

#include "core/business/loan_chart.h"
#include "core/print/print_record.h"
#include "core/state/program_paths.h"

#include <memory>
#include <string>

class QCoreApplication;

namespace nettora::cli::kit {

// Many reports one after another in one PDF file (a batch's printouts and
// its last page), each starting on a page of its own; the file is made
// beside its place and put there by finish() only.
class PdfSeries {
public:
    virtual ~PdfSeries() = default;
    // The next report: an empty text or the message naming the template,
    // database or file; after a failure the series can only be given up.
    virtual std::string add(const std::string& reportTemplate, const PrintBatch& record) = 0;
    virtual std::string finish() = 0;
};

// What only printing needs: a GUI application with its fonts, the report
// engine and the loan's chart, all on Qt Gui, Widgets and Charts. It is a
// library of its own (nettora-cli-print.so, beside the program in the build
// folder, in the library folder of an install) that a run loads only when
// it prints, so that every other run starts on Qt Core alone.
class PrintLibrary {
public:
    virtual ~PrintLibrary() = default;
    // The application object of a run that prints.
    virtual std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) = 0;
    // See printToPdf in print_path.h.
    virtual std::string printToPdf(
        const ProgramPaths& paths, const PrintBatch& record, const std::string& reportTemplate, const std::string& pdf)
        = 0;
    // A series of reports into the PDF file pdf, titled `title`.
    virtual std::unique_ptr<PdfSeries> startPdfSeries(
        const ProgramPaths& paths, const std::string& pdf, const std::string& title)
        = 0;
    // A template run against the print-record database as it is (the
    // report command); an empty text or the message naming the file.
    virtual std::string renderToPdf(const ProgramPaths& paths, const std::string& templatePath, const std::string& pdf)
        = 0;
    // The loan's picture as the schedule reports show it.
    virtual std::string loanChartDataUri(const LoanChart& chart) = 0;
};

// The name of the function the library gives itself by.
inline constexpr const char* kPrintLibraryEntry = "nettoraCliPrintLibrary";

} // namespace nettora::cli::kit
