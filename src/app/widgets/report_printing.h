#pragma once

#include "store/record_writer.h"

#include <QString>

#include <cstddef>
#include <functional>

class QWidget;

namespace nettora {

struct AppContext;
struct PageSeries;

// How a calculator window prints, in the order the report engine expects
// it. Each shows the hourglass while it works, and on any failure shows the
// message (naming the database, table or template) through Messages and
// returns it; the window and its values are left as they were. An empty
// text means the report was started. Direct printing first checks that a
// printer or a file has been chosen (else nothing is written), and a report
// printed to a file says which file.

// A destination button of a flag-driven panel: sets PrintDestination,
// points the engine at the template in the program folder ("DayBal.rpt")
// with the record(s), sets the preview title (the preview only, and only
// when one is given: otherwise the previous title stays), sets the
// destination and runs the report. The run writes
// the record and reads it back as one unit (ReportEngine::writeAndRender),
// so another print cannot put its record into this report; when the
// template cannot run nothing is written.
QString printRecord(AppContext& ctx, const PrintBatch& batch, const QString& templateName, const QString& previewTitle,
    ReportDestination destination, QWidget* parent);

// The two halves, for the business calculators that write their record
// when "&Print" is pressed and run it from the panel's buttons. The record
// stays with the engine: each run writes it again together with reading
// it, so a print made in between by another window does not show.
QString writeReportRecord(AppContext& ctx, const PrintBatch& batch, const QString& templateName, QWidget* parent);
QString runReport(AppContext& ctx, const QString& previewTitle, ReportDestination destination, QWidget* parent);

// A series of reports, one after another: into the PDF file `pdfPath`, or
// onto the printer chosen in Printer Setup (an empty path). Each report's
// record is written and read back as every print's is. Cancelled from its
// progress dialog, nothing is left of it (the file is not written, the
// printer's job is abandoned) and "cancelled" is returned.
QString printPageSeries(AppContext& ctx, const PageSeries& series, const QString& pdfPath, QWidget* parent);

// A long piece of work on the program's thread behind a progress dialog
// with a Cancel: `step(i)` for each of `steps`, the events of the program
// handled in between; a step returning false ends the work early. False
// when cancelled.
bool withProgress(
    QWidget* parent, const QString& what, std::size_t steps, const std::function<bool(std::size_t)>& step);

} // namespace nettora
