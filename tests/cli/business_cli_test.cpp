#include "cli_test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nettora {
namespace {

using test::CliRun;
using test::runCli;

QJsonObject json(const CliRun& r)
{
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

TEST(BusinessCli, EachCalculatorGivesTheWindowsFiguresUnderItsRecordsNames)
{
    const struct {
        const char* name;
        QStringList args;
        const char* key;
        double want;
    } cases[] = {
        { "loan repayment",
            { "loan", "--solve", "repayment", "--principal", "100000", "--period", "240", "--rate", "12" },
            "LoanRepayment", 1101.0861 },
        { "loan period",
            { "loan", "--solve", "period", "--principal", "100000", "--rate", "12", "--repayment", "1500" },
            "LoanRepayment", 1503.07 },
        { "loan period of 900",
            { "loan", "--solve", "period", "--principal", "100000", "--rate", "12", "--repayment", "900" },
            "LoanPeriod", 0 },
        { "loan rate", { "loan", "--solve", "rate", "--principal", "100000", "--period", "240", "--repayment", "1000" },
            "LoanRate", 10.52 },
        { "loan totals",
            { "loan", "--solve", "rate", "--principal", "100000", "--period", "240", "--repayment", "1101.09" },
            "TotalInterest", 164261.60 },
        { "loan buster",
            { "loan-buster", "--principal", "500000", "--period", "240", "--rate", "10.5", "--extra", "1000" },
            "XTotSavings", 298235.95 },
        { "loan comparison", { "loan-compare", "--principal", "100000", "--rate", "12" }, "IntPaid1", 33466.69 },
        { "daily balance",
            { "daily-balance", "--capital", "1234567.89", "--rate", "7.5", "--start-date", "01/03/2014", "--end-date",
                "01/04/2014" },
            "ANS1", 7864.03 },
        { "inflation", { "inflation", "--present-cost", "10000", "--years", "5", "--rate", "-5" }, "Ans1", 7737.81 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = runCli(QStringList(c.args) << QStringLiteral("--json"));
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject o = json(r);
        ASSERT_TRUE(o.contains(QLatin1String(c.key))) << r.out.toStdString();
        EXPECT_NEAR(o.value(QLatin1String(c.key)).toDouble(), c.want, 0.005);
    }
}

TEST(BusinessCli, TheScheduleComesAsRowsInJsonAndAsCsvOnItsOwn)
{
    const QStringList loan { "loan", "--solve", "repayment", "--principal", "10000", "--period", "30", "--rate", "12",
        "--schedule" };
    const CliRun annual = runCli(QStringList(loan) << "annual"
                                                   << "--json");
    ASSERT_EQ(annual.status, 0) << annual.err.toStdString();
    const QJsonArray rows = json(annual).value("Amort").toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toObject().value("Year").toInt(), 1);
    EXPECT_NEAR(rows[0].toObject().value("Interest").toDouble(), 1003.79, 0.005);
    EXPECT_NEAR(rows[0].toObject().value("Required").toDouble(), 6354.02, 0.005);
    EXPECT_NEAR(rows[2].toObject().value("Capital").toDouble(), 2245.64, 0.005);

    const CliRun csv = runCli(QStringList(loan) << "monthly"
                                                << "--csv");
    ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
    const QStringList lines = csv.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 31);
    EXPECT_EQ(lines[0], "Year,Capital,Interest,Required");
    EXPECT_TRUE(lines[1].startsWith("1,287.48")) << lines[1].toStdString();

    // Without a schedule there are no rows to print on their own.
    const CliRun none
        = runCli({ "loan", "--solve", "repayment", "--principal", "1", "--period", "3", "--rate", "5", "--csv" });
    EXPECT_EQ(none.status, 2);
}

TEST(BusinessCli, ValuesBeyondTheLimitsAndSearchesWithoutAnAnswerAreRefused)
{
    const struct {
        const char* name;
        QStringList args;
        int status;
        const char* message;
    } cases[] = {
        { "rate above 50", { "loan", "--solve", "repayment", "--principal", "1000", "--period", "12", "--rate", "51" },
            1, "The maximum interest rate allowed is 50%" },
        { "period above 600",
            { "loan-buster", "--principal", "1000", "--period", "601", "--rate", "5", "--extra", "1" }, 1,
            "The maximum period  allowed is 600 months" },
        { "principal above its limit", { "loan-compare", "--principal", "100000000", "--rate", "5" }, 2,
            "99 999 999.99" },
        { "daily rate above 40",
            { "daily-balance", "--capital", "1", "--rate", "41", "--start-date", "01/03/2014", "--end-date",
                "02/03/2014" },
            1, "The maximum Interest Rate allowed is 40%" },
        { "end date 30 years on",
            { "daily-balance", "--capital", "1", "--rate", "4", "--start-date", "01/03/2014", "--end-date",
                "04/03/2044" },
            1, "more than 30 years(360 months) after 01/03/2014" },
        { "inflation below -5", { "inflation", "--present-cost", "1", "--years", "1", "--rate", "-6" }, 1,
            "between -5% and 40%" },
        { "the solved value given",
            { "loan", "--solve", "rate", "--principal", "1", "--period", "3", "--rate", "5", "--repayment", "1" }, 2,
            "--rate" },
        // The period search cannot step towards a shorter period than one
        // month: a clear refusal, at once.
        { "repaid in the first month",
            { "loan", "--solve", "period", "--principal", "6000", "--rate", "12", "--repayment", "10000" }, 1,
            "repaid in the first month" },
        { "buster repaid in the first month",
            { "loan-buster", "--principal", "6000", "--period", "1", "--rate", "12", "--extra", "5" }, 1,
            "first month" },
        { "rate search above its limit",
            { "loan", "--solve", "rate", "--principal", "100", "--period", "1", "--repayment", "9999999.99" }, 1,
            "above 1000%" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
    }
}

// In a batch, a value the window refuses refuses its row in the Refusal
// column, as a calculation's refusal does: the other rows stand and the
// status stays 0.
TEST(BusinessCli, ABatchRowWithARefusedValueIsRefusedInItsColumn)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("loans.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("solve,principal,rate,period\nrepayment,100000,12,240\nrepayment,100000,60,240\n");
    file.close();
    const CliRun r = runCli({ "loan", "--csv", csv });
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    const QStringList header = lines[0].split(',');
    const QStringList good = lines[1].split(',');
    const QStringList refused = lines[2].split(',');
    const auto at = [&header](const QStringList& row, const char* column) {
        return row.value(static_cast<int>(header.indexOf(QLatin1String(column))));
    };
    EXPECT_TRUE(at(good, "LoanRepayment").startsWith(QLatin1String("1101.08")));
    EXPECT_EQ(at(good, "Refusal"), QString());
    EXPECT_EQ(at(refused, "LoanRepayment"), QString());
    EXPECT_EQ(at(refused, "Refusal"), QStringLiteral("The maximum interest rate allowed is 50%"));
}

// --save keeps a calculation's inputs; --inputs runs it again, options given
// beside it winning, and refuses another calculator's file.
TEST(BusinessCli, ACalculationKeptWithSaveRunsAgainWithInputs)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("loan.nettora"));
    const CliRun saved = runCli({ "loan", "--solve", "repayment", "--principal", "1 200 000", "--period", "240",
        "--rate", "10.5", "--save", kept });
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();

    const QJsonObject again = json(runCli({ "loan", "--inputs", kept, "--json" }));
    EXPECT_NEAR(again["LoanRepayment"].toDouble(), 11980.56, 0.005);
    const QJsonObject overridden = json(runCli({ "loan", "--inputs", kept, "--rate", "12", "--json" }));
    EXPECT_EQ(overridden["LoanRate"].toDouble(), 12.0);
    EXPECT_EQ(overridden["LoanPrincipal"].toDouble(), 1200000.0);

    const CliRun other = runCli({ "inflation", "--inputs", kept });
    EXPECT_EQ(other.status, 2);
    EXPECT_TRUE(other.err.contains(QLatin1String("holds a loan calculation, not inflation")))
        << other.err.toStdString();
}

TEST(BusinessCli, PdfPrintsTheReportOfTheModeWithItsSchedule)
{
    test::ProgramFolder folder;
    const QString pdf = folder.file("loan.pdf");
    const CliRun r = runCli({ "--program-folder", folder.path(), "loan", "--solve", "period", "--principal", "100000",
        "--rate", "12", "--repayment", "1500", "--schedule", "annual", "--pdf", pdf });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains("Repayment period of a loan")) << text.toStdString();
    EXPECT_TRUE(text.contains("1 503.07")) << text.toStdString();
    EXPECT_TRUE(text.contains("Amortisation schedule by Year")) << text.toStdString();

    for (const QStringList& args : { QStringList { "loan-compare", "--principal", "100000", "--rate", "12" },
             QStringList { "inflation", "--present-cost", "10000", "--years", "10", "--rate", "6" } }) {
        const QString out = folder.file(args.front() + ".pdf");
        const CliRun p = runCli(QStringList { "--program-folder", folder.path() } << args << "--pdf" << out);
        ASSERT_EQ(p.status, 0) << p.err.toStdString();
        EXPECT_FALSE(test::pdfText(out).isEmpty()) << args.front().toStdString();
    }
}

} // namespace
} // namespace nettora
