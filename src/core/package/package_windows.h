#pragma once

#include "core/package/package.h"

#include <span>
#include <string_view>

namespace nettora {

// What tells the four salary-package windows apart besides their
// calculation: names, captions, labels, and the report each prints.
struct PackageWindow {
    PackageKind kind;
    std::string_view windowName; // the window's object name
    std::string_view caption;
    std::string_view monAnn; // heading of the printed package
    std::string_view monAnnSal; // label of the main amount on the print record
    std::string_view reportTemplate; // file name in the program folder
    std::string_view previewTitle;
    std::string_view mainInputLabel; // numNetMonSalReq
    std::string_view mainResultLabel; // numGrossSal
    std::string_view skillsLevyLabel;
};

std::span<const PackageWindow> packageWindows();
const PackageWindow& packageWindow(PackageKind kind);

} // namespace nettora
