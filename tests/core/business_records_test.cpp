/*
 * Checks how the results of the business windows become print records, and the descriptions of the
 * windows' input fields. A record names its table and holds named columns, whose order and
 * spelling are compared as a whole; single values are then fetched by column name as text or
 * number. Records are built from the inputs together with the calculated results, so several tests
 * run the calculation first. The field tests pass values through checkField, which returns nothing
 * when a value is accepted and a Refusal when it is not.
 */
#include "core/business/business_records.h"
#include "core/business/inflation.h"
#include "core/common/field_check.h"
#include "core/common/rounding.h"
#include "record_values.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace nettora {
namespace {

using test::columnNames;
using test::number;
using test::text;

TEST(LoansRecord, WritesTheFinanceChargesOnlyWhenTheyAreShown)
{
    LoanInputs loan { .principal = 100000, .period = 240, .rate = 12, .repayment = 1101.09, .mode = LoanMode::Rate };
    const PrintRecord hidden = loansRecord(loan, std::nullopt);
    EXPECT_EQ(hidden.table, "Loans");
    // Without a schedule there is no YearMon column at all, whereas hidden finance charges keep
    // their columns and fill them with empty text and 0.
    EXPECT_EQ(columnNames(hidden),
        (std::vector<std::string> {
            "Heading", "Num1", "Num2", "Num3", "Num4", "FinText1", "FinText1A", "FinNum1", "FinText2", "FinNum2" }));
    EXPECT_EQ(text(hidden, "Heading"), "Interest rate");
    EXPECT_EQ(text(hidden, "FinText1"), "");
    EXPECT_EQ(number(hidden, "FinNum2"), 0.0);

    loan.finChargesShown = true;
    const PrintRecord shown = loansRecord(loan, ScheduleKind::Annual);
    EXPECT_EQ(text(shown, "FinText1"), "Total Interest");
    EXPECT_EQ(text(shown, "FinText1A"), ": R");
    EXPECT_EQ(text(shown, "FinText2"), "Total Repayments");
    // The totals are worked out from the repayment in the record's inputs: 1101.09 x 240 = 264
    // 261.60 repaid, of which 164 261.60 is interest.
    EXPECT_DOUBLE_EQ(number(shown, "FinNum1"), 1101.09 * 240 - 100000);
    EXPECT_DOUBLE_EQ(number(shown, "FinNum2"), 1101.09 * 240);
    EXPECT_EQ(text(shown, "YearMon"), "Year");
}

TEST(LoanReport, NamesTheTemplateAndTitleOfEachModeAndSchedule)
{
    EXPECT_EQ(loanReport(LoanMode::Period, std::nullopt).templateName, "LonRPer.rpt");
    EXPECT_EQ(loanReport(LoanMode::Period, std::nullopt).previewTitle,
        "Repayment period of a loan - To export printout click on the suitcase button or goto Help");
    EXPECT_EQ(loanReport(LoanMode::Period, ScheduleKind::Annual).templateName, "LonRPerA.rpt");
    EXPECT_EQ(loanReport(LoanMode::Period, ScheduleKind::Annual).previewTitle,
        "Repayment period of a loan with amortisation - To export printout click on the suitcase button or goto Help");
    // The sets hold views and not copies, so the test relies on the names outliving the report
    // value that each call returns.
    std::set<std::string_view> templates;
    std::set<std::string_view> titles;
    for (const LoanMode mode : { LoanMode::Repayment, LoanMode::Principal, LoanMode::Period, LoanMode::Rate }) {
        templates.insert(loanReport(mode, std::nullopt).templateName);
        templates.insert(loanReport(mode, ScheduleKind::Monthly).templateName);
        titles.insert(loanReport(mode, std::nullopt).previewTitle);
        titles.insert(loanReport(mode, ScheduleKind::Monthly).previewTitle);
        // One layout, so one title, for either schedule.
        EXPECT_EQ(
            loanReport(mode, ScheduleKind::Monthly).templateName, loanReport(mode, ScheduleKind::Annual).templateName);
        EXPECT_EQ(
            loanReport(mode, ScheduleKind::Monthly).previewTitle, loanReport(mode, ScheduleKind::Annual).previewTitle);
    }
    // Four modes, each plain and with a schedule, give 8 names. Two modes sharing a template or a
    // title would make a set smaller.
    EXPECT_EQ(templates.size(), 8u);
    EXPECT_EQ(titles.size(), 8u);
}

TEST(BusinessRecords, HoldTheColumnsOfTheirTablesInOrder)
{
    const LoanBusterInputs buster { 100000, 240, 12.0f, 200 };
    const BusterResults busted = calculateLoanBuster(buster);
    // The record takes the loan out of the results, not the one entered, because the calculation
    // changes the extra payment.
    const PrintRecord bust = bondBustRecord(busted.loan, busted);
    EXPECT_EQ(bust.table, "BondBust");
    EXPECT_EQ(columnNames(bust),
        (std::vector<std::string> { "PAmt", "Period", "IntRate", "MonRep", "TotIntPaid", "TotRep", "XtraPay", "Xper",
            "XMonRep", "XTotIntPaid", "XTotRep", "XTotSavings" }));
    EXPECT_EQ(number(bust, "Xper"), 147.0);
    EXPECT_EQ(number(bust, "XtraPay"), busted.loan.extra);
    // The 200 entered would end the loan partway through a month. Paying it off in exactly 147
    // months takes 1301.42 a month, which is 200.34 above the normal 1101.09, and the extra is
    // raised to that.
    EXPECT_EQ(roundHalfEven(number(bust, "XtraPay"), 2), 200.34);
    // Money goes into the record unrounded, so rounding is left to whatever prints it.
    EXPECT_EQ(number(bust, "MonRep"), 1101.0861335696097);

    const LoanComparisonInputs compared { 100000, 10.3f };
    const PrintRecord comp = bondCompRecord(compared, compareLoans(compared));
    EXPECT_EQ(comp.table, "BondComp");
    std::vector<std::string> compColumns { "PAmt", "IntRate" };
    // Six groups of three columns follow the two inputs, numbered by group: MonRep1, IntPaid1,
    // Total1, MonRep2 and so on, 20 columns in all.
    for (int k = 1; k <= 6; ++k)
        for (const char* c : { "MonRep", "IntPaid", "Total" })
            compColumns.push_back(c + std::to_string(k));
    EXPECT_EQ(columnNames(comp), compColumns);
    // The rate is held in single precision and widened for the record, so it equals the float
    // nearest to 10.3 and not the double 10.3.
    EXPECT_EQ(number(comp, "IntRate"), static_cast<double>(10.3f));

    // Day 41699 is 1 March 2014 and 42063 is 28 February 2015, 364 days later. The record stores
    // dates as these plain day numbers.
    const DailyBalanceInputs daily { 100000.0f, 41699, 42063, 10.0f, 0.25 };
    const PrintRecord day = dailyBalRecord(daily, calculateDailyBalance(daily));
    EXPECT_EQ(day.table, "DailyBal");
    EXPECT_EQ(columnNames(day),
        (std::vector<std::string> { "CapAmount", "StartDate", "EndDate", "IntRate", "ANS1", "ANS2" }));
    EXPECT_EQ(number(day, "ANS1"), 9972.6025390625);
    EXPECT_EQ(number(day, "ANS2"), 364.0);
    EXPECT_EQ(number(day, "StartDate"), 41699.0);

    const InflationInputs inflation { 10000, 10, 6 };
    const InflationResults projected = calculateInflation(inflation);
    const PrintRecord infl = inflationRecord(inflation, projected);
    EXPECT_EQ(infl.table, "Inflation");
    // The names are compared by case, so the mix of Ans1 and ANS2 is part of what the table
    // expects.
    EXPECT_EQ(columnNames(infl), (std::vector<std::string> { "PresCost", "Period", "InflaRate", "Ans1", "ANS2" }));
    EXPECT_EQ(number(infl, "Ans1"), projected.futureCost);
}

// Every field of the five windows: a control name and an option of its
// own within its window, and the value it opens with inside its limits.
TEST(BusinessFields, DescribeEachWindowsInputsOnce)
{
    const std::vector<std::vector<const FieldSpec*>> windows {
        { &loanfield::kPrincipal, &loanfield::kPeriod, &loanfield::kRate, &loanfield::kRepayment, &loanfield::kMode },
        { &loanbusterfield::kPrincipal, &loanbusterfield::kPeriod, &loanbusterfield::kRate, &loanbusterfield::kExtra },
        { &loancomparisonfield::kPrincipal, &loancomparisonfield::kRate },
        { &dailybalancefield::kCapital, &dailybalancefield::kStartDate, &dailybalancefield::kEndDate,
            &dailybalancefield::kRate },
        { &inflationfield::kPresentCost, &inflationfield::kYears, &inflationfield::kRate },
    };
    for (const auto& fields : windows) {
        // New sets for each window, because different windows may well use the same control name
        // or option.
        std::set<std::string_view> controls;
        std::set<std::string_view> options;
        for (const FieldSpec* f : fields) {
            SCOPED_TRACE(std::string(f->name));
            controls.insert(f->name);
            options.insert(f->option);
            EXPECT_FALSE(f->option.empty());
            // An opening value outside the field's own limits would be refused before the user had
            // typed anything.
            EXPECT_FALSE(checkField(*f, f->initial).has_value());
        }
        // A set drops repeats, so a size below the number of fields means that two of them share a
        // name or an option.
        EXPECT_EQ(controls.size(), fields.size());
        EXPECT_EQ(options.size(), fields.size());
    }
}

TEST(BusinessFields, RefuseValuesOutsideTheirLimitsWithTheWindowsMessage)
{
    struct Case {
        const FieldSpec* field;
        double value;
        const char* message;
        const char* title; // empty: refused without a word in the window
    } const cases[] = {
        { &loanfield::kRate, 50.001, "The maximum interest rate allowed is 50%", "Incorrect Interest Rate!" },
        { &loanfield::kPeriod, 601, "The maximum period  allowed is 600 months", "Incorrect Period!" },
        { &loanfield::kPrincipal, 100000000, "Principal amount must be from 0.00 to 99 999 999.99.", "" },
        { &loanfield::kRepayment, 10000000, "Monthly repayment must be from 0.00 to 9 999 999.99.", "" },
        { &loanbusterfield::kPeriod, 601, "The maximum period  allowed is 600 months", "Incorrect Period!" },
        { &loancomparisonfield::kRate, 51, "The maximum interest rate allowed is 50%", "Incorrect Interest Rate!" },
        { &dailybalancefield::kRate, 40.5, "The maximum Interest Rate allowed is 40%", "Incorrect Interest Rate!" },
        { &inflationfield::kYears, 41, "The maximum period allowed 40 years", "Incorrect Period!" },
        { &inflationfield::kRate, -5.25, "The range of the Inflation Rate is between -5% and 40%",
            "Incorrect Inflation Rate!" },
        { &inflationfield::kRate, 40.25, "The range of the Inflation Rate is between -5% and 40%",
            "Incorrect Inflation Rate!" },
        { &inflationfield::kPresentCost, 2147483648.0, "Present cost must be from 0 to 2147483647.", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field->name) + " " + std::to_string(c.value));
        const std::optional<Refusal> r = checkField(*c.field, c.value);
        // Ends the test when the value was accepted, since the refusal is read through the
        // optional below.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->title, c.title);
        EXPECT_EQ(r->field, c.field->name);
        // A refusal without a title is a silent one, yet it still carries a message text for
        // callers that want to report it.
        EXPECT_EQ(r->silent, *c.title == '\0');
        // The upper limit itself is accepted, so limits are inclusive. Reading it without a check
        // means that a field listed here must have one.
        EXPECT_FALSE(checkField(*c.field, *c.field->highest).has_value());
    }
}

} // namespace
} // namespace nettora
