#pragma once

#include "package/package.h"

namespace nettora {

// What both calculations fix before they work on the salary: the car
// benefit, the rebate of the age band, the medical credits and the two
// corrections they make to the inputs.
struct PackageStart {
    double CarFringeBenefit = 0.0; // per period
    double rebate = 0.0; // annual
    double MedCredit = 0.0; // per period
    double AddMedCredit = 0.0; // per period
    int beneficiaries = 0; // 0 when no medical contribution is entered
    double medicalDeductions = 0.0; // 0 below age 65
};

PackageStart packageStart(const PackageInputs& inputs, const SetupValues& setup, PackagePeriod period);

// The allowed retirement-annuity deduction: without a directive the entered
// amount up to the greatest of the three limits, with one the entered amount.
double allowedRetirementAnnuity(double entered, char directive, double limitA, double limitB, double limitC);

// True when any of the four pension and provident percentages is above 0;
// limit C then leaves the salary out.
bool anyFundPercentage(const SetupValues& setup);

} // namespace nettora
