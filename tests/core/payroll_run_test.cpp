// The payroll run's figures in shown cents, its totals and its compact rows.
#include "core/period/payroll_run.h"
#include "record_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nettora {
namespace {

using test::number;
using test::text;

// 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 cents are true halves and go to the even
// 12 and 38. The -0.05 case must keep its sign although its whole rands are 0, and the largest
// amount needs 64-bit cents.
TEST(PayrollCents, AreTheCentsATwoDecimalFieldShowsWithHalvesToEven)
{
    struct Case {
        double amount;
        std::int64_t cents;
        const char* text;
    } const cases[] = {
        { 0.0, 0, "0.00" },
        { 148.72, 14872, "148.72" },
        { 4285.08333333333, 428508, "4285.08" },
        { 0.125, 12, "0.12" },
        { 0.375, 38, "0.38" },
        { -0.125, -12, "-0.12" },
        { -0.05, -5, "-0.05" },
        { 99999999999.99, 9999999999999, "99999999999.99" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(shownCentsOf(c.amount), c.cents);
        EXPECT_EQ(centsText(c.cents), c.text);
    }
}

TEST(PayrollFigures, NetPayIsTheCashLessWhatIsDeductedEachInItsShownCents)
{
    PeriodInputs in;
    in.salary = 20000.004; // shows 20 000.00
    in.commission = 1000.0;
    in.bonus = 500.0;
    in.travelAllowance = 2000.0;
    in.employerMedAid = 1500.0; // a benefit: never paid out
    in.employeeMedAid = 800.0;
    in.pensionContrib = 1200.0;
    in.raContrib = 300.0;
    PeriodResults r;
    r.totalTaxDeduction = 4285.08333333333;
    r.uifEmployee = 148.625; // shows 148.62
    r.uifEmployer = 148.875; // shows 148.88
    r.sdl = 227.5;
    const PayrollFigures f = payrollFigures(in, r);
    EXPECT_EQ(f.paye, 428508);
    EXPECT_EQ(f.uifEmployee, 14862);
    EXPECT_EQ(f.uifEmployer, 14888);
    EXPECT_EQ(f.sdl, 22750);
    // Cash is 20 000 + 1000 + 500 + 2000 = 23 500, and what remains is 1676630 cents, or R16
    // 766.30. The employer's UIF and the SDL are not taken off. Each amount is rounded before the
    // sum, so the net pay agrees with the cents shown.
    EXPECT_EQ(f.netPay, 2350000 - 80000 - 120000 - 30000 - 428508 - 14862);
}

// A row of a file with the columns name,kind,employee-number,salary.
PayrollRowRead rowRead(long row, std::string name, std::optional<PayrollFigures> figures, std::string message = {})
{
    return { .row = row,
        .line = row + 1,
        .kind = PeriodKind::Monthly,
        .cells = { std::move(name), "monthly", "E" + std::to_string(row), std::string(300, '9') },
        .figures = figures,
        .message = std::move(message),
        .monthly = std::nullopt,
        .sdlExempt = false };
}

PayrollRun runOfFile()
{
    PayrollRun run;
    // Each row's cells follow this order, so name() gives cell 0 and number() gives cell 2.
    run.setColumns({ "name", "kind", "employee-number", "salary" });
    return run;
}

TEST(PayrollRun, KeepsEachRowsCellsAndAddsUpTheRowsGivenCountingTheRefused)
{
    PayrollRun run = runOfFile();
    // The figures are positional and in cents: PAYE, the two UIF amounts, SDL, net pay.
    run.add(rowRead(1, "Thandi Nkosi", PayrollFigures { 100, 10, 10, 20, 1000 }));
    run.add(rowRead(2, "", std::nullopt, "row 2 (line 3), column salary: 'abc' is not a number"));
    run.add(rowRead(3, "Pieter van Wyk", PayrollFigures { 205, 11, 12, 30, 2000 }));
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run.name(run[0]), "Thandi Nkosi");
    EXPECT_EQ(run.number(run[2]), "E3");
    EXPECT_EQ(run.name(run[1]), "");
    EXPECT_EQ(run.message(run[1]), "row 2 (line 3), column salary: 'abc' is not a number");
    EXPECT_FALSE(run[1].calculated);
    EXPECT_EQ(run[2].line, 4);
    EXPECT_EQ(run[2].periodKind(), PeriodKind::Monthly);
    // A cell longer than a byte can count is kept whole.
    EXPECT_EQ(run.cell(run[2], 3), std::string(300, '9'));
    EXPECT_EQ(run.cells(run[0]), (std::vector<std::string> { "Thandi Nkosi", "monthly", "E1", std::string(300, '9') }));
    // An index past the four columns gives an empty text.
    EXPECT_EQ(run.cell(run[0], 7), "");

    const PayrollTotals all = run.totals();
    EXPECT_EQ(all.calculated, 2);
    EXPECT_EQ(all.refused, 1);
    EXPECT_EQ(all.sum.paye, 305);
    EXPECT_EQ(all.sum.netPay, 3000);
    // PAYE, both UIF amounts and SDL make 398 cents; net pay is left out.
    EXPECT_EQ(all.payOver(), 305 + 21 + 22 + 50);

    // These are indexes into the run and need not ascend. Index 2 is a calculated row and index 1
    // the refused one, so only the third row's SDL of 30 is summed.
    const std::vector<std::uint32_t> shown { 2, 1 };
    const PayrollTotals some = run.totals(shown);
    EXPECT_EQ(some.calculated, 1);
    EXPECT_EQ(some.refused, 1);
    EXPECT_EQ(some.sum.sdl, 30);
}

TEST(PayrollRun, CutsAnOverlongMessageAtACharacterNeverInsideOne)
{
    PayrollRun run = runOfFile();
    // With the two characters added the message has 65 538 bytes. A cut at 65 535 would keep one
    // byte of the first two-byte character, so that character goes entirely and 65 534 bytes
    // remain.
    std::string message(65534, 'x');
    message += "\xC3\xA9\xC3\xA9"; // two two-byte characters across the limit
    run.add(rowRead(1, "", std::nullopt, message));
    const std::string_view kept = run.message(run[0]);
    EXPECT_EQ(kept.size(), 65534u);
}

TEST(PayrollRecords, TotalsSayWhatIsPaidOverInTheChosenLanguageAndHowManyRowsWereLeftOut)
{
    PayrollTotals t;
    t.add({ 428508, 14872, 14872, 20000, 1500000 });
    t.add({ 100, 1, 1, 2, 500 });
    // Three past the listing limit makes 203 refused rows here, and the record mentions only the 3
    // that do not fit.
    t.refused = static_cast<long>(kMostRefusedListed) + 3;
    const PrintRecord en = payrollTotalsRecord(t, "payroll.csv", PeriodKind::Monthly, PrintLanguage::English);
    EXPECT_EQ(en.table, "PayRunTotals");
    EXPECT_EQ(text(en, "Source"), "payroll.csv");
    EXPECT_EQ(text(en, "PeriodText"), "Monthly");
    EXPECT_DOUBLE_EQ(number(en, "CoveredNum"), 2.0);
    EXPECT_DOUBLE_EQ(number(en, "RefusedNum"), 203.0);
    EXPECT_DOUBLE_EQ(number(en, "PAYENum"), 4286.08);
    // The sum is 478356 cents, which prints as 4783.56. The cents are added as integers and
    // divided once.
    EXPECT_DOUBLE_EQ(number(en, "TotalNum"), (428608 + 14873 + 14873 + 20002) / 100.0);
    EXPECT_EQ(text(en, "RefusedMore"), "... and 3 more refused rows: see the run's grid.");

    // With no single period kind given, the text says that the period is as each row gives it.
    const PrintRecord af = payrollTotalsRecord(t, "payroll.csv", std::nullopt, PrintLanguage::Afrikaans);
    EXPECT_EQ(text(af, "PAYE"), "LBS");
    EXPECT_EQ(text(af, "PeriodText"), "Soos elke ry dit gee");
    EXPECT_EQ(text(af, "EOE"), "(B.& F.W.)");
}

TEST(PayrollRecords, ARefusedRowPrintsItsMessageAndNoFigures)
{
    PayrollRun run = runOfFile();
    run.add(rowRead(1, "A", PayrollFigures { 100, 10, 10, 20, 1000 }));
    run.add(rowRead(2, "B", std::nullopt, "refused"));
    const PrintRecord done = payrollRowRecord(run, run[0], PrintLanguage::English);
    EXPECT_DOUBLE_EQ(number(done, "PAYENum"), 1.0);
    EXPECT_DOUBLE_EQ(number(done, "NetPayNum"), 10.0);
    EXPECT_EQ(text(done, "Kind"), "Monthly");
    const PrintRecord refused = payrollRowRecord(run, run[1], PrintLanguage::Afrikaans);
    // The column is missing altogether, not 0, so a refused row cannot be taken for one that owes
    // no tax.
    EXPECT_EQ(refused.find("PAYENum"), nullptr);
    EXPECT_EQ(text(refused, "Message"), "refused");
    EXPECT_EQ(text(refused, "Kind"), "Maandeliks");
}

} // namespace
} // namespace nettora
