#include "store/calculation_file.h"
#include "store/output_file.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nettora::test {
namespace {

QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files written past this size fail as on a full disk while it lasts.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_ {};
    void (*signal_)(int) = nullptr;
};

// Every way the program writes a file, each made to fail part-way or only at
// its last step (small writes a buffer holds until the end): the failure is
// told, naming the file and the reason, and the old file stays as it was
// with nothing left beside it.
TEST(OutputFiles, AWriteThatFailsAtAnyStepKeepsTheOldFileAndSaysWhy)
{
    const QByteArray old = "the earlier file";
    const QByteArray long_(6000, 'x'); // past the limit, within any buffer
    const struct Case {
        const char* what;
        std::function<QString(const QString&)> write;
    } cases[] = {
        { "a printout made whole",
            [&](const QString& path) {
                return writeOutputFile(path, [&](QIODevice& d) {
                    d.write(long_);
                    return QString();
                });
            } },
        { "a file written as it is made, in small pieces",
            [&](const QString& path) {
                OutputFile file(path);
                if (QString e = file.open(); !e.isEmpty())
                    return e;
                for (int i = 0; i < 60; ++i)
                    file.device().write(long_.left(100));
                return file.commit();
            } },
        { "a kept calculation",
            [&](const QString& path) {
                SavedCalculation c { .calculator = "loan", .inputs = { { "principal", std::string(6000, '1') } } };
                return writeCalculation(path, c);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString target = dir.filePath("old.out");
        {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        QString e;
        {
            FileSizeLimit limit(4096);
            e = c.write(target);
        }
        EXPECT_TRUE(e.contains("too large") && e.contains(target)) << e.toStdString();
        EXPECT_EQ(contentsOf(target), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "old.out" });
    }
}

// A file put in place keeps the permissions of the one it replaces.
TEST(OutputFiles, AReplacedFileKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("kept.nettora");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_EQ(
        writeCalculation(target, SavedCalculation { .calculator = "loan", .inputs = { { "rate", "12" } } }), QString());
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A calculation file reads back what was written: texts as texts, an input
// given several times in its order, and older files' numbers and yes/no.
TEST(OutputFiles, ACalculationReadsBackWhatWasWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("c.nettora");
    const SavedCalculation written { .calculator = "package",
        .inputs = { { "employee-number", "00123" }, { "name", "1e3" }, { "other-deduction", "Union=100" },
            { "other-deduction", "Gym=250=50" }, { "amount", "30000.50" } } };
    ASSERT_EQ(writeCalculation(path, written), QString());
    const auto read = readCalculation(path);
    ASSERT_TRUE(std::holds_alternative<SavedCalculation>(read)) << std::get<QString>(read).toStdString();
    auto inputs = std::get<SavedCalculation>(read).inputs;
    auto expected = written.inputs;
    std::stable_sort(inputs.begin(), inputs.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
    EXPECT_EQ(inputs, expected);

    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write(R"({"file": "Nettora 2015 calculation", "version": 1, "calculator": "loan",
                    "inputs": {"principal": 100000, "schedule": true}})");
    older.close();
    const auto old = readCalculation(path);
    ASSERT_TRUE(std::holds_alternative<SavedCalculation>(old));
    EXPECT_EQ(*std::get<SavedCalculation>(old).input("principal"), "100000");
    EXPECT_EQ(*std::get<SavedCalculation>(old).input("schedule"), "yes");
}

// What the program writes it reads back: a register of 14 000 vehicles
// (about 2.4 MB, well within what a register may be) is kept at about its
// own length and read again.
TEST(OutputFiles, ACalculationWithALongRegisterReadsBack)
{
    QByteArray reg = R"({"CurrentVehicle":1,"vehicles":[)";
    for (int v = 0; v < 14000; ++v)
        reg += (v ? "," : "")
            + QStringLiteral(R"({"CCRegNumber":"CA %1","CCMake":"Toyota Corolla Quest","CCModel":)"
                             R"("1.6 Prestige Automatic","CCPrice":%2,"CCStartDate":"01/03/2014"})")
                  .arg(v)
                  .arg(150000 + v)
                  .toUtf8();
    reg += "]}";
    QTemporaryDir dir;
    const QString path = dir.filePath("cars.nettora");
    ASSERT_EQ(
        writeCalculation(path, SavedCalculation { .calculator = "company-car", .inputs = {}, .registerJson = reg }),
        QString());
    EXPECT_LT(QFile(path).size(), reg.size() + 1024);
    const auto read = readCalculation(path);
    ASSERT_TRUE(std::holds_alternative<SavedCalculation>(read)) << std::get<QString>(read).toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(std::get<SavedCalculation>(read).registerJson), QJsonDocument::fromJson(reg));
}

} // namespace
} // namespace nettora::test
