/*
 * Holds the fixed table that gives each kind of salary-package window its names, wording and
 * report template, and looks entries up by kind. The table is built at compile time and lives for
 * the whole program, so the span and references handed out stay valid.
 */
#include "core/package/package_windows.h"

#include <array>

namespace nettora {

namespace {

// Entries are filled by position in the order of PackageWindow's members; all after the kind are
// strings, so two swapped texts would still compile.
constexpr std::array<PackageWindow, 4> kWindows { {
    { kNetToGrossMonthly, "frmNettoraMon", "Nettora : Monthly Calculation",
        "Nettora Salary Package Calculation : Monthly", "Net monthly salary required", "Nettora.rpt",
        "Nettora2015 Monthly - To export printout click on the suitcase button or goto Help",
        "Net monthly salary required", "Gross salary", "Skills levy" },
    { kNetToGrossAnnual, "frmNettoraAnn", "Nettora : Annual Calculation", "Nettora Salary Package Calculation : Annual",
        "Net annual salary required", "Nettora.rpt",
        "Nettora2015 Annual - To export printout click on the suitcase button or goto Help",
        "Net annual salary required", "Gross salary", "Skills levy" },
    // The gross-to-net windows write the net-to-gross wording for the main
    // amount; their templates print their own captions.
    { kGrossToNetMonthly, "frmSvraMon", "Salvora : Monthly Calculation", "Salvora Salary Package Calculation : Monthly",
        "Net monthly salary required", "SlvrTax.rpt",
        "Salvora2011 Monthly - To export printout click on the suitcase button or goto Help", "Total package amount",
        "Net salary(take-home)", "Skills Development Levy" },
    { kGrossToNetAnnual, "frmSvraAnn", "Salvora : Annual Calculation", "Salvora Salary Package Calculation : Annual",
        "Net annual salary required", "Slvrtax.rpt",
        "Salvora2011 Annual - To export printout click on the suitcase button or goto Help", "Total package amount",
        "Net salary(take-home)", "Skills levy" },
} };

} // namespace

std::span<const PackageWindow> packageWindows()
{
    return kWindows;
}

const PackageWindow& packageWindow(PackageKind kind)
{
    for (const PackageWindow& w : kWindows) {
        if (w.kind == kind)
            return w;
    }
    // Reached only for a kind that matches no entry; the function must still return a reference,
    // so the first entry, the monthly net-to-gross window, stands in.
    return kWindows.front();
}

} // namespace nettora
