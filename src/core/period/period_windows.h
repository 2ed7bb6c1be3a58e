#pragma once

#include "core/period/period.h"

#include <string_view>

namespace nettora {

// What tells the five pay-period windows apart besides their arithmetic:
// names, titles, the check sheet each prints and the texts of its checks.
struct PeriodWindow {
    PeriodKind kind;
    std::string_view name; // the kind on the command line: annual, monthly, ...
    std::string_view windowName; // the window's object name
    std::string_view title;
    std::string_view printTable; // table of the print-record database
    std::string_view reportTemplate; // file name in the program folder
    std::string_view previewTitle;
    std::string_view typeEnglish; // heading of the check sheet (TypeAM)
    std::string_view typeAfrikaans;
    std::string_view dayCountMessage; // fortnightly, weekly: more days worked than a normal period
    std::string_view noDaysMessage; // fortnightly, weekly: no day worked
};

const PeriodWindow& periodWindow(PeriodKind kind);

} // namespace nettora
