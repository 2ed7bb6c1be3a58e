/*
 * Checks the inputs of a pay period and works out its tax, medical credits, UIF, S.D.L. and
 * employment tax incentive. calculatePeriod runs checkCalculate first and, on a refusal, returns
 * with nothing calculated; otherwise it takes the annual path or the path shared by the other
 * kinds, then adds contributions and sets credits off against the tax. It does not test the date
 * limits, which are part of checkPeriodInputs. The factors that set the kinds apart come from one
 * table, and the IncomeTaxValues passed along is overwritten by each tax lookup.
 */
#include "core/period/period.h"
#include "core/common/date_messages.h"
#include "core/period/eti.h"

#include "core/period/period_fields.h"
#include "core/period/period_windows.h"

#include <algorithm>
#include <cmath>

namespace nettora {

namespace {

// Medical credits and UIF ceilings are monthly figures of the tax law; each
// kind converts them with its own factors, exactly as its window always
// has (a fortnight is half a month for the credit but 12/26 of one for UIF).
constexpr std::array<PeriodKindRules, 5> kRules { {
    { PeriodKind::Annual, 1.0, PeriodScaling::YearDays, 1.0, 1.0, 0.0, 0.0 },
    { PeriodKind::Monthly, 12.0, PeriodScaling::MonthDays, 1.0, 1.0, 1.0, 1.0 },
    { PeriodKind::Fortnightly, 26.0, PeriodScaling::DayCounts, 1.0, 2.0, 12.0, 26.0 },
    { PeriodKind::Weekly, 52.0, PeriodScaling::DayCounts, 1.0, 4.0, 12.0, 52.0 },
    { PeriodKind::Daily, 260.0, PeriodScaling::Fixed, 12.0, 260.0, 12.0, 260.0 },
} };

// Days of the month of a date; February has 28, leap year or not.
double daysOfMonth(DayNumber day)
{
    switch (civilDateOf(day).month) {
    case 2:
        return 28.0;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30.0;
    default:
        return 31.0;
    }
}

// Position of a calendar month in the tax year: March 0 ... February 11.
int taxYearPosition(int month)
{
    // Puts months in an order that can be compared across the year end: March (3 + 9) % 12 = 0,
    // January 10, February 11.
    return (month + 9) % 12;
}

bool anyMedicalContribution(const PeriodInputs& in)
{
    return in.employerMedAid > 0.0 || in.employeeMedAid > 0.0;
}

Refusal refusal(std::string message, std::string_view title, std::string_view focus)
{
    return Refusal { .message = std::move(message), .title = std::string(title), .field = focus };
}

double extraCreditFrom65(const PeriodInputs& in, double taxCreditBens)
{
    // The credit passed in has to cover the same period as the contributions. With contributions
    // of 5000 and a credit of 700, the factor applies to 5000 - 2100 = 2900; contributions below
    // three times the credit give nil, not a negative credit.
    if (taxCreditBens > 0.0 && anyMedicalContribution(in) && in.age >= 65) {
        const double credit
            = taxyear::kAddMedCreditFactor * (in.employerMedAid + in.employeeMedAid - 3.0 * taxCreditBens);
        return std::max(0.0, credit);
    }
    return 0.0;
}

double lookUp(IncomeTaxValues& tax, double income)
{
    // Each call replaces the income held in tax, so after several lookups the caller is left with
    // the last one.
    tax.taxableIncome = income;
    calculateIncomeTax(tax);
    return tax.normalTax;
}

} // namespace

PeriodSettings periodSettings(const SetupValues& setup)
{
    // Filled by position: the order here must follow the order of the fields in PeriodSettings.
    return { setup.employeeUIF, setup.employerUIF, setup.skillLevy, setup.uifLimit, setup.taIncRate8020 };
}

std::optional<Refusal> checkStartDate(PeriodKind kind, DayNumber startDate, DayNumber endDate)
{
    // Only the other date is filled in, as the bound the start date is held against; the remaining
    // inputs keep their defaults.
    PeriodInputs in;
    in.endDate = endDate;
    if (periodStartDateLimits(kind, in).holds(startDate))
        return std::nullopt;
    return periodStartDateRefusal(kind, in, startDate);
}

std::optional<Refusal> checkEndDate(PeriodKind kind, DayNumber endDate, DayNumber startDate)
{
    PeriodInputs in;
    in.startDate = startDate;
    if (periodEndDateLimits(kind, in).holds(endDate))
        return std::nullopt;
    return periodEndDateRefusal(kind, in, endDate);
}

std::optional<Refusal> checkCalculate(PeriodKind kind, const PeriodInputs& in)
{
    const PeriodWindow& w = periodWindow(kind);
    const PeriodFields& f = periodFields(kind);
    switch (kind) {
    case PeriodKind::Monthly: {
        const CivilDate start = civilDateOf(in.startDate);
        const CivilDate end = civilDateOf(in.endDate);
        // calculatePeriodTax takes the month's length from the start date alone, so the end date
        // must fall in the same calendar month.
        if (start.month != end.month)
            return refusal(std::string(kDifferentMonthsMessage), kIncorrectDateTitle, f.endDate.name);
        if (start.day > end.day)
            return refusal(std::string(kStartAfterEndMessage), kIncorrectDateTitle, f.startDate.name);
        return {};
    }
    case PeriodKind::Fortnightly:
    case PeriodKind::Weekly:
        // Once this check and the next have passed, normalDays is at least thisDays and both are
        // above zero, so calculatePeriodTax can divide by either.
        if (in.thisDays > in.normalDays)
            return refusal(std::string(w.dayCountMessage), kIncorrectDaysTitle, "cmdCalculate");
        // Without a day worked there is nothing to annualise.
        if (in.thisDays <= 0.0)
            return refusal(std::string(w.noDaysMessage), kIncorrectDaysTitle, "cmdCalculate");
        return {};
    case PeriodKind::Annual:
        // The date boxes never let the end date come before the start date;
        // inputs from elsewhere get the end date box's message.
        if (in.endDate < in.startDate)
            return checkEndDate(kind, in.endDate, in.startDate);
        return {};
    case PeriodKind::Daily:
        return {};
    }
    return {};
}

std::optional<Refusal> checkPeriodInputs(PeriodKind kind, const PeriodInputs& in)
{
    // The first refusal found is the one returned: start date, end date, then the checks of the
    // calculation. The other kinds are scaled by day counts or a fixed factor, so their dates are
    // not tested.
    if (kind == PeriodKind::Annual || kind == PeriodKind::Monthly) {
        if (auto r = checkStartDate(kind, in.startDate, in.endDate))
            return r;
        if (auto r = checkEndDate(kind, in.endDate, in.startDate))
            return r;
    }
    return checkCalculate(kind, in);
}

const PeriodKindRules& periodKindRules(PeriodKind kind)
{
    // The kind is the index, so the rows of kRules must stay in the order of PeriodKind.
    return kRules[static_cast<std::size_t>(kind)];
}

double periodMedCredit(PeriodKind kind, const PeriodInputs& in)
{
    if (!anyMedicalContribution(in))
        return 0.0;
    const PeriodKindRules& k = periodKindRules(kind);
    // A monthly credit of 520 becomes 520 / 2 = 260 for a fortnight, 130 for a week and 520 * 12 /
    // 260 = 24 for a day.
    return taxyear::monthlyMedCredit(in.beneficiaries) * k.creditMultiplier / k.creditDivisor;
}

double annualMedCredit(const PeriodInputs& in, std::array<std::int16_t, 12>& months)
{
    // Filled before the early return, so the caller gets the counts as entered even when no credit
    // is due.
    months = in.monthBeneficiaries;
    if (!anyMedicalContribution(in))
        return 0.0;
    // A period from June to January spans positions 3 to 10: the counts of March, April, May and
    // February are set to zero and earn no credit.
    const int first = taxYearPosition(civilDateOf(in.startDate).month);
    const int last = taxYearPosition(civilDateOf(in.endDate).month);
    double credit = 0.0;
    for (int position = 0; position < 12; ++position) {
        // The array is indexed by calendar month, January at 0, while the loop runs in tax year
        // order: position 0 gives month 3, position 10 gives month 1.
        const int month = (position + 2) % 12 + 1; // March first
        std::int16_t& count = months[static_cast<std::size_t>(month - 1)];
        if (position < first || position > last)
            count = 0;
        else
            credit += taxyear::monthlyMedCredit(count);
    }
    return credit;
}

double periodRebate(std::int16_t age)
{
    return taxyear::rebateForAge(age);
}

double periodRemuneration(const PeriodInputs& in, const PeriodSettings& s)
{
    // The basis of the incentive in calculatePeriod. Unlike the taxable income below, it includes
    // the bonus and deducts no pension or retirement annuity contributions.
    return in.salary + in.commission + in.bonus + in.travelAllowance * s.taIncRate8020 + in.employerMedAid;
}

double periodTaxableIncome(const PeriodInputs& in, const PeriodSettings& s)
{
    // The bonus is left out because calculatePeriodTax adds it after annualising; included here,
    // it would be multiplied by the factor.
    return in.salary + in.commission + in.travelAllowance * s.taIncRate8020 - in.pensionContrib - in.raContrib
        + in.employerMedAid;
}

double calculatePeriodTax(PeriodKind kind, const PeriodInputs& in, const PeriodSettings& s, IncomeTaxValues& incomeTax)
{
    const PeriodKindRules& k = periodKindRules(kind);
    double factor = k.periodsPerYear;
    double monthDays = 0.0;
    double daysWorked = 0.0;
    switch (k.scaling) {
    case PeriodScaling::MonthDays:
        monthDays = daysOfMonth(in.startDate);
        // Both dates count, so the 10th to the 24th is 15 days.
        daysWorked = static_cast<double>(in.endDate - in.startDate + 1);
        if (daysWorked <= 0.0)
            return 0.0;
        // For 15 days of a 30-day month the factor is 12 * 30 / 15 = 24, so pay of 10000 stands
        // for 240000 a year.
        factor = 12.0 * monthDays / daysWorked;
        break;
    case PeriodScaling::DayCounts:
        if (in.thisDays <= 0.0 || in.normalDays <= 0.0)
            return 0.0;
        // A week with 3 of 5 normal days worked gives 52 * 5 / 3, about 86.67, in place of 52.
        factor = k.periodsPerYear * in.normalDays / in.thisDays;
        break;
    case PeriodScaling::Fixed:
    case PeriodScaling::YearDays:
        break;
    }

    const double annual = periodTaxableIncome(in, s) * factor;
    // The lookup with the bonus comes first so that incomeTax is left with the regular income,
    // which calculatePeriod hands back in its results.
    const double taxAll = lookUp(incomeTax, annual + in.bonus);
    const double taxRegular = lookUp(incomeTax, annual);
    const double rebate = periodRebate(in.age);

    // Every kind prices the bonus alike: the annual tax with it less the
    // annual tax without it, each after the rebate and never below nil, so
    // a rebate the regular pay leaves unused never charges a bonus below
    // the threshold, and a regular share is never negative.
    const double t1 = std::max(0.0, taxAll - rebate);
    const double t0 = std::max(0.0, taxRegular - rebate);
    // Undoes the annualising. With a yearly tax of 24000 and 15 of 30 days worked, the share is
    // 24000 / 12 * 15 / 30 = 1000, the same as dividing by the factor of 24.
    double share = t0 / k.periodsPerYear;
    if (k.scaling == PeriodScaling::MonthDays)
        share = t0 / 12.0 * daysWorked / monthDays;
    else if (k.scaling == PeriodScaling::DayCounts)
        share = t0 * in.thisDays / in.normalDays / k.periodsPerYear;
    // The bonus's tax falls wholly in this period; only the regular tax is spread.
    const double liability = (t1 - t0) + share;
    return std::max(0.0, liability);
}

AnnualTax calculateAnnualTax(const PeriodInputs& in, const PeriodSettings& s, IncomeTaxValues& incomeTax)
{
    const double days = static_cast<double>(in.endDate - in.startDate + 1);
    if (days <= 0.0)
        return {};
    // Travel allowance or commission switch to the income with both and to
    // taxes in whole rand.
    const bool wholeRand = in.travelAllowance + in.commission > 0.0;
    double income = wholeRand ? in.travelAllowance * s.taIncRate8020 + in.salary + in.commission - in.pensionContrib
            - in.raContrib + in.employerMedAid
                              : in.salary - in.pensionContrib - in.raContrib + in.employerMedAid;
    // A period of 73 days multiplies the income by 365 / 73 = 5 for the lookup, and the regular
    // tax is later cut back by the same ratio. From 365 days on nothing is scaled, so a leap
    // year's 366 days count as a full year.
    const bool partYear = days < 365.0;
    if (partYear)
        income = income * 365.0 / days;

    const double rebate = periodRebate(in.age);
    // Rounds down after the rebate is taken off, separately for each of the two taxes, so the
    // bonus tax is a difference of whole rand too.
    auto afterRebate = [&](double normalTax) {
        double t = normalTax - rebate;
        if (wholeRand)
            t = std::floor(t);
        return std::max(0.0, t);
    };
    const double taxAll = afterRebate(lookUp(incomeTax, income + in.bonus));
    const double taxRegular = afterRebate(lookUp(incomeTax, income));
    const double bonusTax = taxAll - taxRegular;

    AnnualTax t;
    // The bonus is paid when it is paid: its tax is never scaled to the period.
    t.taxLiability = std::max(0.0, partYear ? taxRegular * days / 365.0 + bonusTax : taxRegular + bonusTax);
    t.site = 0.0;
    t.paye = t.taxLiability;
    return t;
}

PeriodResults calculatePeriod(PeriodKind kind, const PeriodInputs& in, const PeriodSettings& s)
{
    PeriodResults r;
    r.refusal = checkCalculate(kind, in);
    if (r.refusal)
        return r;

    IncomeTaxValues tax;
    // The counts as entered; annualMedCredit replaces them with those of the months covered.
    r.monthBeneficiaries = in.monthBeneficiaries;
    if (kind == PeriodKind::Annual) {
        r.taxCreditBens = annualMedCredit(in, r.monthBeneficiaries);
        const AnnualTax annual = calculateAnnualTax(in, s, tax);
        r.taxLiability = annual.taxLiability;
        r.site = annual.site;
        r.paye = annual.paye;
    } else {
        r.taxCreditBens = periodMedCredit(kind, in);
        r.taxLiability = calculatePeriodTax(kind, in, s, tax);
    }
    r.travelTaxable = in.travelAllowance * s.taIncRate8020;

    const PeriodKindRules& k = periodKindRules(kind);
    // A divisor of zero marks the annual kind, whose UIF and S.D.L. keep their defaults.
    if (k.uifDivisor != 0.0) {
        const double remuneration = in.salary + in.employerMedAid + in.bonus + r.travelTaxable;
        // A monthly limit of 5200 gives a weekly ceiling of 5200 * 12 / 52 = 1200. The ceiling is
        // raised to at least zero below because std::clamp needs its upper bound not to be under
        // its lower one.
        const double ceiling = s.uifLimit * k.uifMultiplier / k.uifDivisor;
        // A negative pay (a correction) owes no contribution and no levy.
        const double base = std::clamp(remuneration, 0.0, std::max(0.0, ceiling));
        r.uifEmployee = base * s.employeeUIF / 100.0;
        r.uifEmployer = base * s.employerUIF / 100.0;
        // The levy has no ceiling, takes off pension and retirement annuity contributions, and
        // adds the commission that the UIF remuneration leaves out.
        r.sdl = std::max(0.0, remuneration - (in.pensionContrib + in.raContrib) + in.commission) * s.skillLevy / 100.0;
    }

    r.taxCreditContrib = extraCreditFrom65(in, r.taxCreditBens);
    const double credits = r.taxCreditBens + r.taxCreditContrib;
    // Credits beyond the tax are not paid out: a liability of 300 with credits of 500 gives a
    // deduction of nil.
    r.totalTaxDeduction = std::max(0.0, r.taxLiability - credits);
    if (kind == PeriodKind::Annual)
        r.payeShown = std::max(0.0, r.paye - credits);
    if (kind == PeriodKind::Monthly)
        r.eti = employmentTaxIncentive(
            { in.age, in.employedSince, in.etiMonths, in.etiQualifies }, periodRemuneration(in, s))
                    .amount;
    r.incomeTax = tax;
    return r;
}

} // namespace nettora
