/*
 * Times the income tax calculation over a sweep of incomes, one call a pass.
 */
#include "core/taxyear/tax_year.h"

#include <benchmark/benchmark.h>

static void BM_CalcIncomeTax(benchmark::State& state)
{
    nettora::IncomeTaxValues v;
    double income = 0.0;
    for (auto _ : state) {
        v.taxableIncome = income;
        nettora::calculateIncomeTax(v);
        benchmark::DoNotOptimize(v.normalTax);
        income += 997.0;
        // The sweep repeats after 1 204 incomes, 0 to 1 199 391.
        if (income > 1.2e6)
            income = 0.0;
    }
}
BENCHMARK(BM_CalcIncomeTax);
