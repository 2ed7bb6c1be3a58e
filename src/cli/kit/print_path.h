#pragma once

#include "core/business/loan_chart.h"
#include "core/print/print_record.h"
#include "core/state/program_paths.h"

#include <memory>
#include <string>

class QCoreApplication;

namespace nettora::cli::kit {

// The one way --pdf prints, for every subcommand: writes the print record
// into the program folder's print-record database and renders the report
// template from the rows just written, as one unit another print cannot
// split, to the PDF file (made beside it and put in its place only when
// complete). Returns an empty text on success, or a
// one-line message with the reason (a file that cannot be written names
// the file and says why: no such folder, no space left).
std::string printToPdf(
    const ProgramPaths& paths, const PrintBatch& record, const std::string& reportTemplate, const std::string& pdf);

class PdfSeries;

// A series of reports into one PDF file (print_library.h); throws
// BadArgument when the print library cannot be loaded.
std::unique_ptr<PdfSeries> startPdfSeries(const ProgramPaths& paths, const std::string& pdf, const std::string& title);

// Why a printout cannot go to the file pdf, checked before anything is
// calculated (no file name, a folder, a file of the program itself, a
// database or template): a one-line message, or an empty text.
std::string checkPdfTarget(const std::string& pdf);

// A template run against the print-record database as it is, to a PDF
// file; an empty text or the message.
std::string renderToPdf(const ProgramPaths& paths, const std::string& templatePath, const std::string& pdf);

// The loan's picture for a schedule report's print record; throws
// BadArgument when the print library cannot be loaded.
std::string loanChartDataUri(const LoanChart& chart);

// Whether a command line prints: --pdf, or the report command. Only such a
// run loads the print library (print_library.h); the others never touch Qt
// Gui, and start in a fraction of the time.
bool printsReport(int argc, const char* const* argv);

// The application object of a run: a plain QCoreApplication, or the print
// library's GUI application when the command line prints. Throws
// BadArgument, naming the library and why, when it cannot be loaded.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv);

} // namespace nettora::cli::kit
