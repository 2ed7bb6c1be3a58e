#pragma once

#include "core/common/field_spec.h"
#include "core/common/refusal.h"
#include "core/period/period.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace nettora {

// The calendar months in the order a tax year runs: March first.
inline constexpr std::array<int, 12> kTaxYearMonths { 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2 };

inline constexpr std::string_view kMonthCountMessage
    = "Only a maximum of 24 are allowed i.e. Principal member & first beneficiary!";

// The fields of one kind of pay-period window. Every kind has the same
// inputs under its own control names; a field the kind does not have has
// no name.
struct PeriodFields {
    FieldSpec age;
    FieldSpec salary;
    FieldSpec employerMedAid;
    FieldSpec employeeMedAid;
    FieldSpec commission;
    FieldSpec bonus;
    FieldSpec travelAllowance;
    FieldSpec beneficiaries; // not annual
    std::array<FieldSpec, 12> months; // annual: beneficiaries of each month, in tax-year order
    FieldSpec pension;
    FieldSpec ra;
    FieldSpec startDate; // annual, monthly
    FieldSpec endDate;
    FieldSpec normalDays; // fortnightly, weekly
    FieldSpec thisDays;
    FieldSpec employedSince; // not annual: the employment tax incentive
    FieldSpec etiMonths;
    FieldSpec etiQualifies;

    // The result fields. Annual holds SITE and Total out of sight; the
    // fortnightly, weekly and daily windows hold a hidden copy of the tax
    // liability as their tax deduction.
    FieldSpec travelTaxable; // monthly: beside the travel allowance, whole rand
    FieldSpec uifEmployee;
    FieldSpec uifEmployer;
    FieldSpec sdl;
    FieldSpec taxLiability;
    FieldSpec taxCreditBens;
    FieldSpec taxCreditContrib;
    FieldSpec totalTaxDeduction;
    FieldSpec paye; // annual
    FieldSpec site; // annual, out of sight
    FieldSpec total; // annual, out of sight
    FieldSpec taxDeduction; // hidden copy
    FieldSpec eti; // monthly: the month's employment tax incentive
};

const PeriodFields& periodFields(PeriodKind kind);

// The kind's inputs in the order its window shows them, each bound to the
// working values (the month boxes in tax-year order).
std::span<const InputField<PeriodInputs>> periodInputFields(PeriodKind kind);
// The kind's results in the order its window holds them.
std::span<const ResultField<PeriodResults>> periodResultFields(PeriodKind kind);
// Whether the window shows the result, or holds it out of sight.
bool periodResultShown(PeriodKind kind, const FieldSpec& result);

// The refusal of a value typed into a date box: annual start and end dates
// keep to each other and the tax year, monthly ones to the tax year; the
// end date's message names the start date. A day of kNoDate is text that is
// no date at all.
Refusal periodStartDateRefusal(PeriodKind kind, const PeriodInputs& inputs, DayNumber typed);
Refusal periodEndDateRefusal(PeriodKind kind, const PeriodInputs& inputs, DayNumber typed);
// The days a date box takes, given the other date as it stands.
DateLimits periodStartDateLimits(PeriodKind kind, const PeriodInputs& inputs);
DateLimits periodEndDateLimits(PeriodKind kind, const PeriodInputs& inputs);

} // namespace nettora
