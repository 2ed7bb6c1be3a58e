// Printing a long report: a loan with its 600-month schedule, previewed in
// the program and printed to PDF from the command line, against a one-page
// print (quick tax). The command-line figures are whole runs of nettora-cli
// (the processor time of the process); the preview is timed from the run of
// the report to its window being open. And many pages of one shape: a
// payroll run's check sheets printed into one PDF.
#include "core/period/period_job.h"
#include "core/period/period_windows.h"
#include "core/state/program_paths.h"
#include "report/report_engine.h"
#include "report/report_preview.h"
#include "report/report_series.h"
#include "shipped_rates.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <ctime>

namespace {

// A scratch program folder with the built program's databases, templates
// and picture, written to freely.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const QDir program(QStringLiteral(NETTORA_PROGRAM_DIR));
        const QStringList files { QStringLiteral("*.db"), QStringLiteral("*.rpt"), QStringLiteral("*.rpi"),
            QStringLiteral("*.jpg") };
        for (const QFileInfo& f : program.entryInfoList(files, QDir::Files)) {
            QFile::copy(f.absoluteFilePath(), dir_.filePath(f.fileName()));
            QFile::setPermissions(dir_.filePath(f.fileName()), QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

double childrenProcessorSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One run of nettora-cli; its processor seconds, or a negative number when
// it failed.
double runCli(const ScratchFolder& folder, QStringList args)
{
    args.prepend(folder.path());
    args.prepend(QStringLiteral("--program-folder"));
    const double before = childrenProcessorSeconds();
    QProcess cli;
    cli.start(QStringLiteral(NETTORA_CLI), args);
    if (!cli.waitForFinished(-1) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
        return -1.0;
    return childrenProcessorSeconds() - before;
}

double threadProcessorSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

const QStringList kOnePage { QStringLiteral("quick-tax"), QStringLiteral("--income"), QStringLiteral("240000"),
    QStringLiteral("--age"), QStringLiteral("40") };
const QStringList kSchedule { QStringLiteral("loan"), QStringLiteral("--solve"), QStringLiteral("repayment"),
    QStringLiteral("--principal"), QStringLiteral("100000"), QStringLiteral("--period"), QStringLiteral("600"),
    QStringLiteral("--rate"), QStringLiteral("12"), QStringLiteral("--schedule"), QStringLiteral("monthly") };

} // namespace

// nettora-cli loan ... --schedule monthly --pdf and nettora-cli quick-tax
// ... --pdf in turn; the time is the schedule's, and `ratio` how many
// one-page prints it costs.
static void BM_SchedulePdfAgainstOnePage(benchmark::State& state)
{
    const ScratchFolder folder;
    const QStringList pdf { QStringLiteral("--pdf"), folder.file(QStringLiteral("out.pdf")) };
    double schedule = 0.0;
    double onePage = 0.0;
    for (auto _ : state) {
        const double s = runCli(folder, kSchedule + pdf);
        const double o = runCli(folder, kOnePage + pdf);
        if (s < 0.0 || o < 0.0) {
            state.SkipWithError("nettora-cli failed");
            return;
        }
        schedule += s;
        onePage += o;
        state.SetIterationTime(s);
    }
    state.counters["one_page_ms"] = 1000.0 * onePage / static_cast<double>(state.iterations());
    state.counters["ratio"] = schedule / onePage;
}
BENCHMARK(BM_SchedulePdfAgainstOnePage)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The schedule's report run to its preview window, from the record the
// command line wrote.
static void BM_SchedulePreview(benchmark::State& state)
{
    const ScratchFolder folder;
    if (runCli(folder, kSchedule + QStringList { QStringLiteral("--pdf"), folder.file(QStringLiteral("out.pdf")) })
        < 0.0) {
        state.SkipWithError("nettora-cli failed");
        return;
    }
    nettora::ReportEngine engine(nettora::ProgramPaths(folder.path().toStdString()));
    engine.setReportFileName(folder.file(QStringLiteral("LonrepaA.rpt")));
    engine.setDestination(nettora::ReportDestination::Preview);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QString error = engine.setAction(1);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (!error.isEmpty() || !engine.lastPreview()) {
            state.SkipWithError(("no preview: " + error.toStdString()).c_str());
            return;
        }
        delete engine.lastPreview();
    }
}
BENCHMARK(BM_SchedulePreview)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A payroll run's check sheets into one PDF, a page each, as the payroll
// run window and `period --csv F --pdf OUT` print them: the employees'
// records are made first, and the time is the series' alone (each record
// written to the print-record database, its sheet rendered and painted, the
// file finished). `ms_per_page` is the figure to read, and on a busy
// machine `cpu_ms_per_page`, the processor time of the printing thread.
static void BM_CheckSheetsToPdf(benchmark::State& state)
{
    const auto sheets = static_cast<std::size_t>(state.range(0));
    const ScratchFolder folder;
    const nettora::ProgramPaths paths(folder.path().toStdString());
    std::vector<std::pair<QString, nettora::PrintBatch>> records;
    records.reserve(sheets);
    for (std::size_t i = 0; i < sheets; ++i) {
        nettora::PeriodJob job = nettora::startPeriodJob(shippedPeriodSettings());
        const auto set = [&job](std::string_view column, const std::string& text) {
            nettora::periodColumn(column)->apply(job, text);
        };
        set("kind", "monthly");
        set("name", "Employee " + std::to_string(i + 1));
        set("employee-number", "E" + std::to_string(10000 + i));
        set("age", std::to_string(20 + i % 45));
        set("salary", std::to_string(4000 + (i * 977) % 60000));
        if (i % 4 == 0)
            set("bonus", "5000");
        if (i % 3 == 0)
            set("medical-aid", "1500");
        const nettora::PeriodCase calculated = nettora::calculatePeriodJob(job);
        records.emplace_back(
            QString::fromStdString(paths.file(std::string(nettora::periodWindow(*job.kind).reportTemplate))),
            nettora::PrintBatch(nettora::periodJobRecord(job, calculated)));
    }
    const QString pdf = folder.file(QStringLiteral("sheets.pdf"));
    const QString database = QString::fromStdString(paths.printDatabase());
    double seconds = 0.0;
    double processorSeconds = 0.0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double processorStart = threadProcessorSeconds();
        nettora::ReportSeries series(database, pdf, QStringLiteral("Check sheets"));
        QString error;
        for (const auto& [reportTemplate, record] : records)
            if (error = series.add(reportTemplate, record); !error.isEmpty())
                break;
        if (error.isEmpty())
            error = series.finish();
        const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        seconds += elapsed;
        processorSeconds += threadProcessorSeconds() - processorStart;
        state.SetIterationTime(elapsed);
        if (!error.isEmpty() || series.pages() != static_cast<int>(sheets)) {
            state.SkipWithError(("the sheets were not printed: " + error.toStdString()).c_str());
            return;
        }
    }
    const double pages = static_cast<double>(state.iterations()) * static_cast<double>(sheets);
    state.counters["ms_per_page"] = 1000.0 * seconds / pages;
    state.counters["cpu_ms_per_page"] = 1000.0 * processorSeconds / pages;
}
BENCHMARK(BM_CheckSheetsToPdf)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
