#include "cli_test_support.h"

#include <QFile>
#include <QFileInfo>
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
        std::string json;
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
        // Numbers beyond any figure, and texts far larger than a register.
        { R"({"Actual3802": 1e400})", "not JSON: number overflow" },
        { R"({"vehicles": [{"CCPrice": )" + std::string(400, '9') + "}]}", "not JSON: number overflow" },
        { R"({"vehicles": [)" + std::string(2'000'000, '['), "nests lists or objects 32 deep" },
        { R"({"vehicles": [)" +
                [] {
                    std::string zeros;
                    for (int i = 0; i < 1'100'000; ++i)
                        zeros += "0,";
                    return zeros;
                }()
                + "0]}",
            "holds more values than 32767 vehicles" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 80));
        const CliRun r = companyCar(QByteArray::fromStdString(c.json));
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("nettora-cli: --register: ")) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// What cannot be read as a register file at all (a folder, the process's
// memory, an endless device, a name with a NUL in it) is one line with
// status 2, never an abort; in a batch it is that row's fault, and the rows
// before and after it are answered.
TEST(CompanyCarCli, ARegisterFileThatCannotBeReadIsOneLineAndABatchGoesOnPastIt)
{
    QTemporaryDir dir;
    for (const QString& path : { dir.path(), QStringLiteral("/proc/self/mem"), QStringLiteral("/dev/zero") }) {
        SCOPED_TRACE(path.toStdString());
        const CliRun r = runCli({ "company-car", "--register", path, "--json" });
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith("nettora-cli: --register: ")) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }

    const QString cars = dir.filePath("cars.json");
    QFile reg(cars);
    ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
    reg.write(R"({"vehicles": [{"CCRegNumber": "CA 1", "CCPrice": 300000, "TotalDistance": 40000}]})");
    reg.close();
    const QString csv = dir.filePath("batch.csv");
    QFile batch(csv);
    ASSERT_TRUE(batch.open(QIODevice::WriteOnly));
    // The NUL cell names the good file before the NUL: it must not be read.
    batch.write("register\n" + cars.toUtf8() + "\n" + dir.path().toUtf8() + "\n\"" + cars.toUtf8()
        + QByteArray("\0x\"\n", 4) + "/dev/zero\n" + cars.toUtf8() + "\n");
    batch.close();
    const CliRun r = runCli({ "company-car", "--csv", csv });
    EXPECT_EQ(r.status, 1);
    const QStringList lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lines[1].startsWith(cars) && lines[2].startsWith(cars)) << r.out.toStdString();
    const QStringList errors = r.err.trimmed().split('\n');
    ASSERT_EQ(errors.size(), 3) << r.err.toStdString();
    EXPECT_TRUE(errors[0].contains("row 2 (line 3), column register: cannot read")) << r.err.toStdString();
    EXPECT_TRUE(errors[1].contains("row 3 (line 4), column register: the file name holds a NUL"))
        << r.err.toStdString();
    EXPECT_TRUE(errors[2].contains("row 4 (line 5), column register: /dev/zero is larger than 64 MiB"))
        << r.err.toStdString();
}

// A printout takes a register of up to 500 vehicles, each texts at their
// longest; a longer one is refused before anything is calculated, with a
// message about its size rather than about the report.
TEST(CompanyCarCli, APrintoutTakesFiveHundredVehiclesAndALongerRegisterIsRefusedBeforeCalculating)
{
    const auto registerOf = [](int vehicles) {
        QByteArray json = R"({"Actual3802": 99999999999, "vehicles": [)";
        for (int i = 1; i <= vehicles; ++i)
            json += QByteArray(i > 1 ? "," : "") + R"({"CCRegNumber": "WWWWWWWWWW", "CCMake": ")" + QByteArray(25, 'W')
                + R"(", "CCModel": ")" + QByteArray(25, 'W') + R"(", "YearOfManfact": ")" + QByteArray(25, 'W')
                + R"(", "CCPrice": 99999999999, "TotalDistance": 99999999999, )"
                + R"("BusDistance": 9999999999, "BussMilage": 1, "EmpPaidInsurance": 99999999999})";
        return json + "]}";
    };
    ProgramFolder folder;
    const QString pdf = folder.file("cars.pdf");
    const CliRun longer = companyCar(registerOf(501), false, { "--program-folder", folder.path(), "--pdf", pdf });
    EXPECT_EQ(longer.status, 2);
    EXPECT_EQ(longer.err.toStdString(),
        "nettora-cli: --pdf: the register holds 501 vehicles, and a printout takes at most 500; print it in parts "
        "of up to 500 vehicles\n");
    EXPECT_TRUE(longer.out.isEmpty()) << longer.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));

#ifndef NETTORA_SANITIZE
    // Not under the sanitizers, where laying out some 400 pages takes a
    // minute: what it shows does not depend on them.
    const CliRun most = companyCar(registerOf(500), false, { "--program-folder", folder.path(), "--pdf", pdf });
    ASSERT_EQ(most.status, 0) << most.err.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains("Vehicle 500 of 500: WWWWWWWWWW"));
#endif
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
