#include "core/package/package.h"

#include <benchmark/benchmark.h>

namespace {

nettora::SetupValues shippedSetup()
{
    nettora::SetupValues s;
    s.pensionCont = 7.5;
    s.employerPenCont = 7.5;
    s.employeeUIF = 1.0;
    s.employerUIF = 1.0;
    s.skillLevy = 1.0;
    s.uifLimit = 14872.0;
    s.taIncRate8020 = 0.8;
    s.compCarFBRate8020 = 0.8;
    return s;
}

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
        nettora::PackageResults r = nettora::NetToGross(in, setup, period);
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
