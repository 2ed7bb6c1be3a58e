// nettora-cli reconcile: the example year, its keys, statuses and printout.
#include "cli_test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nettora::test {
namespace {

// Sorting by name puts files named like 2014-11.csv in month order, since year and month have
// fixed widths. A missing folder gives an empty list rather than an error, so the caller has to
// check the count.
QStringList exampleYear()
{
    const QDir dir(QStringLiteral(NETTORA_PROGRAM_DIR "/examples/year"));
    QStringList files;
    for (const QString& f : dir.entryList({ "*.csv" }, QDir::Files, QDir::Name))
        files << dir.filePath(f);
    return files;
}

// Uses EXPECT_TRUE because gtest's ASSERT macros return without a value and can't be used in a
// function that returns one. The QFile closes as it goes out of scope, so the text is on disk
// before the command reads the path.
QString write(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
}

TEST(ReconcileCli, TheExampleYearFindsOnlyThePlantedMisspeltName)
{
    const QStringList files = exampleYear();
    ASSERT_EQ(files.size(), 12);
    const CliRun r = runCli(QStringList { "reconcile", "--json" } + files);
    // The one finding is enough for status 1, although both spans below reconcile.
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    const QJsonObject all = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const QJsonArray findings = all["findings"].toArray();
    ASSERT_EQ(findings.size(), 1);
    EXPECT_TRUE(findings[0].toString().contains("2014-11.csv row 3 (line 4): employee E003 is named 'Naledi Mokwena'"))
        << findings[0].toString().toStdString();

    const QJsonArray certificates = all["certificates"].toArray();
    // Twelve monthly files give seven certificates: they are made per employee over the year, not
    // per file.
    ASSERT_EQ(certificates.size(), 7);
    const QJsonObject first = certificates[0].toObject();
    EXPECT_EQ(first["employee-number"].toString(), "E001");
    EXPECT_EQ(first["name"].toString(), "Thandi Nkosi");
    const QJsonObject codes = first["codes"].toObject();
    EXPECT_DOUBLE_EQ(codes["3601"].toDouble(), 240000.0);
    EXPECT_DOUBLE_EQ(
        codes["4149"].toDouble(), codes["4102"].toDouble() + codes["4141"].toDouble() + codes["4142"].toDouble());

    for (const char* span : { "interim", "year" }) {
        SCOPED_TRACE(span);
        const QJsonObject p = all["reconciliation"].toObject()[span].toObject();
        for (const char* key : { "paye", "eti", "uif", "sdl" }) {
            SCOPED_TRACE(key);
            // A missing key reads as 0.0 in Qt's JSON, so without this check a figure absent from
            // both sides would compare equal and pass.
            ASSERT_TRUE(p["emp201"].toObject().contains(key));
            EXPECT_DOUBLE_EQ(p["emp201"].toObject()[key].toDouble(), p["certificates"].toObject()[key].toDouble());
        }
        EXPECT_TRUE(p["reconciles"].toBool());
    }
    // The interim span takes in six of the twelve months.
    EXPECT_EQ(all["reconciliation"].toObject()["interim"].toObject()["months"].toArray().size(), 6);
}

TEST(ReconcileCli, StatusesAndOutputs)
{
    QTemporaryDir dir;
    const QString clean = write(dir, "clean.csv",
        "employee-number,name,kind,age,salary\nE1,Ann Lee,monthly,40,20000\nE2,Bo Ntuli,monthly,30,9000\n");
    // The empty employee number is the point of this row: its pay has no employee to be certified
    // under, so the totals of the two sides come apart in the third case below.
    const QString loose = write(dir, "loose.csv", "employee-number,name,kind,age,salary\n,Temp,monthly,40,20000\n");
    // A null out or err means that stream is not checked. Statuses run 0 for a clean result, 1 for
    // differences found, 2 for arguments or files refused.
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* out; // a line the output holds, or none
        const char* err;
    } const cases[] = {
        { "clean year", { clean, "--pay-date", "25/03/2014" }, 0, "Year (March 2014 to February 2015): reconciles",
            nullptr },
        { "csv row a certificate", { clean, "--csv" }, 0, "E2,Bo Ntuli,9000.00,", nullptr },
        { "row without a number", { clean, loose }, 1, "PAYE differs by", nullptr },
        { "no such file", { dir.filePath("none.csv") }, 2, nullptr, "none.csv cannot be read" },
        { "pay dates not one a file", { clean, loose, "--pay-date", "25/03/2014" }, 2, nullptr,
            "--pay-date: given 1 times for 2 files" },
        { "bad pay date", { clean, "--pay-date", "31/02/2014" }, 2, nullptr, "--pay-date" },
        { "json and csv", { clean, "--json", "--csv" }, 2, nullptr, "give one of them" },
        { "certificates over a run file", { clean, "--certificates", clean }, 2, nullptr, "is one of the run files" },
        { "no files", {}, 2, nullptr, "files" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = runCli(QStringList { "reconcile" } + c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        if (c.out) {
            EXPECT_TRUE(r.out.contains(c.out)) << r.out.toStdString();
        }
        if (c.err) {
            EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        }
    }
    // One CSV row a certificate under one heading.
    const CliRun csv = runCli({ "reconcile", clean, "--csv" });
    // Skipping empty parts drops the piece after the last newline, leaving the heading, E1 and E2:
    // three lines.
    const QStringList lines = csv.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("employee-number,name,3601,")) << lines[0].toStdString();
}

TEST(ReconcileCli, PrintsACertificateAPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("certificates.pdf");
    const CliRun r = runCli(QStringList { "reconcile", "--certificates", pdf } + exampleYear());
    // The misspelt name in the example year gives status 1 here too, yet the PDF is still written.
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    const QString text = pdfText(pdf);
    // The label is printed once a certificate, so its count matches the seven certificates of the
    // JSON output.
    EXPECT_EQ(text.count(QStringLiteral("Employee number")), 7);
    EXPECT_TRUE(text.contains("Pieter van Wyk"));
    EXPECT_TRUE(text.contains("3697")); // his salary funds a pension
    EXPECT_TRUE(text.contains("466 000.00"));
}

} // namespace
} // namespace nettora::test
