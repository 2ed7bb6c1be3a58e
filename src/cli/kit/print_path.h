#pragma once

#include "core/print/print_record.h"
#include "core/state/program_paths.h"

#include <string>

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

// Why a printout cannot go to the file pdf, checked before anything is
// calculated (no file name, a folder, a file of the program itself, a
// database or template): a one-line message, or an empty text.
std::string checkPdfTarget(const std::string& pdf);

} // namespace nettora::cli::kit
