/*
 * Times the loan solver, the loan buster and the schedule grid on extreme loans and on ordinary
 * ones. Solver cases build a loan with loanOf and pass it to runLoanCalc, which solves that same
 * loan on each pass. The value to be solved for goes in as 0.
 */
#include "core/business/annuity.h"
#include "core/business/loan_buster.h"
#include "core/business/loan_schedule.h"
#include "core/business/loans.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using nettora::LoanMode;

// The four figures are all doubles, so arguments swapped at a call still compile.
nettora::LoanInputs loanOf(LoanMode mode, double principal, double period, double rate, double repayment)
{
    return { .principal = principal, .period = period, .rate = rate, .repayment = repayment, .mode = mode };
}

void runLoanCalc(benchmark::State& state, const nettora::LoanInputs& loan)
{
    for (auto _ : state) {
        nettora::LoanResults r = nettora::solveLoan(loan);
        // Nothing else reads the results, so without this the compiler could drop the work being
        // timed.
        benchmark::DoNotOptimize(r.outcome);
        benchmark::DoNotOptimize(r.loan.repayment);
    }
}

} // namespace

// One cent at a time this is 4 100 002 steps.
static void BM_PeriodSearchLongCentSteps(benchmark::State& state)
{
    // At 1 % a month, 101 000 less 60 000 leaves 41 000 after the first repayment: 4 100 000
    // cents.
    runLoanCalc(state, loanOf(LoanMode::Period, 100000, 0, 12, 60000));
}
BENCHMARK(BM_PeriodSearchLongCentSteps)->Unit(benchmark::kMicrosecond);

// The longest loan: 601 months tried before the steps.
static void BM_PeriodSearchSixHundredMonths(benchmark::State& state)
{
    // The first month's interest is 1 000, so only 2.57 comes off the principal.
    runLoanCalc(state, loanOf(LoanMode::Period, 100000, 0, 12, 1002.57));
}
BENCHMARK(BM_PeriodSearchSixHundredMonths)->Unit(benchmark::kMicrosecond);

// Without an end of its own, the one-cent loop would run forever here.
static void BM_PeriodSearchClearsInFirstMonth(benchmark::State& state)
{
    // With interest 6 060 is owed, less than one repayment.
    runLoanCalc(state, loanOf(LoanMode::Period, 6000, 0, 12, 10000));
}
BENCHMARK(BM_PeriodSearchClearsInFirstMonth)->Unit(benchmark::kMicrosecond);

// Some 24 million steps of 5 % without the search limit.
static void BM_RateSearchFarAboveThePrincipal(benchmark::State& state)
{
    // 100 must grow to 9 999 999.99 in one month, a yearly rate near 120 million %.
    runLoanCalc(state, loanOf(LoanMode::Rate, 100, 1, 0, 9999999.99));
}
BENCHMARK(BM_RateSearchFarAboveThePrincipal)->Unit(benchmark::kMicrosecond);

static void BM_RateSearchWorkedLoan(benchmark::State& state)
{
    runLoanCalc(state, loanOf(LoanMode::Rate, 100000, 240, 0, 1000));
}
BENCHMARK(BM_RateSearchWorkedLoan)->Unit(benchmark::kMicrosecond);

static void BM_LoanBusterOneMonthLoan(benchmark::State& state)
{
    for (auto _ : state) {
        nettora::BusterResults r = nettora::calculateLoanBuster({ 6000, 1, 12.0f, 500 });
        benchmark::DoNotOptimize(r.outcome);
    }
}
BENCHMARK(BM_LoanBusterOneMonthLoan)->Unit(benchmark::kMicrosecond);

static void BM_LoanBusterWorkedLoan(benchmark::State& state)
{
    for (auto _ : state) {
        nettora::BusterResults r = nettora::calculateLoanBuster({ 100000, 240, 12.0f, 200 });
        benchmark::DoNotOptimize(r.newPeriod);
    }
}
BENCHMARK(BM_LoanBusterWorkedLoan)->Unit(benchmark::kMicrosecond);

// The grid of the longest loan: the schedule and its 601 rows of text.
static void BM_MonthlyScheduleGridSixHundredMonths(benchmark::State& state)
{
    const nettora::LoanInputs loan = loanOf(LoanMode::Repayment, 1000000, 600, 11.5, 0);
    for (auto _ : state) {
        // Both calls must be given the same schedule kind; the time covers calculation and text
        // together.
        nettora::GridText grid = nettora::scheduleGrid(
            nettora::loanSchedule(loan, nettora::ScheduleKind::Monthly), nettora::ScheduleKind::Monthly);
        benchmark::DoNotOptimize(grid.data());
    }
}
BENCHMARK(BM_MonthlyScheduleGridSixHundredMonths)->Unit(benchmark::kMicrosecond);
