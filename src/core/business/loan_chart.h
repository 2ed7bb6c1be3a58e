#pragma once

#include "core/business/loan_buster.h"
#include "core/business/loan_schedule.h"

#include <string>
#include <vector>

namespace nettora {

// What a picture of a loan shows: lines of rand against months or years,
// starting at 0 with the loan as it was taken. The window draws it beside
// the schedule grid and the schedule reports carry the same picture, so the
// figures are chosen here once.
struct ChartPoint {
    double x = 0.0;
    double y = 0.0;
};

struct ChartLine {
    std::string name;
    std::vector<ChartPoint> points;
};

struct LoanChart {
    std::string title;
    std::string axisTitle; // "Month" or "Year"
    std::vector<ChartLine> lines;
};

// The schedule's picture: the balance owing and the interest paid so far
// after each of its lines (a month or a year), from the principal and no
// interest at line 0. One point more than the schedule has lines.
LoanChart scheduleChart(const std::vector<ScheduleRow>& rows, double principal, ScheduleKind kind);

// The loan buster's picture: the balance owing month by month without and
// with the extra payment, on one chart, so the months saved show at a
// glance. Without an evaluated extra payment only the first line is drawn.
LoanChart busterChart(const BusterResults& results);

} // namespace nettora
