#include "core/business/loan_buster.h"

namespace nettora {

namespace {

double busterMonthlyRate(const LoanBusterValues& buster)
{
    return monthlyRate(static_cast<double>(buster.busterRate));
}

double notBelowZero(double amount)
{
    return amount < 0.0 ? 0.0 : amount;
}

} // namespace

void BRPAYMENT(const LoanBusterValues& buster, std::int16_t WorkPeriod, double& LoanRepayment)
{
    LoanRepayment = annuityRepayment(busterMonthlyRate(buster), WorkPeriod, buster.busterPrincipal);
}

void BPAMOUNT(LoanBusterValues& buster, std::int16_t WorkPeriod, double LoanRepayment)
{
    buster.busterPrincipal = annuityPrincipal(busterMonthlyRate(buster), WorkPeriod, LoanRepayment);
}

PeriodOutcome BPER(const LoanBusterValues& buster, std::int16_t& WorkPeriod, double& LoanRepayment)
{
    const PeriodSearchResult r = searchPeriod(buster.busterPrincipal, busterMonthlyRate(buster), LoanRepayment);
    // The search answers at most 600 months.
    WorkPeriod = static_cast<std::int16_t>(r.period);
    LoanRepayment = r.repayment;
    return r.outcome;
}

BusterResults BBCalc(
    LoanBusterValues& buster, std::int16_t BusterPeriod, double& LoanRepayment, const BusterResults& previous)
{
    BusterResults r;
    std::int16_t WorkPeriod = BusterPeriod;
    BRPAYMENT(buster, WorkPeriod, LoanRepayment);
    r.baseRepayment = LoanRepayment;
    r.baseInterest = notBelowZero(r.baseRepayment * BusterPeriod - buster.busterPrincipal);
    r.baseTotal = notBelowZero(r.baseRepayment * BusterPeriod);

    if (10.0 * r.baseRepayment < buster.busterExtra) {
        r.newPeriod = previous.newPeriod;
        r.newRepayment = previous.newRepayment;
        r.newInterest = previous.newInterest;
        r.newTotal = previous.newTotal;
        r.totalSaving = previous.totalSaving;
        r.outcome = BusterOutcome::ExtraNotEvaluated;
        return r;
    }
    if (buster.busterExtra == 0.0) {
        r.newPeriod = BusterPeriod;
        r.newRepayment = r.baseRepayment;
        r.newInterest = r.baseInterest;
        r.newTotal = r.baseTotal;
        r.totalSaving = 0.0;
        r.outcome = BusterOutcome::NoExtra;
        return r;
    }

    const double entered = buster.busterExtra;
    buster.busterExtra -= 0.01;
    LoanRepayment = r.baseRepayment + buster.busterExtra;
    const PeriodOutcome found = BPER(buster, WorkPeriod, LoanRepayment);
    if (found == PeriodOutcome::ClearsInFirstMonth || found == PeriodOutcome::NoPeriodWithin600Months) {
        // Without a period the search would leave 0 months, and the saving
        // would be every repayment of the loan.
        buster.busterExtra = entered;
        LoanRepayment = r.baseRepayment;
        r.outcome = found == PeriodOutcome::ClearsInFirstMonth ? BusterOutcome::ClearsInFirstMonth
                                                               : BusterOutcome::NoPeriodWithin600Months;
        r.message
            = found == PeriodOutcome::ClearsInFirstMonth ? kBusterClearsInFirstMonthMessage : kBusterNoPeriodMessage;
        return r;
    }
    buster.busterExtra = LoanRepayment - r.baseRepayment;
    r.newRepayment = LoanRepayment;
    r.newPeriod = WorkPeriod;
    r.newInterest = notBelowZero(r.newRepayment * r.newPeriod - buster.busterPrincipal);
    r.newTotal = notBelowZero(r.newRepayment * r.newPeriod);
    r.totalSaving = BusterPeriod * r.baseRepayment - r.newPeriod * r.newRepayment;
    r.outcome = BusterOutcome::Evaluated;
    return r;
}

} // namespace nettora
