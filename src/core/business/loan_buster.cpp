/*
 * Compares a loan as it stands with the same loan under an extra monthly payment. The base figures
 * come first, because they decide whether the extra is evaluated at all; only then does the period
 * search run. Each early return leaves the shared repayment at the base figure set before the
 * branches.
 */
#include "core/business/loan_buster.h"

namespace nettora {

namespace {

double notBelowZero(double amount)
{
    return amount < 0.0 ? 0.0 : amount;
}

} // namespace

BusterResults calculateLoanBuster(const LoanBusterInputs& inputs, const BusterResults& previous)
{
    BusterResults r { .loan = inputs };
    const double i = monthlyRate(static_cast<double>(inputs.rate));
    const std::int16_t period = inputs.period;
    r.baseRepayment = annuityRepayment(i, period, inputs.principal);
    // With a rate or period of 0 the repayment is 0, so this would otherwise show minus the
    // principal.
    r.baseInterest = notBelowZero(r.baseRepayment * period - inputs.principal);
    r.baseTotal = notBelowZero(r.baseRepayment * period);
    r.loanRepayment = r.baseRepayment;

    // On a repayment of 1000, an extra of 10000 is still evaluated and 10000.01 is not. When the
    // base repayment is 0, any extra above 0 ends here.
    if (10.0 * r.baseRepayment < inputs.extra) {
        r.newPeriod = previous.newPeriod;
        r.newRepayment = previous.newRepayment;
        r.newInterest = previous.newInterest;
        r.newTotal = previous.newTotal;
        r.totalSaving = previous.totalSaving;
        r.outcome = BusterOutcome::ExtraNotEvaluated;
        return r;
    }
    if (inputs.extra == 0.0) {
        r.newPeriod = period;
        r.newRepayment = r.baseRepayment;
        r.newInterest = r.baseInterest;
        r.newTotal = r.baseTotal;
        r.outcome = BusterOutcome::NoExtra;
        return r;
    }

    const PeriodSearchResult found = searchPeriod(inputs.principal, i, r.baseRepayment + (inputs.extra - 0.01));
    if (found.outcome == PeriodOutcome::ClearsInFirstMonth || found.outcome == PeriodOutcome::NoPeriodWithin600Months) {
        // Without a period the search would leave 0 months, and the saving
        // would be every repayment of the loan.
        const bool firstMonth = found.outcome == PeriodOutcome::ClearsInFirstMonth;
        r.outcome = firstMonth ? BusterOutcome::ClearsInFirstMonth : BusterOutcome::NoPeriodWithin600Months;
        r.refusal = Refusal { .message = firstMonth ? kBusterClearsInFirstMonthMessage : kBusterNoPeriodMessage };
        return r;
    }
    // The search answers at most 600 months.
    r.newPeriod = static_cast<std::int16_t>(found.period);
    r.newRepayment = found.repayment;
    r.loanRepayment = found.repayment;
    // The search may raise the payment: a base of 1000 and an extra of 100 answered with 1100.37
    // makes the extra 100.37.
    r.loan.extra = found.repayment - r.baseRepayment;
    r.newInterest = notBelowZero(r.newRepayment * r.newPeriod - inputs.principal);
    r.newTotal = notBelowZero(r.newRepayment * r.newPeriod);
    r.totalSaving = period * r.baseRepayment - r.newPeriod * r.newRepayment;
    r.outcome = BusterOutcome::Evaluated;
    return r;
}

} // namespace nettora
