#pragma once

#include "core/common/day_number.h"

namespace nettora {

// The figures of the tax law for the year of assessment
// 1 March 2014 - 28 February 2015. Every calculator takes them from here.
namespace taxyear {

inline constexpr DayNumber kYearStart = 41699; // 01/03/2014
inline constexpr DayNumber kYearEnd = 42063; // 28/02/2015
inline constexpr DayNumber kFirstMonthEnd = 41729; // 31/03/2014

inline constexpr double kPrimaryRebate = 12726.0;
inline constexpr double kRebateFrom65 = 19836.0; // primary plus secondary 7 110
inline constexpr double kRebateFrom75 = 22203.0; // primary plus 9 477

// Medical scheme fees tax credit per month.
inline constexpr double kMedCreditFirstTwo = 257.0; // each of the first two beneficiaries
inline constexpr double kMedCreditFurther = 172.0; // each further beneficiary
// Additional medical credit from age 65: this share of
// (contributions - 3 x the fees credit).
inline constexpr double kAddMedCreditFactor = 0.333;

// Retirement-annuity limits (annual): the greatest of A = 3 500 less the
// employee's pension contributions, B = 1 750 and C = 15% of
// non-retirement-funding income.
inline constexpr double kRALimitA = 3500.0;
inline constexpr double kRALimitB = 1750.0;
inline constexpr double kRALimitCShare = 0.15;

// Company-car fringe benefit per month as a share of the car's value.
inline constexpr double kCarBenefitRate = 0.035;
inline constexpr double kCarBenefitRateWithPlan = 0.0325;

inline constexpr double kTopBracketCeiling = 9999999999.0;

// The rebate of the taxpayer's age band (ages in whole years).
double rebateForAge(int age);

// Medical scheme fees tax credit for one month and n beneficiaries.
double monthlyMedCredit(double beneficiaries);

// Medical scheme fees tax credit for a year counted in beneficiary-months:
// 257 for each of the first 24, 172 for each further one.
double annualMedCreditByBeneficiaryMonths(double beneficiaryMonths);

} // namespace taxyear

// The program-wide values of the income-tax table. TaxableIncome is the
// input; the other six are what the last table look-up found.
struct IncomeTaxValues {
    double taxableIncome = 0.0;
    double normalTax = 0.0;
    double marginalRate = 0.0;
    double bracketFloor = 0.0;
    double bracketCeiling = 0.0;
    double bracketBaseTax = 0.0;
    double bracketExcessTax = 0.0;
};

// Looks TaxableIncome up in the year's table and fills the six outputs:
// normal tax before rebates and credits, unrounded. An income equal to a
// bracket bound belongs to the lower bracket; a negative income falls in the
// first bracket and gives a negative tax.
void calculateIncomeTax(IncomeTaxValues& values);

// Normal tax on an annual taxable income, for callers that need only the
// figure (the same table as calculateIncomeTax).
double normalTaxOn(double taxableIncome);

} // namespace nettora
