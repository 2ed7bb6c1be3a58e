// The tax year closed at scale: twelve monthly run files of 10 000
// employees (120 000 rows) written to the temporary folder, then read and
// reconciled as `nettora-cli reconcile` reads them. Items per second are
// rows; peak_MiB is the process's largest resident size, which holds each
// employee's totals and never the rows (a program of its own, so no other
// benchmark's memory shows in it).
#include "core/year/year_reconciliation.h"
#include "shipped_rates.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The year's files, written once: employee i is paid the same kind each
// month, some with bonuses, commission, travel, medical aid and pension, a
// few young ones claimed for the incentive.
const std::vector<nettora::YearRunFile>& yearFiles(long employees)
{
    static std::vector<nettora::YearRunFile> files;
    if (!files.empty())
        return files;
    const fs::path dir = fs::temp_directory_path() / "nettora_bench_year";
    fs::create_directories(dir);
    for (int m = 0; m < 12; ++m) {
        std::mt19937_64 random(static_cast<unsigned>(18 + m));
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const int year = m < 10 ? 2014 : 2015;
        const int month = (m + 2) % 12 + 1;
        char payDate[16];
        std::snprintf(payDate, sizeof payDate, "25/%02d/%04d", month, year);
        const fs::path path = dir / ("run-" + std::to_string(m) + ".csv");
        std::ofstream out(path, std::ios::binary);
        out << "employee-number,name,kind,age,salary,bonus,commission,travel-allowance,medical-aid,"
               "employer-medical-aid,beneficiaries,pension,employed-since,eti-months,eti-qualifies\n";
        for (long i = 0; i < employees; ++i) {
            const bool young = i % 10 == 0;
            const double salary
                = young ? 3500.0 + static_cast<double>(i % 7) * 300.0 : 6000.0 + static_cast<double>(i % 997) * 85.0;
            out << 'E' << i << ",Employee " << i << ",monthly," << (young ? 22 : 25 + i % 40) << ',' << salary << ','
                << (m == 9 && i % 4 == 0 ? salary : 0.0) << ',' << (i % 3 == 0 ? unit(random) * 2000.0 : 0.0) << ','
                << (i % 5 == 0 ? 2500 : 0) << ',' << (i % 2 == 0 ? 900 : 0) << ',' << (i % 2 == 0 ? 1200 : 0) << ','
                << (i % 2 == 0 ? 1 + i % 4 : 0) << ',' << (i % 3 == 1 ? salary * 0.075 : 0.0) << ','
                << (young ? "01/02/2014" : "") << ',' << (young ? std::to_string(m + 1) : "") << ','
                << (young ? "yes" : "") << '\n';
        }
        files.push_back({ path.string(), nettora::parseDayNumber(payDate) });
    }
    return files;
}

double peakMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

static void BM_YearReconciliation(benchmark::State& state)
{
    const long employees = state.range(0);
    nettora::YearInputs in { yearFiles(employees), nettora::startPeriodJob(shippedPeriodSettings()) };
    for (auto _ : state) {
        const std::optional<nettora::YearResult> year = nettora::reconcileYear(in);
        if (!year || year->certificates.size() != static_cast<std::size_t>(employees) || !year->clean())
            state.SkipWithError("the year did not reconcile cleanly");
        benchmark::DoNotOptimize(year);
    }
    state.SetItemsProcessed(state.iterations() * employees * 12);
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_YearReconciliation)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
