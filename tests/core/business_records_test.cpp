#include "core/business/business_fields.h"
#include "core/business/business_records.h"
#include "core/business/inflation.h"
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
    LoanValues loan;
    loan.loanCalcMode = kLoanModeRate;
    loan.loanPrincipal = 100000;
    loan.loanPeriod = 240;
    loan.loanRate = 12;
    loan.loanRepayment = 1101.09;
    const PrintRecord hidden = loansRecord(loan, std::nullopt);
    EXPECT_EQ(hidden.table, "Loans");
    EXPECT_EQ(columnNames(hidden),
        (std::vector<std::string> {
            "Heading", "Num1", "Num2", "Num3", "Num4", "FinText1", "FinText1A", "FinNum1", "FinText2", "FinNum2" }));
    EXPECT_EQ(text(hidden, "Heading"), "Interest rate");
    EXPECT_EQ(text(hidden, "FinText1"), "");
    EXPECT_EQ(number(hidden, "FinNum2"), 0.0);

    loan.finChargeState = kFinChargesShown;
    const PrintRecord shown = loansRecord(loan, ScheduleKind::Annual);
    EXPECT_EQ(text(shown, "FinText1"), "Total Interest");
    EXPECT_EQ(text(shown, "FinText1A"), ": R");
    EXPECT_EQ(text(shown, "FinText2"), "Total Repayments");
    EXPECT_DOUBLE_EQ(number(shown, "FinNum1"), 1101.09 * 240 - 100000);
    EXPECT_DOUBLE_EQ(number(shown, "FinNum2"), 1101.09 * 240);
    EXPECT_EQ(text(shown, "YearMon"), "Year");
}

TEST(LoanReport, NamesTheTemplateAndTitleOfEachModeAndSchedule)
{
    const LoanMode& period = *loanMode(kLoanModePeriod);
    EXPECT_EQ(loanReport(period, std::nullopt).templateName, "LonRPer.rpt");
    EXPECT_EQ(loanReport(period, ScheduleKind::Annual).templateName, "LonRPerA.rpt");
    EXPECT_EQ(loanReport(period, ScheduleKind::Annual).previewTitle,
        "Repayment period calculation of Loan with Annual Amortisation - To export printout click on the suitcase "
        "button or goto Help");
    EXPECT_EQ(loanReport(*loanMode(kLoanModeRepayment), ScheduleKind::Annual).previewTitle,
        "Annual repayment of Loan with Amortisation - To export printout click on the suitcase button or goto Help");
    std::set<std::string_view> templates;
    for (const LoanMode& mode : loanModes()) {
        templates.insert(loanReport(mode, std::nullopt).templateName);
        templates.insert(loanReport(mode, ScheduleKind::Monthly).templateName);
    }
    EXPECT_EQ(templates.size(), 8u);
}

TEST(BusinessRecords, HoldTheColumnsOfTheirTablesInOrder)
{
    LoanBusterValues buster { 100000, 12.0f, 200 };
    double loanRepayment = 0;
    const BusterResults busted = BBCalc(buster, 240, loanRepayment);
    const PrintRecord bust = bondBustRecord(buster, 240, busted);
    EXPECT_EQ(bust.table, "BondBust");
    EXPECT_EQ(columnNames(bust),
        (std::vector<std::string> { "PAmt", "Period", "IntRate", "MonRep", "TotIntPaid", "TotRep", "XtraPay", "Xper",
            "XMonRep", "XTotIntPaid", "XTotRep", "XTotSavings" }));
    EXPECT_EQ(number(bust, "Xper"), 147.0);
    EXPECT_EQ(number(bust, "XtraPay"), buster.busterExtra);
    EXPECT_EQ(number(bust, "MonRep"), 1101.0861335696097);

    const LoanComparisonValues compared { 100000, 10.3f };
    const PrintRecord comp = bondCompRecord(compared, CompareLoans(compared));
    EXPECT_EQ(comp.table, "BondComp");
    std::vector<std::string> compColumns { "PAmt", "IntRate" };
    for (int k = 1; k <= 6; ++k)
        for (const char* c : { "MonRep", "IntPaid", "Total" })
            compColumns.push_back(c + std::to_string(k));
    EXPECT_EQ(columnNames(comp), compColumns);
    EXPECT_EQ(number(comp, "IntRate"), static_cast<double>(10.3f));

    const DailyBalanceValues daily { 100000.0f, 41699, 42063, 10.0f, 0.25 };
    const PrintRecord day = dailyBalRecord(daily, CalcDailyBalance(daily));
    EXPECT_EQ(day.table, "DailyBal");
    EXPECT_EQ(columnNames(day),
        (std::vector<std::string> { "CapAmount", "StartDate", "EndDate", "IntRate", "ANS1", "ANS2" }));
    EXPECT_EQ(number(day, "ANS1"), 9972.6025390625);
    EXPECT_EQ(number(day, "ANS2"), 364.0);
    EXPECT_EQ(number(day, "StartDate"), 41699.0);

    InflationValues inflation { 10000, 10, 6, 0, 0 };
    CalcInflation(inflation);
    const PrintRecord infl = inflationRecord(inflation);
    EXPECT_EQ(infl.table, "Inflation");
    EXPECT_EQ(columnNames(infl), (std::vector<std::string> { "PresCost", "Period", "InflaRate", "Ans1", "ANS2" }));
    EXPECT_EQ(number(infl, "Ans1"), inflation.futureCost);
}

TEST(BusinessFields, DescribeEachWindowsInputsOnce)
{
    const std::span<const BusinessField> windows[]
        = { loanFields(), loanBusterFields(), loanComparisonFields(), dailyBalanceFields(), inflationFields() };
    for (const auto& fields : windows) {
        std::set<std::string_view> controls;
        std::set<std::string_view> options;
        for (const BusinessField& f : fields) {
            SCOPED_TRACE(std::string(f.control));
            controls.insert(f.control);
            options.insert(f.cliOption);
            EXPECT_FALSE(checkField(f, f.initial).has_value());
            EXPECT_LT(f.lowest, f.highest);
        }
        EXPECT_EQ(controls.size(), fields.size());
        EXPECT_EQ(options.size(), fields.size());
    }
    EXPECT_EQ(findField(loanFields(), "numIntRate")->pattern, "0.000");
    EXPECT_EQ(findField(loanFields(), "numXtraPay"), nullptr);
}

TEST(BusinessFields, RefuseValuesOutsideTheirLimitsWithTheWindowsMessage)
{
    struct Case {
        std::span<const BusinessField> fields;
        const char* control;
        double value;
        FieldRefusalCode code;
        const char* message;
        const char* title;
    } const cases[] = {
        { loanFields(), "numIntRate", 50.001, FieldRefusalCode::OutOfRange, "The maximum interest rate allowed is 50%",
            "Incorrect Interest Rate!" },
        { loanFields(), "numPeriod", 601, FieldRefusalCode::OutOfRange, "The maximum period  allowed is 600 months",
            "Incorrect Period!" },
        { loanFields(), "numPrinAmount", 100000000, FieldRefusalCode::OutOfRangeSilently,
            "Principal amount must be from 0.00 to 99999999.99.", "" },
        { loanFields(), "numMonRePay", 10000000, FieldRefusalCode::OutOfRangeSilently,
            "Monthly repayment must be from 0.00 to 9999999.99.", "" },
        // The window's message speaks of the maximum only.
        { loanFields(), "numIntRate", -1, FieldRefusalCode::OutOfRangeSilently,
            "Interest rate must be from 0.000 to 50.000.", "" },
        { loanBusterFields(), "numPeriod", 601, FieldRefusalCode::OutOfRange,
            "The maximum period  allowed is 600 months", "Incorrect Period!" },
        { loanComparisonFields(), "numIntRate", 51, FieldRefusalCode::OutOfRange,
            "The maximum interest rate allowed is 50%", "Incorrect Interest Rate!" },
        { dailyBalanceFields(), "numIntRate", 40.5, FieldRefusalCode::OutOfRange,
            "The maximum Interest Rate allowed is 40%", "Incorrect Interest Rate!" },
        { inflationFields(), "numPeriod", 41, FieldRefusalCode::OutOfRange, "The maximum period allowed 40 years",
            "Incorrect Period!" },
        { inflationFields(), "numInflaRate", -5.25, FieldRefusalCode::OutOfRange,
            "The range of the Inflation Rate is between -5% and 40%", "Incorrect Inflation Rate!" },
        { inflationFields(), "numInflaRate", 40.25, FieldRefusalCode::OutOfRange,
            "The range of the Inflation Rate is between -5% and 40%", "Incorrect Inflation Rate!" },
        { inflationFields(), "numPresCost", 2147483648.0, FieldRefusalCode::OutOfRangeSilently,
            "Present cost must be from 0 to 2147483647.", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.value));
        const BusinessField* field = findField(c.fields, c.control);
        ASSERT_NE(field, nullptr);
        const std::optional<FieldRefusal> r = checkField(*field, c.value);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->code, c.code);
        EXPECT_EQ(r->control, c.control);
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->title, c.title);
        EXPECT_FALSE(checkField(*field, field->highest).has_value());
    }
}

TEST(BusinessFields, CheckAWindowsInputsInTheOrderOfItsFields)
{
    LoanValues loan;
    loan.loanRate = 75; // solved: shown with the error marker, not refused
    loan.loanCalcMode = kLoanModeRate;
    EXPECT_FALSE(checkLoanInputs(loan).has_value());
    loan.loanCalcMode = kLoanModeRepayment;
    loan.loanPeriod = 700;
    EXPECT_EQ(checkLoanInputs(loan)->control, "numPeriod");

    EXPECT_EQ(checkLoanBusterInputs({ 1000, 50.5f, 0 }, 12)->control, "numIntRate");
    EXPECT_EQ(checkLoanBusterInputs({ 1000, 12.0f, 0 }, 601)->control, "numPeriod");
    EXPECT_EQ(checkLoanComparisonInputs({ 1e9, 12.0f })->control, "numBAmt");
    EXPECT_EQ(checkInflationInputs({ 100, 10, 41, 0, 0 })->control, "numInflaRate");

    const DayNumber start = 41699;
    EXPECT_FALSE(checkDailyBalanceInputs({ 1000.0f, start, start, 10.0f, 0.25 }).has_value());
    EXPECT_FALSE(checkDailyBalanceInputs({ 1000.0f, start, start + 10960, 10.0f, 0.25 }).has_value());
    for (const DayNumber end : { start + 10961, start - 1 }) {
        const std::optional<FieldRefusal> r = checkDailyBalanceInputs({ 1000.0f, start, end, 10.0f, 0.25 });
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->code, FieldRefusalCode::DateOutOfRange);
        EXPECT_EQ(r->control, "dtEndDate");
        EXPECT_EQ(r->message, "The date entered is more than 30 years(360 months) after 01/03/2014.");
        EXPECT_EQ(r->title, "DATE OUT OF RANGE");
    }
}

} // namespace
} // namespace nettora
