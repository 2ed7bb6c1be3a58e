#include "core/business/loan_buster.h"

namespace nettora {

namespace {

double busterMonthlyRate(const LoanBusterValues& buster)
{
    return monthlyRate(static_cast<double>(buster.BusterRate));
}

double notBelowZero(double amount)
{
    return amount < 0.0 ? 0.0 : amount;
}

} // namespace

void BRPAYMENT(const LoanBusterValues& buster, std::int16_t WorkPeriod, double& LoanRepayment)
{
    LoanRepayment = annuityRepayment(busterMonthlyRate(buster), WorkPeriod, buster.BusterPrincipal);
}

void BPAMOUNT(LoanBusterValues& buster, std::int16_t WorkPeriod, double LoanRepayment)
{
    buster.BusterPrincipal = annuityPrincipal(busterMonthlyRate(buster), WorkPeriod, LoanRepayment);
}

PeriodOutcome BPER(const LoanBusterValues& buster, std::int16_t& WorkPeriod, double& LoanRepayment)
{
    const PeriodSearchResult r = searchPeriod(buster.BusterPrincipal, busterMonthlyRate(buster), LoanRepayment);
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
    r.BaseRepayment = LoanRepayment;
    r.BaseInterest = notBelowZero(r.BaseRepayment * BusterPeriod - buster.BusterPrincipal);
    r.BaseTotal = notBelowZero(r.BaseRepayment * BusterPeriod);

    if (10.0 * r.BaseRepayment < buster.BusterExtra) {
        r.NewPeriod = previous.NewPeriod;
        r.NewRepayment = previous.NewRepayment;
        r.NewInterest = previous.NewInterest;
        r.NewTotal = previous.NewTotal;
        r.TotalSaving = previous.TotalSaving;
        r.outcome = BusterOutcome::ExtraNotEvaluated;
        return r;
    }
    if (buster.BusterExtra == 0.0) {
        r.NewPeriod = BusterPeriod;
        r.NewRepayment = r.BaseRepayment;
        r.NewInterest = r.BaseInterest;
        r.NewTotal = r.BaseTotal;
        r.TotalSaving = 0.0;
        r.outcome = BusterOutcome::NoExtra;
        return r;
    }

    const double entered = buster.BusterExtra;
    buster.BusterExtra -= 0.01;
    LoanRepayment = r.BaseRepayment + buster.BusterExtra;
    const PeriodOutcome found = BPER(buster, WorkPeriod, LoanRepayment);
    if (found == PeriodOutcome::ClearsInFirstMonth || found == PeriodOutcome::NoPeriodWithin600Months) {
        // Without a period the search would leave 0 months, and the saving
        // would be every repayment of the loan.
        buster.BusterExtra = entered;
        LoanRepayment = r.BaseRepayment;
        r.outcome = found == PeriodOutcome::ClearsInFirstMonth ? BusterOutcome::ClearsInFirstMonth
                                                               : BusterOutcome::NoPeriodWithin600Months;
        r.message
            = found == PeriodOutcome::ClearsInFirstMonth ? kBusterClearsInFirstMonthMessage : kBusterNoPeriodMessage;
        return r;
    }
    buster.BusterExtra = LoanRepayment - r.BaseRepayment;
    r.NewRepayment = LoanRepayment;
    r.NewPeriod = WorkPeriod;
    r.NewInterest = notBelowZero(r.NewRepayment * r.NewPeriod - buster.BusterPrincipal);
    r.NewTotal = notBelowZero(r.NewRepayment * r.NewPeriod);
    r.TotalSaving = BusterPeriod * r.BaseRepayment - r.NewPeriod * r.NewRepayment;
    r.outcome = BusterOutcome::Evaluated;
    return r;
}

} // namespace nettora
