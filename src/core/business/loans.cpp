#include "core/business/loans.h"

#include <array>

namespace nettora {

namespace {

// The preview titles are written out whole, as the user reads them.
constexpr std::array<LoanMode, 4> kModes { {
    { kLoanModeRepayment, 0, "numMonRePay", "numPrinAmount", "Lonrepa.rpt", "LonrepaA.rpt",
        "Annual repayment of Loan with Amortisation - To export printout click on the suitcase button or goto Help",
        "Annual repayment of Loan with Monthly Amortisation - To export printout click on the suitcase button or "
        "goto Help",
        "repayment" },
    { kLoanModePrincipal, 1, "numPrinAmount", "numPeriod", "LonPrAm.rpt", "LonPrAmA.rpt",
        "Principal calculation of Loan with Annual Amortisation - To export printout click on the suitcase button or "
        "goto Help",
        "Principal calculation of Loan with Monthly Amortisation - To export printout click on the suitcase button "
        "or goto Help",
        "principal" },
    { kLoanModePeriod, 2, "numPeriod", "numPrinAmount", "LonRPer.rpt", "LonRPerA.rpt",
        "Repayment period calculation of Loan with Annual Amortisation - To export printout click on the suitcase "
        "button or goto Help",
        "Repayment period calculation of Loan with Monthly Amortisation - To export printout click on the suitcase "
        "button or goto Help",
        "period" },
    { kLoanModeRate, 3, "numIntRate", "numPrinAmount", "LonInRt.rpt", "LonInRtA.rpt",
        "Interest rate calculation of Loan with Annual Amortisation - To export printout click on the suitcase button "
        "or goto Help",
        "Interest rate calculation of Loan with Monthly Amortisation - To export printout click on the suitcase "
        "button or goto Help",
        "rate" },
} };

} // namespace

void RPAYMENT(LoanValues& loan)
{
    loan.loanRepayment = annuityRepayment(monthlyRate(loan.loanRate), loan.loanPeriod, loan.loanPrincipal);
}

void PAMOUNT(LoanValues& loan)
{
    loan.loanPrincipal = annuityPrincipal(monthlyRate(loan.loanRate), loan.loanPeriod, loan.loanRepayment);
}

PeriodOutcome PER(LoanValues& loan)
{
    const PeriodSearchResult r = searchPeriod(loan.loanPrincipal, monthlyRate(loan.loanRate), loan.loanRepayment);
    loan.loanPeriod = r.period;
    loan.loanRepayment = r.repayment;
    return r.outcome;
}

RateOutcome Rate(LoanValues& loan)
{
    const RateSearchResult r = searchRate(loan.loanPrincipal, loan.loanPeriod, loan.loanRepayment);
    loan.loanRate = r.rate;
    return r.outcome;
}

double totalInterest(const LoanValues& loan)
{
    return loan.loanRepayment * loan.loanPeriod - loan.loanPrincipal;
}

double totalRepayments(const LoanValues& loan)
{
    return loan.loanRepayment * loan.loanPeriod;
}

bool finChargesShown(const LoanValues& loan)
{
    return loan.finChargeState == kFinChargesShown;
}

void toggleFinCharges(LoanValues& loan)
{
    loan.finChargeState = finChargesShown(loan) ? kFinChargesHidden : kFinChargesShown;
}

LoanCalcResult LoanCalc(LoanValues& loan)
{
    LoanCalcResult result;
    const std::string& mode = loan.loanCalcMode;
    if (mode == kLoanModeRepayment) {
        RPAYMENT(loan);
        if (loan.loanPrincipal == 0.0 || loan.loanPeriod == 0.0 || loan.loanRate == 0.0)
            result.outcome = LoanOutcome::ZeroInput;
    } else if (mode == kLoanModePrincipal) {
        PAMOUNT(loan);
        if (loan.loanPeriod == 0.0 || loan.loanRate == 0.0 || loan.loanRepayment == 0.0)
            result.outcome = LoanOutcome::ZeroInput;
    } else if (mode == kLoanModePeriod) {
        const double entered = loan.loanRepayment;
        loan.loanPeriod = 0.0;
        loan.loanRepayment -= 0.01;
        switch (PER(loan)) {
        case PeriodOutcome::Found:
        case PeriodOutcome::ExactMatch:
            break;
        case PeriodOutcome::ZeroInput:
            result.outcome = LoanOutcome::ZeroInput;
            break;
        case PeriodOutcome::NoPeriodWithin600Months:
            result.outcome = LoanOutcome::NoPeriodWithin600Months;
            break;
        case PeriodOutcome::ClearsInFirstMonth:
            result.outcome = LoanOutcome::ClearsInFirstMonth;
            result.message = kClearsInFirstMonthMessage;
            break;
        }
        // No period: the repayment shows as it was entered.
        if (loan.loanPeriod == 0.0)
            loan.loanRepayment = entered;
    } else if (mode == kLoanModeRate) {
        loan.loanRate = 0.0;
        switch (Rate(loan)) {
        case RateOutcome::Found:
            break;
        case RateOutcome::ZeroInput:
            result.outcome = LoanOutcome::ZeroInput;
            break;
        case RateOutcome::AboveSearchLimit:
            result.outcome = LoanOutcome::RateAboveSearchLimit;
            result.message = kRateAboveLimitMessage;
            break;
        }
        result.errorMarker = loan.loanRate > kHighestLoanRate;
    }
    result.totalsShown = finChargesShown(loan);
    if (result.totalsShown) {
        result.totalInterest = totalInterest(loan);
        result.totalRepayments = totalRepayments(loan);
    }
    return result;
}

std::span<const LoanMode> loanModes()
{
    return kModes;
}

const LoanMode* loanMode(std::string_view text)
{
    for (const LoanMode& m : kModes)
        if (m.text == text)
            return &m;
    return nullptr;
}

} // namespace nettora
