#pragma once

#include "app/widgets/calculator_window.h"
#include "core/business/business_records.h"
#include "core/business/grid_rows.h"
#include "core/business/loan_chart.h"

class QChartView;
class QCheckBox;
class QRadioButton;
class QString;
class QTableWidget;
class QWidget;

namespace nettora {

class PrintPanel;

// What the business calculators show besides their fields: the grid of
// texts of the loan schedules and the loan comparison, the pictures of a
// loan, and their reports.

// An empty grid named grdPayments: no headers of its own (its first row is
// the heading), not typed in. Ctrl+A selects every row and Ctrl+C copies
// the selection (see gridSelectionText).
QTableWidget* makeTextGrid(QWidget* parent);

// The selected rows of the grid as a spreadsheet pastes them: the heading
// row first (also when it is not selected), then each row with a selected
// cell, the columns of the selection separated by tabs.
QString gridSelectionText(const QTableWidget* grid);

// Fills the grid: the heading row first, bold and centred, the amounts
// centred. Filled with its updates off, so a 600-month schedule appears at
// once.
void fillGrid(QTableWidget* grid, const GridText& rows);

// The print panel's choice of a schedule to print with a loan: "Include
// Amortization" (Check1), then Annual or Monthly (Option1_0, Option1_1),
// off when the window opens and Annual when ticked.
struct ScheduleChoice {
    QCheckBox* include;
    QRadioButton* monthly;
};
ScheduleChoice addScheduleChoice(PrintPanel& panel);

// An empty chart view of a loan's picture.
QChartView* makeChartView(const char* name, QWidget* parent);
// Draws the picture in the view, in place of the one before.
void showChart(QChartView* view, const LoanChart& chart);

// A print of the record with the report's template and preview title.
ReportJob reportJobOf(PrintBatch batch, const BusinessReport& report);

} // namespace nettora
