#include "core/business/annuity.h"
#include "core/business/loan_buster.h"
#include "core/business/loan_schedule.h"
#include "core/business/loans.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

nettora::LoanValues loanOf(const char* mode, double principal, double period, double rate, double repayment)
{
    nettora::LoanValues loan;
    loan.loanCalcMode = mode;
    loan.loanPrincipal = principal;
    loan.loanPeriod = period;
    loan.loanRate = rate;
    loan.loanRepayment = repayment;
    return loan;
}

void runLoanCalc(benchmark::State& state, const nettora::LoanValues& loan)
{
    for (auto _ : state) {
        nettora::LoanValues working = loan;
        nettora::LoanCalcResult r = nettora::LoanCalc(working);
        benchmark::DoNotOptimize(r.outcome);
        benchmark::DoNotOptimize(working.loanRepayment);
    }
}

} // namespace

// One cent at a time this is 4 100 002 steps.
static void BM_PeriodSearchLongCentSteps(benchmark::State& state)
{
    runLoanCalc(state, loanOf(nettora::kLoanModePeriod, 100000, 0, 12, 60000));
}
BENCHMARK(BM_PeriodSearchLongCentSteps)->Unit(benchmark::kMicrosecond);

// The longest loan: 601 months tried before the steps.
static void BM_PeriodSearchSixHundredMonths(benchmark::State& state)
{
    runLoanCalc(state, loanOf(nettora::kLoanModePeriod, 100000, 0, 12, 1002.57));
}
BENCHMARK(BM_PeriodSearchSixHundredMonths)->Unit(benchmark::kMicrosecond);

// Without an end of its own, the one-cent loop would run forever here.
static void BM_PeriodSearchClearsInFirstMonth(benchmark::State& state)
{
    runLoanCalc(state, loanOf(nettora::kLoanModePeriod, 6000, 0, 12, 10000));
}
BENCHMARK(BM_PeriodSearchClearsInFirstMonth)->Unit(benchmark::kMicrosecond);

// Some 24 million steps of 5 % without the search limit.
static void BM_RateSearchFarAboveThePrincipal(benchmark::State& state)
{
    runLoanCalc(state, loanOf(nettora::kLoanModeRate, 100, 1, 0, 9999999.99));
}
BENCHMARK(BM_RateSearchFarAboveThePrincipal)->Unit(benchmark::kMicrosecond);

static void BM_RateSearchWorkedLoan(benchmark::State& state)
{
    runLoanCalc(state, loanOf(nettora::kLoanModeRate, 100000, 240, 0, 1000));
}
BENCHMARK(BM_RateSearchWorkedLoan)->Unit(benchmark::kMicrosecond);

static void BM_LoanBusterOneMonthLoan(benchmark::State& state)
{
    for (auto _ : state) {
        nettora::LoanBusterValues buster { 6000, 12.0f, 500 };
        double LoanRepayment = 0;
        nettora::BusterResults r = nettora::BBCalc(buster, 1, LoanRepayment);
        benchmark::DoNotOptimize(r.outcome);
    }
}
BENCHMARK(BM_LoanBusterOneMonthLoan)->Unit(benchmark::kMicrosecond);

static void BM_LoanBusterWorkedLoan(benchmark::State& state)
{
    for (auto _ : state) {
        nettora::LoanBusterValues buster { 100000, 12.0f, 200 };
        double LoanRepayment = 0;
        nettora::BusterResults r = nettora::BBCalc(buster, 240, LoanRepayment);
        benchmark::DoNotOptimize(r.newPeriod);
    }
}
BENCHMARK(BM_LoanBusterWorkedLoan)->Unit(benchmark::kMicrosecond);

// The grid of the longest loan: the schedule and its 601 rows of text.
static void BM_MonthlyScheduleGridSixHundredMonths(benchmark::State& state)
{
    const nettora::LoanValues loan = loanOf(nettora::kLoanModeRepayment, 1000000, 600, 11.5, 0);
    auto store = std::make_unique<nettora::LoanSchedule>();
    for (auto _ : state) {
        nettora::CalcMonAmort(loan, *store);
        nettora::GridText grid
            = nettora::scheduleGrid(nettora::scheduleRows(*store, nettora::ScheduleKind::Monthly, loan.loanPeriod),
                nettora::ScheduleKind::Monthly);
        benchmark::DoNotOptimize(grid.data());
    }
}
BENCHMARK(BM_MonthlyScheduleGridSixHundredMonths)->Unit(benchmark::kMicrosecond);
