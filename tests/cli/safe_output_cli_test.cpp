/*
 * Starts nettora-cli against awkward outputs and inputs and checks that it never harms a file it
 * should leave alone. The usual pattern is to read a file or list a folder, run the program, then
 * compare: a refused or failed run gives its status and one line on standard error, and leaves the
 * old bytes in place. Full disks, size limits, links, FIFOs and device nodes are made for real,
 * and the tests that need root skip themselves without it. Further tests save a calculation, load
 * it again with --inputs and expect the same output as the direct run.
 */
#include "cli_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace nettora::test {
namespace {

// Gives an empty array for a file that cannot be opened. Comparisons before and after a run
// therefore also work for a target that must not come into being: empty before, and still empty
// unless something was written.
QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held. The QFile closes when the function returns, which writes out
// its buffer, so a program started afterwards reads the whole content.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// One line on standard error, starting as every message of the command line
// does.
void expectOneLine(const CliRun& r, const QString& mentions)
{
    EXPECT_TRUE(r.err.startsWith(QLatin1String("nettora-cli: "))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(mentions)) << "wanted: " << mentions.toStdString() << "\n" << r.err.toStdString();
    // The message ends in a line break of its own; trimming removes it, so any break still counted
    // means a second line.
    EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
}

// The files a folder holds, hidden ones too: a failed write leaves no
// temporary file behind.
QStringList filesIn(const QString& folder)
{
    // Hidden takes in names with a leading dot, and System takes in FIFOs, devices and broken
    // links. Sorting by name makes two listings comparable with a plain equality.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

const QByteArray kRegister = R"({"vehicles": [{"CCRegNumber": "CA 1", "CCPrice": 300000}]})";

// Complete requests without an output option; the tests append --save, --pdf or --inputs to them.
const QStringList kLoan { "loan", "--solve", "repayment", "--principal", "100000", "--period", "240", "--rate", "12" };
const QStringList kQuickTax { "quick-tax", "--income", "240000", "--age", "40" };

// nettora-cli with a limit on the size of the files it writes (the shell's
// ulimit -f, in KiB), the signal of a write beyond it ignored: every write
// past the limit fails as on a full disk, without a full disk.
CliRun runWithFileLimit(int kib, const QStringList& args)
{
    QProcess p;
    // After -c and the script, bash takes the next argument as $0, here the limit, and the rest as
    // $@, here the program and its arguments, so no quoting of paths is needed. An ignored signal
    // stays ignored across exec, so the program sees a failed write and is not killed by XFSZ.
    // Because exec replaces the shell, the exit code and a kill concern nettora-cli itself. The
    // limit applies to regular files and not to pipes, so the error message still gets through.
    p.start(QStringLiteral("bash"),
        QStringList {
            "-c", "ulimit -f \"$0\" && trap '' XFSZ && exec \"$@\"", QString::number(kib), QStringLiteral(NETTORA_CLI) }
            + args);
    // The program finds its standard input at the end at once and cannot hang waiting for it.
    p.closeWriteChannel();
    CliRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        // Waits once more after the kill so that the process is gone before its QProcess is
        // destroyed.
        p.waitForFinished();
        return r;
    }
    // exitCode() means nothing after a crash, so a crash becomes -1, which matches none of the
    // statuses the tests expect.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A small file system of its own, filled up (root only: mount).
class FullDisk {
public:
    FullDisk()
    {
        if (geteuid() != 0 || !dir_.isValid())
            return;
        // execute() gives a negative number when mount cannot be started and mount's own exit code
        // otherwise, so only 0 counts as mounted.
        mounted_ = QProcess::execute("mount", { "-t", "tmpfs", "-o", "size=256k", "tmpfs", dir_.path() }) == 0;
    }
    ~FullDisk()
    {
        // The destructor's body runs before dir_ is destroyed, so the folder is unmounted before
        // QTemporaryDir tries to remove it; a mount point in use cannot be removed.
        if (mounted_)
            QProcess::execute("umount", { dir_.path() });
    }
    // A copy would unmount the same folder a second time.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool ready() const { return mounted_; }
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString path() const { return dir_.path(); }
    // Takes what room is left.
    void fill() const
    {
        QFile filler(file(".filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // The flush after each block hands it to the system, so a lack of room shows at once.
        // Without it, write() could succeed by filling QFile's own buffer. At 4096 bytes a block,
        // 256 KiB are used up after at most 64 rounds.
        while (filler.write(block) == block.size() && filler.flush()) { }
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// ---- A failed write

// A write that fails (the disk full, the file too large) is status 2 and one
// line naming the file and the reason; the old file stays byte for byte.
TEST(SafeOutputCli, ASaveThatCannotBeWrittenLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("loan.nettora");
    ASSERT_EQ(runCli(kLoan + QStringList { "--save", kept }).status, 0);
    const QByteArray before = contentsOf(kept);
    // Guards the comparison below: contentsOf() gives an empty array for a missing file, and two
    // empty arrays would pass as an unchanged file.
    ASSERT_FALSE(before.isEmpty());
    const QStringList files = filesIn(dir.path());

    // A limit of 0 makes the first byte written to a file fail. The figures differ from those of
    // the first save, so a file that had been replaced would not compare equal.
    const CliRun r = runWithFileLimit(0,
        { "loan", "--solve", "repayment", "--principal", "200000", "--period", "120", "--rate", "11", "--save", kept });
    EXPECT_EQ(r.status, 2);
    expectOneLine(r, "\"" + kept + "\": the file is too large for the disk");
    EXPECT_EQ(contentsOf(kept), before);
    EXPECT_EQ(filesIn(dir.path()), files);
}

TEST(SafeOutputCli, OnAFullDiskNoOutputReplacesTheOldFile)
{
    FullDisk disk;
    if (!disk.ready())
        GTEST_SKIP() << "needs root to mount a small file system";
    ProgramFolder folder;
    const QString pay = folder.file("pay.csv");
    writeFile(pay, "employee-number,salary\n1,20000\n2,30000\n");
    const QByteArray old = "the old file, kept whole";
    struct Case {
        QStringList args;
        QString target;
    } const cases[] = {
        { kLoan + QStringList { "--save", disk.file("loan.nettora") }, disk.file("loan.nettora") },
        { kQuickTax + QStringList { "--pdf", disk.file("tax.pdf") }, disk.file("tax.pdf") },
        { { "period", "--kind", "monthly", "--csv", pay, "--pdf", disk.file("run.pdf") }, disk.file("run.pdf") },
    };
    // The old files go in first, as there is no room for them once the disk is filled.
    for (const Case& c : cases)
        writeFile(c.target, old);
    disk.fill();
    // Listed after fill(), so the filler file is part of the expected listing and a leftover
    // temporary file is the only thing that could lengthen it.
    const QStringList files = filesIn(disk.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = runCli(QStringList { "--program-folder", folder.path() } + c.args);
        EXPECT_EQ(r.status, 2);
        expectOneLine(r, "\"" + c.target + "\": the disk is full");
        EXPECT_EQ(contentsOf(c.target), old);
        EXPECT_EQ(filesIn(disk.path()), files);
    }
}

// ---- An output on an input

TEST(SafeOutputCli, AnOutputOnOneOfTheRunsInputsIsRefusedBeforeAnythingIsDone)
{
    ProgramFolder folder;
    const QString pay = folder.file("pay.csv");
    writeFile(pay, "employee-number,salary\n1,20000\n");
    const QString cars = folder.file("cars.json");
    writeFile(cars, kRegister);
    const QString kept = folder.file("q.nettora");
    ASSERT_EQ(runCli(kQuickTax + QStringList { "--save", kept }).status, 0);
    const QString link = folder.file("link.pdf");
    ASSERT_TRUE(QFile::link(cars, link));
    const QString hardLink = folder.file("other-name.json");
    // QFile::link makes symbolic links, so a hard link needs the system call. It is a second name
    // for the same file with nothing to follow: comparing paths cannot find it, but comparing
    // device and inode can.
    ASSERT_EQ(::link(QFile::encodeName(cars).constData(), QFile::encodeName(hardLink).constData()), 0);
    // Never created. It serves the last case, where both outputs of one run name the same file,
    // and the check after the loop makes sure that neither of them was written.
    const QString fresh = folder.file("fresh.pdf");

    struct Case {
        QStringList args;
        QString input; // stays as it was
        const char* mentions;
    } const cases[] = {
        { { "period", "--kind", "monthly", "--csv", pay, "--pdf", pay }, pay, "--pdf: " },
        { { "company-car", "--register", cars, "--pdf", cars }, cars, "--pdf: " },
        { { "company-car", "--register", cars, "--save", cars }, cars, "--save: " },
        { { "company-car", "--register", cars, "--pdf", link }, cars, "--pdf: " },
        { { "company-car", "--register", cars, "--save", hardLink }, cars, "--save: " },
        { { "company-car", "--register", cars, "--save",
              folder.path() + "/../" + QFileInfo(folder.path()).fileName() + "/cars.json" },
            cars, "--save: " },
        { { "quick-tax", "--inputs", kept, "--pdf", kept }, kept, "--pdf: " },
        { { "quick-tax", "--inputs", kept, "--save", kept }, kept, "--save: " },
        { kQuickTax + QStringList { "--pdf", fresh, "--save", fresh }, fresh, "--pdf: " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QByteArray before = contentsOf(c.input);
        const CliRun r = runCli(QStringList { "--program-folder", folder.path() } + c.args);
        EXPECT_EQ(r.status, 2);
        expectOneLine(r, c.mentions);
        // The refusal comes in two wordings, and either one is accepted.
        EXPECT_TRUE(r.err.contains("choose another file name") || r.err.contains("its own file"))
            << r.err.toStdString();
        // Nothing on standard output: the refusal comes before any result is printed.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(contentsOf(c.input), before);
    }
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

// ---- The install's own files

// An install laid out as `cmake --install` lays it out: nothing is written
// into its libraries' folder or its menu entries, nor over its manual page,
// nor over the help and picture of a program folder named on the command
// line, as nothing is written into its bin folder.
TEST(SafeOutputCli, NothingIsWrittenOverTheInstallsOwnFiles)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin") && QDir(prefix.path()).mkpath("lib/nettora")
        && QDir(prefix.path()).mkpath("share/nettora") && QDir(prefix.path()).mkpath("share/man/man1")
        && QDir(prefix.path()).mkpath("share/applications"));
    const QString cli = prefix.filePath("bin/nettora-cli");
    const QString library = prefix.filePath("lib/nettora/nettora-cli-print.so");
    // QFile::copy carries the permissions over, so the copy can be started. The test runs this
    // copy, as the folders that have to be protected are those around the program that runs.
    ASSERT_TRUE(QFile::copy(QStringLiteral(NETTORA_CLI), cli));
    ASSERT_TRUE(QFile::copy(QStringLiteral(NETTORA_PROGRAM_DIR "/nettora-cli-print.so"), library));
    const QString manual = prefix.filePath("share/man/man1/nettora-cli.1.gz");
    writeFile(manual, "the manual page");
    const QString entry = prefix.filePath("share/applications/nettora.desktop");
    writeFile(entry, "[Desktop Entry]");
    ProgramFolder folder;

    // The file column is read before and after the run. The two new.pdf targets do not exist, so
    // they read as empty both times unless a printout was written there.
    const struct Case {
        QString option;
        QString target;
        QString file; // stays as it was
    } cases[] = {
        { "--save", library, library },
        { "--pdf", library, library },
        { "--pdf", prefix.filePath("lib/nettora/new.pdf"), prefix.filePath("lib/nettora/new.pdf") },
        { "--save", manual, manual },
        { "--pdf", prefix.filePath("share/applications/new.pdf"), prefix.filePath("share/applications/new.pdf") },
        { "--save", entry, entry },
        { "--save", folder.file("NR2015Help.pdf"), folder.file("NR2015Help.pdf") },
        { "--pdf", folder.file("Netra.jpg"), folder.file("Netra.jpg") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.option + " " + c.target).toStdString());
        const QByteArray before = contentsOf(c.file);
        QProcess p;
        // Started directly because the program under test is the copy below prefix;
        // --program-folder names a folder outside that prefix, so both places are covered by one
        // run.
        p.start(
            cli, QStringList { "--program-folder", folder.path() } + kQuickTax + QStringList { c.option, c.target });
        ASSERT_TRUE(p.waitForFinished(60000));
        const CliRun r { p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError()) };
        EXPECT_EQ(r.status, 2);
        expectOneLine(r, c.option + ": ");
        EXPECT_TRUE(r.err.contains("the program's own files")) << r.err.toStdString();
        EXPECT_EQ(contentsOf(c.file), before);
    }
}

// ---- Devices, FIFOs and pipes: written as they are, never replaced

struct FifoReader {
    explicit FifoReader(const QString& fifo)
    {
        cat.start(QStringLiteral("cat"), { fifo });
        cat.waitForStarted();
    }
    QByteArray read()
    {
        // cat ends when the last writer closes the FIFO. The 30 seconds bound the wait if the
        // program never opened it.
        cat.waitForFinished(30000);
        return cat.readAllStandardOutput();
    }
    QProcess cat;
};

bool isFifo(const QString& path)
{
    struct stat st { };
    // lstat looks at the entry itself, so a link to a FIFO does not count as one.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

TEST(SafeOutputCli, AFifoIsWrittenAsItIsByEveryOutput)
{
    ProgramFolder folder;
    const QString fifo = folder.file("out.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QStringList args;
        QByteArray starts;
    } const cases[] = {
        { kLoan + QStringList { "--save", fifo }, "{" },
        { kQuickTax + QStringList { "--pdf", fifo }, "%PDF-" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // A new reader for each case, as cat ends with the first writer's close.
        FifoReader reader(fifo);
        const CliRun r = runCli(QStringList { "--program-folder", folder.path() } + c.args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(reader.read().startsWith(c.starts));
        // Writing a temporary file and renaming it over the target would turn the FIFO into a
        // regular file, which this check notices.
        EXPECT_TRUE(isFifo(fifo));
    }
}

TEST(SafeOutputCli, APipeAsThePdfTakesThePrintout)
{
    ProgramFolder folder;
    const CliRun r = runCli(
        QStringList { "--program-folder", folder.path() } + kQuickTax + QStringList { "--pdf", "/dev/stdout" });
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The printout may share standard output with other text, so its marker is looked for anywhere
    // and not just at the start.
    EXPECT_TRUE(r.out.contains("%PDF-"));
}

// A device is written as it is: a full one (/dev/full) says so; one made
// here (root only) stays a device after a save.
TEST(SafeOutputCli, ADeviceIsWrittenAsItIsNeverReplaced)
{
    // On Linux a write to /dev/full fails as if no space were left, so this needs neither root nor
    // a mounted disk.
    const CliRun full = runCli(kLoan + QStringList { "--save", "/dev/full" });
    EXPECT_EQ(full.status, 2);
    expectOneLine(full, "\"/dev/full\": the disk is full");
    struct stat st { };
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    QTemporaryDir dir;
    const QString node = dir.filePath("null");
    // A node in the temporary folder, with the numbers of Linux's null device: writes to it
    // succeed and are dropped. If a save did replace it, the system's own /dev/null would be
    // untouched. The checks on /dev/full have already run when the test is skipped here.
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "needs root to make a device node";
    for (const QStringList& output : { QStringList { "--save", node }, QStringList { "--pdf", node } }) {
        SCOPED_TRACE(output.join(' ').toStdString());
        const CliRun r = runCli(kQuickTax + output);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        ASSERT_EQ(::lstat(QFile::encodeName(node).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
}

// A register given as a FIFO is opened once and read; it cannot be kept
// with --save, which would read it again.
TEST(SafeOutputCli, ARegisterFromAFifoIsReadOnceAndNeverKept)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("cars.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString cars = dir.filePath("cars.json");
    writeFile(cars, kRegister);

    QProcess writer;
    // The shell's redirection blocks until the program opens the FIFO for reading, so the writer
    // is started first and left running. It writes once: a second opening by the program would
    // find no writer and wait.
    writer.start(QStringLiteral("sh"), { "-c", "cat \"$0\" > \"$1\"", cars, fifo });
    const CliRun r = runCli({ "company-car", "--register", fifo, "--json" });
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(writer.waitForFinished(30000));

    const QString kept = dir.filePath("cars.nettora");
    // No writer is running this time, so the program has to refuse before it opens the FIFO;
    // opening it for reading would block.
    const CliRun saved = runCli({ "company-car", "--register", fifo, "--save", kept });
    EXPECT_EQ(saved.status, 2);
    expectOneLine(saved, "--save: the register " + fifo + " is not a file");
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_TRUE(isFifo(fifo));
}

// ---- What a saved calculation keeps

QJsonObject keptInputs(const QString& path)
{
    // Broken JSON or a missing "inputs" gives an empty object, so the comparisons in the test fail
    // without a crash.
    return QJsonDocument::fromJson(contentsOf(path)).object().value("inputs").toObject();
}

TEST(SafeOutputCli, ASavedCalculationKeepsTextAsTextAndEveryRepeatedOption)
{
    QTemporaryDir dir;
    const QString period = dir.filePath("period.nettora");
    // Values that would change if they were kept as numbers: 00123 would lose its zeros and 1e3
    // would become 1000.
    const QStringList periodArgs { "period", "--kind", "monthly", "--salary", "20000", "--employee-number", "00123",
        "--name", "1e3" };
    ASSERT_EQ(runCli(periodArgs + QStringList { "--save", period }).status, 0);
    const QJsonObject inputs = keptInputs(period);
    EXPECT_EQ(inputs.value("employee-number"), QJsonValue("00123"));
    EXPECT_EQ(inputs.value("name"), QJsonValue("1e3"));
    EXPECT_EQ(inputs.value("salary"), QJsonValue("20000"));
    const CliRun direct = runCli(periodArgs + QStringList { "--json" });
    const CliRun again = runCli({ "period", "--inputs", period, "--json" });
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    // Saving and loading must not alter the calculation, so the output of the loaded run has to
    // equal that of the direct run character for character.
    EXPECT_EQ(again.out, direct.out);

    const QString package = dir.filePath("package.nettora");
    // The option is given twice, and one value has a second equals sign. Both values must come
    // back in the order typed, neither overwritten nor cut at a sign.
    const QStringList packageArgs { "package", "--direction", "gross-to-net", "--period", "monthly", "--amount",
        "30000", "--other-deduction", "Union=100", "--other-deduction", "Gym=250=50" };
    ASSERT_EQ(runCli(packageArgs + QStringList { "--save", package }).status, 0);
    EXPECT_EQ(keptInputs(package).value("other-deduction"), QJsonValue(QJsonArray { "Union=100", "Gym=250=50" }));
    const CliRun packageDirect = runCli(packageArgs + QStringList { "--json" });
    const CliRun packageAgain = runCli({ "package", "--inputs", package, "--json" });
    ASSERT_EQ(packageAgain.status, 0) << packageAgain.err.toStdString();
    EXPECT_EQ(packageAgain.out, packageDirect.out);
}

// Nothing is saved by a run that fails, nor to no file; a run that fails is
// told as it always was.
TEST(SafeOutputCli, NoSaveFromAFailedRunOrToNoFile)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("loan.nettora");
    // Without --period the request is incomplete, which is status 2. The next run is complete, but
    // its rate of 60 is refused with status 1. The check for the file after them covers both runs.
    const CliRun missing
        = runCli({ "loan", "--solve", "repayment", "--principal", "100000", "--rate", "12", "--save", kept });
    EXPECT_EQ(missing.status, 2);
    expectOneLine(missing, "--period");
    const CliRun refused = runCli(
        { "loan", "--solve", "repayment", "--principal", "100000", "--period", "240", "--rate", "60", "--save", kept });
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(QFileInfo::exists(kept));

    const CliRun none = runCli(kLoan + QStringList { "--save", "" });
    EXPECT_EQ(none.status, 2);
    expectOneLine(none, "--save: no file name was given");
}

// A register is kept whole and read back (the longest ones: the store's
// tests).
TEST(SafeOutputCli, ARegisterIsKeptAndReadBack)
{
    QTemporaryDir dir;
    QByteArray text = R"({"Actual3802": 0, "AutoSplit3802": 0, "CurrentVehicle": 1, "vehicles": [)";
    constexpr int kVehicles = 300;
    for (int v = 0; v < kVehicles; ++v) {
        // The comma goes before each vehicle but the first, so the list has no trailing comma.
        // Vehicle 0 is "CA 0" at 150000 and vehicle 299 is "CA 299" at 150299.
        text += (v ? ",\n  " : "\n  ")
            + QStringLiteral(R"({"CCRegNumber": "CA %1", "CCMake": "Toyota Corolla Quest", )"
                             R"("CCModel": "1.6 Prestige Automatic", "CCPrice": %2, )"
                             R"("CCStartDate": "01/03/2014", "CCEndDate": "28/02/2015"})")
                  .arg(v)
                  .arg(150000 + v)
                  .toUtf8();
    }
    text += "\n]}\n";
    const QString cars = dir.filePath("cars.json");
    writeFile(cars, text);
    const QString kept = dir.filePath("cars.nettora");
    const CliRun saved = runCli({ "company-car", "--register", cars, "--save", kept, "--json" });
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    // The kept file may be at most half as large again as the register, which catches a form of
    // storage that swells the text.
    EXPECT_LT(QFileInfo(kept).size(), text.size() * 3 / 2);
    const CliRun again = runCli({ "company-car", "--inputs", kept, "--json" });
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, saved.out);
}

// ---- A loan of no months

TEST(SafeOutputCli, ALoanOfNoMonthsIsRefusedByEveryLoanCommand)
{
    // Periods of 0.005, 0 and 0.4 months all round to 0. The last row leaves --period out:
    // loan-buster treats that as no months with status 1, while the loan command reports the
    // missing option with status 2.
    const QStringList cases[] = {
        { "loan", "--solve", "repayment", "--principal", "100000", "--period", "0.005", "--rate", "12" },
        { "loan", "--solve", "repayment", "--principal", "100000", "--period", "0", "--rate", "12" },
        { "loan", "--solve", "principal", "--repayment", "1000", "--period", "0.4", "--rate", "12" },
        { "loan", "--solve", "rate", "--principal", "100000", "--period", "0", "--repayment", "1000" },
        { "loan-buster", "--principal", "100000", "--period", "0", "--rate", "12", "--extra", "200" },
        { "loan-buster", "--principal", "100000", "--rate", "12", "--extra", "200" },
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 1);
        // Compared whole, as this message comes without the "nettora-cli: " that expectOneLine()
        // requires.
        EXPECT_EQ(r.err, "A loan is repaid over at least one month: a period that rounds to 0 months is no loan.\n");
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

// ---- Endless and awkward sources

TEST(SafeOutputCli, EndlessAndAwkwardSourcesAreOneLineAndStatusTwo)
{
    ProgramFolder folder;
    const QString list = folder.file("list.nettora");
    // Valid JSON, but an array where a saved calculation is an object.
    writeFile(list, "[1,2,3]");
    const QString cars = folder.file("cars.json");
    // A registration of 102400 letters. The message has to name the field and its limit without
    // repeating the value, which the bound of 400 characters below makes sure of.
    writeFile(cars,
        R"({"vehicles": [{"CCRegNumber": ")" + QByteArray(qsizetype { 100 } * 1024, 'A') + R"(", "CCPrice": -1}]})");
    struct Case {
        QStringList args;
        const char* mentions;
    } const cases[] = {
        { kQuickTax + QStringList { "--inputs", "/dev/zero" }, "zero is not a calculation saved by Nettora 2015" },
        { kQuickTax + QStringList { "--inputs", "/dev/urandom" }, "is not a calculation saved by Nettora 2015" },
        { kQuickTax + QStringList { "--inputs", "" }, "--inputs: no file name was given" },
        { kQuickTax + QStringList { "--inputs", list }, "list.nettora is not a calculation saved by Nettora 2015" },
        { { "report", "", "--pdf", folder.file("x.pdf") }, "template: no template was named" },
        { { "company-car", "--register", cars }, "CCRegNumber: at most 10 characters" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').left(200).toStdString());
        const CliRun r = runCli(QStringList { "--program-folder", folder.path() } + c.args);
        EXPECT_EQ(r.status, 2);
        expectOneLine(r, c.mentions);
        EXPECT_LT(r.err.size(), 400) << r.err.left(400).toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(folder.file("x.pdf")));
}

// ---- Whole rows

// A batch killed part-way has written whole rows only: its output is read
// by the next program as it stands.
TEST(SafeOutputCli, ABatchKilledPartWayLeavesWholeRows)
{
    QTemporaryDir dir;
    QByteArray batch = "solve,principal,period,rate\n";
    for (int i = 0; i < 200000; ++i)
        batch += "repayment," + QByteArray::number(100000 + i) + ",240,12\n";
    const QString in = dir.filePath("loans.csv");
    writeFile(in, batch);
    const QString out = dir.filePath("out.csv");
    QProcess p;
    // The program writes straight into the file, with no pipe through this test, so after the kill
    // the file holds exactly what the program had handed over. This must be set before start().
    p.setStandardOutputFile(out);
    p.start(QStringLiteral(NETTORA_CLI), { "loan", "--csv", in });
    ASSERT_TRUE(p.waitForStarted());
    // Looks every 50 ms, at most 600 times or about 30 seconds, until 307200 bytes are there.
    // QFileInfo remembers what it has read, so a new one is made for each look.
    for (int wait = 0; wait < 600 && QFileInfo(out).size() < qint64 { 300 } * 1024; ++wait)
        QThread::msleep(50);
    // On Linux this is SIGKILL, which leaves the program no chance to finish a row or write out a
    // buffer.
    p.kill();
    p.waitForFinished();
    const QByteArray written = contentsOf(out);
    ASSERT_GT(written.size(), 300 * 1024);
    EXPECT_TRUE(written.endsWith('\n'));
    const QList<QByteArray> lines = written.split('\n');
    const qsizetype cells = lines.front().count(',');
    // The text ends in a line break, so the last piece of the split is empty and is left out. Each
    // other line must have as many commas as the first, which holds as long as no cell contains a
    // comma.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        ASSERT_EQ(lines[i].count(','), cells) << i << ": " << lines[i].toStdString();
}

} // namespace
} // namespace nettora::test
