#pragma once

#include "core/package/package.h"

namespace nettora {

// What both calculations fix before they work on the salary: the car
// benefit, the rebate of the age band, the medical credits and the two
// corrections they make to the inputs.
struct PackageStart {
    double carFringeBenefit = 0.0; // per period
    double rebate = 0.0; // annual
    double medicalCredit = 0.0; // per period
    double additionalMedicalCredit = 0.0; // per period
    int beneficiaries = 0; // 0 when no medical contribution is entered
    double medicalDeductions = 0.0; // 0 below age 65
};

PackageStart packageStart(const PackageInputs& inputs, const SetupValues& setup, PackagePeriod period);

// The allowed retirement-annuity deduction: without a directive the entered
// amount up to the greatest of the three limits, with one the entered amount.
double allowedRetirementAnnuity(double entered, bool hasDirective, double limitA, double limitB, double limitC);

// Retirement-annuity limits A and B for one period of the window: A is
// R 3 500 a year less the employee's pension, B is R 1 750 a year.
double raLimitA(double pensionPerPeriod, PackagePeriod period);
double raLimitB(PackagePeriod period);

// Employees' tax for one period on that period's taxable income: the income
// is annualised (a negative one taxed as 0), looked up in the table, the
// rebate taken off (never below 0) and the tax brought back to the period.
struct PeriodTax {
    IncomeTaxValues incomeTax; // the look-up, TaxableIncome being the annual income
    double taxDue = 0.0; // per period
    bool negativeIncome = false; // the annual income was below 0 and taxed as 0
    bool rebateExceedsTax = false; // the rebate took the tax below 0
};
PeriodTax periodTax(double taxablePerPeriod, double rebate, PackagePeriod period);

// Unemployment insurance on one period's remuneration, up to the monthly
// limit times the months of the period.
struct UifShares {
    double employee = 0.0;
    double employer = 0.0;
    bool overLimit = false; // the limit applied
};
UifShares uifShares(double remuneration, const SetupValues& setup, PackagePeriod period);

// True when any of the four pension and provident percentages is above 0;
// limit C then leaves the salary out.
bool anyFundPercentage(const SetupValues& setup);

} // namespace nettora
