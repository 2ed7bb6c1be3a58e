#include "app/widgets/calculator_window.h"

#include "app/base/app_context.h"
#include "app/widgets/report_printing.h"

#include <QApplication>
#include <QPushButton>

namespace nettora {

// "&Print" and its panel: what is printed, from which figures, and when the
// panel stays shut.

QPushButton* CalculatorWindow::addPrintButton(PrintPanel::Style style)
{
    printStyle_ = style;
    printPanel_ = new PrintPanel(style, this);
    const auto printAndClose = [this](ReportDestination destination) {
        keepPanelOpen_ = false;
        printTo(destination);
        if (!keepPanelOpen_)
            printPanel_->done();
    };
    connect(
        printPanel_, &PrintPanel::printDirect, this, [printAndClose] { printAndClose(ReportDestination::Printer); });
    connect(printPanel_, &PrintPanel::viewReport, this, [printAndClose] { printAndClose(ReportDestination::Preview); });
    print_ = addButton("cmdPrint", QStringLiteral("&Print"));
    connect(print_, &QPushButton::clicked, this, &CalculatorWindow::print);
    return print_;
}

void CalculatorWindow::printTo(ReportDestination destination)
{
    if (printStyle_ == PrintPanel::Style::Business) {
        // The record was written when "&Print" was pressed.
        std::optional<ReportJob> job = reportJob();
        runReport(ctx_, job ? job->previewTitle : QString(), destination, this);
        return;
    }
    std::optional<ReportJob> job = reportJob();
    if (!job) {
        keepPrintPanelOpen();
        return;
    }
    // A failed write or run has told the user; the window keeps its figures
    // and the panel closes as after a print.
    printRecord(ctx_, job->batch, job->templateName, job->previewTitle, destination, this);
}

bool CalculatorWindow::readyToPrint()
{
    if (printStyle_ == PrintPanel::Style::Business) {
        std::optional<ReportJob> job = reportJob();
        if (!job) {
            focusOk();
            return false;
        }
        // The record is written now, from the figures shown; the panel's
        // buttons run the report. A failed write has told the user and opens
        // no panel.
        return writeReportRecord(ctx_, job->batch, job->templateName, this).isEmpty();
    }
    // A refused calculation leaves the previous figures beside the new
    // inputs: nothing of that may reach paper. The user has been told why,
    // or hears that nothing happens.
    if (!calculate()) {
        if (silentRefusal_)
            QApplication::beep();
        return false;
    }
    return true;
}

void CalculatorWindow::print()
{
    if (readyToPrint())
        printPanel_->open();
}

} // namespace nettora
