/*
 * Puts salary packages through the calculation and checks the printed record column by column. The
 * record tests follow one path: package() and setupWithPension() supply inputs and rates,
 * calculateNetToGross or calculateGrossToNet works out the results, and salPackageRecord turns
 * those into a PrintRecord whose columns are read back by name. The remaining tests check the
 * table of window kinds and the text lines that explain the R/A limits. No state is shared; each
 * test changes its own inputs before calculating.
 */
#include "core/package/package_windows.h"
#include "core/package/ra_explained.h"
#include "core/package/sal_package_record.h"
#include "record_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nettora {
namespace {

using test::columnNames;
using test::number;
using test::text;

// The fund, UIF and levy rates are percentages, so 7.5 means 7.5%, while the two 8020 rates are
// fractions. Provident rates are not set and keep their defaults.
SetupValues setupWithPension()
{
    SetupValues s;
    s.pensionCont = 7.5;
    s.employerPenCont = 7.5;
    s.employeeUIF = 1.0;
    s.employerUIF = 1.0;
    s.uifLimit = 14872.0;
    s.skillLevy = 1.0;
    s.taIncRate8020 = 0.8;
    s.compCarFBRate8020 = 0.8;
    return s;
}

// Age 45 keeps the package under 65, which the zero MedDeduct expected further down depends on.
// Other inputs stay at their defaults until a test changes them.
PackageInputs package(double mainAmount)
{
    PackageInputs in;
    in.age = 45;
    in.mainAmount = mainAmount;
    return in;
}

TEST(SalPackageRecord, WritesTheColumnsInOrderAndCostToCompanyOnlyFromGrossToNet)
{
    std::vector<std::string> expected {
        "MonAnn",
        "TPName",
        "TPAge",
        "MonAnnSal",
        "NetMonSal",
        "CompCar",
        "CompCarCC",
        "TravAll",
        "TravAllCC",
        "MedAidCont",
        "MedAidContCC",
        "PMems",
        "AddBens",
        "TaxFreeMedPrint",
        "OtherTaxFB",
        "OtherTaxFBCC",
        "PenDeduct",
        "PenDeductCC",
        "ProvDeduct",
        "ProvDeductCC",
        "RADirective",
        "RADeduct",
        "MedDeduct",
        "UIFCont",
        "UIFContCC",
        "SkillLevy",
        "TaxDue",
        "TaxCredit",
        "TaxDeduct",
        "PrinMembers",
        "BenMembers",
        "OEXPTXT",
    };
    // Appends 16 names row by row, ODedTxt0, ODedR0, ODedNum0, ODedNumCC0 and then ODedTxt1, not
    // all the texts first. The whole vector is compared, so a moved column fails just like a
    // missing one.
    for (int i = 0; i < 4; ++i) {
        for (const char* part : { "ODedTxt", "ODedR", "ODedNum", "ODedNumCC" })
            expected.push_back(part + std::to_string(i));
    }
    for (const char* last : { "GSal", "TotCostComp", "PlusCompCar1", "PlusCompCar2" })
        expected.push_back(last);

    const PrintRecord net = salPackageRecord(
        kNetToGrossMonthly, calculateNetToGross(package(20000.0), setupWithPension(), PackagePeriod::Monthly), "");
    EXPECT_EQ(net.table, "SalPackage");
    EXPECT_EQ(columnNames(net), expected);

    // Puts the extra column at index 5, between NetMonSal and CompCar. The same vector served the
    // net-to-gross check above, so this has to come after that comparison.
    expected.insert(expected.begin() + 5, "CostToComp");
    const PrintRecord gross = salPackageRecord(
        kGrossToNetMonthly, calculateGrossToNet(package(20000.0), setupWithPension(), PackagePeriod::Monthly), "");
    EXPECT_EQ(columnNames(gross), expected);
    EXPECT_EQ(number(gross, "CostToComp"), 20000.0);
}

TEST(SalPackageRecord, CarriesTheFiguresAsTheWindowShowsThem)
{
    PackageInputs in = package(20002.234);
    in.travelAllowance = 1500.0;
    in.otherFringeBenefits = 250.0;
    in.employerMedicalAid = 900.0;
    in.medicalAid = 1200.0;
    in.beneficiaries = 3;
    in.medicalDeductions = 300.0; // under 65: cleared before printing
    in.hasDirective = true;
    in.retirementAnnuity = 400.0;
    const PackageResults r = calculateGrossToNet(in, setupWithPension(), PackagePeriod::Monthly);
    const PrintRecord rec = salPackageRecord(kGrossToNetMonthly, r, "A. N. Employee");

    EXPECT_EQ(text(rec, "MonAnn"), "Salvora Salary Package Calculation : Monthly");
    EXPECT_EQ(text(rec, "MonAnnSal"), "Net monthly salary required");
    EXPECT_EQ(text(rec, "TPName"), "A. N. Employee");
    EXPECT_EQ(number(rec, "TPAge"), 45.0);
    EXPECT_EQ(number(rec, "NetMonSal"), 20002.23);
    EXPECT_EQ(number(rec, "TravAllCC"), 1500.0);
    EXPECT_EQ(number(rec, "OtherTaxFBCC"), 250.0);
    EXPECT_EQ(number(rec, "MedAidContCC"), 900.0);
    EXPECT_EQ(number(rec, "PMems"), 3.0);
    EXPECT_EQ(number(rec, "MedDeduct"), 0.0);
    EXPECT_EQ(text(rec, "RADirective"), "Yes");
    EXPECT_EQ(number(rec, "RADeduct"), 400.0);
    // Expected values taken from the result's own fields pin which field feeds which column, not
    // the tax arithmetic. SkillLevy, for example, comes from the CC field.
    EXPECT_EQ(number(rec, "PenDeduct"), r.fields.numPenDeduct);
    EXPECT_EQ(number(rec, "PenDeductCC"), r.fields.numCCPenDeduct);
    EXPECT_EQ(number(rec, "SkillLevy"), r.fields.numCCSkillLev);
    EXPECT_EQ(number(rec, "TaxDue"), r.fields.numMAns);
    EXPECT_EQ(number(rec, "TaxCredit"), 686.0);
    EXPECT_EQ(number(rec, "TaxDeduct"), r.fields.numTaxDeduct);
    EXPECT_EQ(number(rec, "GSal"), r.fields.numGrossSal);
    EXPECT_EQ(number(rec, "TotCostComp"), r.fields.numTotCostComp);
    EXPECT_EQ(number(rec, "AddBens"), 0.0);
    EXPECT_EQ(number(rec, "TaxFreeMedPrint"), 0.0);
    EXPECT_EQ(text(rec, "PrinMembers"), "(R 720pm each)");
    EXPECT_EQ(text(rec, "BenMembers"), "(R 440pm each)");
    // The printed deductions add up to the printed take-home pay.
    EXPECT_NEAR(number(rec, "NetMonSal") - number(rec, "MedAidCont") - number(rec, "OtherTaxFB")
            - number(rec, "PenDeduct") - number(rec, "ProvDeduct") - number(rec, "MedDeduct") - number(rec, "UIFCont")
            - number(rec, "TaxDeduct") - number(rec, "MedAidContCC"),
        number(rec, "GSal"), 1e-6);

    // Sixty characters go in and fifty come back, so the name is cut at 50. The untouched
    // hasDirective prints as No.
    const PrintRecord noDirective = salPackageRecord(kNetToGrossMonthly,
        calculateNetToGross(package(9000.0), setupWithPension(), PackagePeriod::Monthly), std::string(60, 'x'));
    EXPECT_EQ(text(noDirective, "RADirective"), "No");
    EXPECT_EQ(text(noDirective, "TPName"), std::string(50, 'x'));
    EXPECT_EQ(text(noDirective, "MonAnn"), "Nettora Salary Package Calculation : Monthly");
}

// A row prints when it has an amount and the total of the four rows is above 0. In the third case
// 100 - 150 = -50, so even the Union row of 100 stays blank and the heading disappears with it.
TEST(SalPackageRecord, PrintsOnlyTheOtherDeductionsWithAnAmount)
{
    struct Row {
        const char* description;
        double amount;
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* heading;
        std::vector<bool> printed;
    } const cases[] = {
        { "rows 0 and 2", { { "Union", 100.0 }, { "", 0.0 }, { "Gym", 50.0 }, { "", 0.0 } },
            "Other Expenses :", { true, false, true, false } },
        { "description without amount", { { "Union", 100.0 }, { "Loan", 0.0 }, { "", 0.0 }, { "", 0.0 } },
            "Other Expenses :", { true, false, false, false } },
        { "total not above 0", { { "Union", 100.0 }, { "Refund", -150.0 }, { "", 0.0 }, { "", 0.0 } }, "",
            { false, false, false, false } },
        { "none", { { "", 0.0 }, { "", 0.0 }, { "", 0.0 }, { "", 0.0 } }, "", { false, false, false, false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackageInputs in = package(20000.0);
        for (std::size_t i = 0; i < 4; ++i) {
            in.otherDeductions[i].description = c.rows[i].description;
            setOtherDeductionAmount(in, i, c.rows[i].amount);
        }
        // Set after the loop, so it stands whatever setOtherDeductionAmount writes. Only the first
        // case gives row 2 an amount; in the others this 75 must not get the row printed by
        // itself.
        in.otherDeductions[2].employerAmount = 75.0;
        const PrintRecord rec = salPackageRecord(
            kGrossToNetMonthly, calculateGrossToNet(in, setupWithPension(), PackagePeriod::Monthly), "");
        EXPECT_EQ(text(rec, "OEXPTXT"), c.heading);
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            const bool printed = c.printed[i];
            EXPECT_EQ(text(rec, "ODedTxt" + n), printed ? c.rows[i].description : "") << i;
            EXPECT_EQ(text(rec, "ODedR" + n), printed ? "R" : "") << i;
            EXPECT_EQ(number(rec, "ODedNum" + n), printed ? c.rows[i].amount : 0.0) << i;
            // An unprinted row has 0 here, row 2 has the 75 set above, and another printed row
            // repeats its own amount as the employer's figure: Union gives 100 in both columns.
            EXPECT_EQ(number(rec, "ODedNumCC" + n), !printed ? 0.0 : i == 2 ? 75.0 : c.rows[i].amount) << i;
        }
    }
}

TEST(SalPackageRecord, MentionsTheCarAsAOnceOffCostOnlyWithoutARunningCost)
{
    PackageInputs in = package(30000.0);
    in.carValue = 180000.0;
    const PrintRecord shown
        = salPackageRecord(kNetToGrossMonthly, calculateNetToGross(in, setupWithPension(), PackagePeriod::Monthly), "");
    // One sentence is split over two columns, its bracket opened in the first and closed in the
    // second, so both appear or vanish together. The value prints in whole rands without a
    // thousands separator.
    EXPECT_EQ(text(shown, "PlusCompCar1"), "(plus a 'once-off' cost of R 180000");
    EXPECT_EQ(text(shown, "PlusCompCar2"), "for the company car and this does not include fuel, maintenance etc).");

    // The car value is still 180000; the running cost alone removes the once-off text and shows up
    // in CompCarCC instead.
    in.employerCarCost = 3500.0;
    const PrintRecord costed
        = salPackageRecord(kNetToGrossMonthly, calculateNetToGross(in, setupWithPension(), PackagePeriod::Monthly), "");
    EXPECT_EQ(text(costed, "PlusCompCar1"), "");
    EXPECT_EQ(text(costed, "PlusCompCar2"), "");
    EXPECT_EQ(number(costed, "CompCarCC"), 3500.0);
}

TEST(PackageWindows, EachKindHasItsOwnWindowTemplateAndTitle)
{
    ASSERT_EQ(packageWindows().size(), 4u);
    for (const PackageWindow& w : packageWindows()) {
        SCOPED_TRACE(w.windowName);
        // Comparing addresses shows that the lookup returns the table's own entry. It also rules
        // out two entries with the same kind, since a lookup can return only one of them.
        EXPECT_EQ(&packageWindow(w.kind), &w);
        const bool net = w.kind.direction == PackageDirection::NetToGross;
        EXPECT_EQ(w.reportTemplate == "Nettora.rpt", net);
        EXPECT_EQ(w.mainResultLabel, net ? "Gross salary" : "Net salary(take-home)");
    }
    EXPECT_EQ(packageWindow({ PackageDirection::GrossToNet, PackagePeriod::Annual }).reportTemplate, "Slvrtax.rpt");
    EXPECT_EQ(packageWindow({ PackageDirection::GrossToNet, PackagePeriod::Monthly }).skillsLevyLabel,
        "Skills Development Levy");
}

TEST(RAExplained, ShowsLimitsAAndCAsAnnualFigures)
{
    // The results hold amounts per period and the text shows them per year. In the monthly case
    // the pension is 300 x 12 = 3600, limit A is -8.33 x 12 = -100 and limit C is 375 x 12 = 4500;
    // the 30 000 is worked back as 4500 / 15%. The annual case is not multiplied.
    struct Case {
        const char* name;
        PackagePeriod period;
        double pension;
        double limitA;
        double limitC;
        const char* lineA;
        const char* lineC;
    } const cases[] = {
        { "before any calculation", PackagePeriod::Monthly, 0.0, 0.0, 0.0, "ie: R 3 500 - R0.00 = R0.00",
            "ie: R 0.00 X 15% = R0.00" },
        { "monthly pension above the limit", PackagePeriod::Monthly, 300.0, (3500.0 - 3600.0) / 12.0, 375.0,
            "ie: R 3 500 - R3 600.00 = - R100.00", "ie: R 30 000.00 X 15% = R4 500.00" },
        { "annual pension under it", PackagePeriod::Annual, 1200.0, 2300.0, 1500.0,
            "ie: R 3 500 - R1 200.00 = R2 300.00", "ie: R 10 000.00 X 15% = R1 500.00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackageResults last;
        last.pension = c.pension;
        last.raLimitA = c.limitA;
        last.raLimitC = c.limitC;
        const RAExplainedLines lines = raExplainedLines(last, c.period);
        EXPECT_EQ(lines.limitA, c.lineA);
        EXPECT_EQ(lines.limitC, c.lineC);
    }
}

// Here the limit comes from a full calculation: (2000 + 500) x 12 = 30 000, and 15% of that is
// 4500. The net salary of 20 000 adds nothing to the base.
TEST(RAExplained, LimitCOfANetToGrossWindowIsFifteenPercentOfItsAllowanceAndBenefits)
{
    PackageInputs in = package(20000.0);
    in.travelAllowance = 2000.0;
    in.otherFringeBenefits = 500.0;
    const PackageResults r = calculateNetToGross(in, setupWithPension(), PackagePeriod::Monthly);
    EXPECT_EQ(raExplainedLines(r, PackagePeriod::Monthly).limitC, "ie: R 30 000.00 X 15% = R4 500.00");
}

} // namespace
} // namespace nettora
