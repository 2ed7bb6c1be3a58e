/*
 * Runs the real nettora-cli as a child process through runCli and checks the status, the output
 * and the error text it gives back. The figures are read from --json by key, from the readable
 * sheet by text and from a batch by column name. Most expected amounts belong to one worked
 * income, 300 000 at age 66, so the JSON and the batch must agree on it.
 */
#include "cli_test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nettora::test {
namespace {

TEST(IncomeTaxCli, JsonHoldsTheBracketAndTheRebate)
{
    const CliRun r = runCli({ "income-tax", "--income", "300000", "--age", "66", "--json" });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject j = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // The income lies 27 300 above the bracket floor of 272 700; at 30% that excess is taxed 8
    // 190, and with the base tax of 55 957 the normal tax is 64 147. The rebate of 19 836 leaves
    // 44 311.
    EXPECT_DOUBLE_EQ(j["TaxableIncome"].toDouble(), 300000.0);
    EXPECT_DOUBLE_EQ(j["NormalTax"].toDouble(), 55957.0 + 27300.0 * 0.30);
    EXPECT_DOUBLE_EQ(j["MarginalRate"].toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(j["BracketFloor"].toDouble(), 272700.0);
    EXPECT_DOUBLE_EQ(j["BracketCeiling"].toDouble(), 377450.0);
    EXPECT_DOUBLE_EQ(j["BracketBaseTax"].toDouble(), 55957.0);
    // The tolerance absorbs floating-point rounding in the percentage and the subtraction.
    EXPECT_NEAR(j["BracketExcessTax"].toDouble(), 8190.0, 1e-9);
    EXPECT_DOUBLE_EQ(j["Rebate"].toDouble(), 19836.0);
    EXPECT_NEAR(j["TaxAfterRebate"].toDouble(), 64147.0 - 19836.0, 1e-9);
}

// --explain adds the working under the figures and in --json, its last
// amount the figure; the figures themselves stay as they were.
TEST(IncomeTaxCli, ExplainOnIncomeTaxAndPackageEndsOnTheirFigureAndAddsToTheOutputOnly)
{
    struct Case {
        QStringList args;
        const char* figure; // its JSON key
        const char* lastStep;
    } const cases[] = {
        { { "income-tax", "--income", "300000", "--age", "66" }, "TaxAfterRebate", "Tax after the rebate" },
        { { "income-tax", "--income", "50000" }, "TaxAfterRebate", "Tax after the rebate" },
        { { "package", "--direction", "net-to-gross", "--period", "monthly", "--amount", "10000", "--age", "40",
              "--travel-allowance", "2000", "--ra", "900", "--pension", "7.5" },
            "numTaxDeduct", "Tax deduction (PAYE) of the month" },
        { { "package", "--direction", "gross-to-net", "--period", "annual", "--amount", "600000", "--age", "70",
              "--medical-aid", "30000", "--beneficiaries", "24" },
            "numTaxDeduct", "Tax deduction (PAYE) of the year" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun plain = runCli(c.args);
        // Each case runs four times, with and without --explain and --json, so that the explained
        // output can be compared with the plain one in both forms.
        const CliRun plainJson = runCli(c.args + QStringList { "--json" });
        const CliRun sheet = runCli(c.args + QStringList { "--explain" });
        const CliRun j = runCli(c.args + QStringList { "--explain", "--json" });
        ASSERT_EQ(j.status, 0) << j.err.toStdString();
        const QJsonObject explained = QJsonDocument::fromJson(j.out.toUtf8()).object();
        const QJsonArray working = explained["working"].toArray();
        // This must stop the test on a short array, since last() below needs an element.
        ASSERT_GE(working.size(), 5) << j.out.toStdString();
        EXPECT_EQ(working.last().toObject()["amount"].toDouble(), explained[c.figure].toDouble());
        // Only the start of the step is compared, so the step may carry more text after it.
        EXPECT_TRUE(working.last().toObject()["step"].toString().startsWith(QLatin1String(c.lastStep)));
        // Without --explain nothing changes, and with it only the working
        // is added.
        QJsonObject without = explained;
        // The removal works on a copy; explained keeps its working.
        without.remove("working");
        EXPECT_EQ(without, QJsonDocument::fromJson(plainJson.out.toUtf8()).object());
        // The plain sheet must be an exact prefix, so what follows its length is the added part
        // alone.
        EXPECT_TRUE(sheet.out.startsWith(plain.out)) << sheet.out.toStdString();
        EXPECT_TRUE(sheet.out.mid(plain.out.size()).startsWith("Working:\n")) << sheet.out.toStdString();
        EXPECT_TRUE(sheet.out.trimmed().section('\n', -1).startsWith(QLatin1String(c.lastStep)));
    }
}

TEST(IncomeTaxCli, ReadableBreakdownShowsRandFigures)
{
    const CliRun r = runCli({ "income-tax", "--income", "1000000" });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Normal tax first, then the tax after a rebate of 12 726: 325 972 - 12 726 = 313 246. No
    // --age is given here.
    EXPECT_TRUE(r.out.contains("R 325 972.00")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("R 313 246.00")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("no limit")) << r.out.toStdString();
}

TEST(IncomeTaxCli, BadArgumentsGiveOneLineNamingTheOptionAndStatusTwo)
{
    struct Case {
        QStringList args;
        const char* mentions;
    } const cases[] = {
        { { "income-tax" }, "--income" },
        { { "income-tax", "--income", "lots" }, "--income" },
        { { "income-tax", "--income", "1000", "--age", "-3" }, "--age" },
        { { "income-tax", "--income", "1000", "--bogus", "1" }, "--bogus" },
        { { "no-such-calculator" }, "no-such-calculator" },
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(c.mentions)) << r.err.toStdString();
        // Trimming drops the final line end, so a break still found would mean a second line.
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// A taxable income the table cannot take is refused, never taxed as 0 or
// as a negative tax.
TEST(IncomeTaxCli, AnIncomeThatIsNoTaxableIncomeIsRefused)
{
    // 1e308 is a finite double but far too large, and the last value is one cent above the highest
    // amount, 99 999 999 999.99.
    for (const char* income : { "nan", "inf", "1e308", "-5000", "100000000000" }) {
        SCOPED_TRACE(income);
        const CliRun r = runCli({ "income-tax", "--income", income });
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith("nettora-cli: --income: ")) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

TEST(IncomeTaxCli, CsvBatchAnswersEachRowWithTheJsonNames)
{
    QTemporaryDir dir;
    QFile csv(dir.filePath("incomes.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("income,age\n300000,66\n100000,\n");
    // Closing writes out the buffered rows before the child process opens the file.
    csv.close();
    const CliRun r = runCli({ "income-tax", "--csv", csv.fileName(), "--age", "40" });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    const QStringList header = lines[0].split(',');
    // Cells are found by header name, so column order does not matter; a name the header lacks
    // reads as an empty string.
    const auto cell = [&](int row, const char* column) { return lines[row].split(',').value(header.indexOf(column)); };
    EXPECT_EQ(cell(1, "TaxAfterRebate"), "44311");
    EXPECT_EQ(cell(1, "BracketExcessTax"), "8190");
    // The batch echoes the empty cell as it stands, while --age 40 supplies the age for the
    // calculation.
    EXPECT_EQ(cell(2, "age"), "");
    EXPECT_EQ(cell(2, "Rebate"), "12726");
    // The tax before the rebate is 18 000, and 18 000 - 12 726 = 5 274.
    EXPECT_EQ(cell(2, "TaxAfterRebate"), "5274");
}

TEST(Cli, VersionAndHelp)
{
    const CliRun v = runCli({ "--version" });
    EXPECT_EQ(v.status, 0);
    EXPECT_TRUE(v.out.contains("1.04.000")) << v.out.toStdString();
    const CliRun h = runCli({ "--help" });
    EXPECT_EQ(h.status, 0);
    EXPECT_TRUE(h.out.contains("income-tax"));
}

} // namespace
} // namespace nettora::test
