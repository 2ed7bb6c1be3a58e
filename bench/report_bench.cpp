// Printing a long report: a loan with its 600-month schedule, previewed in
// the program and printed to PDF from the command line, against a one-page
// print (quick tax). The command-line figures are whole runs of nettora-cli
// (the processor time of the process); the preview is timed from the run of
// the report to its window being open.
#include "core/state/program_paths.h"
#include "report/report_engine.h"
#include "report/report_preview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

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
