#pragma once

#include "core/business/loan_chart.h"

#include <string>

class QString;
class QWidget;

namespace nettora {

// The loans' pictures (loan_chart_image.h) and what only they need, Qt
// Charts with Qt OpenGL under it, in a library of its own
// (nettora-charts.so, beside the program in the build folder, in the
// library folder of an install) that the desktop program loads the first
// time a window with a picture opens, so that start-up never loads them.
class ChartLibrary {
public:
    virtual ~ChartLibrary() = default;
    // An empty view of a loan's picture, named `name`, in `parent`.
    virtual QWidget* makeChartView(const QString& name, QWidget* parent) = 0;
    // Draws the picture in a view made by makeChartView, in place of the
    // one before.
    virtual void showChart(QWidget* view, const LoanChart& chart) = 0;
    // The picture as the schedule reports show it (loanChartDataUri).
    virtual std::string chartDataUri(const LoanChart& chart) = 0;
};

inline constexpr const char* kChartLibraryFile = "nettora-charts.so";
// The name of the function the library gives itself by.
inline constexpr const char* kChartLibraryEntry = "nettoraChartLibrary";

} // namespace nettora
