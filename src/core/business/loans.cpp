/*
 * Solves the loan quantity the mode names from the other three, then takes the totals from the
 * completed loan. Repayment and principal come straight from the annuity formulas, while period
 * and rate go through searches whose outcomes are translated into LoanOutcome. All of it works on
 * the copy of the inputs inside the results, so the caller's loan stays as it was.
 */
#include "core/business/loans.h"

#include <array>
#include <cstddef>

namespace nettora {

namespace {

// The index is not range-checked: kSolved, kFirst and loanfield::kModes each need one entry per
// mode, in the order of LoanMode.
std::size_t indexOf(LoanMode mode)
{
    return static_cast<std::size_t>(mode);
}

// The solved field of each mode and the field the focus goes to when the
// mode is chosen: the first of the three the user types.
constexpr std::array<const FieldSpec*, 4> kSolved { &loanfield::kRepayment, &loanfield::kPrincipal, &loanfield::kPeriod,
    &loanfield::kRate };
constexpr std::array<const FieldSpec*, 4> kFirst { &loanfield::kPrincipal, &loanfield::kPeriod, &loanfield::kPrincipal,
    &loanfield::kPrincipal };

// The repayment, less 0.01, searched for whole months; without a period the
// repayment stays as it was entered.
void solvePeriod(LoanResults& r)
{
    LoanInputs& loan = r.loan;
    const PeriodSearchResult found = searchPeriod(loan.principal, monthlyRate(loan.rate), loan.repayment - 0.01);
    loan.period = found.period;
    if (found.period != 0.0)
        loan.repayment = found.repayment;
    // Found and ExactMatch leave the outcome at its initial Solved. Of the others, only
    // ClearsInFirstMonth carries a message.
    switch (found.outcome) {
    case PeriodOutcome::Found:
    case PeriodOutcome::ExactMatch:
        break;
    case PeriodOutcome::ZeroInput:
        r.outcome = LoanOutcome::ZeroInput;
        break;
    case PeriodOutcome::NoPeriodWithin600Months:
        r.outcome = LoanOutcome::NoPeriodWithin600Months;
        break;
    case PeriodOutcome::ClearsInFirstMonth:
        r.outcome = LoanOutcome::ClearsInFirstMonth;
        r.refusal = Refusal { .message = kClearsInFirstMonthMessage };
        break;
    }
}

void solveRate(LoanResults& r)
{
    LoanInputs& loan = r.loan;
    const RateSearchResult found = searchRate(loan.principal, loan.period, loan.repayment);
    // Stored whatever the outcome, so a search that stopped at its limit still has a rate to show.
    loan.rate = found.rate;
    if (found.outcome == RateOutcome::ZeroInput)
        r.outcome = LoanOutcome::ZeroInput;
    if (found.outcome == RateOutcome::AboveSearchLimit) {
        r.outcome = LoanOutcome::RateAboveSearchLimit;
        r.refusal = Refusal { .message = kRateAboveLimitMessage };
    }
    // Independent of the outcome: a solved rate of 60 is marked without any refusal, and exactly
    // 50 is not marked.
    r.errorMarker = loan.rate > kHighestLoanRate;
}

} // namespace

LoanResults solveLoan(const LoanInputs& inputs)
{
    LoanResults r { .loan = inputs };
    LoanInputs& loan = r.loan;
    const double i = monthlyRate(loan.rate);
    switch (loan.mode) {
    case LoanMode::Repayment:
        loan.repayment = annuityRepayment(i, loan.period, loan.principal);
        // Only the outcome is set here; the repayment stays as the formula returned it.
        if (loan.principal == 0.0 || loan.period == 0.0 || loan.rate == 0.0)
            r.outcome = LoanOutcome::ZeroInput;
        break;
    case LoanMode::Principal:
        loan.principal = annuityPrincipal(i, loan.period, loan.repayment);
        if (loan.period == 0.0 || loan.rate == 0.0 || loan.repayment == 0.0)
            r.outcome = LoanOutcome::ZeroInput;
        break;
    case LoanMode::Period:
        solvePeriod(r);
        break;
    case LoanMode::Rate:
        solveRate(r);
        break;
    }
    // The totals must follow the switch, since they read the solved values, including a repayment
    // the period search has raised. With 1000 a month, 12 months and a principal of 11000 they are
    // 1000 interest and 12000 repaid.
    r.totalInterest = totalInterest(loan);
    r.totalRepayments = totalRepayments(loan);
    return r;
}

double totalInterest(const LoanInputs& loan)
{
    return loan.repayment * loan.period - loan.principal;
}

double totalRepayments(const LoanInputs& loan)
{
    return loan.repayment * loan.period;
}

std::string_view loanModeText(LoanMode mode)
{
    return loanfield::kModes[indexOf(mode)].caption;
}

const FieldSpec& solvedField(LoanMode mode)
{
    return *kSolved[indexOf(mode)];
}

const FieldSpec& firstFieldOf(LoanMode mode)
{
    return *kFirst[indexOf(mode)];
}

} // namespace nettora
