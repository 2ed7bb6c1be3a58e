// The whole batch road of nettora-cli in one process: the CSV read a row at
// a time, each row calculated, the results written as CSV, on generated
// rows; a payroll run of the window loaded from the same rows; against
// libcsv reading the same period rows and writing them back.
// Items per second are rows; peak_MiB is the process's largest resident
// size so far, which stays where it was when a batch ten times longer runs.
#include "cli/cli_context.h"
#include "cli/kit/command.h"
#include "core/period/payroll_file.h"
#include "core/period/payroll_run.h"
#include "shipped_rates.h"

#include <benchmark/benchmark.h>
#include <csv.h>

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Monthly, fortnightly and weekly employees over every bracket, some with
// bonuses, commission, travel and medical aid.
void writePeriodRows(std::ostream& out, long count)
{
    std::mt19937_64 random(18);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto cents = [](double x) { return std::to_string(static_cast<long long>(x * 100.0) / 100.0); };
    out << "kind,age,salary,medical-aid,beneficiaries,pension,bonus,commission,travel-allowance\n";
    const char* kinds[] = { "monthly", "monthly", "fortnightly", "weekly" };
    const double scales[] = { 1.0, 1.0, 0.46, 0.23 };
    for (long i = 0; i < count; ++i) {
        const std::size_t k = random() % 4;
        const double salary = (3000.0 + unit(random) * 87000.0) * scales[k];
        out << kinds[k] << ',' << 18 + random() % 63 << ',' << cents(salary) << ','
            << cents(unit(random) * 3000.0 * scales[k]) << ',' << random() % 6 << ',' << cents(salary * 0.075) << ','
            << (random() % 4 == 0 ? cents(salary) : "0") << ','
            << (random() % 3 == 0 ? cents(unit(random) * 5000.0 * scales[k]) : "0") << ','
            << (random() % 3 == 0 ? cents(unit(random) * 6000.0 * scales[k]) : "0") << '\n';
    }
}

// Packages both ways, monthly and annual: half the rows search for the
// gross salary of a net one.
void writePackageRows(std::ostream& out, long count)
{
    std::mt19937_64 random(18);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto cents = [](double x) { return std::to_string(static_cast<long long>(x * 100.0) / 100.0); };
    out << "direction,period,age,amount,medical-aid,beneficiaries,travel-allowance\n";
    for (long i = 0; i < count; ++i) {
        const bool annual = random() % 3 == 0;
        const double scale = annual ? 12.0 : 1.0;
        out << (random() % 2 ? "net-to-gross" : "gross-to-net") << ',' << (annual ? "annual" : "monthly") << ','
            << 18 + random() % 63 << ',' << cents((4000.0 + unit(random) * 76000.0) * scale) << ','
            << cents(unit(random) * 3000.0 * scale) << ',' << random() % 6 * (annual ? 12 : 1) << ','
            << (random() % 3 == 0 ? cents(unit(random) * 6000.0 * scale) : "0") << '\n';
    }
}

// The rows in a file of the temporary folder, written once for each count,
// a row at a time so that the file's length never shows in the peak.
std::string rowsFile(const std::string& kind, long count)
{
    static std::map<std::string, std::string> files;
    const std::string name = kind + std::to_string(count);
    if (const auto found = files.find(name); found != files.end())
        return found->second;
    const std::string path = (std::filesystem::temp_directory_path() / ("nettora_bench_" + name + ".csv")).string();
    std::ofstream file(path, std::ios::binary);
    if (kind == "period")
        writePeriodRows(file, count);
    else
        writePackageRows(file, count);
    return files[name] = path;
}

double peakMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// nettora-cli COMMAND --csv FILE > /dev/null, in this process.
void runBatch(benchmark::State& state, const std::string& command, void (*add)(CLI::App&, nettora::cli::Context&))
{
    const long rows = state.range(0);
    const std::string file = rowsFile(command, rows);
    std::ofstream out("/dev/null");
    std::ostringstream err;
    for (auto _ : state) {
        nettora::cli::Context ctx;
        ctx.programFolder = NETTORA_PROGRAM_DIR;
        ctx.out = &out;
        ctx.err = &err;
        ctx.command = command;
        CLI::App app;
        add(app, ctx);
        const char* argv[] = { "nettora-cli", command.c_str(), "--csv", file.c_str() };
        if (nettora::cli::kit::runCommandLine(app, ctx, 4, argv) != 0)
            state.SkipWithError(("the batch failed: " + err.str()).c_str());
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["peak_MiB"] = peakMiB();
}

} // namespace

static void BM_PeriodBatch(benchmark::State& state)
{
    runBatch(state, "period", nettora::cli::addPeriodCommand);
}
BENCHMARK(BM_PeriodBatch)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

// A payroll run loaded as the window loads it: each row read and calculated
// by its kind, and kept compactly in the run. run_MiB is what the run holds
// (figures, cells and messages), which grows with the rows while the
// reading itself stays in the same small memory.
static void BM_PayrollRunLoad(benchmark::State& state)
{
    const long rows = state.range(0);
    const std::string file = rowsFile("period", rows);
    const nettora::PeriodSettings rates = shippedPeriodSettings();
    std::size_t bytes = 0;
    for (auto _ : state) {
        nettora::PayrollFile payroll(file, nettora::startPeriodJob(rates));
        nettora::PayrollRun run;
        run.setColumns(payroll.columns());
        nettora::PayrollRowRead row;
        while (payroll.next(row))
            run.add(row);
        if (run.size() != static_cast<std::size_t>(rows) || run.totals().refused != 0)
            state.SkipWithError("the run did not calculate every row");
        bytes = run.bytes();
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["run_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_PayrollRunLoad)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_PackageBatch(benchmark::State& state)
{
    runBatch(state, "package", nettora::cli::addPackageCommand);
}
BENCHMARK(BM_PackageBatch)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

namespace {

// libcsv's own reader and writer: every cell read and written back.
struct CsvCopy {
    std::FILE* out = nullptr;
    bool rowStarted = false;
};

void copyCell(void* text, std::size_t size, void* data)
{
    auto* copy = static_cast<CsvCopy*>(data);
    if (copy->rowStarted)
        std::fputc(',', copy->out);
    csv_fwrite(copy->out, text, size);
    copy->rowStarted = true;
}

void copyRowEnd(int, void* data)
{
    auto* copy = static_cast<CsvCopy*>(data);
    std::fputc('\n', copy->out);
    copy->rowStarted = false;
}

} // namespace

// The floor of the period batch: libcsv reading the same rows and writing
// every cell back, with nothing calculated.
static void BM_LibcsvReadAndWrite(benchmark::State& state)
{
    const long rows = state.range(0);
    const std::string file = rowsFile("period", rows);
    std::vector<char> buffer(std::size_t { 64 } * 1024);
    for (auto _ : state) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        CsvCopy copy { std::fopen("/dev/null", "wb") };
        csv_parser parser {};
        csv_init(&parser, 0);
        std::size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0)
            csv_parse(&parser, buffer.data(), got, copyCell, copyRowEnd, &copy);
        csv_fini(&parser, copyCell, copyRowEnd, &copy);
        csv_free(&parser);
        std::fclose(copy.out);
        std::fclose(in);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_LibcsvReadAndWrite)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);
