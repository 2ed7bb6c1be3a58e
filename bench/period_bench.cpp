#include "core/period/period.h"
#include "shipped_rates.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A payroll of monthly employees spread over every bracket, some with
// bonuses, travel, medical aid and pension, so the table look-up and the
// credits take all their roads.
std::vector<nettora::PeriodInputs> monthlyPayroll(std::size_t count)
{
    std::vector<nettora::PeriodInputs> payroll;
    payroll.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        nettora::PeriodInputs in = nettora::defaultPeriodInputs(nettora::PeriodKind::Monthly);
        in.age = static_cast<std::int16_t>(20 + i % 60);
        in.salary = 3000.0 + static_cast<double>(i % 997) * 97.0;
        in.bonus = i % 5 == 0 ? in.salary : 0.0;
        in.travelAllowance = i % 3 == 0 ? 2500.0 : 0.0;
        in.employerMedAid = i % 2 == 0 ? 1800.0 : 0.0;
        in.beneficiaries = static_cast<std::int16_t>(i % 5);
        in.pensionContrib = 0.075 * in.salary;
        payroll.push_back(in);
    }
    return payroll;
}

} // namespace

// One Calculate of the monthly window per iteration; items per second is
// the number of monthly cases one core computes in a second.
static void BM_PeriodMonthlyCases(benchmark::State& state)
{
    const std::vector<nettora::PeriodInputs> payroll = monthlyPayroll(4096);
    const nettora::PeriodSettings settings = shippedPeriodSettings();
    std::size_t i = 0;
    for (auto _ : state) {
        const nettora::PeriodResults r = nettora::calculatePeriod(nettora::PeriodKind::Monthly, payroll[i], settings);
        benchmark::DoNotOptimize(r.totalTaxDeduction);
        i = (i + 1) % payroll.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PeriodMonthlyCases);

static void BM_PeriodAnnualCase(benchmark::State& state)
{
    nettora::PeriodInputs in = nettora::defaultPeriodInputs(nettora::PeriodKind::Annual);
    in.age = 45;
    in.salary = 420000.0;
    in.commission = 30000.0;
    in.bonus = 35000.0;
    in.employeeMedAid = 24000.0;
    in.monthBeneficiaries.fill(3);
    const nettora::PeriodSettings settings = shippedPeriodSettings();
    for (auto _ : state) {
        const nettora::PeriodResults r = nettora::calculatePeriod(nettora::PeriodKind::Annual, in, settings);
        benchmark::DoNotOptimize(r.totalTaxDeduction);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PeriodAnnualCase);
