#pragma once

#include "core/common/day_number.h"
#include "core/common/refusal.h"
#include "core/settings/setup_values.h"
#include "core/taxyear/tax_year.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nettora {

// The five pay-period calculators. They share one engine and differ only in
// the constants of their kind (periodKindRules).
enum class PeriodKind {
    Annual,
    Monthly,
    Fortnightly,
    Weekly,
    Daily,
};

inline constexpr std::array<PeriodKind, 5> kPeriodKinds {
    PeriodKind::Annual,
    PeriodKind::Monthly,
    PeriodKind::Fortnightly,
    PeriodKind::Weekly,
    PeriodKind::Daily,
};

// The working values of a pay-period window, amounts per period of its kind.
// Fields a kind does not have stay at their defaults and are not read.
struct PeriodInputs {
    std::int16_t age = 0;
    double salary = 0.0;
    double employerMedAid = 0.0; // a taxable benefit
    double employeeMedAid = 0.0;
    double commission = 0.0;
    double bonus = 0.0; // taxed in full in the period it is paid
    double travelAllowance = 0.0;
    std::int16_t beneficiaries = 0; // medical aid members with the principal member; not annual
    double pensionContrib = 0.0; // allowable, as entered
    double raContrib = 0.0; // allowable, as entered
    DayNumber startDate = taxyear::kYearStart; // annual and monthly: first day worked
    DayNumber endDate = taxyear::kYearEnd; // annual and monthly: last day worked
    double normalDays = 0.0; // fortnightly and weekly: days of a normal period
    double thisDays = 0.0; // fortnightly and weekly: days worked in this period
    // Annual: medical aid beneficiaries of each calendar month, January at
    // index 0 (use monthCount / setMonthCount with the month number).
    std::array<std::int16_t, 12> monthBeneficiaries {};
    // The employment tax incentive (not annual): the day the employment
    // began, the qualifying months claimed before this one, and whether the
    // practitioner confirms what the program cannot know (not a domestic
    // worker nor a connected person, paid at least the minimum wage).
    DayNumber employedSince = taxyear::kYearStart;
    std::int16_t etiMonths = 0;
    bool etiQualifies = false;
};

inline std::int16_t monthCount(const PeriodInputs& in, int month)
{
    return in.monthBeneficiaries.at(static_cast<std::size_t>(month - 1));
}

inline void setMonthCount(PeriodInputs& in, int month, std::int16_t count)
{
    in.monthBeneficiaries.at(static_cast<std::size_t>(month - 1)) = count;
}

// The inputs of a freshly opened window of the kind, from the defaults of its
// field table: all zero but the dates (the whole tax year; monthly: March
// 2014) and the day counts (fortnightly 14 and 14, weekly 7 and 7).
PeriodInputs defaultPeriodInputs(PeriodKind kind);

// The five rates every pay-period window keeps in table Setup.
struct PeriodSettings {
    double employeeUIF = 0.0; // percent
    double employerUIF = 0.0; // percent
    double skillLevy = 0.0; // percent
    double uifLimit = 0.0; // rand per month
    double taIncRate8020 = 0.0; // share of the travel allowance taxed, 0.8 or 0.2
};

PeriodSettings periodSettings(const SetupValues& setup);

inline constexpr std::string_view kIncorrectDaysTitle = "Incorrect Number of Days";
inline constexpr std::string_view kDifferentMonthsMessage
    = "The Start and End dates entered must be for the same Month";
inline constexpr std::string_view kStartAfterEndMessage = "The Start date entered must be before the End date";

// The start date box: annual dates lie from 1 March 2014 up to the current
// end date, monthly ones anywhere in the tax year.
std::optional<Refusal> checkStartDate(PeriodKind kind, DayNumber startDate, DayNumber endDate);
// The end date box: annual dates lie from the current start date, monthly
// ones from 1 March 2014, up to 28 February 2015. The message names the
// start date either way.
std::optional<Refusal> checkEndDate(PeriodKind kind, DayNumber endDate, DayNumber startDate);
// What Calculate checks before it computes anything: monthly, the same
// month and the start day not after the end day (month and day numbers
// only); fortnightly and weekly, the day counts. Annual and daily check
// nothing.
std::optional<Refusal> checkCalculate(PeriodKind kind, const PeriodInputs& inputs);
// Everything a set of inputs must pass that did not come through the
// window's boxes: the two dates (annual, monthly), then checkCalculate.
std::optional<Refusal> checkPeriodInputs(PeriodKind kind, const PeriodInputs& inputs);

// The per-kind constants: how the period's income becomes an annual one and
// its tax comes back, how the monthly medical credit and the UIF ceiling
// convert to the period. Every kind taxes a bonus alike: the difference
// of the annual taxes with and without it, each after the rebate.
enum class PeriodScaling {
    MonthDays, // monthly: 12 x days of the month / days worked
    DayCounts, // fortnightly, weekly: periods x normal days / days worked
    Fixed, // daily: 260 working days
    YearDays, // annual: 365 / days of the period when shorter than a year
};

struct PeriodKindRules {
    PeriodKind kind;
    double periodsPerYear; // 12, 26, 52, 260; 1 for annual
    PeriodScaling scaling;
    // Credit of the period = monthly credit x multiplier / divisor.
    double creditMultiplier;
    double creditDivisor;
    // UIF ceiling of the period = UIFLimit x multiplier / divisor; no UIF
    // or S.D.L. when the divisor is 0.
    double uifMultiplier;
    double uifDivisor;
};

const PeriodKindRules& periodKindRules(PeriodKind kind);

// Medical scheme fees tax credit of one period for `beneficiaries` members
// (not annual); 0 without a medical contribution.
double periodMedCredit(PeriodKind kind, const PeriodInputs& inputs);

// The annual credit month by month over the months of the period; with a
// medical contribution entered, `months` is set to the counts the window
// keeps afterwards (months outside the period cleared).
double annualMedCredit(const PeriodInputs& inputs, std::array<std::int16_t, 12>& months);

// The rebate of the age band: 12 726, from 65 19 836, from 75 22 203.
double periodRebate(std::int16_t age);

// The remuneration of one period as the employment tax incentive reads it:
// the cash pay (salary, commission, bonus), the taxed part of the travel
// allowance and the employer's medical aid contribution.
double periodRemuneration(const PeriodInputs& inputs, const PeriodSettings& settings);

// Taxable income of one period before annualising.
double periodTaxableIncome(const PeriodInputs& inputs, const PeriodSettings& settings);

// Tax of the period after the rebate, before medical credits (monthly,
// fortnightly, weekly, daily). `incomeTax` ends holding the look-up of the
// annual equivalent without the bonus. Call only after checkCalculate
// passed; without a day worked it returns 0 and looks nothing up.
double calculatePeriodTax(
    PeriodKind kind, const PeriodInputs& inputs, const PeriodSettings& settings, IncomeTaxValues& incomeTax);

struct AnnualTax {
    double taxLiability = 0.0;
    double site = 0.0;
    double paye = 0.0;
};

// Tax of the year or of the part of it from StartDate to EndDate.
AnnualTax calculateAnnualTax(const PeriodInputs& inputs, const PeriodSettings& settings, IncomeTaxValues& incomeTax);

struct PeriodResults {
    double travelTaxable = 0.0; // unrounded; the monthly window shows it in whole rand
    double taxLiability = 0.0; // after the rebate, before medical credits
    double taxCreditBens = 0.0;
    double taxCreditContrib = 0.0; // the extra credit from 65
    double totalTaxDeduction = 0.0;
    double uifEmployee = 0.0; // not annual
    double uifEmployer = 0.0;
    double sdl = 0.0;
    double site = 0.0; // annual, always 0
    double paye = 0.0; // annual, before medical credits
    double payeShown = 0.0; // annual: PAYE less the credits, not below 0
    // Monthly: the month's employment tax incentive on this period's
    // remuneration (the other kinds' is worked out on the month's rows).
    double eti = 0.0;

    // Annual: the month counts as the window holds them after Calculate.
    std::array<std::int16_t, 12> monthBeneficiaries {};

    // Set when the Calculate was refused; the window then keeps what it
    // showed, and none of the figures above is meaningful.
    std::optional<Refusal> refusal;
    // The last income-tax look-up, for the program-wide tax values: its
    // TaxableIncome is the annual equivalent without the bonus. Empty when
    // the Calculate was refused.
    std::optional<IncomeTaxValues> incomeTax;
};

// One press of Calculate: checkCalculate, then the medical credit, the tax,
// the travel portion, UIF and S.D.L., the extra credit from 65 and the
// total, in that order.
PeriodResults calculatePeriod(PeriodKind kind, const PeriodInputs& inputs, const PeriodSettings& settings);

} // namespace nettora
