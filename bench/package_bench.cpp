#include "core/package/package.h"
#include "shipped_rates.h"

#include <benchmark/benchmark.h>

namespace {

void runNetToGross(benchmark::State& state, double net, nettora::PackagePeriod period, nettora::SetupValues setup)
{
    nettora::PackageInputs in;
    in.age = 45;
    in.mainAmount = net;
    in.travelAllowance = 0.05 * net;
    in.medicalAid = 0.02 * net;
    in.beneficiaries = period == nettora::PackagePeriod::Monthly ? 3 : 36;
    in.retirementAnnuity = 0.03 * net;
    for (auto _ : state) {
        nettora::PackageResults r = nettora::calculateNetToGross(in, setup, period);
        benchmark::DoNotOptimize(r.trialGross);
    }
}

} // namespace

// A one-rand search would take some 17 million steps here.
static void BM_NetToGrossAnnualTenMillion(benchmark::State& state)
{
    runNetToGross(state, 10e6, nettora::PackagePeriod::Annual, shippedSetup());
}
BENCHMARK(BM_NetToGrossAnnualTenMillion)->Unit(benchmark::kMicrosecond);

static void BM_NetToGrossMonthlyFiftyThousand(benchmark::State& state)
{
    runNetToGross(state, 50000.0, nettora::PackagePeriod::Monthly, shippedSetup());
}
BENCHMARK(BM_NetToGrossMonthlyFiftyThousand)->Unit(benchmark::kMicrosecond);

// Settings under which the net pay stops growing: the search must give up
// as quickly as it answers.
static void BM_NetToGrossNoGrossFound(benchmark::State& state)
{
    nettora::SetupValues s = shippedSetup();
    s.provCont = 95.0;
    runNetToGross(state, 10e6, nettora::PackagePeriod::Annual, s);
}
BENCHMARK(BM_NetToGrossNoGrossFound)->Unit(benchmark::kMicrosecond);
