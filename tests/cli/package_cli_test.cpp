/*
 * Runs the program's package command and checks what a caller sees of it: exit status, standard
 * output, standard error and the text of the PDF. The cases build their arguments with package(),
 * which adds fixed rates, hand them to runCli() and read the answer back through json(), by
 * splitting CSV lines or with pdfText(). They hold three statuses apart: 0 for an answer, 1 for a
 * single calculation a window's check refuses or a batch with an unreadable row, 2 for bad
 * arguments, an absent settings file or a failed write. The tests share no state; those that need
 * files make their own ProgramFolder, and --program-folder stands before the command name.
 */
#include "cli_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace nettora::test {
namespace {

// Every rate given, so the figures do not depend on the shipped settings:
// UIF 1% each side up to R15 000 a month, skills levy 1%, no funds. A rate
// the case gives itself replaces its default (an option is given once).
QStringList package(const QStringList& args)
{
    // Read two at a time as option name, then value. An entry added here needs both parts, or the
    // pairs after it shift.
    const QStringList rates { "--pension", "0", "--employer-pension", "0", "--provident", "0", "--employer-provident",
        "0", "--uif", "1", "--employer-uif", "1", "--uif-limit", "15000", "--skills-levy", "1", "--travel-inclusion",
        "0.8", "--car-inclusion", "0.8", "--maintenance-plan", "no" };
    // contains() compares whole arguments, so a case replaces a default only by giving the option
    // name as a string of its own: "--pension", "7.5" drops the default 0, while "--pension=7.5"
    // would not be noticed and the option would go in twice.
    QStringList all { "package" };
    for (qsizetype i = 0; i + 1 < rates.size(); i += 2)
        if (!args.contains(rates[i]))
            all << rates[i] << rates[i + 1];
    return all + args;
}

// Text that does not parse gives an empty object, and an absent key then reads as 0, false or an
// empty string. Asserting the status first makes a failed run show its error text instead of a row
// of zeros, and contains() tells an absent key from a zero one.
QJsonObject json(const CliRun& r)
{
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// The run with a car checks that the keys are there; the second run, without it, has figures that
// can be added up by hand.
TEST(PackageCli, NetToGrossJsonHoldsEveryFieldOfTheWindow)
{
    const CliRun r = runCli(package({ "--direction", "net-to-gross", "--period", "monthly", "--age", "40", "--amount",
        "10000", "--car-value", "250000", "--json" }));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject j = json(r);
    // The window's name follows the direction: the same period gives frmSvraMon for gross-to-net
    // in the next test.
    EXPECT_EQ(j["window"].toString(), "frmNettoraMon");
    // Only the presence of the keys is checked. Apart from the age, the amount and the car, the
    // run gives no value for these fields, so a field left at its default must be written too.
    for (const char* key : { "numAge", "numNetMonSalReq", "numCompCar", "numCCCompCar", "numTravAll", "numCCTravAll",
             "numMedAidCont", "numCCMedAidCont", "numPMems", "numOTaxFB", "numCCOTaxFB", "numPenDeduct",
             "numCCPenDeduct", "numProvFund", "numCCProvFund", "numRADeduct", "numMedDeduct", "numUIFCont",
             "numCCUIFCont", "numCCSkillLev", "numMAns", "numTaxCredit", "numTaxDeduct", "txtOtherDet", "numOtherDet",
             "numOtherDetCC", "numGrossSal", "numTotCostComp", "numOnceOff", "TrialGross", "CarFringeBenefit",
             "MedCredit", "AddMedCredit", "RALimitA", "RALimitC", "NotCalculated" })
        EXPECT_TRUE(j.contains(key)) << key;
    // This key belongs to the other direction, where it holds the package amount.
    EXPECT_FALSE(j.contains("numCCNetMonSalReq"));
    // The car adds its benefit to the taxable income: 250 000 x 3.5% x 80%.
    EXPECT_DOUBLE_EQ(j["CarFringeBenefit"].toDouble(), 7000.0);
    // The whole car value comes back as the once-off amount, while the taxable benefit above is
    // only 7 000.
    EXPECT_DOUBLE_EQ(j["numOnceOff"].toDouble(), 250000.0);
    EXPECT_FALSE(j["NotCalculated"].toBool());

    const CliRun plain = runCli(package(
        { "--direction", "net-to-gross", "--period", "monthly", "--age", "40", "--amount", "10000", "--json" }));
    const QJsonObject p = json(plain);
    // The trial figure is in whole rand, and the UIF and the levy below are 1% of it: 110.37 each.
    EXPECT_DOUBLE_EQ(p["TrialGross"].toDouble(), 11037.0);
    EXPECT_DOUBLE_EQ(p["numMAns"].toDouble(), 926.16);
    EXPECT_DOUBLE_EQ(p["numUIFCont"].toDouble(), 110.37);
    EXPECT_DOUBLE_EQ(p["numCCSkillLev"].toDouble(), 110.37);
    // The gross agrees with the net plus the deductions, not with the trial figure: 10 000 +
    // 926.16 + 110.37 = 11 036.53, which is 47 cents below it.
    EXPECT_DOUBLE_EQ(p["numGrossSal"].toDouble(), 11036.53);
    // The employer's UIF and the skills levy come on top: 11 036.53 + 110.37 + 110.37.
    EXPECT_DOUBLE_EQ(p["numTotCostComp"].toDouble(), 11257.27);
}

TEST(PackageCli, GrossToNetJsonAndReadableShowTheSameFigures)
{
    // Both runs take this one list, so the printout is held to the figures of the JSON. In
    // Union=100=80 the last part is the amount that comes back in numOtherDetCC.
    const QStringList args { "--direction", "gross-to-net", "--period", "monthly", "--age", "40", "--amount", "20000",
        "--pension", "7.5", "--other-deduction", "Union=100=80" };
    const CliRun r = runCli(package(args + QStringList { "--json" }));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject j = json(r);
    EXPECT_EQ(j["window"].toString(), "frmSvraMon");
    EXPECT_DOUBLE_EQ(j["numCCNetMonSalReq"].toDouble(), 20000.0);
    EXPECT_DOUBLE_EQ(j["numPenDeduct"].toDouble(), 1500.0);
    EXPECT_DOUBLE_EQ(j["numMAns"].toDouble(), 2546.29);
    // Pay after pension is 18 500, above the UIF limit, so UIF is 1% of 15 000. The levy has no
    // such limit and is 1% of the full 18 500, giving 185.
    EXPECT_DOUBLE_EQ(j["numUIFCont"].toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(j["numCCSkillLev"].toDouble(), 185.0);
    // 20 000 - 1 500 - 2 546.29 - 150 = 15 803.71. The 100 for Union is reported but not taken off
    // here.
    EXPECT_DOUBLE_EQ(j["numGrossSal"].toDouble(), 15803.71);
    // 20 000 + 150 employer's UIF + 185 levy. The 80 for Union is not added either.
    EXPECT_DOUBLE_EQ(j["numTotCostComp"].toDouble(), 20335.0);
    // The month after pension, taken over a year: 18 500 x 12.
    EXPECT_DOUBLE_EQ(j["TaxableIncome"].toDouble(), 222000.0);
    EXPECT_EQ(j["txtOtherDet"].toArray()[0].toString(), "Union");
    EXPECT_DOUBLE_EQ(j["numOtherDetCC"].toArray()[0].toDouble(), 80.0);
    // A field this direction does not have is left out, not written as zero. Its option is refused
    // as well, as the bad-argument cases show.
    EXPECT_FALSE(j.contains("numMedDeduct"));

    const CliRun readable = runCli(package(args));
    ASSERT_EQ(readable.status, 0) << readable.err.toStdString();
    for (const char* expected :
        { "Salvora : Monthly Calculation", "Total package amount", "20 000.00", "Skills Development Levy", "2 546.29",
            "Net salary(take-home)", "15 803.71", "Total cost to company R", "20 335.00", "Other Expenses :", "Union" })
        EXPECT_TRUE(readable.out.contains(expected)) << expected << "\n" << readable.out.toStdString();
}

TEST(PackageCli, ARefusalPrintsTheWindowsMessageAndStatusOne)
{
    // These arguments are all well formed; it is the calculation or a field's range that refuses
    // them. With 100% going to the provident fund, for example, no gross can leave 500 000 net.
    struct Case {
        QStringList args;
        const char* message;
    } const cases[] = {
        { { "--direction", "net-to-gross", "--period", "monthly", "--amount", "0" },
            "Net monthly salary required is 0" },
        { { "--direction", "gross-to-net", "--period", "annual", "--amount", "0" }, "Total package amount is 0" },
        { { "--direction", "net-to-gross", "--period", "monthly", "--amount", "5000", "--travel-allowance", "6000" },
            "Fringe benefits more than salary required!" },
        { { "--direction", "net-to-gross", "--period", "annual", "--amount", "500000", "--provident", "100" },
            "No gross salary gives the net salary required" },
        // A figure the window's field refuses with its own message.
        { { "--direction", "net-to-gross", "--period", "monthly", "--amount", "1000", "--age", "200" },
            "Taxpayer's age must be a whole number from 0 to 150." },
        { { "--direction", "net-to-gross", "--period", "monthly", "--amount", "1000", "--beneficiaries", "40000" },
            "Med. aid fund beneficiaries must be a whole number from 0 to 32767." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = runCli(package(c.args));
        // Age 200 is a number the window refuses, so the status is 1. The text "forty" in the next
        // test is not a number at all and gives 2.
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        // A refusal leaves standard output empty, so a caller that reads only the results never
        // takes a message for a figure.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

TEST(PackageCli, BadArgumentsGiveOneLineNamingTheOptionAndStatusTwo)
{
    // A complete, valid command to which most cases add one bad option, so that option alone can
    // be the cause of the refusal.
    const QStringList netMonthly { "--direction", "net-to-gross", "--period", "monthly", "--amount", "1000" };
    struct Case {
        QStringList args;
        const char* mentions;
    } const cases[] = {
        { { "--period", "monthly", "--amount", "1000" }, "--direction" },
        { { "--direction", "up", "--period", "monthly" }, "--direction" },
        { { "--direction", "net-to-gross", "--period", "weekly" }, "--period" },
        { netMonthly + QStringList { "--age", "forty" }, "--age" },
        { netMonthly + QStringList { "--car-value", "1e999" }, "--car-value" },
        { netMonthly + QStringList { "--travel-inclusion", "0.5" }, "--travel-inclusion" },
        // The rates the Setup panel and the settings file refuse.
        { netMonthly + QStringList { "--pension", "150" }, "--pension" },
        { netMonthly + QStringList { "--uif-limit", "10000000" }, "--uif-limit" },
        { netMonthly + QStringList { "--directive", "maybe" }, "--directive" },
        { netMonthly + QStringList { "--other-deduction", "Union" }, "--other-deduction" },
        { netMonthly
                + QStringList { "--other-deduction", "a=1", "--other-deduction", "b=2", "--other-deduction", "c=3",
                    "--other-deduction", "d=4", "--other-deduction", "e=5" },
            "--other-deduction" },
        { { "--direction", "gross-to-net", "--period", "monthly", "--amount", "9000", "--medical-deductions", "10" },
            "--medical-deductions" },
        { netMonthly + QStringList { "--csv", "no-such-file.csv" }, "--csv" },
        // Refused, never cut short on the printout.
        { netMonthly + QStringList { "--taxpayer-name", QString(51, u'n') }, "--taxpayer-name" },
        { netMonthly + QStringList { "--amount", "2000" }, "--amount: given 2 times" },
    };
    // A rate given by a case, such as --pension 150, takes the place of its default in package().
    // The refusal is therefore for the value and not for an option given twice, which only the
    // last case is about. 1e999 is beyond the range of a double.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = runCli(package(c.args));
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(c.mentions)) << r.err.toStdString();
        // With the outer blanks trimmed, no line break may remain: the message is one line,
        // without a usage text after it.
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// ASSERT_TRUE returns from the function it stands in, so it needs a void function and ends this
// helper only, not the test. The file is closed when f goes out of scope, which puts the contents
// on disk before the program reads them.
void writeFile(const QString& path, const QByteArray& contents)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contents);
}

TEST(PackageCli, CsvBatchAnswersEachRowAndCarriesOnPastARefusal)
{
    ProgramFolder folder;
    const QString csv = folder.file("batch.csv");
    // Row 2 leaves its period blank and holds two deductions in one cell, parted by a semicolon.
    // Row 3 asks for 5 000 net with a deduction of 6 000, which the calculation refuses.
    writeFile(csv,
        "direction,period,age,amount,other-deduction\n"
        "net-to-gross,monthly,40,10000,\n"
        "gross-to-net,,40,20000,\"Union=100;Gym=50=20\"\n"
        "net-to-gross,monthly,40,5000,Loan=6000\n");
    const CliRun r = runCli(package({ "--csv", csv, "--period", "monthly", "--pension", "7.5" }));
    // A row refused by the calculation still counts as answered: its message goes in its own cell
    // and the batch ends with 0. A cell that cannot be read gives 1, as the next test shows.
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
    const QStringList header = lines[0].split(',');
    EXPECT_EQ(header.mid(0, 5), (QStringList { "direction", "period", "age", "amount", "other-deduction" }));
    // A plain split on commas is enough because no cell of this batch holds one. For a column that
    // is not in the header indexOf() gives -1, and value() then returns an empty string instead of
    // reading out of bounds.
    const auto cell = [&](int row, const char* column) {
        return lines[row].split(',').value(static_cast<int>(header.indexOf(column)));
    };
    // The options fill what the rows leave out (the period, the 7.5% pension).
    EXPECT_EQ(cell(2, "numPenDeduct"), "1500.00");
    // The same tax and net as the JSON test gives for 20 000 with 7.5% pension, so a batch row and
    // a single run must agree.
    EXPECT_EQ(cell(2, "numMAns"), "2546.29");
    EXPECT_EQ(cell(2, "numGrossSal"), "15803.71");
    EXPECT_EQ(cell(1, "NotCalculated"), "false");
    EXPECT_EQ(cell(1, "message"), "");
    EXPECT_EQ(cell(2, "other-deduction"), "Union=100;Gym=50=20");
    EXPECT_EQ(cell(3, "NotCalculated"), "true");
    EXPECT_EQ(cell(3, "message"), "Fringe benefits more than salary required!");
}

TEST(PackageCli, ABadBatchRowNamesTheRowAndTheColumnAndTheBatchGoesOn)
{
    ProgramFolder folder;
    const QString csv = folder.file("batch.csv");
    writeFile(csv,
        "direction,period,amount\nnet-to-gross,monthly,10000\nnet-to-gross,monthly,ten\n"
        "gross-to-net,monthly,20000\n");
    const CliRun r = runCli(package({ "--csv", csv }));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("row 2 (line 3)")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("column amount")) << r.err.toStdString();
    EXPECT_EQ(r.err.trimmed().count('\n'), 0);
    const QStringList lines = r.out.trimmed().split('\n');
    // The heading and the two good rows. Unlike a row the calculation refuses, an unreadable row
    // has no line in the output and is told on standard error only.
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lines[1].startsWith("net-to-gross,monthly,10000,"));
    EXPECT_TRUE(lines[2].startsWith("gross-to-net,monthly,20000,"));
}

TEST(PackageCli, RatesDefaultToTheSettingsFileOfTheProgramFolder)
{
    // The arguments are written out without package(), since the rates it adds would hide those of
    // the settings file. The test needs the sqlite3 program on the path.
    ProgramFolder folder;
    QProcess sqlite;
    sqlite.start("sqlite3", { folder.file("Settings.db"), "UPDATE Setup SET PensionCont = 10, EmployerPenCont = 12" });
    ASSERT_TRUE(sqlite.waitForFinished(30000));
    ASSERT_EQ(sqlite.exitCode(), 0);
    const CliRun r = runCli({ "--program-folder", folder.path(), "package", "--direction", "gross-to-net", "--period",
        "monthly", "--amount", "20000", "--employer-pension", "5", "--json" });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // 10% of 20 000, from the changed settings; the employer's share is 5% from the option, 1 000,
    // where the file's 12% would give 2 400.
    EXPECT_DOUBLE_EQ(json(r)["numPenDeduct"].toDouble(), 2000.0);
    EXPECT_DOUBLE_EQ(json(r)["numCCPenDeduct"].toDouble(), 1000.0); // the option wins

    QFile::remove(folder.file("Settings.db"));
    const CliRun missing = runCli({ "--program-folder", folder.path(), "package", "--direction", "gross-to-net",
        "--period", "monthly", "--amount", "20000" });
    // Without the settings file the run stops with one line that names it; the rates are not
    // replaced by built-in ones.
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains("Settings.db")) << missing.err.toStdString();
    EXPECT_EQ(missing.err.trimmed().count('\n'), 0);
}

TEST(PackageCli, PdfPrintsThePackageWithTheWindowsReport)
{
    struct Case {
        QStringList args;
        QStringList expected;
    } const cases[] = {
        { { "--direction", "net-to-gross", "--period", "monthly", "--age", "40", "--amount", "10000", "--car-value",
              "250000", "--other-deduction", "Union fees=120" },
            { "Nettora Salary Package Calculation : Monthly", "Net monthly salary required", "10 000.00",
                "Gross salary", "Total cost to company", "Cost to company (R)", "Union fees", "120.00",
                "(plus a 'once-o", "J. Dlamini" } },
        { { "--direction", "gross-to-net", "--period", "monthly", "--age", "40", "--amount", "20000", "--pension",
              "7.5" },
            { "Salvora Salary Package Calculation : Monthly", "Total package amount", "Skills Development Levy",
                "2 546.29", "15 803.71", "20 335.00" } },
        { { "--direction", "gross-to-net", "--period", "annual", "--age", "40", "--amount", "240000" },
            { "Salvora Salary Package Calculation : Annual", "Total package amount", "240 000.00" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // A new folder for each case, so the text read back cannot come from the PDF of an earlier
        // one.
        ProgramFolder folder;
        const QString pdf = folder.file("package.pdf");
        const CliRun r = runCli(QStringList { "--program-folder", folder.path() }
            + package(c.args + QStringList { "--pdf", pdf, "--taxpayer-name", "J. Dlamini" }));
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QString text = pdfText(pdf);
        for (const QString& expected : c.expected)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
}

// A full disk under the results or the PDF: an error with its reason, never
// a success.
TEST(PackageCli, AFailedWriteIsAnErrorWithItsReason)
{
    const QStringList args = package({ "--direction", "gross-to-net", "--period", "monthly", "--amount", "20000" });
    // Started directly, because standard output has to go to /dev/full, a Linux device on which
    // every write fails for lack of space. Buffered output may show that failure only when it is
    // flushed, so the status has to take the flush into account.
    QProcess toFullDisk;
    toFullDisk.setStandardOutputFile("/dev/full");
    toFullDisk.start(QStringLiteral(NETTORA_CLI), args);
    ASSERT_TRUE(toFullDisk.waitForFinished(60000));
    EXPECT_EQ(toFullDisk.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(toFullDisk.readAllStandardError()).contains("No space left on device"));

    ProgramFolder folder;
    const CliRun pdf
        = runCli(QStringList { "--program-folder", folder.path() } + args + QStringList { "--pdf", "/dev/full" });
    // The same status as for the results, but this message has to name the path as well as the
    // reason, on one line.
    EXPECT_EQ(pdf.status, 2);
    EXPECT_TRUE(pdf.err.contains("/dev/full")) << pdf.err.toStdString();
    EXPECT_TRUE(pdf.err.contains("the disk is full")) << pdf.err.toStdString();
    EXPECT_EQ(pdf.err.trimmed().count('\n'), 0) << pdf.err.toStdString();
    // A device is written as it is, never replaced by a file renamed over it.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
}

} // namespace
} // namespace nettora::test
