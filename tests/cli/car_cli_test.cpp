#include "cli_test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nettora::test {
namespace {

// A value of the JSON that is no number: nan, inf or null where a figure
// belongs.
bool holdsNoNumber(const QString& json)
{
    static const QRegularExpression bad(QStringLiteral(R"([:\[,]\s*-?(nan|inf|null)\b)"));
    return json.contains(bad);
}

QJsonObject jsonOf(const CliRun& r)
{
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// Runs company-car on a register given as text, from a file or (for "-")
// from standard input.
CliRun companyCar(const QByteArray& registerJson, bool fromStdin = false, const QStringList& more = { "--json" })
{
    if (!fromStdin) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("cars.json"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(registerJson);
        f.close();
        return runCli(QStringList { "company-car", "--register", file } + more);
    }
    QProcess p;
    p.start(QStringLiteral(NETTORA_CLI), QStringList { "company-car", "--register", "-" } + more);
    p.write(registerJson);
    p.closeWriteChannel();
    CliRun r;
    if (!p.waitForFinished(60000))
        return r;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TEST(TravelAllowanceCli, JsonHoldsTheRecordFieldsOfTheWorkedExamples)
{
    struct Case {
        const char* name;
        QStringList args;
        double deduction;
        double totalRate;
        double businessKm;
    } const cases[] = {
        { "deemed, full year",
            { "--method", "deemed", "--vehicle-value", "200000", "--close-km", "30000", "--business-km", "20000" },
            74373.32, 371.9, 20000 },
        { "deemed, limited to the allowance",
            { "--method", "deemed", "--vehicle-value", "200000", "--close-km", "30000", "--business-km", "20000",
                "--allowance", "60000" },
            60000, 371.9, 20000 },
        // Without business kilometres the deemed method reads 0 throughout.
        { "deemed, no business km", { "--method", "deemed", "--vehicle-value", "200000", "--close-km", "30000" }, 0, 0,
            0 },
        { "actual, share of the costs",
            { "--method", "actual", "--close-km", "30000", "--business-km", "12000", "--fuel", "20000", "--repairs",
                "5000", "--insurance", "8000", "--wear-and-tear", "30000" },
            25200, 0, 12000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = runCli(QStringList { "travel-allowance", "--json" } + c.args);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject j = jsonOf(r);
        for (const char* key : { "PeriodDays", "TotalKm", "BusinessKm", "PrivateKm", "TotalCosts", "LessPrivateUse",
                 "FixedCost", "FuelRate", "MaintenanceRate", "FixedCostPerKm", "TotalRate", "DeductionClaim" })
            EXPECT_TRUE(j.contains(key)) << key;
        EXPECT_NEAR(j["DeductionClaim"].toDouble(), c.deduction, 1e-6);
        EXPECT_DOUBLE_EQ(j["TotalRate"].toDouble(), c.totalRate);
        EXPECT_DOUBLE_EQ(j["BusinessKm"].toDouble(), c.businessKm);
        EXPECT_FALSE(holdsNoNumber(r.out)) << r.out.toStdString();
    }
}

TEST(TravelAllowanceCli, APeriodShorterThanTheYearCountsItsDays)
{
    const CliRun r = runCli({ "travel-allowance", "--method", "deemed", "--start-date", "15/06/2014", "--end-date",
        "14/07/2014", "--json" });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_DOUBLE_EQ(jsonOf(r)["PeriodDays"].toDouble(), 30.0);
}

TEST(TravelAllowanceCli, RefusalsAndBadArgumentsGiveTheirStatusAndOneLine)
{
    struct Case {
        QStringList args;
        int status;
        const char* says;
    } const cases[] = {
        { { "--method", "actual", "--close-km", "30000", "--wear-and-tear", "1000", "--lease", "500" }, 1,
            "Only one amount for either Wear & Tear or Lease payments will be accepted" },
        { { "--close-km", "30000" }, 2, "--method" },
        { { "--method", "deemed", "--start-date", "28/02/2014" }, 2,
            "--start-date: The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015" },
        { { "--method", "deemed", "--start-date", "01/06/2014", "--end-date", "01/03/2015" }, 2,
            "--end-date: The date entered is not correct please enter a date between 01/06/2014 and 28/02/2015" },
        // Refused as the window refuses it: its own message, status 1.
        { { "--method", "deemed", "--vehicle-value", "-5" }, 1,
            "Original value of vehicle must be a whole number from 0 to 99999999." },
        { { "--method", "deemed", "--car", "A description of the car far longer than the field" }, 2, "--car" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = runCli(QStringList { "travel-allowance" } + c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

TEST(CompanyCarCli, PrintsOneCompcarRowPerVehicleWithTheWorkedFigures)
{
    const QByteArray reg = R"({"Actual3802": 126000, "AutoSplit3802": 0, "CurrentVehicle": 1, "vehicles": [
        {"CCRegNumber": "CA 1", "CCMake": "Make", "CCPrice": 300000, "TotalDistance": 40000, "BusDistance": 30000,
         "BussMilage": true, "MaintIncluded": 0, "SARSTable": false}]})";
    for (const bool fromStdin : { false, true }) {
        SCOPED_TRACE(fromStdin ? "standard input" : "file");
        const CliRun r = companyCar(reg, fromStdin);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject j = jsonOf(r);
        const QJsonArray rows = j["compcar"].toArray();
        ASSERT_EQ(rows.size(), 1);
        const QJsonObject row = rows[0].toObject();
        EXPECT_EQ(row["CarNum"].toDouble(), 1.0);
        EXPECT_EQ(row["CMVMaxNum"].toDouble(), 1.0);
        EXPECT_EQ(row["CCRegNumber"].toString(), "CA 1");
        EXPECT_EQ(row["CCStartDate"].toString(), "01/03/2014");
        EXPECT_EQ(row["CCMonths"].toDouble(), 365.0);
        EXPECT_EQ(row["BussMilage"].toString(), "Yes");
        EXPECT_EQ(row["TrueInclusion"].toDouble(), 31500.0);
        EXPECT_EQ(row["AdjustTaxableInc"].toDouble(), -94500.0);
        EXPECT_EQ(row["MonFB80"].toDouble(), 8400.0);
        EXPECT_EQ(row["MonFB20"].toDouble(), 2100.0);
        EXPECT_EQ(j["TotAdjustTaxableInc"].toDouble(), -94500.0);
        EXPECT_EQ(j["TotSARSDeductionClaim"].toDouble(), -94500.0);
    }
}

TEST(CompanyCarCli, ABadRegisterIsOneLineNamingTheVehicleAndField)
{
    struct Case {
        const char* json;
        const char* says;
    } const cases[] = {
        { "not json", "not JSON" },
        { R"({"vehicles": [{"CCRegNumber": "CA 1"}, {"CCRegNumber": "CA 2", "CCPrice": "lots"}]})",
            "vehicle 2 (CA 2), CCPrice: a number is wanted" },
        { R"({"vehicles": [{"CCRegNumber": "CA 1", "CCStartDate": "28/02/2014"}]})", "vehicle 1 (CA 1), CCStartDate" },
        { R"({"vehicles": [{"CCRegNumber": "CA 1", "CCEndDate": "01/03/2015"}]})", "vehicle 1 (CA 1), CCEndDate" },
        { R"({"vehicles": [{"CCRegNumber": "CA 1", "SARSTable": 2}]})", "vehicle 1 (CA 1), SARSTable" },
        { R"({"vehicles": [{"CCRegNumber": "CA 1", "CCPirce": 1}]})", "vehicle 1 (CA 1), CCPirce" },
        { R"({"vehicles": [{"CCRegNumber": "CA 1"}], "CurrentVehicle": 3})", "CurrentVehicle" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const CliRun r = companyCar(QByteArray(c.json));
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("nettora-cli: --register: ")) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(CompanyCarCli, AnEmptyRegisterAndACarWithNothingTypedGiveZerosNeverNan)
{
    const QByteArray cases[] = {
        R"({"vehicles": []})",
        R"({"Actual3802": 5000, "AutoSplit3802": 1, "vehicles": [{"CCRegNumber": "CA 1"}, {"CCRegNumber": "CA 2"}]})",
        R"({"vehicles": [{"CCRegNumber": "CA 1", "CCPrice": 100000, "BussMilage": 1}]})",
    };
    for (const QByteArray& reg : cases) {
        SCOPED_TRACE(reg.toStdString());
        const CliRun r = companyCar(reg);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_FALSE(holdsNoNumber(r.out)) << r.out.toStdString();
    }
}

TEST(CompanyCarCli, PdfPrintsEveryVehicleOfTheRegister)
{
    ProgramFolder folder;
    const QString pdf = folder.file("cars.pdf");
    const QByteArray reg = R"({"vehicles": [
        {"CCRegNumber": "CA 111", "CCPrice": 300000, "TotalDistance": 40000},
        {"CCRegNumber": "ND 222", "CCPrice": 200000, "TotalDistance": 20000}]})";
    const CliRun r = companyCar(reg, false, { "--program-folder", folder.path(), "--pdf", pdf });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QProcess p;
    p.start("pdftotext", { "-layout", pdf, "-" });
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Vehicle 1 of 2: CA 111")) << text.toStdString();
    EXPECT_TRUE(text.contains("Vehicle 2 of 2: ND 222")) << text.toStdString();
}

} // namespace
} // namespace nettora::test
