// nettora-cli period and quick-tax: the figures of each kind, the windows'
// refusals, bad arguments, payroll batches and the check sheet.
#include "cli_test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace nettora::test {
namespace {

// Every rate given, so the figures do not depend on the shipped settings.
QStringList period(const QString& kind, const QStringList& args)
{
    // The UIF limit of 14 872 makes a capped monthly contribution easy to recognise: 1% of it is
    // 148.72. The case's own arguments follow the rates.
    return QStringList { "period", "--kind", kind, "--uif", "1", "--employer-uif", "1", "--uif-limit", "14872",
        "--skills-levy", "1", "--travel-inclusion", "0.8" }
    + args;
}

// The unnamed namespace keeps this apart from functions of the same name in other test files.
// Output that is not a JSON object gives an empty one, whose figures read as 0.
QJsonObject json(const CliRun& r)
{
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

TEST(PeriodCli, EachKindGivesTheFiguresOfItsWindowUnroundedWithTheAnnualEquivalent)
{
    // Each case names the figures it wants and the keys its kind must not write. Beneficiary
    // credits show how a month's amount is spread: one person is 257 a month, so three months of
    // the period give 771 even if twelve counts are listed, a fortnight gives half, 128.50, and a
    // day gives 3 084 / 260. Salaries go up to a year by the kind's own factor: 6 000 x 26 = 156
    // 000 for a fortnight, and 3 000 x 52 x 5 / 3 = 260 000 for a week of three days out of five.
    struct Case {
        const char* name;
        QString kind;
        QStringList args;
        std::vector<std::pair<const char*, double>> want;
        std::vector<const char*> absent;
    } const cases[] = {
        { "annual whole year", "annual", { "--age", "40", "--salary", "300001" },
            { { "numMAns", 51421.30 }, { "numAns(1)", 51421.30 }, { "numAns(0)", 0.0 }, { "numAns(2)", 51421.30 },
                { "TaxableIncome", 300001.0 } },
            { "numMAns1", "numMTAAns" } },
        { "annual Duplicate March over the year", "annual",
            { "--salary", "200000", "--medical-aid", "1000", "--month-beneficiaries", "3,3,3,3,3,3,3,3,3,3,3,3" },
            { { "numTaxCredit", 8232.0 } }, {} },
        { "annual months outside the period", "annual",
            { "--salary", "200000", "--medical-aid", "1000", "--month-beneficiaries", "1,1,1,1,1,1,1,1,1,1,1,1",
                "--start-date", "01/03/2014", "--end-date", "31/05/2014" },
            { { "numTaxCredit", 771.0 } }, {} },
        { "monthly from 65", "monthly",
            { "--age", "65", "--salary", "20000", "--employer-medical-aid", "3000", "--beneficiaries", "2" },
            { { "numTaxCredit", 514.0 }, { "numMTCForContri", 485.514 }, { "numMAns1", 148.72 },
                { "numMAns2", 148.72 } },
            { "numAns(1)" } },
        { "monthly travel portion in whole rand", "monthly", { "--salary", "10000", "--travel-allowance", "1003" },
            { { "numMTAAns", 802.0 } }, {} },
        { "fortnightly credit", "fortnightly", { "--salary", "6000", "--medical-aid", "500", "--beneficiaries", "1" },
            { { "numTaxCredit", 128.5 }, { "TaxableIncome", 156000.0 } }, { "numMTAAns", "sidbEdit1" } },
        { "weekly short week", "weekly", { "--salary", "3000", "--normal-days", "5", "--this-days", "3" },
            { { "TaxableIncome", 3000.0 * 52 * 5 / 3 } }, {} },
        { "daily credit", "daily", { "--salary", "500", "--medical-aid", "50", "--beneficiaries", "1" },
            { { "numTaxCredit", 3084.0 / 260 }, { "numMAns3", 5.0 } }, { "sidbEdit2" } },
    };
    // The name is only for the failure message; without it a wrong figure would not tell which
    // case it belongs to.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = runCli(period(c.kind, c.args + QStringList { "--json" }));
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject j = json(r);
        // The tolerance is far below a cent, so a rounded figure fails: 485.514 may not come back
        // as 485.51. That figure is 33.3% of what the 3 000 contribution exceeds three times the
        // credit of 514 by, 1 458.
        for (const auto& [key, value] : c.want)
            EXPECT_NEAR(j[key].toDouble(), value, 1e-9) << key;
        // A figure the window of this kind does not have must be left out altogether, since a zero
        // would look like a result.
        for (const char* key : c.absent)
            EXPECT_FALSE(j.contains(key)) << key;
    }
}

TEST(PeriodCli, AFailedInputCheckPrintsTheWindowsMessageAndStatusOne)
{
    // Values that can be read but break a rule of the window, several of them by the smallest
    // step: six days against five, a start one day before the tax year, age 151, 25 beneficiaries
    // where 24 are allowed. In the second annual case the range in the message begins at the start
    // date given, not at the first day of the tax year.
    struct Case {
        QString kind;
        QStringList args;
        const char* message;
    } const cases[] = {
        { "weekly", { "--normal-days", "5", "--this-days", "6" },
            "The number of 'Normal work-week' days must be = to or larger than 'This work-week'." },
        { "fortnightly", { "--normal-days", "0", "--this-days", "0" },
            "The number of 'This fortnight' days must be larger than 0." },
        { "monthly", { "--start-date", "31/05/2014", "--end-date", "01/06/2014" },
            "The Start and End dates entered must be for the same Month" },
        { "monthly", { "--start-date", "10/05/2014", "--end-date", "09/05/2014" },
            "The Start date entered must be before the End date" },
        { "annual", { "--start-date", "28/02/2014" },
            "The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015" },
        { "annual", { "--start-date", "01/09/2014", "--end-date", "01/03/2015" },
            "please enter a date between 01/09/2014 and 28/02/2015" },
        { "annual", { "--month-beneficiaries", "3,3,3,3,3,3,3,3,3,3,3,25" },
            "Only a maximum of 24 are allowed i.e. Principal member & first beneficiary!" },
        { "daily", { "--age", "151" }, "Age must be a whole number from 0 to 150." },
        { "weekly", { "--beneficiaries", "40000" },
            "Medical aid fund beneficiaries must be a whole number from 0 to 32767." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // With --json too a refusal is plain text on standard error, and no JSON is written, not
        // even an empty object.
        const CliRun r = runCli(period(c.kind, c.args + QStringList { "--json" }));
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

TEST(PeriodCli, AnOptionTheKindLacksOrABadTextIsABadArgument)
{
    // The first case spells out the command because period() always adds --kind. The others fall
    // in three groups: an option another kind has but this one lacks, a text that cannot be read,
    // such as month 13 or a list of three months instead of twelve, and a value beyond its limit,
    // such as a name of 51 characters.
    struct Case {
        QStringList args;
        const char* mentions;
    } const cases[] = {
        { { "period", "--salary", "100" }, "--kind" },
        { period("hourly", {}), "--kind" },
        { period("weekly", { "--start-date", "01/03/2014" }), "--start-date" },
        { period("monthly", { "--normal-days", "5" }), "--normal-days" },
        { period("daily", { "--month-beneficiaries", "1,1,1,1,1,1,1,1,1,1,1,1" }), "--month-beneficiaries" },
        { period("annual", { "--beneficiaries", "2" }), "--beneficiaries" },
        { period("annual", { "--month-beneficiaries", "1,1,1" }), "--month-beneficiaries" },
        { period("monthly", { "--salary", "12abc" }), "--salary" },
        { period("monthly", { "--salary", "1e400" }), "--salary" },
        { period("monthly", { "--end-date", "31/13/2014" }), "--end-date" },
        { period("monthly", { "--uif", "101" }), "--uif" },
        { period("monthly", { "--name", QString(51, 'x') }), "--name" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The arguments are run as they stand, since each case already holds the command name.
        const CliRun r = runCli(c.args);
        // Status 2, where the test above gets 1: 31/13/2014 is no date at all, while 28/02/2014 is
        // a date outside the period.
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(c.mentions)) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(PeriodCli, APayrollBatchTakesTheKindAsAColumnAndGoesOnPastABadRow)
{
    ProgramFolder folder;
    const QString csv = folder.file("payroll.csv");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The empty cells matter: a blank uif-limit takes the value of the option, while the 10 000 in
    // the last row replaces it for that row alone.
    f.write("kind,age,salary,beneficiaries,medical-aid,normal-days,this-days,uif-limit\n"
            "monthly,40,20000,2,1000,,,\n"
            "weekly,30,3000,,,5,6,\n" // refused: more days than a normal week
            "annual,40,300001,2,,,,\n" // the annual window has no single count
            "daily,30,500,1,50,,,10000\n");
    // Closed before the run, so the buffered rows are on disk when the program opens the file.
    f.close();
    // Written out without period(), which would add --kind; here the column alone gives it.
    const CliRun r = runCli(QStringList { "--program-folder", folder.path(), "period", "--csv", csv, "--uif", "1",
        "--employer-uif", "1", "--uif-limit", "14872", "--skills-levy", "1", "--travel-inclusion", "0.8" });
    // The annual row causes this status, as it fills a column its kind lacks. The weekly row is
    // refused by its window, which shows in its message cell.
    EXPECT_EQ(r.status, 1);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // The heading and three rows: the weekly row keeps its line although it was refused, the
    // annual one has none.
    ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
    // The file's own columns come first and in their order, then one set of figures for all kinds,
    // with the message last. A kind without some figure leaves that cell empty, as the daily row
    // does for numMTAAns.
    EXPECT_EQ(lines[0],
        "kind,age,salary,beneficiaries,medical-aid,normal-days,this-days,uif-limit,numMTAAns,numMAns1,numMAns2,"
        "numMAns3,numMAns,numTaxCredit,numMTCForContri,numTaxLiability,numAns(1),numAns(0),numAns(2),TaxableIncome,"
        "eti,net-pay,message");
    // The UIF stops at 1% of 14 872 while the levy is 1% of the whole 20 000, so 148.72 stands
    // twice and then 200.
    EXPECT_TRUE(lines[1].startsWith("monthly,40,20000,2,1000,,,,0,148.72,148.72,200,")) << lines[1].toStdString();
    EXPECT_TRUE(
        lines[2].endsWith(",The number of 'Normal work-week' days must be = to or larger than 'This work-week'."))
        << lines[2].toStdString();
    // The row's own UIF limit: R10 000 a month is R461.54 a day, below the
    // day's salary, so UIF is taken on the ceiling; S.D.L. on the whole R500.
    EXPECT_TRUE(lines[3].startsWith("daily,30,500,1,50,,,10000,,4.61538461538462,4.61538461538462,5,"))
        << lines[3].toStdString();
    EXPECT_TRUE(r.err.contains("row 3 (line 4), column beneficiaries")) << r.err.toStdString();
}

TEST(PeriodCli, PdfWritesTheCheckSheetInTheChosenLanguage)
{
    // The texts wanted are labels in the language chosen together with what the run supplies, so a
    // label left untranslated or a name not printed fails the case.
    struct Case {
        QString kind;
        QStringList extra;
        QStringList says;
    } const cases[] = {
        { "monthly", {}, { "Monthly Check", "For : Thandi Nkosi", "Tax liability", "01/03/2014", "148.72" } },
        { "annual", { "--afrikaans" }, { "Jaarlikse Inkomste", "Vir : Thandi Nkosi", "LBS", "Totaal", "Mei" } },
        { "weekly", { "--afrikaans" }, { "Weeklikse Inkomste", "Belasting verpligting", "Normale werk week" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        // Made anew for each case, so an earlier sheet cannot be read in place of this one.
        ProgramFolder folder;
        const QString pdf = folder.file("sheet.pdf");
        const CliRun r = runCli(QStringList { "--program-folder", folder.path() }
            + period(c.kind, QStringList { "--salary", "20000", "--pdf", pdf, "--name", "Thandi Nkosi" } + c.extra));
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QString text = test::pdfText(pdf);
        for (const QString& s : c.says)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
}

QString examplePayroll()
{
    // The path is put together at compile time from the directory the build passes in. Several
    // tests below hold figures worked out from this payroll, so a change to the example changes
    // what they must expect.
    return QStringLiteral(NETTORA_PROGRAM_DIR "/examples/payroll.csv");
}

// The example payroll: six employees calculated, the fifth refused for a
// salary typed with the letter O for a nought.
TEST(PeriodCli, CsvWithPdfPrintsEveryCheckSheetAPageEachThenTheSummaryInOneFile)
{
    ProgramFolder folder;
    const QString pdf = folder.file("sheets.pdf");
    // The rows give their own kind, which wins over the monthly one of the options: two of the
    // sheets below are headed Weekly.
    const CliRun r = runCli(QStringList { "--program-folder", folder.path() }
        + period("monthly", { "--csv", examplePayroll(), "--pdf", pdf }));
    EXPECT_EQ(r.status, 1) << r.err.toStdString(); // the refused row
    // A form feed ends each page in the extracted text. Empty parts are skipped so that the one
    // after the last page does not count as a page.
    const QStringList pages = test::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    // One list for each page, in the order of the rows, with the refused row passed over. The last
    // list is the summary, whose total is the tax, the UIF of both sides and the levy: 13 516.06 +
    // 2 x 481.76 + 858.00 = 15 337.58.
    const std::vector<QStringList> want = {
        { "Thandi Nkosi", "Monthly", "2 407.29", "148.72" },
        { "Pieter van Wyk", "9 576.79", "454.00" },
        { "Naledi Mokoena", "865.50", "107.00" },
        { "Johan Botha", "Weekly", "666.48", "34.32" },
        { "Sipho Dlamini", "Monthly", "45.00" },
        { "Lerato Khumalo", "Weekly", "10.00" },
        { "Employees calculated", "Rows refused", "13 516.06", "481.76", "858.00", "15 337.58", "Aisha Patel",
            "'18 5OO' is not a" },
    };
    // This has to stop the test on a wrong count, because the loop and the check of the summary
    // use fixed page numbers.
    ASSERT_EQ(pages.size(), static_cast<qsizetype>(want.size())) << test::pdfText(pdf).toStdString();
    for (std::size_t i = 0; i < want.size(); ++i)
        for (const QString& s : want[i])
            // Compared with its blanks made single: a long message wraps where
            // the length of the file's path puts it.
            EXPECT_TRUE(pages[static_cast<qsizetype>(i)].simplified().contains(s))
                << "page " << i + 1 << ": " << s.toStdString() << "\n"
                << pages[static_cast<qsizetype>(i)].toStdString();
    // Page 6, counted from 0, is the summary.
    EXPECT_FALSE(pages[6].contains("Pieter van Wyk")) << "the summary lists only the refused rows";

    // Any other command still prints one calculation at a time.
    const CliRun other = runCli({ "--program-folder", folder.path(), "quick-tax", "--csv", examplePayroll(), "--pdf",
        folder.file("other.pdf") });
    // A bad use of options, hence 2, even though the same file and option are accepted by the
    // period command.
    EXPECT_EQ(other.status, 2);
    EXPECT_TRUE(other.err.contains("--pdf: prints one calculation at a time, not a --csv batch"))
        << other.err.toStdString();
}

// The working's last line as the page prints it: its figure.
QString lastWorkingFigure(const QString& page)
{
    // Looks from the bottom up, so the last total on the page is taken if the label stands there
    // more than once. simplified() turns the padding between label and figure into one blank, and
    // the pattern then takes the amount at the end of the line with its groups of three, as in "2
    // 407.29".
    const QStringList lines = page.split(u'\n', Qt::SkipEmptyParts);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->contains(QStringLiteral("Total tax deduction (PAYE)")))
            return QRegularExpression(QStringLiteral("\\d{1,3}( \\d{3})*\\.\\d\\d$"))
                .match(it->simplified())
                .captured();
    // No such line gives an empty string. Every text contains the empty string, so a caller must
    // check for it before looking the figure up in a page.
    return {};
}

TEST(PeriodCli, WorkingPageFollowsEachCheckSheetAndEndsOnItsFigure)
{
    ProgramFolder folder;
    const QString one = folder.file("one.pdf");
    // The bonus is there so that the working has a bonus part to show, which is one of the texts
    // looked for below.
    const CliRun r = runCli(QStringList { "--program-folder", folder.path() }
        + period("monthly",
            { "--age", "40", "--salary", "20000", "--bonus", "5000", "--name", "Thandi Nkosi", "--working-page",
                "--pdf", one }));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The sheet is page 0 and its working page 1.
    QStringList pages = test::pdfText(one).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2) << test::pdfText(one).toStdString();
    for (const char* says :
        { "Working behind the Monthly check sheet", "For : Thandi Nkosi", "Annualising factor", "Bonus part" })
        EXPECT_TRUE(pages[1].contains(QLatin1String(says))) << says << "\n" << pages[1].toStdString();
    const QString figure = lastWorkingFigure(pages[1]);
    // Must come before the comparison below, which an empty figure would pass.
    ASSERT_FALSE(figure.isEmpty()) << pages[1].toStdString();
    // The sheet and its working have to end on the same amount to the cent.
    EXPECT_TRUE(pages[0].contains(figure)) << figure.toStdString() << "\n" << pages[0].toStdString();

    // A batch: each calculated row's sheet, then its working; the refused
    // row has neither; then the totals.
    const QString batch = folder.file("batch.pdf");
    const CliRun b = runCli(QStringList { "--program-folder", folder.path() }
        + period("monthly", { "--csv", examplePayroll(), "--working-page", "--pdf", batch }));
    EXPECT_EQ(b.status, 1) << b.err.toStdString();
    pages = test::pdfText(batch).split(u'\f', Qt::SkipEmptyParts);
    // Six calculated rows with two pages each and one page of totals.
    ASSERT_EQ(pages.size(), 13) << test::pdfText(batch).toStdString();
    // Steps over the pairs: the sheet is at the even number i and its working at i + 1. The loop
    // ends before page 12, the totals, which have no working.
    for (qsizetype i = 0; i < 12; i += 2) {
        EXPECT_TRUE(pages[i + 1].contains(QStringLiteral("Working behind the"))) << pages[i + 1].toStdString();
        const QString paye = lastWorkingFigure(pages[i + 1]);
        EXPECT_TRUE(!paye.isEmpty() && pages[i].contains(paye)) << "page " << i + 1 << ": " << paye.toStdString();
    }
    // Page 7 is the working of the fourth calculated row (2 x 3 + 1), a weekly one in a run
    // started as monthly, so the heading must follow the row's kind.
    EXPECT_TRUE(pages[7].contains(QStringLiteral("Working behind the Weekly check sheet"))) << pages[7].toStdString();
    EXPECT_TRUE(pages[12].contains(QStringLiteral("Employees calculated"))) << pages[12].toStdString();
}

TEST(PeriodCli, AsShownWritesBatchFiguresInTheirBoxesCentsAndFullPrecisionStaysTheDefault)
{
    // Finds a row by the employee number it starts with. If there is none it returns an empty
    // string, which fails the checks below and is printed by them.
    const auto rowOf = [](const CliRun& r, const char* number) {
        for (const QString& line : r.out.split(u'\n'))
            if (line.startsWith(QLatin1String(number)))
                return line;
        return QString();
    };
    // The runs differ only in --as-shown, so whatever differs between the outputs comes from that
    // option.
    const CliRun full = runCli(period("monthly", { "--csv", examplePayroll() }));
    const CliRun shown = runCli(period("monthly", { "--csv", examplePayroll(), "--as-shown" }));
    // Pieter van Wyk: travel portion in whole rand, the rest in cents.
    EXPECT_TRUE(rowOf(full, "E002").contains(",2400,148.72,148.72,454,10509.875,686,247.086,9576.789,,,,424800,"))
        << rowOf(full, "E002").toStdString();
    // 10509.875 becomes 10509.88 and 247.086 becomes 247.09, while the travel portion stays 2400
    // without decimals. In full precision the tax adds up exactly: 10509.875 - 686 - 247.086 =
    // 9576.789. The three empty cells are the annual figures a monthly row lacks.
    EXPECT_TRUE(
        rowOf(shown, "E002").contains(",2400,148.72,148.72,454.00,10509.88,686.00,247.09,9576.79,,,,424800.00,"))
        << rowOf(shown, "E002").toStdString();
    // The option changes how figures are written, not which rows are refused or what is said about
    // them.
    EXPECT_EQ(shown.err, full.err);
}

// The sheet, a batch's CSV and a printout read and show figures the same
// whatever the system's locale, also one that writes a decimal comma.
TEST(PeriodCli, FiguresAreTheSameUnderEveryLocale)
{
    ProgramFolder folder;
    // The second salary is in quotes because it holds a comma, which would otherwise begin a new
    // cell.
    folder.write("payroll.csv", "kind,age,salary\nmonthly,40,20000.5\nweekly,40,\"5000,25\"\n");
    // Returns the three texts in a fixed order, which the comparison below relies on. The checks
    // inside are EXPECT and not ASSERT, as an ASSERT cannot be used in a function that returns a
    // value.
    const auto run = [&folder](const QString& locale) {
        // LC_ALL overrides the other locale variables, so a setting of the machine running the
        // tests does not get in the way.
        const QStringList env { "LC_ALL=" + locale, "LANG=" + locale };
        const QString pdf = folder.file("sheet-" + locale + ".pdf");
        const CliRun sheet = runCli(QStringList { "--program-folder", folder.path() }
                + period("monthly", { "--age", "40", "--salary", "20000.50", "--pdf", pdf }),
            env);
        const CliRun batch = runCli(QStringList { "--program-folder", folder.path() }
                + period("monthly", { "--csv", folder.file("payroll.csv") }),
            env);
        EXPECT_EQ(sheet.status, 0) << sheet.err.toStdString();
        EXPECT_EQ(batch.status, 0) << batch.err.toStdString();
        // The sheet is cut off before its date of printing, which could differ from one run to the
        // next without any fault in the figures.
        return QStringList { sheet.out, batch.out, test::pdfText(pdf).section("Date printed", 0, 0) };
    };
    // The C run is first held to known figures, so that the comparison cannot pass with three
    // outputs that are wrong in the same way. A tax of 35 057 a year is 2 921.41666... a month:
    // rounded on the sheet, in full in the batch.
    const QStringList plain = run("C");
    EXPECT_TRUE(plain[0].contains("2 921.42")) << plain[0].toStdString();
    EXPECT_TRUE(plain[1].contains(",2921.41666666667,")) << plain[1].toStdString();
    EXPECT_TRUE(plain[2].contains("20 000.50")) << plain[2].toStdString();
    for (const char* locale : { "de_DE.UTF-8", "fr_FR.UTF-8" }) {
        SCOPED_TRACE(locale);
        const QStringList there = run(QString::fromLatin1(locale));
        // Whole texts are compared, so a decimal comma or another thousands mark anywhere in them
        // fails.
        for (int i = 0; i < plain.size(); ++i)
            EXPECT_EQ(there[i].toStdString(), plain[i].toStdString());
    }
}

TEST(QuickTaxCli, JsonIsKeyedByTheQuickTaxColumns)
{
    const CliRun r = runCli({ "quick-tax", "--income", "100000", "--age", "40", "--json" });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject j = json(r);
    // Fixes the set of columns: a key added or dropped has to be a deliberate change here too.
    EXPECT_EQ(j.keys().size(), 10);
    // The figures follow from one another: 18 000 less the rebate of 12 726 leaves 5 274, which is
    // 5.274% of the income of 100 000.
    EXPECT_DOUBLE_EQ(j["TOTTAX"].toDouble(), 18000.0);
    EXPECT_DOUBLE_EQ(j["REBATE"].toDouble(), 12726.0);
    EXPECT_DOUBLE_EQ(j["TAXCOM4"].toDouble(), 5274.0);
    EXPECT_DOUBLE_EQ(j["AVRATEAFT"].toDouble(), 5.274);
    EXPECT_DOUBLE_EQ(j["AGE"].toDouble(), 40.0);

    const CliRun old = runCli({ "quick-tax", "--income", "100000", "--age", "200" });
    // An age out of range is refused like a window's check, with 1, but a negative income is a bad
    // argument and gives 2.
    EXPECT_EQ(old.status, 1);
    EXPECT_EQ(old.err.trimmed(), "Age must be a whole number from 0 to 150.");
    EXPECT_EQ(runCli({ "quick-tax", "--income", "-5", "--age", "40" }).status, 2);

    ProgramFolder folder;
    const QString pdf = folder.file("brisko.pdf");
    ASSERT_EQ(
        runCli({ "--program-folder", folder.path(), "quick-tax", "--income", "100000", "--age", "40", "--pdf", pdf })
            .status,
        0);
    const QString text = test::pdfText(pdf);
    // The last figure is the tax for a month: 5 274 / 12 = 439.50.
    for (const char* s : { "100 000.00", "5 274.00", "439.50" })
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
}

} // namespace
} // namespace nettora::test

namespace nettora::test {
namespace {

// Writes text into the folder and returns its path for --csv. It uses EXPECT_TRUE because it
// returns a value, so after a failed open it carries on and the test fails later as well. The file
// is closed on return.
QString writeCsv(ProgramFolder& folder, const char* name, const char* text)
{
    QString path = folder.file(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

// Two qualifying employees of 22 and 25 and one of 35 in March, and the
// qualifying one's pay in April: the incentive the March PAYE cannot take
// is carried into April.
constexpr const char* kThreeEmployees = "employee-number,kind,age,salary,employed-since,eti-qualifies,pay-date\n"
                                        "E1,monthly,22,3500,01/02/2014,yes,\n"
                                        "E2,monthly,25,5000,01/02/2014,yes,\n"
                                        "E3,monthly,35,12000,,,\n"
                                        "E3,monthly,35,12000,,,30/04/2014\n";

TEST(PeriodCli, Emp201GivesEachMonthsReturnWithTheIncentiveCarried)
{
    ProgramFolder folder;
    const QString csv = writeCsv(folder, "three.csv", kThreeEmployees);
    // The exemption sets the levy to nothing although period() passes a rate of 1% for it.
    const CliRun r = runCli(period("monthly", { "--csv", csv, "--emp201", "--sdl-exempt", "--json" }));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonArray months = QJsonDocument::fromJson(r.out.toUtf8()).array();
    // Three rows give no pay date and fall in March; the one dated 30/04/2014 makes the second
    // month.
    ASSERT_EQ(months.size(), 2) << r.out.toStdString();
    // In March only the salary of 12 000 bears tax, 1 099.50. The incentive is 1 500, so all that
    // tax is taken up and 400.50 is carried, leaving the UIF of 2% on 20 500, 410, to pay. April
    // has no incentive of its own and uses the 400.50: 1 099.50 - 400.50 = 699, plus 240 UIF on 12
    // 000.
    struct Want {
        const char* month;
        double paye, eti, used, carried, uif, sdl, total;
    } const want[] = {
        { "2014-03", 1099.50, 1500.0, 1099.50, 400.50, 410.0, 0.0, 410.0 },
        { "2014-04", 1099.50, 0.0, 400.50, 0.0, 240.0, 0.0, 699.0 + 240.0 },
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(want[i].month);
        const QJsonObject m = months[i].toObject();
        EXPECT_EQ(m["month"].toString(), want[i].month);
        const std::pair<const char*, double> figures[] = { { "paye", want[i].paye }, { "eti", want[i].eti },
            { "eti-used", want[i].used }, { "eti-carried", want[i].carried }, { "uif", want[i].uif },
            { "sdl", want[i].sdl }, { "total", want[i].total } };
        for (const auto& [key, value] : figures)
            EXPECT_NEAR(m[key].toDouble(), value, 1e-9) << key;
    }

    // Without the exemption the levy is paid; the sheet says the same.
    const CliRun levied = runCli(period("monthly", { "--csv", csv, "--emp201" }));
    ASSERT_EQ(levied.status, 0) << levied.err.toStdString();
    // The number counts rows of the file for that month, so the employee paid again in April is
    // counted once here.
    EXPECT_TRUE(levied.out.contains("EMP201 2014-03 (3 rows)")) << levied.out.toStdString();
    // The patterns allow any number of blanks between label and figure, and the line break after
    // it makes sure the figure ends there.
    EXPECT_TRUE(levied.out.contains(QRegularExpression("Incentive carried forward +400.50\n")));
    EXPECT_TRUE(levied.out.contains(QRegularExpression("S.D.L. +205.00\n")));
    // 410 UIF and the 205 levy, 1% of 20 500; the tax is still taken up by the incentive.
    EXPECT_TRUE(levied.out.contains(QRegularExpression("Total to pay over +615.00\n")));

    // A return sums rows, so without --csv the option is refused instead of giving a return of one
    // calculation.
    const CliRun alone = runCli(period("monthly", { "--salary", "1000", "--emp201" }));
    EXPECT_EQ(alone.status, 2);
    EXPECT_TRUE(alone.err.contains("--emp201: sums up a --csv batch")) << alone.err.toStdString();
}

TEST(PeriodCli, TheMonthsIncentiveAndNetPayAreColumnsHeadedByKeyOrLabel)
{
    ProgramFolder folder;
    const QString csv = writeCsv(folder, "three.csv", kThreeEmployees);
    // Only --headings differs between the two runs, so the rows can be compared as whole lines.
    const CliRun keys = runCli(period("monthly", { "--csv", csv, "--as-shown" }));
    const CliRun labels = runCli(period("monthly", { "--csv", csv, "--as-shown", "--headings", "labels" }));
    const QStringList keyLines = keys.out.split('\n', Qt::SkipEmptyParts);
    const QStringList labelLines = labels.out.split('\n', Qt::SkipEmptyParts);
    // The heading and four rows; the checks below use fixed row numbers.
    ASSERT_EQ(keyLines.size(), 5);
    EXPECT_TRUE(keyLines[0].endsWith(",numAns(2),TaxableIncome,eti,net-pay,message")) << keyLines[0].toStdString();
    EXPECT_TRUE(labelLines[0].endsWith(",UIF contribution Employee,UIF contribution Employer,S.D.L.,Tax liability,"
                                       "Tax credits for beneficiaries,Tax credits for contributions,Total tax "
                                       "deduction,PAYE,SITE,Total,\"Taxable income (annual equivalent, without the "
                                       "bonus)\",Employment tax incentive,Net pay,message"))
        << labelLines[0].toStdString();
    // The file's own columns keep their names; the rows are the same.
    EXPECT_TRUE(labelLines[0].startsWith("employee-number,kind,age,salary,"));
    // The choice of heading may change the first line and nothing else.
    EXPECT_EQ(keyLines.mid(1), labelLines.mid(1));
    // 3 500 less 35 UIF: the net pay leaves the incentive of 1 000 out, since that comes off what
    // the employer pays over.
    EXPECT_TRUE(keyLines[1].endsWith(",1000.00,3465.00,")) << keyLines[1].toStdString();
    // 12 000 - 1 099.50 tax - 120 UIF = 10 780.50. The empty cell at the end is the message.
    EXPECT_TRUE(keyLines[3].endsWith(",0.00,10780.50,")) << keyLines[3].toStdString();
    EXPECT_EQ(runCli(period("monthly", { "--csv", csv, "--headings", "names" })).status, 2);
}

TEST(PeriodCli, TheExamplePayrollsReturnIsTheSumOfItsRowsLessTheIncentive)
{
    // The rows are taken with --as-shown, in cents, and the return must match their sum.
    const CliRun rows = runCli(period("monthly", { "--csv", examplePayroll(), "--as-shown" }));
    const CliRun ret = runCli(period("monthly", { "--csv", examplePayroll(), "--emp201", "--json" }));
    EXPECT_EQ(ret.status, 1) << "the refused row is told"; // as the batch tells it
    const QJsonArray months = QJsonDocument::fromJson(ret.out.toUtf8()).array();
    ASSERT_EQ(months.size(), 1) << ret.out.toStdString();
    const QStringList lines = rows.out.split('\n', Qt::SkipEmptyParts);
    const QStringList header = lines.front().split(',');
    double paye = 0.0;
    double uif = 0.0;
    double sdl = 0.0;
    double eti = 0.0;
    for (const QString& line : lines.mid(1)) {
        // Only the names hold no comma in quotes; the refused row's message
        // comes last, so the figures are read from the start.
        const QStringList cells = line.split(',');
        // An empty cell reads as 0, so a row without some figure adds nothing to that sum.
        const auto at = [&](const char* key) { return cells.value(header.indexOf(key)).toDouble(); };
        paye += at("numTaxLiability");
        // Both shares are added, as the return pays over the employee's and the employer's UIF
        // together.
        uif += at("numMAns1") + at("numMAns2");
        sdl += at("numMAns3");
        eti += at("eti");
    }
    const QJsonObject m = months[0].toObject();
    EXPECT_EQ(m["month"].toString(), "2014-03");
    // The tolerance is far below a cent, so the return has to add figures already rounded to
    // cents. Adding 9576.789 in place of the shown 9576.79 would put the sum out by a thousandth.
    EXPECT_NEAR(m["paye"].toDouble(), paye, 1e-6);
    EXPECT_NEAR(m["uif"].toDouble(), uif, 1e-6);
    EXPECT_NEAR(m["sdl"].toDouble(), sdl, 1e-6);
    // The monthly employee's incentive is in his row; the weekly one's is
    // worked out on the month's rows.
    EXPECT_NEAR(eti, 750.0, 1e-6);
    // 500 more than the 750 found in the rows, which is the weekly employee's incentive for the
    // month.
    EXPECT_NEAR(m["eti"].toDouble(), 1250.0, 1e-6);
    // 15 337.58 - 1 250 = 14 087.58; the whole incentive is taken off in this month.
    EXPECT_NEAR(m["total"].toDouble(), 14087.58, 1e-6);
    EXPECT_NEAR(paye + uif + sdl, 15337.58, 1e-6) << "the pay-over figure before the incentive";
}

TEST(PeriodCli, ExplainGivesTheWorkingEndingOnThePayeShown)
{
    // --explain has to stay last, as the final run cuts off the last argument to get the same
    // calculation without it.
    const QStringList args { "--age", "40", "--salary", "2000", "--bonus", "10000", "--normal-days", "5", "--this-days",
        "5", "--explain" };
    const CliRun j = runCli(period("weekly", args + QStringList { "--json" }));
    ASSERT_EQ(j.status, 0) << j.err.toStdString();
    const QJsonArray working = json(j)["working"].toArray();
    ASSERT_FALSE(working.isEmpty()) << j.out.toStdString();
    // Compared for equality, without a tolerance: the last step has to be the very figure reported
    // as the tax, not one worked out again with its own rounding.
    EXPECT_EQ(working.last().toObject()["amount"].toDouble(), json(j)["numTaxLiability"].toDouble());
    // The same run as a printout. The bonus of 10 000 is taxed at 18%, which gives 1 800, all of
    // it in this week.
    const CliRun sheet = runCli(period("weekly", args));
    EXPECT_TRUE(
        sheet.out.contains(QRegularExpression("Bonus part: the difference, taxed whole in this period +1 800.00")))
        << sheet.out.toStdString();
    // Without --explain nothing changes.
    const CliRun plain = runCli(period("weekly", args.mid(0, args.size() - 1) + QStringList { "--json" }));
    EXPECT_FALSE(json(plain).contains("working"));
}

// The bonus is added once to the year and not multiplied with the weekly pay. Taken as weekly pay,
// 11 000 x 52 = 572 000 would be far above the threshold. At 70 700 the 18% tax equals the rebate
// of 12 726, so nothing is due below it.
TEST(PeriodCli, AWeeklyBonusBelowTheThresholdIsNotTaxed)
{
    // R1 000 a week and a bonus of R10 000: R62 000 a year, below R70 700.
    const CliRun r = runCli(period("weekly",
        { "--age", "40", "--salary", "1000", "--bonus", "10000", "--normal-days", "5", "--this-days", "5", "--json" }));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_DOUBLE_EQ(json(r)["numTaxLiability"].toDouble(), 0.0);
}

} // namespace
} // namespace nettora::test
