#include "app/widgets/calculator_window.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/report_printing.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>

namespace nettora {

// "&Print" and its panel: when the figures are taken, what is printed and
// where, and when the panel stays open. A window only says what it prints
// (printout) and, where it must, why it cannot print now (printRefusal).

QPushButton* CalculatorWindow::addPrintButton(PrintPanel::Style style, PrintMoment moment)
{
    printMoment_ = moment;
    printPanel_ = new PrintPanel(style, this);
    connect(printPanel_, &PrintPanel::printDirect, this, [this] { printTo(ReportDestination::Printer); });
    connect(printPanel_, &PrintPanel::viewReport, this, [this] { printTo(ReportDestination::Preview); });
    print_ = addButton("cmdPrint", QStringLiteral("&Print"));
    connect(print_, &QPushButton::clicked, this, &CalculatorWindow::print);
    return print_;
}

void CalculatorWindow::tell(const NoPrintout& refusal)
{
    if (!refusal.message.isEmpty())
        Messages::show(this, refusal.message, refusal.title);
}

void CalculatorWindow::print()
{
    if (const std::optional<NoPrintout> refused = printRefusal()) {
        tell(*refused);
        return;
    }
    switch (printMoment_) {
    case PrintMoment::AfterCalculate:
        // A refused calculation leaves the previous figures beside the new
        // inputs: nothing of that may reach paper. The user has been told
        // why, or hears that nothing happens.
        if (!calculate()) {
            if (silentRefusal_)
                QApplication::beep();
            return;
        }
        break;
    case PrintMoment::FiguresShown: {
        const Printout what = printout();
        const auto* job = std::get_if<ReportJob>(&what);
        if (!job) {
            if (const auto* refused = std::get_if<NoPrintout>(&what))
                tell(*refused);
            focusOk();
            return;
        }
        // The record is written now, from the figures shown; the panel's
        // buttons run the report. A failed write has told the user and opens
        // no panel.
        if (!writeReportRecord(ctx_, job->batch, job->templateName, this).isEmpty())
            return;
        heldPreviewTitle_ = job->previewTitle;
        break;
    }
    case PrintMoment::OnButton:
        break;
    }
    printPanel_->open();
}

void CalculatorWindow::printTo(ReportDestination destination)
{
    if (printMoment_ == PrintMoment::FiguresShown) {
        // The record was written when "&Print" was pressed.
        runReport(ctx_, heldPreviewTitle_, destination, this);
        printPanel_->done();
        return;
    }
    Printout what;
    {
        BusyCursor busy;
        what = printout();
    }
    if (const auto* refused = std::get_if<NoPrintout>(&what)) {
        // Nothing is printed and the panel stays open for another choice.
        tell(*refused);
        return;
    }
    // A failed write or run has told the user; the window keeps its figures
    // and the panel closes as after a print.
    if (const auto* job = std::get_if<ReportJob>(&what)) {
        printRecord(ctx_, job->batch, job->templateName, job->previewTitle, destination, this);
    } else {
        const PageSeries& series = std::get<PageSeries>(what);
        QString pdf;
        if (destination == ReportDestination::Preview) {
            // A series is not previewed: it is exported into a PDF file.
            pdf = QFileDialog::getSaveFileName(
                this, series.fileCaption, series.suggestedFile, QStringLiteral("PDF files (*.pdf)"));
            if (pdf.isEmpty())
                return;
        }
        printPageSeries(ctx_, series, pdf, this);
    }
    printPanel_->done();
}

} // namespace nettora
