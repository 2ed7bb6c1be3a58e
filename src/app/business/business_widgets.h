#pragma once

#include "app/widgets/calculator_window.h"
#include "core/business/business_records.h"
#include "core/business/grid_rows.h"
#include "core/business/loan_chart.h"

class QCheckBox;
class QRadioButton;
class QString;
class QTableWidget;
class QWidget;

namespace nettora {

struct AppContext;
class ChartLibrary;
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

// A view of a loan's picture. The pictures are drawn by the chart library
// (charts/chart_library.h), which the first window with a picture loads;
// when it cannot be loaded the user is told so, naming the file, and the
// window goes without its picture: an empty stand-in of the same name
// keeps its place.
struct ChartView {
    QWidget* widget = nullptr;
    ChartLibrary* library = nullptr; // null: the stand-in

    // Draws the picture, in place of the one before.
    void show(const LoanChart& chart) const;
    // The picture as the schedule reports show it; empty without one.
    std::string dataUri(const LoanChart& chart) const;
};
// An empty view of a loan's picture, named `name`.
ChartView makeChartView(const AppContext& context, const char* name, QWidget* parent);

// A print of the record with the report's template and preview title.
ReportJob reportJobOf(PrintBatch batch, const BusinessReport& report);

} // namespace nettora
