#include "core/period/period.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

nettora::PeriodSettings shippedSettings()
{
    return { 1.0, 1.0, 1.0, 14872.0, 0.8 };
}

// A payroll of monthly employees spread over every bracket, some with
// bonuses, travel, medical aid and pension, so the table look-up and the
// credits take all their roads.
std::vector<nettora::PeriodInputs> monthlyPayroll(std::size_t count)
{
    std::vector<nettora::PeriodInputs> payroll;
    payroll.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        nettora::PeriodInputs in = nettora::defaultPeriodInputs(nettora::PeriodKind::Monthly);
        in.Age = static_cast<std::int16_t>(20 + i % 60);
        in.Salary = 3000.0 + static_cast<double>(i % 997) * 97.0;
        in.Bonus = i % 5 == 0 ? in.Salary : 0.0;
        in.TravelAllowance = i % 3 == 0 ? 2500.0 : 0.0;
        in.EmployerMedAid = i % 2 == 0 ? 1800.0 : 0.0;
        in.Beneficiaries = static_cast<std::int16_t>(i % 5);
        in.PensionContrib = 0.075 * in.Salary;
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
    const nettora::PeriodSettings settings = shippedSettings();
    std::size_t i = 0;
    for (auto _ : state) {
        const nettora::PeriodResults r = nettora::calculatePeriod(nettora::PeriodKind::Monthly, payroll[i], settings);
        benchmark::DoNotOptimize(r.TotalTaxDeduction);
        i = (i + 1) % payroll.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PeriodMonthlyCases);

static void BM_PeriodAnnualCase(benchmark::State& state)
{
    nettora::PeriodInputs in = nettora::defaultPeriodInputs(nettora::PeriodKind::Annual);
    in.Age = 45;
    in.Salary = 420000.0;
    in.Commission = 30000.0;
    in.Bonus = 35000.0;
    in.EmployeeMedAid = 24000.0;
    in.MonthBeneficiaries.fill(3);
    const nettora::PeriodSettings settings = shippedSettings();
    for (auto _ : state) {
        const nettora::PeriodResults r = nettora::calculatePeriod(nettora::PeriodKind::Annual, in, settings);
        benchmark::DoNotOptimize(r.TotalTaxDeduction);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PeriodAnnualCase);
