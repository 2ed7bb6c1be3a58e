/*
 * Checks the record a pay period's check sheet is printed from, for the five kinds of period and
 * in both languages. A shared helper runs the calculation and builds the record as the window
 * would, and the tests then read columns back by name as text or as numbers. A separate list of
 * expected columns pins the shape of each table, while the other tests follow particular amounts,
 * labels and dates through to the sheet.
 */
#include "core/period/period_record.h"
#include "core/period/period_windows.h"
#include "record_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nettora {
namespace {

using test::columnNames;
using test::number;
using test::text;

// The last figure is the share of a travel allowance that counts as pay: R1 003 gives R802.40 in
// the monthly test below.
PeriodSettings shippedSettings()
{
    return { 1.0, 1.0, 1.0, 14872.0, 0.8 };
}

// Calculates and prints a window of the kind the way its Print button does.
PrintRecord printed(PeriodKind kind, PeriodInputs in, PrintLanguage language, std::string_view name = "A. Employee")
{
    const PeriodResults r = calculatePeriod(kind, in, shippedSettings());
    // The message is read only when the check fails, which is when a refusal exists, so a
    // successful run does not touch the empty value.
    EXPECT_FALSE(r.refusal) << r.refusal->message;
    // The calculation clears the months outside the period, so its counts replace the ones typed
    // in before the record is made. The inputs are a copy, and the caller's stay as they were.
    in.monthBeneficiaries = r.monthBeneficiaries;
    return periodRecord(kind, in, r, language, name);
}

// Builds the names in the table's own order, because the test compares the lists position by
// position. A column added to the record has to be added here at the same place.
std::vector<std::string> expectedColumns(PeriodKind kind)
{
    const bool annual = kind == PeriodKind::Annual;
    const bool monthly = kind == PeriodKind::Monthly;
    std::vector<std::string> c { "TypeAM", "Employee", "Age", "AgeNum", "Sal", "SalNum", "DirFees", "DirFeesNum",
        "Bonus", "BonusNum", "TravAll" };
    // The monthly table spells the travel allowance out in three columns; the other kinds have the
    // single RecBefNum in that place.
    if (monthly)
        c.insert(c.end(), { "TravOne", "TravTwo", "TravTaxable" });
    else
        c.push_back("RecBefNum");
    c.insert(c.end(), { "MedExp", "MedExpNum", "PenCont", "PenContNum", "RACont", "RAContNum" });
    // The daily table has no start and end pair. The weekly and fortnightly ones keep it but fill
    // it with day counts instead of dates.
    if (kind != PeriodKind::Daily)
        c.insert(c.end(), { "SDate", "SDateNum", "EDate", "EDateNum" });
    // The annual sheet splits the tax into SITE and PAYE. The shorter periods show UIF, the skills
    // levy and the incentive there instead.
    if (annual)
        c.insert(c.end(), { "SITE", "SITENum", "PAYE", "PAYENum" });
    else
        c.insert(c.end(),
            { "UIFEMPE", "UIFEMPENum", "UIFEMPR", "UIFEMPRNum", "SDL", "SDLNum", "EmpSince", "EmpSinceText",
                "ETIMonths", "ETIMonthsNum", "ETIQualifies", "ETIQualifiesText", "ETI", "ETINum", "ETINote" });
    c.insert(c.end(),
        { "EOE", "Taxliability", "Taxliabilitynum", "TaxCredit", "Taxcreditnum", "TaxCreditCons", "TaxcreditnumCons" });
    if (annual)
        c.push_back("NumOFBens");
    c.insert(c.end(),
        { "EmpERMedAidCont", "EmpERMedAidContnum", "EmpEEMedAidCont", "EmpEEMedAidContnum", "AnnCalcBens3",
            "AnnCalcBens3num" });
    // Month 3 is already in the list for every kind. The annual table goes on from April to
    // February, the order of a tax year that starts in March.
    if (annual) {
        for (int m : { 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2 }) {
            c.push_back("AnnCalcBens" + std::to_string(m));
            c.push_back("AnnCalcBens" + std::to_string(m) + "num");
        }
    }
    c.insert(c.end(), { "MedAidBens", "MedAidBensnum", "Total", "TotalNum" });
    return c;
}

TEST(PeriodRecord, WritesExactlyTheColumnsOfEachKindsTable)
{
    // Indexed by the numeric value of the period kind, so the entries must follow the order of the
    // enumeration. Weekly and fortnightly share one table.
    const char* tables[] = { "IRP5Ann", "IRP5Mon", "IRP5Week", "IRP5Week", "IRP5Day" };
    for (PeriodKind kind : kPeriodKinds) {
        for (PrintLanguage language : { PrintLanguage::English, PrintLanguage::Afrikaans }) {
            const PrintRecord r = printed(kind, defaultPeriodInputs(kind), language);
            EXPECT_EQ(r.table, tables[static_cast<int>(kind)]);
            // The same list is expected for both languages: the language may change what a column
            // holds but not which columns there are.
            EXPECT_EQ(columnNames(r), expectedColumns(kind)) << periodWindow(kind).name;
        }
    }
}

TEST(PeriodRecord, AnnualAfrikaansSheetReadsAfrikaansWithTheMonthsKept)
{
    PeriodInputs in = defaultPeriodInputs(PeriodKind::Annual);
    in.age = 40;
    in.salary = 300001.0;
    in.employeeMedAid = 1200.0;
    // Starting on 1 June leaves nine months up to the end of February, which is what the credit
    // and the cleared months below rest on.
    in.startDate = *dayNumberOf(2014, 6, 1);
    in.monthBeneficiaries.fill(2);
    const PrintRecord r = printed(PeriodKind::Annual, in, PrintLanguage::Afrikaans, "Jan Smit");
    EXPECT_EQ(text(r, "TypeAM"), "Jaarlikse Inkomste");
    EXPECT_EQ(text(r, "Employee"), "Vir : Jan Smit");
    EXPECT_EQ(text(r, "SITE"), "SIBW");
    EXPECT_EQ(text(r, "PAYE"), "LBS");
    // The trailing blank belongs to the label; the other months checked here have none.
    EXPECT_EQ(text(r, "AnnCalcBens4"), "Apr ");
    EXPECT_EQ(text(r, "AnnCalcBens5"), "Mei");
    EXPECT_EQ(text(r, "AnnCalcBens10"), "Okt");
    EXPECT_EQ(text(r, "Total"), "Totaal");
    EXPECT_EQ(text(r, "TravAll"), "Reistoelae ontvang");
    EXPECT_EQ(text(r, "SDateNum"), "01/06/2014");
    EXPECT_EQ(text(r, "EDateNum"), "28/02/2015");
    // March to May lie before the period and were cleared by Calculate.
    EXPECT_EQ(number(r, "AnnCalcBens3num"), 0.0);
    EXPECT_EQ(number(r, "AnnCalcBens5num"), 0.0);
    EXPECT_EQ(number(r, "AnnCalcBens6num"), 2.0);
    EXPECT_EQ(number(r, "AnnCalcBens2num"), 2.0);
    // Nine months of 514 off the tax.
    EXPECT_DOUBLE_EQ(number(r, "Taxcreditnum"), 9 * 514.0);
    // Only the nine months' credit of 4 626 comes off the tax, so the medical contribution of R1
    // 200 earns nothing further here.
    EXPECT_DOUBLE_EQ(number(r, "PAYENum"), number(r, "Taxliabilitynum") - 9 * 514.0);
    EXPECT_DOUBLE_EQ(number(r, "TotalNum"), number(r, "PAYENum"));
    EXPECT_DOUBLE_EQ(number(r, "SITENum"), 0.0);
}

TEST(PeriodRecord, DayCountsPrintWithALeadingBlankExceptTheAfrikaansDaysWorked)
{
    PeriodInputs in = defaultPeriodInputs(PeriodKind::Weekly);
    in.normalDays = 5.0;
    in.thisDays = 3.0;
    const PrintRecord english = printed(PeriodKind::Weekly, in, PrintLanguage::English);
    EXPECT_EQ(text(english, "SDate"), "Normal work week");
    // The English counts are text with a blank in front.
    EXPECT_EQ(text(english, "SDateNum"), " 5");
    EXPECT_EQ(text(english, "EDate"), "This work week");
    EXPECT_EQ(text(english, "EDateNum"), " 3");
    const PrintRecord afrikaans = printed(PeriodKind::Weekly, in, PrintLanguage::Afrikaans);
    EXPECT_EQ(text(afrikaans, "SDateNum"), " 5");
    // Read as a number because this one Afrikaans column holds the figure itself, while the normal
    // days beside it remain text.
    EXPECT_EQ(number(afrikaans, "EDateNum"), 3.0);
    EXPECT_EQ(text(afrikaans, "EDate"), "Hierdie werk week");

    const PrintRecord fortnight
        = printed(PeriodKind::Fortnightly, defaultPeriodInputs(PeriodKind::Fortnightly), PrintLanguage::Afrikaans);
    EXPECT_EQ(text(fortnight, "TypeAM"), "Twee Weeklikse Inkomste");
    EXPECT_EQ(text(fortnight, "SDate"), "Normale twee weke");
    // The default fortnight counts 14 days.
    EXPECT_EQ(text(fortnight, "SDateNum"), " 14");
}

TEST(PeriodRecord, SheetShowsWhatTheIncentiveIsReadFromAndOnlyTheMonthlyOneItsAmount)
{
    // A qualifying employee of 22 on R5 000 a month: R1 000 less half of
    // the R1 000 above R4 000, in the first year.
    struct Case {
        PeriodKind kind;
        PrintLanguage language;
        const char* qualifies;
        const char* etiLabel;
        double eti;
        bool note;
    };
    // The incentive is worked on a month's pay, so only the monthly sheet gives a label and an
    // amount. The weekly and daily ones leave the label blank, show zero and print a note instead.
    const Case cases[] = {
        { PeriodKind::Monthly, PrintLanguage::English, "Yes", "Employment tax incentive of the month", 500.0, false },
        { PeriodKind::Monthly, PrintLanguage::Afrikaans, "Ja", "Indiensnemingsaansporing van die maand", 500.0, false },
        { PeriodKind::Weekly, PrintLanguage::English, "Yes", "", 0.0, true },
        { PeriodKind::Daily, PrintLanguage::Afrikaans, "Ja", "", 0.0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(periodWindow(c.kind).name) + (c.language == PrintLanguage::English ? " en" : " af"));
        PeriodInputs in = defaultPeriodInputs(c.kind);
        in.age = 22;
        // Scales the pay so that every kind earns the same R60 000 a year: R5 000 a month, or 60
        // 000 divided by the periods of the kind.
        in.salary = 5000.0 * 12.0 / periodKindRules(c.kind).periodsPerYear;
        in.employedSince = *dayNumberOf(2014, 1, 15);
        in.etiMonths = 3;
        in.etiQualifies = true;
        const PrintRecord r = printed(c.kind, in, c.language);
        EXPECT_EQ(text(r, "EmpSinceText"), "15/01/2014");
        EXPECT_EQ(number(r, "ETIMonthsNum"), 3.0);
        EXPECT_EQ(text(r, "ETIQualifiesText"), c.qualifies);
        EXPECT_EQ(text(r, "ETI"), c.etiLabel);
        EXPECT_DOUBLE_EQ(number(r, "ETINum"), c.eti);
        // Checks only whether there is a note, not its wording.
        EXPECT_EQ(text(r, "ETINote").empty(), !c.note);
    }
    // Not confirmed: no incentive, and the sheet says so.
    PeriodInputs in = defaultPeriodInputs(PeriodKind::Monthly);
    // The confirmation is left at its default; age, pay and employment date would otherwise earn
    // the R500 of the cases above.
    in.age = 22;
    in.salary = 5000.0;
    in.employedSince = *dayNumberOf(2014, 1, 15);
    const PrintRecord r = printed(PeriodKind::Monthly, in, PrintLanguage::English);
    EXPECT_EQ(text(r, "ETIQualifiesText"), "No");
    EXPECT_EQ(number(r, "ETINum"), 0.0);
}

TEST(PeriodRecord, MonthlySheetCarriesTheExactTravelPortionAndTheBoxesUif)
{
    PeriodInputs in = defaultPeriodInputs(PeriodKind::Monthly);
    in.age = 30;
    in.salary = 10000.0;
    in.travelAllowance = 1003.0;
    const PrintRecord r = printed(PeriodKind::Monthly, in, PrintLanguage::English);
    EXPECT_EQ(text(r, "SDateNum"), "01/03/2014");
    EXPECT_EQ(text(r, "EDateNum"), "31/03/2014");
    EXPECT_EQ(text(r, "TravAll"), "Travel allowance ");
    EXPECT_DOUBLE_EQ(number(r, "TravOne"), 1003.0);
    // The exact 80% of the allowance, 1 003 x 0.8, not rounded to whole rand.
    EXPECT_DOUBLE_EQ(number(r, "TravTwo"), 802.4);
    // The box shows 108.02 of the 108.024 the rate gives.
    EXPECT_DOUBLE_EQ(number(r, "UIFEMPENum"), 108.02);
    EXPECT_DOUBLE_EQ(number(r, "UIFEMPRNum"), 108.02);
    EXPECT_DOUBLE_EQ(number(r, "SDLNum"), 108.02);
    // The tax keeps its fractions of a cent: (10 000 + 802.40) x 12 = 129 628.80, at 18% less the
    // rebate of 12 726 = 10 607.184, and a twelfth is 883.932. Only the UIF and levy boxes are
    // rounded.
    EXPECT_DOUBLE_EQ(number(r, "Taxliabilitynum"), 883.932);
}

TEST(PeriodRecord, BoxFiguresRoundHalfToEven)
{
    // 1% of 1 234.50 is 12.345: the box shows 12.34.
    PeriodInputs in = defaultPeriodInputs(PeriodKind::Daily);
    in.salary = 1234.5;
    const PrintRecord r = printed(PeriodKind::Daily, in, PrintLanguage::English);
    // Rounding halves upwards would give 12.35; the tie goes to the even digit 4.
    EXPECT_DOUBLE_EQ(number(r, "SDLNum"), 12.34);
    EXPECT_EQ(text(r, "TravAll"), "Travel allowance ");
    EXPECT_EQ(text(r, "Total"), "Total tax deduction");
}

TEST(PeriodRecord, KeepsFiftyCharactersOfTheEmployeeName)
{
    const std::string fifty(50, 'N');
    const PeriodInputs in = defaultPeriodInputs(PeriodKind::Daily);
    // The limit applies to the name alone, not to the label in front of it, so the column can be
    // longer than fifty characters.
    EXPECT_EQ(text(printed(PeriodKind::Daily, in, PrintLanguage::English, fifty), "Employee"), " For : " + fifty);
    EXPECT_EQ(text(printed(PeriodKind::Daily, in, PrintLanguage::English, fifty + "X"), "Employee"), " For : " + fifty);
}

} // namespace
} // namespace nettora
