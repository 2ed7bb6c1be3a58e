#pragma once

#include "core/common/day_number.h"
#include "core/period/eti.h"
#include "core/period/payroll_figures.h"
#include "core/period/period_job.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nettora {

// The employer's monthly return of a run: for each calendar month the PAYE
// withheld, less the employment tax incentive (never below nil, the excess
// carried to the next month), both portions of UIF, the skills development
// levy, and the total paid over. Amounts in cents, each the exact sum of the
// figures of the rows it covers.

// One calculated row as the return reads it.
struct Emp201Row {
    std::string employee; // the employee number; rows without one stand alone
    DayNumber payDate = 0;
    PayrollFigures figures;
    double remuneration = 0.0; // the period's, as the incentive reads it
    EtiEmployee eti;
};

struct Emp201Month {
    int year = 0;
    int month = 0;
    long rows = 0;
    std::int64_t paye = 0; // withheld
    std::int64_t eti = 0; // the month's incentive
    std::int64_t etiBroughtForward = 0; // carried from the month before
    std::int64_t etiUsed = 0; // set off against the PAYE
    std::int64_t etiCarried = 0; // carried to the next month
    std::int64_t uifEmployee = 0;
    std::int64_t uifEmployer = 0;
    std::int64_t sdl = 0; // nil where the employer is exempt
    std::int64_t total = 0; // PAYE less the incentive used, UIF and S.D.L.

    std::int64_t uif() const { return uifEmployee + uifEmployer; }
    // "2014-03".
    std::string monthText() const;
};

// The months the rows are paid in, in calendar order. Each employee's
// incentive is worked out once a month on all the remuneration paid in it
// (several weekly or fortnightly rows under one employee number), with the
// first of those rows' age, employment date and months claimed. The
// incentive left over from one month is set off in the next.
std::vector<Emp201Month> emp201Months(std::span<const Emp201Row> rows, bool sdlExempt);

// Months whose rows, PAYE, incentive, UIF and S.D.L. are added up, in
// calendar order, made into returns: the incentive brought forward, set off
// against the PAYE and carried on, the S.D.L. nil where the employer is
// exempt, and the totals.
void settleEmp201Months(std::span<Emp201Month> months, bool sdlExempt);

// A calculated job as the return reads it; none for an annual calculation
// (the year's tax, not a month's withholding) or a refused one.
std::optional<Emp201Row> emp201Row(const PeriodJob& job, const PeriodCase& calculated);

} // namespace nettora
