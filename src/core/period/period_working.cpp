/*
 * Lays out the steps from pay to total tax deduction as labelled figures, and makes a printable
 * page of them. The final amounts come from calculatePeriod, while the steps between are worked
 * out again here with the same inputs and settings. A change to the calculation's formulas
 * therefore has to be carried into these steps, or the page would no longer explain its own total.
 */
#include "core/period/period_working.h"

#include "core/common/display_format.h"
#include "core/common/text.h"
#include "core/period/period_windows.h"
#include "core/print/working_record.h"

#include <algorithm>

namespace nettora {

namespace {

std::string money(double v)
{
    return formatNumber(v, pattern::kMoney);
}

// The rate is already in percent, so 1 reads as 1% and nothing is multiplied by 100.
std::string percent(double rate)
{
    return plainNumber(rate) + "%";
}

// The bracket of an annual income, as the tax table gives it.
std::string bracketOf(double income)
{
    // Only the income is set; the calculation fills in the bracket's base tax, rate and floor on
    // the same object.
    IncomeTaxValues t;
    t.taxableIncome = income;
    calculateIncomeTax(t);
    return "R" + money(t.bracketBaseTax) + " plus " + percent(t.marginalRate) + " of what is above R"
        + money(t.bracketFloor);
}

} // namespace

std::vector<WorkingStep> periodWorking(PeriodKind kind, const PeriodInputs& in, const PeriodSettings& s)
{
    const PeriodResults r = calculatePeriod(kind, in, s);
    // A refused period has no figures to explain, so the caller gets an empty list.
    if (r.refusal)
        return {};
    std::vector<WorkingStep> w;
    const PeriodKindRules& k = periodKindRules(kind);
    // A zero divisor marks a kind without UIF and S.D.L. steps, and skipping it also keeps the
    // ceiling from dividing by zero.
    if (k.uifDivisor != 0.0) {
        const double remuneration = in.salary + in.employerMedAid + in.bonus + r.travelTaxable;
        // Brings the monthly limit to the period's length: a limit of 10000 with multiplier 12 and
        // divisor 52 would give 2307.69.
        const double ceiling = s.uifLimit * k.uifMultiplier / k.uifDivisor;
        w.push_back({ "UIF ceiling of the period (R" + money(s.uifLimit) + " a month)", ceiling });
        w.push_back({ "UIF base: the remuneration up to the ceiling", std::clamp(remuneration, 0.0, ceiling) });
        w.push_back({ "UIF contribution employee at " + percent(s.employeeUIF), r.uifEmployee });
        w.push_back({ "UIF contribution employer at " + percent(s.employerUIF), r.uifEmployer });
        // Commission counts here but not in the UIF base, and no ceiling applies. Remuneration of
        // 10000, pension 500, R/A 300 and commission 1000 give 10200.
        w.push_back({ "S.D.L. base: remuneration less pension and R/A, with commission",
            std::max(0.0, remuneration - (in.pensionContrib + in.raContrib) + in.commission) });
        w.push_back({ "S.D.L. at " + percent(s.skillLevy), r.sdl });
    }
    const double income = r.incomeTax ? r.incomeTax->taxableIncome : 0.0;
    const double rebate = periodRebate(in.age);
    if (kind == PeriodKind::Annual) {
        w.push_back({ "Taxable income of the year (of the part worked, as a year)", income });
    } else {
        const double period = periodTaxableIncome(in, s);
        w.push_back({ "Taxable income of the period", period });
        // Read back from the two incomes: 240000 over 20000 shows 12. A period without income
        // shows 0 instead of dividing by zero.
        w.push_back({ "Annualising factor", period != 0.0 ? income / period : 0.0 });
        w.push_back({ "Annual equivalent", income });
    }
    const double taxRegular = normalTaxOn(income);
    w.push_back({ "Normal tax on it: " + bracketOf(income), taxRegular });
    w.push_back({ "Less the rebate for age " + std::to_string(in.age), -rebate });
    w.push_back({ "Annual tax after the rebate, not below nil", std::max(0.0, taxRegular - rebate) });
    if (in.bonus != 0.0) {
        const double withBonus = normalTaxOn(income + in.bonus);
        w.push_back({ "Annual equivalent with the bonus", income + in.bonus });
        w.push_back({ "Tax with the bonus after the rebate, not below nil", std::max(0.0, withBonus - rebate) });
        // Each tax is held at nil before subtracting, so unused rebate reduces the bonus part.
        // With tax of 10000, 20000 with the bonus and a rebate of 17000, the part is 3000 - 0 =
        // 3000, not 10000.
        w.push_back({ "Bonus part: the difference, taxed whole in this period",
            std::max(0.0, withBonus - rebate) - std::max(0.0, taxRegular - rebate) });
    }
    w.push_back({ kind == PeriodKind::Annual ? "Tax liability of the year (of the part worked)"
                                             : "Tax liability of the period: the regular part brought back, with "
                                               "the bonus part",
        r.taxLiability });
    // Credits are shown as negative figures, and a nil credit gets no line.
    if (r.taxCreditBens != 0.0)
        w.push_back({ "Less the medical scheme fees tax credit", -r.taxCreditBens });
    if (r.taxCreditContrib != 0.0)
        w.push_back({ "Less the additional medical credit from 65", -r.taxCreditContrib });
    w.push_back({ "Total tax deduction (PAYE), not below nil", r.totalTaxDeduction });
    return w;
}

// The job's kind must be set, as it is read unchecked. The steps are calculated anew from the
// case's inputs and the job's settings, so these must be the ones the case was calculated with.
std::optional<PrintBatch> periodWorkingPage(const PeriodJob& job, const PeriodCase& calculated)
{
    if (!calculated.refusal.empty())
        return std::nullopt;
    const std::vector<WorkingStep> steps = periodWorking(*job.kind, calculated.inputs, job.settings);
    if (steps.empty())
        return std::nullopt;
    const std::string name = firstCharacters(job.employeeName, kEmployeeNameLength);
    return workingRecord("Working behind the " + std::string(periodWindow(*job.kind).title) + " check sheet",
        name.empty() ? std::string() : "For : " + name, "total tax deduction (PAYE)", steps);
}

} // namespace nettora
