// The closed year: certificates added up over the runs, the months' EMP201
// beside them, and what the runs hold that cannot be added up silently.
#include "core/year/year_reconciliation.h"

#include "worked_rates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nettora {
namespace {

namespace fs = std::filesystem;

// A temporary folder of run files for one test. add writes a file and remembers its path in the
// order of the calls; inputs hands out those paths, not the contents, so reading has to happen
// while the folder object lives.
class YearFolder {
public:
    // The running test's name is part of the path, which keeps tests out of each other's files.
    // current_test_info is null outside a test, so build this only inside a test body.
    YearFolder()
        : dir_(fs::temp_directory_path()
            / ("nettora-year-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::create_directories(dir_);
    }
    ~YearFolder() { fs::remove_all(dir_); }

    // A run file and its default pay date (dd/mm/yyyy, or none).
    void add(const std::string& name, const std::string& text, const std::string& payDate = {})
    {
        const fs::path path = dir_ / name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // anything reads it.
        std::ofstream(path) << text;
        YearRunFile f { path.string(), std::nullopt };
        // Without a date the file keeps nullopt, and its rows have to bring their own in a
        // pay-date column.
        if (!payDate.empty())
            f.payDate = parseDate(payDate);
        files_.push_back(f);
    }
    YearInputs inputs() const { return { files_, startPeriodJob(periodSettings(test::workedExampleRates())) }; }
    // The result is empty only for a cancelled reading; no cancel function is passed here, so it
    // can be dereferenced.
    YearResult read() const { return *reconcileYear(inputs()); }

private:
    // A date that does not parse marks the test as failed and goes on as day 0, since a value has
    // to be returned.
    static DayNumber parseDate(const std::string& text)
    {
        const std::optional<DayNumber> d = parseDayNumber(text);
        EXPECT_TRUE(d) << text;
        return d.value_or(0);
    }
    fs::path dir_;
    std::vector<YearRunFile> files_;
};

// There is no pay-date column, so rows under this header take the date given to add.
const std::string kHeader = "employee-number,name,kind,age,salary,commission,bonus,travel-allowance,"
                            "employer-medical-aid,medical-aid,beneficiaries,pension\n";

// Three months of two employees, every kind of pay that has a code.
std::string month(int i)
{
    // The salary grows with the month (20000, 20250, 20500), so a month counted twice or missed
    // changes the sum. The bonus is in the last month alone, and Bo has no pension, which puts the
    // two employees under different retirement funding codes.
    const std::string s = std::to_string(20000 + 250 * i);
    return kHeader + "E1,Ann Lee,monthly,40," + s + ",1000," + (i == 2 ? "5000" : "") + ",3000,1500,700.33,2,1800\n"
        + "E2,Bo Ntuli,monthly,66,9500.55,,,,,400,1,\n";
}

// The reference points into the given year, which must outlive it. A missing number fails the test
// and falls back to the first certificate, so the list must hold at least one.
const Certificate& certificateOf(const YearResult& year, const std::string& number)
{
    for (const Certificate& c : year.certificates)
        if (c.employeeNumber == number)
            return c;
    ADD_FAILURE() << "no certificate for " << number;
    return year.certificates.front();
}

// Works the certificates out a second time, row by row through PayrollFile, and compares them code
// by code with what reconcileYear added up.
TEST(YearCertificate, EachCodeIsTheSumOfTheRunsShownFigures)
{
    YearFolder folder;
    const char* days[] = { "25/03/2014", "25/04/2014", "25/05/2014" };
    for (int i = 0; i < 3; ++i)
        folder.add("m" + std::to_string(i) + ".csv", month(i), days[i]);
    const YearResult year = folder.read();
    ASSERT_TRUE(year.findings.empty()) << year.findings.front().text;

    // The same rows read one at a time as the payroll run reads them.
    std::map<std::string, Certificate> expected;
    const YearInputs in = folder.inputs();
    for (const YearRunFile& f : in.files) {
        // A fresh copy for each file keeps one file's pay date from reaching the next. The date
        // has to be set before PayrollFile is built from it.
        PeriodJob defaults = in.defaults;
        defaults.payDate = f.payDate;
        PayrollFile file(f.path, defaults);
        PayrollRowRead row;
        PayrollCase c;
        while (file.next(row, &c)) {
            const PeriodInputs& p = c.calculated.inputs;
            const PeriodResults& r = c.calculated.results;
            Certificate& e = expected[c.job->employeeNumber];
            // Each amount is turned into cents before it is added, as the certificate has to equal
            // the sum of the figures shown: Bo's 9500.55 is 950055 a month and 2850165 over three.
            // Adding first and rounding afterwards could differ by a cent.
            e[CertificateFigure::Salary] += shownCentsOf(p.salary);
            e[CertificateFigure::Commission] += shownCentsOf(p.commission);
            e[CertificateFigure::AnnualPayment] += shownCentsOf(p.bonus);
            e[CertificateFigure::TravelAllowance] += shownCentsOf(p.travelAllowance);
            // The employer's medical aid enters three figures: this one, which counts towards
            // gross, the contributions code, and the total with the employee's share. For Ann that
            // total is 70033 + 150000 = 220033 cents a month.
            e[CertificateFigure::EmployerMedical] += shownCentsOf(p.employerMedAid);
            e[CertificateFigure::EmployerMedicalContributions] += shownCentsOf(p.employerMedAid);
            e[CertificateFigure::MedicalContributions]
                += shownCentsOf(p.employeeMedAid) + shownCentsOf(p.employerMedAid);
            e[CertificateFigure::Pension] += shownCentsOf(p.pensionContrib);
            // The taxes in row.figures are cents already and are added as they stand.
            e[CertificateFigure::Paye] += row.figures->paye;
            e[CertificateFigure::MedicalCredits] += shownCentsOf(r.taxCreditBens) + shownCentsOf(r.taxCreditContrib);
            // Both shares of UIF go under the one code.
            e[CertificateFigure::Uif] += row.figures->uifEmployee + row.figures->uifEmployer;
            e[CertificateFigure::Sdl] += row.figures->sdl;
        }
    }
    ASSERT_EQ(year.certificates.size(), 2u);
    for (auto& [number, e] : expected) {
        SCOPED_TRACE(number);
        const Certificate& got = certificateOf(year, number);
        EXPECT_EQ(got.rows, 3);
        const std::int64_t gross = e[CertificateFigure::Salary] + e[CertificateFigure::Commission]
            + e[CertificateFigure::AnnualPayment] + e[CertificateFigure::TravelAllowance]
            + e[CertificateFigure::EmployerMedical];
        // Retirement funding income where a pension contribution is made on it.
        e[e[CertificateFigure::Pension] ? CertificateFigure::GrossRetirementFunding
                                        : CertificateFigure::GrossNonRetirementFunding]
            = gross;
        // Has to come after the loop over the runs, since it is made from the finished sums.
        e[CertificateFigure::TaxTotal]
            = e[CertificateFigure::Paye] + e[CertificateFigure::Uif] + e[CertificateFigure::Sdl];
        // Goes through every code in the table, so a code the sums above never touched is compared
        // too, at the value a new Certificate starts with.
        for (const CertificateCode& code : certificateCodes()) {
            SCOPED_TRACE(code.field->name);
            EXPECT_EQ(got[code.figure], e[code.figure]);
        }
    }
    // Fixed figures besides the comparison, which alone would also pass if both sides came to
    // nothing: the single bonus of R5 000 is 500000 cents.
    EXPECT_EQ(certificateOf(year, "E1")[CertificateFigure::AnnualPayment], 500000);
    EXPECT_GT(certificateOf(year, "E2")[CertificateFigure::MedicalCredits], 0);
    EXPECT_TRUE(year.clean());
}

TEST(YearCertificate, CodesAreTheTaxYearsSourceCodesOnce)
{
    std::set<std::string_view> seen;
    for (const CertificateCode& c : certificateCodes()) {
        EXPECT_EQ(c.field->name.size(), 4u) << c.field->name;
        // insert reports false for a name already in the set, which is how a repeated code shows.
        EXPECT_TRUE(seen.insert(c.field->name).second) << c.field->name;
        // Compares addresses: the lookup has to return the table's own entry, not an equal copy.
        EXPECT_EQ(&certificateCode(c.figure), &c);
    }
}

struct FindingCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // text, default pay date
    YearFindingKind kind;
    const char* says;
};

TEST(YearFindings, EachKindIsListedNamingTheFileAndRow)
{
    const std::string h = "employee-number,name,kind,age,salary,pay-date\n";
    const FindingCase cases[] = {
        { "two names",
            { { h + "E1,Ann Lee,monthly,40,20000,25/03/2014\n", "" },
                { h + "E1,Anne Lee,monthly,40,20000,25/04/2014\n", "" } },
            YearFindingKind::TwoNames, "f1.csv row 1 (line 2): employee E1 is named 'Anne Lee' here and 'Ann Lee'" },
        { "pay date after the year", { { h + "E1,Ann Lee,monthly,40,20000,02/03/2015\n", "" } },
            YearFindingKind::OutsideYear, "pay date 02/03/2015 lies outside the tax year" },
        { "pay date before the year",
            { { "employee-number,name,kind,age,salary\nE1,Ann Lee,monthly,40,20000\n", "28/02/2014" } },
            YearFindingKind::OutsideYear, "f0.csv row 1 (line 2): pay date 28/02/2014" },
        { "twice on one pay date",
            { { h + "E1,Ann Lee,weekly,40,2000,07/03/2014\nE1,Ann Lee,weekly,40,2000,07/03/2014\n", "" } },
            YearFindingKind::SamePayDate, "row 2 (line 3): employee E1 is paid twice on 07/03/2014, also at" },
        { "refused row", { { h + "E1,Ann Lee,monthly,40,lots,25/03/2014\n", "" } }, YearFindingKind::Refused,
            "column salary" },
        { "no number", { { h + ",Ann Lee,monthly,40,20000,25/03/2014\n", "" } }, YearFindingKind::NoNumber,
            "no employee number" },
        { "annual row", { { h + "E1,Ann Lee,annual,40,240000,25/03/2014\n", "" } }, YearFindingKind::NotMonthly,
            "annual calculation" },
    };
    for (const FindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same path, so the folder is made inside the loop: its destructor
        // clears the files before the next case writes its own.
        YearFolder folder;
        for (std::size_t i = 0; i < c.files.size(); ++i)
            folder.add("f" + std::to_string(i) + ".csv", c.files[i].first, c.files[i].second);
        const YearResult year = folder.read();
        ASSERT_EQ(year.findings.size(), 1u);
        EXPECT_EQ(year.findings[0].kind, c.kind);
        EXPECT_NE(year.findings[0].text.find(c.says), std::string::npos) << year.findings[0].text;
        EXPECT_FALSE(year.clean());
    }
}

TEST(YearFindings, RowsLeftOutOfTheYearAreOnNeitherSide)
{
    const std::string h = "employee-number,name,kind,age,salary,pay-date\n";
    YearFolder folder;
    folder.add("a.csv",
        h + "E1,Ann Lee,monthly,40,20000,25/03/2014\nE1,Ann Lee,monthly,40,20000,02/03/2015\n"
            + "E1,Ann Lee,annual,40,240000,\nE1,Ann Lee,monthly,40,x,25/04/2014\n");
    const YearResult year = folder.read();
    // All four rows are counted as read, but only the first reaches a certificate: the second is
    // paid after the year, the third is an annual calculation and the fourth has no readable
    // salary. Each of these three gives one finding.
    EXPECT_EQ(year.rows, 4);
    EXPECT_EQ(year.findings.size(), 3u);
    ASSERT_EQ(year.certificates.size(), 1u);
    EXPECT_EQ(year.certificates[0].rows, 1);
    EXPECT_EQ(year.certificates[0][CertificateFigure::Salary], 2000000);
    // A row left out is missing from the months as well as from the certificates, so the two sides
    // still agree.
    EXPECT_TRUE(year.reconciliation.year.reconciles());
    ASSERT_EQ(year.reconciliation.year.months.size(), 1u);
}

// A row without an employee number counts in its month's EMP201 but can go on no certificate, so
// the two sides differ by just its taxes.
TEST(YearReconciliation, ARowWithoutANumberIsTheDifferenceAndIsNamed)
{
    const std::string h = "employee-number,name,kind,age,salary,pay-date\n";
    YearFolder folder;
    folder.add("march.csv", h + "E1,Ann Lee,monthly,40,20000,25/03/2014\n");
    folder.add("sept.csv", h + "E1,Ann Lee,monthly,40,20000,25/09/2014\n,Temp,monthly,40,30000,25/09/2014\n");
    const YearResult year = folder.read();
    const YearPeriodReconciliation& interim = year.reconciliation.interim;
    const YearPeriodReconciliation& whole = year.reconciliation.year;
    // The row is paid in September: the interim half reconciles.
    EXPECT_TRUE(interim.reconciles());
    EXPECT_EQ(interim.months.size(), 1u);
    EXPECT_EQ(interim.emp201.paye, interim.certificates.paye);
    ASSERT_FALSE(whole.reconciles());
    EXPECT_EQ(whole.months.size(), 2u);
    std::set<std::string_view> differ;
    // Each differing tax has to name the one row behind it, and the difference is positive because
    // the EMP201 side is the larger.
    for (const YearDifference& d : whole.differences) {
        differ.insert(d.field->field->name);
        ASSERT_EQ(d.behind.size(), 1u);
        EXPECT_NE(d.behind[0].find("sept.csv row 2 (line 3): no employee number"), std::string::npos) << d.behind[0];
        EXPECT_GT(d.difference(), 0);
    }
    EXPECT_EQ(differ, (std::set<std::string_view> { "paye", "uif", "sdl" }));
    // Relies on PAYE being the first of the differences.
    EXPECT_EQ(whole.emp201.paye - whole.certificates.paye, whole.differences[0].difference());
}

TEST(YearReconciliation, TheIncentiveOfAMonthsWeeksIsWorkedOutOnceOnBothSides)
{
    const std::string h = "employee-number,name,kind,age,salary,normal-days,this-days,employed-since,eti-months,"
                          "eti-qualifies,pay-date\n";
    YearFolder folder;
    // Two weeks of R1 000 in March: R2 000 for the month gives R1 000
    // (each week alone would give R500 twice only by chance of the band).
    folder.add("w.csv",
        h + "E7,Lerato,weekly,19,1000,5,5,03/03/2014,,yes,07/03/2014\n"
            + "E7,Lerato,weekly,19,1000,5,5,03/03/2014,,yes,14/03/2014\n"
            + "E8,Sam,weekly,22,2500,5,5,03/03/2014,,yes,14/03/2014\n");
    const YearResult year = folder.read();
    ASSERT_TRUE(year.findings.empty());
    EXPECT_EQ(certificateOf(year, "E7").eti, 100000);
    EXPECT_EQ(year.reconciliation.year.emp201.eti, year.reconciliation.year.certificates.eti);
    // The EMP201 covers the whole employer, so it is the sum of both employees. All the weeks are
    // paid in March and so fall in the interim half too.
    EXPECT_EQ(year.reconciliation.interim.emp201.eti, certificateOf(year, "E7").eti + certificateOf(year, "E8").eti);
    EXPECT_TRUE(year.clean());
}

// The exemption is read from the rows' sdl-exempt column and has to reach the certificate, the
// month and the tax total, which is then PAYE and UIF alone.
TEST(YearReconciliation, AnExemptEmployerHasNoSdlOnEitherSide)
{
    const std::string h = "employee-number,name,kind,age,salary,sdl-exempt,pay-date\n";
    YearFolder folder;
    folder.add("a.csv", h + "E1,Ann Lee,monthly,40,20000,yes,25/03/2014\n");
    const YearResult year = folder.read();
    EXPECT_TRUE(year.sdlExempt);
    EXPECT_EQ(year.certificates[0][CertificateFigure::Sdl], 0);
    EXPECT_EQ(year.reconciliation.year.emp201.sdl, 0);
    EXPECT_EQ(year.certificates[0][CertificateFigure::TaxTotal],
        year.certificates[0][CertificateFigure::Paye] + year.certificates[0][CertificateFigure::Uif]);
}

TEST(YearReading, SaysHowFarItCameAndStopsWhenCancelled)
{
    YearFolder folder;
    std::string text = "employee-number,name,kind,age,salary\n";
    // The same 600 employees are in both files, so 1200 rows make 600 certificates. The files are
    // this long so that progress is reported and cancelling is asked about along the way.
    for (int i = 0; i < 600; ++i)
        text += "E" + std::to_string(i) + ",N" + std::to_string(i) + ",monthly,40,10000\n";
    folder.add("a.csv", text, "25/03/2014");
    folder.add("b.csv", text, "25/04/2014");
    std::vector<YearProgress> seen;
    const std::optional<YearResult> year
        = reconcileYear(folder.inputs(), [&seen](const YearProgress& p) { seen.push_back(p); });
    ASSERT_TRUE(year);
    EXPECT_EQ(year->rows, 1200);
    EXPECT_EQ(year->certificates.size(), 600u);
    ASSERT_FALSE(seen.empty());
    // Bytes are counted across all files together, so the last report has reached the total; file
    // is an index from 0, so 1 is the second file.
    EXPECT_EQ(seen.back().bytesRead, seen.back().bytesTotal);
    EXPECT_EQ(seen.back().file, 1u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end(),
        [](const YearProgress& a, const YearProgress& b) { return a.bytesRead < b.bytesRead; }));

    int asked = 0;
    // The first question is answered no and the second yes, so this stops a reading already under
    // way. The result is then empty, not a part of a year, and an empty progress function is
    // accepted.
    EXPECT_FALSE(reconcileYear(folder.inputs(), {}, [&asked] { return ++asked == 2; }));
}

TEST(YearReading, AFileThatCannotBeReadIsNamed)
{
    YearInputs in;
    in.files.push_back({ "/no/such/year.csv", std::nullopt });
    try {
        reconcileYear(in);
        // Reached only if nothing was thrown; an exception of another type is not caught here and
        // fails the test as well.
        FAIL();
    } catch (const PayrollFileError& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/year.csv"), std::string::npos);
    }
}

} // namespace
} // namespace nettora
