#pragma once

#include "core/print/print_record.h"

#include <QString>

#include <memory>

class QPrinter;

namespace nettora {

// Many reports one after another in one printout, each starting on a page
// of its own: the check sheets of a payroll run and the page of its
// totals. Each report's record is written into the print-record database
// and the report rendered from the rows just written, as every print is,
// and its pages are painted at once: a series of any length takes the
// memory of one report, and a file grows page by page. Each report numbers
// its own pages.
class ReportSeries final {
public:
    // Into a PDF file, titled `title`: made beside it and put in its place
    // by finish() only (a series given up leaves an earlier file as it was).
    ReportSeries(const QString& databasePath, const QString& pdfPath, const QString& title);
    // Onto the printer (a printer set to print to a file writes that file
    // as above).
    ReportSeries(const QString& databasePath, QPrinter& printer);
    ~ReportSeries();
    ReportSeries(const ReportSeries&) = delete;
    ReportSeries& operator=(const ReportSeries&) = delete;

    // The next report: the template's file and the record it reads. An
    // empty text, or the message naming the template, table, database,
    // printer or file; after a failure the series can only be given up.
    QString add(const QString& templatePath, const PrintBatch& record);
    // Pages painted so far.
    int pages() const;
    // Ends the printout: the file is put in its place, the print records
    // are saved. An empty text or the message.
    QString finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace nettora
