#pragma once

#include "core/business/loan_chart.h"

#include <QImage>
#include <QSize>
#include <QSizeF>

#include <string>

class QChart;

namespace nettora {

// The one drawing of a loan's picture: the window shows this chart beside
// its schedule, and the schedule reports carry it as an image.
QChart* makeLoanChart(const LoanChart& chart);

// Lays the chart, in a scene, out at `size` at once, with the marks of its
// axes fitted to that size, ready to be painted.
void layOutLoanChart(QChart* chart, QSizeF size);

// The chart drawn on an image of `size` pixels, white behind.
QImage loanChartImage(const LoanChart& chart, QSize size = { 900, 420 });

// The image as a PNG data address ("data:image/png;base64,..."), which a
// report template shows with <img src="{{Chart}}">.
std::string loanChartDataUri(const LoanChart& chart);

} // namespace nettora
