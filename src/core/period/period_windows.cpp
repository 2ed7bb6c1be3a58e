/*
 * Holds the fixed names and texts of the five pay-period windows in one constant table and hands
 * out a row by its kind. The check sheet and its working page take their table name, headings and
 * title from here.
 */
#include "core/period/period_windows.h"

#include <array>

namespace nettora {

namespace {

// The rows must stand in the order of PeriodKind's values, because the lookup goes by position and
// does not compare the kind stored in the row. Annual, monthly and daily have empty day-count
// messages.
constexpr std::array<PeriodWindow, 5> kWindows { {
    { PeriodKind::Annual, "annual", "frmAnnual", "Annual", "IRP5Ann", "Annual.rpt",
        "Annual - To export printout click on the suitcase button or goto Help", "Annual Check", "Jaarlikse Inkomste",
        {}, {} },
    { PeriodKind::Monthly, "monthly", "frmMonthly", "Monthly", "IRP5Mon", "Monthly.rpt",
        "Monthly - To export printout click on the suitcase button or goto Help", "Monthly Check",
        "Maandelikse Inkomste", {}, {} },
    { PeriodKind::Fortnightly, "fortnightly", "frmFortNight", "Fortnightly", "IRP5Week", "FortNightly.rpt",
        "FortNightly - To export printout click on the suitcase button or goto Help", "Fortnightly Check",
        "Twee Weeklikse Inkomste",
        "The number of 'Normal fortnight' days must be = to or larger than 'This fortnight'.",
        "The number of 'This fortnight' days must be larger than 0." },
    { PeriodKind::Weekly, "weekly", "frmWeekly", "Weekly", "IRP5Week", "Weekly.rpt",
        "Weekly - To export printout click on the suitcase button or goto Help", "Weekly Check", "Weeklikse Inkomste",
        "The number of 'Normal work-week' days must be = to or larger than 'This work-week'.",
        "The number of 'This work-week' days must be larger than 0." },
    { PeriodKind::Daily, "daily", "frmDaily", "Daily", "IRP5Day", "Daily.rpt",
        "Daily - To export printout click on the suitcase button or goto Help", "Daily Check", "Daaglikse Inkomste", {},
        {} },
} };

} // namespace

// The kind must be one of the five, as its number is used unchecked as an index. The reference
// points into the constant table and stays valid for the program's whole run.
const PeriodWindow& periodWindow(PeriodKind kind)
{
    return kWindows[static_cast<std::size_t>(kind)];
}

} // namespace nettora
