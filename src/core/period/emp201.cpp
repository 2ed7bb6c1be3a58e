/*
 * Builds the monthly return from calculated pay rows. emp201Row turns a job into a row,
 * emp201Months adds the rows up by calendar month and works out each employee's incentive, and
 * settleEmp201Months then walks the months in order, because each needs what the one before it
 * carried over. Sums are kept in whole cents, so adding them loses nothing.
 */
#include "core/period/emp201.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace nettora {

std::string Emp201Month::monthText() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", year, month);
    return text;
}

std::vector<Emp201Month> emp201Months(std::span<const Emp201Row> rows, bool sdlExempt)
{
    struct Pay {
        double remuneration = 0.0;
        EtiEmployee eti;
    };
    // By month, then by employee (a row without a number by its place).
    std::map<std::pair<int, int>, Emp201Month> months;
    std::map<std::tuple<int, int, std::string>, Pay> pay;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Emp201Row& r = rows[i];
        const CivilDate d = civilDateOf(r.payDate);
        Emp201Month& m = months[{ d.year, d.month }];
        m.year = d.year;
        m.month = d.month;
        ++m.rows;
        m.paye += r.figures.paye;
        m.uifEmployee += r.figures.uifEmployee;
        m.uifEmployer += r.figures.uifEmployer;
        m.sdl += r.figures.sdl;
        // The row's place stands in for a missing number, so two unnumbered rows never share an
        // incentive; the row at index 3 becomes "#3".
        const std::string who = r.employee.empty() ? "#" + std::to_string(i) : r.employee;
        // try_emplace leaves an existing entry alone, which keeps the first row's age and dates
        // while the pay adds up. Two fortnightly rows of 1 500 make 3 000 and earn 1 000 once, not
        // 750 twice.
        const auto [it, first] = pay.try_emplace({ d.year, d.month, who }, Pay { 0.0, r.eti });
        it->second.remuneration += r.remuneration;
    }
    for (const auto& [key, p] : pay) {
        Emp201Month& m = months[{ std::get<0>(key), std::get<1>(key) }];
        m.eti += shownCentsOf(employmentTaxIncentive(p.eti, p.remuneration).amount);
    }
    std::vector<Emp201Month> list;
    list.reserve(months.size());
    // The map is ordered by year and month, which gives the calendar order the settling relies on.
    for (const auto& [key, m] : months)
        list.push_back(m);
    settleEmp201Months(list, sdlExempt);
    return list;
}

void settleEmp201Months(std::span<Emp201Month> months, bool sdlExempt)
{
    std::int64_t carried = 0;
    for (Emp201Month& m : months) {
        if (sdlExempt)
            m.sdl = 0;
        m.etiBroughtForward = carried;
        const std::int64_t available = m.eti + carried;
        // The set-off stops at the PAYE, and negative PAYE counts as nil. With 80 000 cents of
        // PAYE and 100 000 available, 80 000 is used and 20 000 is carried into the next month's
        // available amount.
        m.etiUsed = std::min(available, std::max<std::int64_t>(0, m.paye));
        m.etiCarried = available - m.etiUsed;
        carried = m.etiCarried;
        m.total = m.paye - m.etiUsed + m.uif() + m.sdl;
    }
}

std::optional<Emp201Row> emp201Row(const PeriodJob& job, const PeriodCase& c)
{
    if (!job.kind || *job.kind == PeriodKind::Annual || !c.refusal.empty())
        return std::nullopt;
    const PeriodInputs& in = c.inputs;
    return Emp201Row { .employee = job.employeeNumber,
        .payDate = periodJobPayDate(job, in),
        .figures = payrollFigures(in, c.results),
        .remuneration = periodRemuneration(in, job.settings),
        .eti = { in.age, in.employedSince, in.etiMonths, in.etiQualifies } };
}

} // namespace nettora
