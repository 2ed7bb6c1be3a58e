/*
 * Drives the salary-package windows as a user would and checks what they show, store and print. A
 * test opens a window for a direction (net to gross or gross to net) and a period, types into
 * fields found by object name, presses buttons, then reads the figures back from the fields, the
 * window's working values, the shared calculation state or the print database. Rates reach a
 * window through the settings file, so they must be saved before the window is opened. Messages
 * are collected instead of waited on, which lets a test check that a refusal said the right thing,
 * or nothing.
 */
#include "app/base/app_context.h"
#include "app/package/salary_package_window.h"
#include "app/shell/calculator_windows.h"
#include "app/widgets/numeric_edit.h"
#include "app/widgets/settings_panel.h"
#include "app_test_support.h"
#include "core/package/package_windows.h"
#include "report/report_engine.h"
#include "report/report_preview.h"
#include "store/settings_store.h"

#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace nettora {
namespace {

// The length is passed along because a string_view need not end in a zero byte; reading up to a
// terminator could run past the view.
QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Turns a list into one string, so that a failed comparison prints both sequences in full and a
// wrong order shows as plainly as a wrong entry.
std::string joined(const QStringList& list)
{
    return list.join(QStringLiteral(" | ")).toStdString();
}

// A salary-package window over a copy of the program folder, its settings
// file holding the rates of the worked examples, and its messages caught.
class PackageWindowTest : public test::WindowTest {
protected:
    // These are the files a window needs beside it: the rates, the database that printing fills,
    // and the report templates. The tests delete, damage and overwrite them, which is why they
    // work on a copy. Two of the names differ just in capitals, and count as two files where the
    // file system tells case apart.
    PackageWindowTest()
        : WindowTest({ QStringLiteral("Settings.db"), QStringLiteral("Crysprin.db"), QStringLiteral("Nettora.rpt"),
            QStringLiteral("SlvrTax.rpt"), QStringLiteral("Slvrtax.rpt"), QStringLiteral("SalvoraPackage.rpi"),
            QStringLiteral("SalvoraResults.rpi") })
    {
    }

    // Initialised from the base class's folder, which exists by then because a base is constructed
    // before the members of the class derived from it.
    QString settings = folder.file(QStringLiteral("Settings.db"));

    void SetUp() override { setRates(test::workedExampleRates()); }
    // An empty string from SaveSetup means success. The ASSERT leaves only this function: a
    // failure during SetUp keeps the test body from running, but a test that calls setRates itself
    // goes on after one. Call it before open, since a window that is already open has taken its
    // rates from the file.
    void setRates(const SetupValues& v) { ASSERT_EQ(SaveSetup(settings, salaryPackageSetupFields(), v), QString()); }
    SetupValues storedRates()
    {
        // Reads the file afresh instead of asking the window, so it proves what was saved. It uses
        // EXPECT because ASSERT needs a function returning void.
        SetupValues v;
        EXPECT_EQ(LoadSetup(settings, salaryPackageSetupFields(), v), QString());
        return v;
    }
    SalaryPackageWindow& open(PackageKind kind)
    {
        // The qualification is needed: this class's own open hides the base's template of the same
        // name. The window's registered name, looked up from its kind, is what the base opens it
        // by.
        return WindowTest::open<SalaryPackageWindow>(packageWindow(kind).windowName);
    }
    // Goes through the button, so it does nothing while a panel has the button disabled. Tests
    // that need to know whether the calculation was accepted call the window's own calculate,
    // which returns that as a bool.
    void calculate() const { button("cmdCalculate")->click(); }
};

// The four windows share one set of object names, so the tests can treat them alike; this test
// pins down those names and the few places where the windows differ. Renaming a field breaks the
// lookups here and in the tests below.
TEST_F(PackageWindowTest, EachWindowHasTheFieldsOfItsDirectionAndItsOwnCaptionAndLabels)
{
    // One row for each pairing of direction and period. The levy's label does not follow the
    // direction: the monthly gross-to-net window says "Skills Development Levy" where the other
    // three say "Skills levy", so it has a column of its own.
    const struct {
        PackageKind kind;
        const char* name;
        const char* caption;
        const char* mainLabel;
        const char* resultLabel;
        const char* levyLabel;
    } cases[] = {
        { kNetToGrossMonthly, "frmNettoraMon", "Nettora : Monthly Calculation", "Net monthly salary required",
            "Gross salary", "Skills levy" },
        { kNetToGrossAnnual, "frmNettoraAnn", "Nettora : Annual Calculation", "Net annual salary required",
            "Gross salary", "Skills levy" },
        { kGrossToNetMonthly, "frmSvraMon", "Salvora : Monthly Calculation", "Total package amount",
            "Net salary(take-home)", "Skills Development Levy" },
        { kGrossToNetAnnual, "frmSvraAnn", "Salvora : Annual Calculation", "Total package amount",
            "Net salary(take-home)", "Skills levy" },
    };
    // Fields found in both directions. numNetMonSalReq is the main amount throughout, whether that
    // is the net salary required or the total package, and whether it is monthly or annual.
    const char* shared[] = { "numAge", "numNetMonSalReq", "numCompCar", "numCCCompCar", "numTravAll", "numCCTravAll",
        "numMedAidCont", "numCCMedAidCont", "numPMems", "numOTaxFB", "numCCOTaxFB", "numPenDeduct", "numCCPenDeduct",
        "numProvFund", "numCCProvFund", "numRADeduct", "numUIFCont", "numCCUIFCont", "numCCSkillLev", "numMAns",
        "numTaxCredit", "numTaxDeduct", "txtOtherDet_0", "numOtherDet_0", "numOtherDetCC_0", "txtOtherDet_3",
        "numOtherDet_3", "numOtherDetCC_3", "numGrossSal", "numTotCostComp", "numOnceOff" };
    // Fields the user cannot type in, because the window fills them from the inputs or from the
    // calculation. numRADeduct is left out on purpose: the user types it and Calculate may then
    // lower it, so it is checked as editable further down.
    const char* results[] = { "numCCTravAll", "numCCOTaxFB", "numPenDeduct", "numCCPenDeduct", "numProvFund",
        "numCCProvFund", "numUIFCont", "numCCUIFCont", "numCCSkillLev", "numMAns", "numTaxCredit", "numTaxDeduct",
        "numGrossSal", "numTotCostComp", "numOnceOff" };
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = { { "cmdOk", "&OK" }, { "cmdCalculate", "&Calculate" }, { "cmdSettings", "&Settings" },
        { "cmdRAExpl", "&R/A Explained" }, { "cmdPrint", "&Print" }, { "Option3_0", "&Yes" }, { "Option3_1", "&No" } };

    // The list from which the main window creates its windows. It is fetched once and kept in a
    // local variable, so the iterators found below stay valid through the loop.
    std::vector<WindowEntry> registered = calculatorWindows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool netToGross = c.kind.direction == PackageDirection::NetToGross;
        SalaryPackageWindow& w = open(c.kind);
        EXPECT_EQ(w.objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(c.caption));
        for (const char* name : shared)
            EXPECT_NE(w.findChild<QLineEdit*>(QString::fromLatin1(name)), nullptr) << name;
        // The two fields that depend on the direction. Medical deductions belong to net to gross,
        // while the company's column repeats the main amount only where that amount is the whole
        // package.
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("numMedDeduct")) != nullptr, netToGross);
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("numCCNetMonSalReq")) != nullptr, !netToGross);
        for (const char* name : results)
            EXPECT_TRUE(field(name)->isReadOnly()) << name;
        EXPECT_FALSE(field("numRADeduct")->isReadOnly());
        EXPECT_FALSE(field("numOtherDetCC_2")->isReadOnly());
        for (const auto& b : buttons)
            EXPECT_EQ(field<QAbstractButton>(b.name)->text(), QString::fromLatin1(b.caption));
        // "No" is the starting choice for the directive, so an annuity typed into a fresh window
        // is subject to the limits until the user says otherwise.
        EXPECT_TRUE(field<QRadioButton>("Option3_1")->isChecked());
        EXPECT_TRUE(field<QPushButton>("cmdCalculate")->isDefault());

        QStringList labels;
        for (const QLabel* l : w.findChildren<QLabel*>())
            labels << l->text();
        for (const char* label :
            { c.mainLabel, c.resultLabel, c.levyLabel, "Cost to company", "Other Expenses :", "Description", "Employee",
                "Total cost to company R", "Taxpayer's age", "R/A ded. (directive?)", "Tax due" })
            EXPECT_TRUE(labels.contains(QString::fromUtf8(label))) << label;
        EXPECT_EQ(labels.contains(QStringLiteral("Medical deductions")), netToGross);
        // isHidden asks whether the widget itself was hidden. isVisible would also be false for a
        // widget whose window is not on screen, and so would prove less.
        EXPECT_TRUE(field("numOnceOff")->isHidden());

        // The window keeps one size.
        EXPECT_EQ(w.minimumSize(), w.maximumSize());

        // The main window makes this window for its menu item.
        const auto entry = std::find_if(registered.begin(), registered.end(),
            [&](const WindowEntry& e) { return e.name == QLatin1String(c.name); });
        // Must stop the test here, as the next line would otherwise dereference the end of the
        // list.
        ASSERT_NE(entry, registered.end());
        // The window made by the factory belongs to this pointer and is destroyed at the end of
        // the round; the cast pointer below is only a view of it.
        std::unique_ptr<QWidget> made = entry->factory(ctx);
        auto* package = qobject_cast<SalaryPackageWindow*>(made.get());
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(package->kind(), c.kind);
    }
    EXPECT_TRUE(messages.messages().empty());
}

// The form stands in two columns, the other expenses and the totals in the
// second.
TEST_F(PackageWindowTest, TabGoesDownEachColumnThenItsCompanysFiguresThenTheButtons)
{
    open(kNetToGrossMonthly);
    // Keyboard focus exists only in the active window. Without the wait, focusWidget could still
    // be null or belong elsewhere when the first Tab is sent.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The results too, read only, so that a figure can be copied.
    const char* expected[] = { "numAge", "numNetMonSalReq", "numCompCar", "numTravAll", "numMedAidCont", "numPMems",
        "numOTaxFB", "numPenDeduct", "numProvFund", "numRADeduct", "Option3_1", "numMedDeduct", "numUIFCont", "numMAns",
        "numTaxCredit", "numTaxDeduct", "numCCCompCar", "numCCTravAll", "numCCMedAidCont", "numCCOTaxFB",
        "numCCPenDeduct", "numCCProvFund", "numCCUIFCont", "numCCSkillLev", "txtOtherDet_0", "numOtherDet_0",
        "txtOtherDet_1", "numOtherDet_1", "txtOtherDet_2", "numOtherDet_2", "txtOtherDet_3", "numOtherDet_3",
        "numGrossSal", "numTotCostComp", "numOtherDetCC_0", "numOtherDetCC_1", "numOtherDetCC_2", "numOtherDetCC_3",
        "cmdOk", "cmdCalculate", "cmdSettings", "cmdRAExpl", "cmdPrint" };
    // Starts from the first field by hand, so the order does not depend on where a new window puts
    // its focus. Of the two directive choices the walk meets only Option3_1, because Tab stops at
    // the checked button of a group. The list ends at cmdPrint, so what comes after it is not
    // checked.
    field<QWidget>("numAge")->setFocus(Qt::TabFocusReason);
    QStringList visited, want;
    for (const char* name : expected) {
        want << QString::fromLatin1(name);
        // The names visited so far are printed on failure, which shows where the chain broke off.
        ASSERT_NE(QApplication::focusWidget(), nullptr) << joined(visited);
        // The name is recorded before Tab is pressed, so the first entry is the starting field and
        // the comparison at the end covers the whole walk in one go.
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(joined(visited), joined(want));
}

// The worked examples, typed in and calculated as the user does.
TEST_F(PackageWindowTest, CalculateShowsTheWorkedExamples)
{
    struct Case {
        PackageKind kind;
        double pension; // employee's pension contribution, %
        const char* amount;
        double annualTaxableIncome;
        std::vector<std::pair<const char*, const char*>> shown;
    };
    // First example: 1% of a gross of 11 037 is 110.37 for UIF, and tax is 926.16, which would
    // leave 10 000.47. The gross shown is therefore built up from the net asked for: 10 000 +
    // 926.16 + 110.37 = 11 036.53. The company's own UIF and levy, 110.37 each, bring the total
    // cost to 11 257.27. The taxable income still rests on 11 037, times 12.
    const Case cases[] = {
        { kNetToGrossMonthly, 0.0, "10000", 11037.0 * 12,
            { { "numMAns", "926.16" }, { "numUIFCont", "110.37" }, { "numCCUIFCont", "110.37" },
                { "numCCSkillLev", "110.37" }, { "numTaxDeduct", "926.16" }, { "numPenDeduct", "0.00" },
                { "numRADeduct", "0.00" }, { "numGrossSal", "11 036.53" }, { "numTotCostComp", "11 257.27" } } },
        { kGrossToNetMonthly, 7.5, "20000", 222000.0,
            { { "numPenDeduct", "1 500.00" }, { "numMAns", "2 546.29" }, { "numUIFCont", "150.00" },
                { "numCCUIFCont", "150.00" }, { "numCCSkillLev", "185.00" }, { "numCCPenDeduct", "0.00" },
                { "numGrossSal", "15 803.71" }, { "numTotCostComp", "20 335.00" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(packageWindow(c.kind).windowName));
        SetupValues rates = test::workedExampleRates();
        // The second example needs a pension rate of 7.5%: 1 500 of 20 000. Taxable income is then
        // 18 500 x 12 = 222 000, and the levy is 1% of 18 500, or 185. Take-home pay is 20 000 - 1
        // 500 - 2 546.29 - 150 = 15 803.71, and the total cost is 20 000 + 150 + 185 = 20 335.
        rates.pensionCont = c.pension;
        setRates(rates);
        open(c.kind);
        type("numAge", QStringLiteral("40"));
        type("numNetMonSalReq", QString::fromLatin1(c.amount));
        calculate();
        for (const auto& [name, figure] : c.shown)
            EXPECT_EQ(shown(name), QString::fromLatin1(figure)) << name;
        // The calculation also leaves its taxable income in state shared outside the window, as a
        // yearly figure even for a monthly window.
        EXPECT_DOUBLE_EQ(state.incomeTax.taxableIncome, c.annualTaxableIncome);
        EXPECT_TRUE(field("numOnceOff")->isHidden());
    }
    EXPECT_TRUE(messages.messages().empty());
    // A busy cursor set during the calculation must have been taken off again; one left behind
    // would cover the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Enter works through the default button, so it obeys the same enabling and disabling as a click
// on Calculate. Both Enter keys are tried, Return here and the keypad's further down.
TEST_F(PackageWindowTest, EnterAnywhereInTheWindowCalculates)
{
    open(kNetToGrossMonthly);
    type("numAge", QStringLiteral("40"));
    type("numNetMonSalReq", QStringLiteral("10000"));
    // Sent to a field that has nothing typed in it and is not the main amount, to show that the
    // key works from elsewhere in the form too.
    QTest::keyClick(field("numTravAll"), Qt::Key_Return);
    EXPECT_EQ(shown("numGrossSal"), QStringLiteral("11 036.53"));

    // Not while the Setup panel has Calculate switched off.
    type("numNetMonSalReq", QStringLiteral("20000"));
    // With 20 000 typed but not calculated, the old gross of 11 036.53 stays on screen. Seeing it
    // again after Enter proves that no calculation ran, since one would have replaced it.
    button("cmdSettings")->click();
    QTest::keyClick(field("numNetMonSalReq"), Qt::Key_Enter);
    EXPECT_EQ(shown("numGrossSal"), QStringLiteral("11 036.53"));
}

// Result fields are blank until the first calculation and read 0.00 after it, so a user can tell
// "not calculated" from "nothing due". The age is left empty too, which does not stop the
// calculation.
TEST_F(PackageWindowTest, AfterCalculateEveryFigureShowsEvenWhereNothingWasTyped)
{
    open(kGrossToNetMonthly);
    type("numNetMonSalReq", QStringLiteral("20000"));
    button("cmdCalculate")->click();
    for (const char* name : { "numCCTravAll", "numCCOTaxFB", "numProvFund", "numTaxCredit" })
        EXPECT_EQ(shown(name), QStringLiteral("0.00")) << name;
}

TEST_F(PackageWindowTest, TypingFillsTheCostToCompanyColumnAndTheWorkingValuesAtOnce)
{
    // Two kinds are enough to cover both directions and both periods.
    for (PackageKind kind : { kNetToGrossMonthly, kGrossToNetAnnual }) {
        SCOPED_TRACE(std::string(packageWindow(kind).windowName));
        SalaryPackageWindow& w = open(kind);
        type("numTravAll", QStringLiteral("1500"));
        type("numOTaxFB", QStringLiteral("250.5"));
        type("numNetMonSalReq", QStringLiteral("30000"));
        EXPECT_EQ(shown("numCCTravAll"), QStringLiteral("1 500.00"));
        EXPECT_EQ(shown("numCCOTaxFB"), QStringLiteral("250.50"));
        // Only this direction has a company column for the main amount; looking the field up in
        // the other one would find nothing.
        if (kind.direction == PackageDirection::GrossToNet) {
            EXPECT_EQ(shown("numCCNetMonSalReq"), QStringLiteral("30 000.00"));
        }
        // The working values are read without a Calculate in between: they follow the typing
        // itself, so a calculation started later finds them ready.
        EXPECT_DOUBLE_EQ(w.inputs().mainAmount, 30000.0);
        EXPECT_DOUBLE_EQ(w.inputs().travelAllowance, 1500.0);
        EXPECT_DOUBLE_EQ(w.inputs().otherFringeBenefits, 250.5);

        // Other expenses: the company's column takes the amount until the
        // company's own figure is typed; typing the amount again takes over.
        type("txtOtherDet_1", QStringLiteral("Union fees"));
        type("numOtherDet_1", QStringLiteral("120"));
        type("numOtherDet_3", QStringLiteral("80"));
        EXPECT_EQ(shown("numOtherDetCC_1"), QStringLiteral("120.00"));
        type("numOtherDetCC_1", QStringLiteral("60"));
        // Left, the amount shows in the field's pattern.
        EXPECT_EQ(shown("numOtherDet_1"), QStringLiteral("120.00"));
        // The second row, index 1, matches the field names ending in _1. Its two amounts are now
        // independent: 120 for the employee and 60 for the company.
        const OtherDeduction& row = w.inputs().otherDeductions[1];
        EXPECT_EQ(row.description, "Union fees");
        EXPECT_DOUBLE_EQ(row.amount, 120.0);
        EXPECT_DOUBLE_EQ(row.employerAmount, 60.0);
        // The total adds up the employee's column: 120 + 80 = 200. The company's 60 does not enter
        // into it, as 60 + 80 would give 140.
        EXPECT_DOUBLE_EQ(w.inputs().otherDeductionTotal, 200.0);
        type("numOtherDet_1", QStringLiteral("150"));
        EXPECT_EQ(shown("numOtherDetCC_1"), QStringLiteral("150.00"));
        // The retyped amount replaces the old one in the total and is not added to it: 150 + 80 =
        // 230.
        EXPECT_DOUBLE_EQ(w.inputs().otherDeductionTotal, 230.0);

        // Text that is no number reads as 0.
        type("numCompCar", QStringLiteral("abc"));
        type("numCCCompCar", QStringLiteral("900"));
        // For medical aid, as for the car, the company's figure is typed separately and kept as
        // its own working value, so 1 200 and 600 stand side by side.
        type("numMedAidCont", QStringLiteral("1200"));
        type("numCCMedAidCont", QStringLiteral("600"));
        EXPECT_DOUBLE_EQ(w.inputs().carValue, 0.0);
        EXPECT_DOUBLE_EQ(w.inputs().employerCarCost, 900.0);
        EXPECT_DOUBLE_EQ(w.inputs().medicalAid, 1200.0);
        EXPECT_DOUBLE_EQ(w.inputs().employerMedicalAid, 600.0);

        EXPECT_FALSE(w.inputs().hasDirective);
        // Both directions of the switch are tried, since the working value has to follow a change
        // back to "No" as well as one to "Yes".
        field<QRadioButton>("Option3_0")->click();
        EXPECT_TRUE(w.inputs().hasDirective);
        field<QRadioButton>("Option3_1")->click();
        EXPECT_FALSE(w.inputs().hasDirective);
    }
}

// A figure out of range must not reach the calculation by whichever way it is started. The test
// makes four attempts on one bad figure and then shows that correcting it is enough to go on, with
// no need to reopen the window.
TEST_F(PackageWindowTest, AWholeNumberOutsideItsRangeIsRefusedAndNothingIsCalculatedUntilCorrected)
{
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        { "numAge", "151", "Taxpayer's age must be a whole number from 0 to 150." },
        { "numAge", "40000", "Taxpayer's age must be a whole number from 0 to 150." },
        // A minus cannot be typed in a field whose lower limit is 0.
        { "numPMems", "70000", "Med. aid fund beneficiaries must be a whole number from 0 to 32767." },
        // The same limit as the command line's, told the same way.
        { "numNetMonSalReq", "99999999999999",
            "Net salary required or total package must be from -99 999 999 999.99 to 99 999 999 999.99." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh window for each case, so that the gross salary is blank to begin with and a
        // blank afterwards means that nothing was calculated.
        SalaryPackageWindow& w = open(kNetToGrossMonthly);
        type("numNetMonSalReq", QStringLiteral("10000"));
        type(c.field, QString::fromLatin1(c.typed));

        // Leaving the field, pressing Enter in it and pressing Calculate are
        // each refused with the message; the figure stays for correcting.
        messages.clear();
        // The list is emptied just before this, so what follows is counted from zero: leaving the
        // field, Return, the direct call and the button give one message each. That is why four
        // copies of the text are expected.
        test::leave(field(c.field));
        QTest::keyClick(field(c.field), Qt::Key_Return);
        EXPECT_FALSE(w.calculate());
        calculate();
        EXPECT_EQ(joined(messageTexts()), joined(QStringList(4, QString::fromUtf8(c.message))));
        // The figure is still exactly as typed, without the grouping or decimals an accepted
        // amount is given.
        EXPECT_EQ(shown(c.field), QString::fromLatin1(c.typed));
        EXPECT_EQ(shown("numGrossSal"), QString());

        // 40 lies within the limits of each field in the table: it serves as an age, a number of
        // beneficiaries and an amount.
        type(c.field, QStringLiteral("40"));
        EXPECT_TRUE(w.calculate());
        EXPECT_FALSE(shown("numGrossSal").isEmpty());
    }
}

TEST_F(PackageWindowTest, TheOnceOffNoticeShowsForACarWithoutARunningCost)
{
    for (PackageKind kind : { kNetToGrossMonthly, kGrossToNetMonthly }) {
        SCOPED_TRACE(std::string(packageWindow(kind).windowName));
        SalaryPackageWindow& w = open(kind);
        // The notice is two labels around the figure, found by their text. The helper below
        // returns those on show, so an empty list means the sentence is gone completely and not
        // just its amount.
        const QStringList texts = { QStringLiteral("(plus a \"once-off\" cost of R"),
            QStringLiteral("for the company car and this does not include fuel, maintenance etc).") };
        // The notice's labels on show.
        auto notice = [&] {
            QStringList visible;
            for (const QLabel* l : w.findChildren<QLabel*>())
                if (l->isVisible() && texts.contains(l->text()))
                    visible << l->text();
            return visible;
        };
        type("numAge", QStringLiteral("40"));
        type("numNetMonSalReq", QStringLiteral("30000"));
        type("numCompCar", QStringLiteral("250000"));
        // The car's value of 250 000 has no monthly running cost beside it, so it is reported as a
        // one-time cost to the company.
        calculate();
        EXPECT_TRUE(field("numOnceOff")->isVisible());
        EXPECT_EQ(shown("numOnceOff"), QStringLiteral("250 000.00"));
        EXPECT_EQ(joined(notice()), joined(texts));

        // Taken while the notice is showing, to prove that hiding it does not make the window
        // shrink or its fields move.
        const QSize size = w.size();
        type("numCCCompCar", QStringLiteral("1500"));
        calculate();
        EXPECT_FALSE(field("numOnceOff")->isVisible());
        EXPECT_TRUE(notice().isEmpty());
        EXPECT_EQ(w.size(), size);

        // A refused calculation never shows it.
        type("numCCCompCar", QString());
        // Emptying the running cost brings back the condition for the notice, but the empty main
        // amount makes the calculation refuse. The notice must therefore depend on a completed
        // calculation and not on the car fields alone.
        type("numNetMonSalReq", QString());
        calculate();
        EXPECT_FALSE(field("numOnceOff")->isVisible());
    }
}

TEST_F(PackageWindowTest, ARefusedCalculationShowsWhyBesideNoFigureOfTheCalculationBefore)
{
    SalaryPackageWindow& w = open(kNetToGrossMonthly);
    type("numAge", QStringLiteral("40"));
    type("numNetMonSalReq", QStringLiteral("10000"));
    calculate();
    ASSERT_EQ(shown("numGrossSal"), QStringLiteral("11 036.53"));
    // Kept from the good calculation, to check later that a refused one leaves the shared tax
    // state alone.
    const double taxableIncome = state.incomeTax.taxableIncome;

    // An allowance of 12 000 is more than the 10 000 net asked for, so no salary could be left
    // over to make up the amount.
    type("numTravAll", QStringLiteral("12000"));
    calculate();
    EXPECT_EQ(messageTexts(), QStringList { QStringLiteral("Fringe benefits more than salary required!") });
    EXPECT_EQ(messages.messages()[0].icon, QMessageBox::NoIcon);
    // The refusal is recorded in the results as well as on screen, so code that uses them later
    // can tell a refusal from a calculation that came to zero.
    EXPECT_TRUE(w.lastResults().notCalculated);
    for (const char* name : { "numMAns", "numUIFCont", "numCCSkillLev", "numGrossSal", "numTotCostComp" })
        EXPECT_EQ(shown(name), QString()) << name;
    // The spaces that group thousands are dropped before comparing, as what matters here is that
    // the figure survived.
    EXPECT_EQ(shown("numTravAll").remove(QLatin1Char(' ')), QStringLiteral("12000")) << "the inputs stay";
    EXPECT_DOUBLE_EQ(state.incomeTax.taxableIncome, taxableIncome);

    // A net salary of 0 is refused without a word.
    messages.clear();
    // Emptying both fields leaves a net salary of 0 with no allowance. Clearing the messages first
    // keeps the refusal above from being counted here.
    type("numTravAll", QString());
    type("numNetMonSalReq", QString());
    calculate();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(shown("numMAns"), QString());
    EXPECT_EQ(shown("numGrossSal"), QString());

    // Rates under which no gross salary pays the net salary required.
    SetupValues hopeless = test::workedExampleRates();
    // Pension at 60% and provident fund at 50% take 110% of the salary between them. A higher
    // gross then leaves less and not more, so the search for one can never arrive at 10 000 and
    // has to give up with a message.
    hopeless.pensionCont = 60.0;
    hopeless.provCont = 50.0;
    setRates(hopeless);
    // A second window is opened because the first one still works with the rates it was opened
    // with.
    SalaryPackageWindow& other = open(kNetToGrossMonthly);
    type("numNetMonSalReq", QStringLiteral("10000"));
    other.calculate();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text.toStdString(), kNoGrossFoundMessage);
    EXPECT_EQ(shown("numGrossSal"), QString());
}

// Calculate may change what the user typed. When it does, the field on screen and the working
// value must change together, or the figures shown would not add up to the result. Without a
// medical aid contribution the beneficiaries fall to 0, and here the medical deductions do too.
TEST_F(PackageWindowTest, CalculateCorrectsBeneficiariesMedicalDeductionsAndTheAnnuityOnScreen)
{
    SalaryPackageWindow& w = open(kNetToGrossMonthly);
    type("numAge", QStringLiteral("64"));
    type("numNetMonSalReq", QStringLiteral("20000"));
    type("numPMems", QStringLiteral("3"));
    type("numMedDeduct", QStringLiteral("1000"));
    type("numRADeduct", QStringLiteral("10000"));
    calculate();
    EXPECT_EQ(shown("numPMems"), QStringLiteral("0"));
    EXPECT_EQ(shown("numMedDeduct"), QStringLiteral("0.00"));
    EXPECT_EQ(w.inputs().beneficiaries, 0);
    EXPECT_DOUBLE_EQ(w.inputs().medicalDeductions, 0.0);
    // Cut to the greatest limit, which the field and the working value now
    // hold.
    const double allowed = field("numRADeduct")->value();
    // The limit depends on the calculated salary, so the test reads it back from the field and
    // checks that it lies between 0 and the 10 000 claimed, instead of fixing an exact figure.
    EXPECT_GT(allowed, 0.0);
    EXPECT_LT(allowed, 10000.0);
    EXPECT_DOUBLE_EQ(w.inputs().retirementAnnuity, allowed);

    // With a directive the annuity is allowed in full; beneficiaries with a
    // contribution stay.
    type("numRADeduct", QStringLiteral("10000"));
    // The annuity and the beneficiaries are typed again around this click because the first
    // calculation overwrote both. This time they are left standing: the directive lifts the
    // annuity's limit, and the contribution of 2 000 justifies the beneficiaries.
    field<QRadioButton>("Option3_0")->click();
    type("numPMems", QStringLiteral("3"));
    type("numMedAidCont", QStringLiteral("2000"));
    calculate();
    EXPECT_EQ(shown("numRADeduct"), QStringLiteral("10 000.00"));
    EXPECT_EQ(shown("numPMems"), QStringLiteral("3"));
    EXPECT_EQ(shown("numTaxCredit"), QStringLiteral("686.00"));
}

TEST_F(PackageWindowTest, SettingsPanelLocksTheButtonsSavesAndRecalculates)
{
    open(kNetToGrossMonthly);
    type("numAge", QStringLiteral("40"));
    type("numNetMonSalReq", QStringLiteral("10000"));
    calculate();
    ASSERT_EQ(shown("numCCSkillLev"), QStringLiteral("110.37"));

    const char* locked[] = { "cmdOk", "cmdCalculate", "cmdSettings", "cmdRAExpl", "cmdPrint" };
    // The panel opens inside the window and not as a dialog, so the buttons underneath have to be
    // disabled by hand and enabled again when it closes.
    button("cmdSettings")->click();
    auto* panel = field<QGroupBox>("fraSetup");
    EXPECT_TRUE(panel->isVisible());
    // Rates show three decimals where amounts show two; the 1.000 is the levy rate behind the
    // 110.37 above.
    EXPECT_EQ(field("numSkillPercent")->text(), QStringLiteral("1.000"));
    for (const char* name : locked)
        EXPECT_FALSE(button(name)->isEnabled()) << name;

    type("numSkillPercent", QStringLiteral("2"));
    // One press does three things: it saves the rate to the file, closes the panel and calculates
    // again. Calculate is not pressed afterwards, so the new levy below comes from this button.
    button("cmdSetupOK")->click();
    EXPECT_FALSE(panel->isVisible());
    for (const char* name : locked)
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_DOUBLE_EQ(storedRates().skillLevy, 2.0);
    // Recalculated with the new levy on the same gross of R11 037.
    EXPECT_EQ(shown("numCCSkillLev"), QStringLiteral("220.74"));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PackageWindowTest, WithoutItsSettingsFileTheWindowSaysSoAndStillCalculates)
{
    // Removed before the window is opened, because that is when the file is read and the message
    // appears.
    ASSERT_TRUE(QFile::remove(settings));
    SalaryPackageWindow& w = open(kGrossToNetMonthly);
    ASSERT_EQ(messages.messages().size(), 1u);
    // The message has to give the full path, so that the user knows which file is missing.
    EXPECT_TRUE(messages.messages()[0].text.contains(settings)) << messages.messages()[0].text.toStdString();

    type("numNetMonSalReq", QStringLiteral("20000"));
    EXPECT_TRUE(w.calculate());
    EXPECT_EQ(shown("numPenDeduct"), QStringLiteral("0.00"));
    EXPECT_EQ(shown("numCCSkillLev"), QStringLiteral("0.00"));
    // With no rates to go by, the contributions and the levy come to 0, and the total cost is the
    // package itself: 20 000 with nothing added.
    EXPECT_EQ(shown("numTotCostComp"), QStringLiteral("20 000.00"));
}

TEST_F(PackageWindowTest, RAExplainedShowsTheLimitsOfTheLastCalculation)
{
    SetupValues rates = test::workedExampleRates();
    // A pension contribution is needed for the second half of the test: it makes limit A negative
    // and sets the income that limit C counts apart from the rest.
    rates.pensionCont = 5.0;
    setRates(rates);
    open(kNetToGrossMonthly);
    // The labels are read from top to bottom as they stand in the panel, which is not the order of
    // their numbers: Label2_4 comes third.
    auto lines = [&] {
        QStringList out;
        for (const char* name : { "Label2_0", "Label2_1", "Label2_4", "Label2_2", "Label2_3", "Label2_5" })
            out << field<QLabel>(name)->text();
        return out;
    };
    auto* panel = window->findChild<QGroupBox*>(QStringLiteral("fraRAExplained"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), QStringLiteral("R/A Explained(Annual Figures Shown)"));
    EXPECT_FALSE(panel->isVisible());

    // Before any calculation: the zeros of a fresh window.
    button("cmdRAExpl")->click();
    EXPECT_TRUE(panel->isVisible());
    const QStringList expected
        = { QStringLiteral("The maximum R/A contribution allowed is the greater between A, B or C."),
              QStringLiteral("A:  R 3 500 less employee pension contributions "),
              QStringLiteral("ie: R 3 500 - R0.00 = R0.00"), QStringLiteral("B: R 1 750"),
              QStringLiteral("C: 15% of non-retirement funding income. "), QStringLiteral("ie: R 0.00 X 15% = R0.00") };
    EXPECT_EQ(joined(lines()), joined(expected));
    // The lines run down the panel in that order.
    int previous = -1;
    for (const char* name : { "Label2_0", "Label2_1", "Label2_4", "Label2_2", "Label2_3", "Label2_5", "cmdRAOK" }) {
        // Starting from -1 lets the first line sit at the very top, at 0. Each following one must
        // be strictly lower, so two lines at the same height fail as well.
        const int y = field<QWidget>(name)->y();
        EXPECT_GT(y, previous) << name;
        previous = y;
    }
    field<QPushButton>("cmdRAOK")->click();
    EXPECT_FALSE(panel->isVisible());

    // Travel allowance 2 000 and other fringe benefits 500 a month with a
    // pension: limit C is 15% of R30 000 a year.
    type("numAge", QStringLiteral("40"));
    type("numNetMonSalReq", QStringLiteral("20000"));
    type("numTravAll", QStringLiteral("2000"));
    type("numOTaxFB", QStringLiteral("500"));
    calculate();
    button("cmdRAExpl")->click();
    const QStringList afterCalculate = lines();
    // A year's pension contribution at 5% comes to more than 3 500, so the difference is negative
    // and is written with the minus in front of the currency sign.
    EXPECT_TRUE(afterCalculate[2].startsWith(QStringLiteral("ie: R 3 500 - R"))) << afterCalculate[2].toStdString();
    EXPECT_TRUE(afterCalculate[2].contains(QStringLiteral(" = - R"))) << afterCalculate[2].toStdString();
    EXPECT_EQ(afterCalculate[5], QStringLiteral("ie: R 30 000.00 X 15% = R4 500.00"));
    for (const char* name : { "cmdOk", "cmdCalculate", "cmdSettings", "cmdRAExpl", "cmdPrint" })
        EXPECT_TRUE(button(name)->isEnabled()) << name;

    // Opening it again after editing, without calculating, shows the same.
    type("numOTaxFB", QStringLiteral("1500"));
    // The limits belong to the last calculation and not to what is in the fields now. Had the new
    // 1 500 been counted, the income for limit C would read (2 000 + 1 500) x 12 = 42 000 instead
    // of 30 000.
    field<QPushButton>("cmdRAOK")->click();
    button("cmdRAExpl")->click();
    EXPECT_EQ(joined(lines()), joined(afterCalculate));
}

// The panel's lines, the last one first.
QStringList workingLines(const QWidget& window)
{
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("txtWorking"));
    EXPECT_NE(text, nullptr);
    // A missing text box gives an empty list as well as a failure, so callers should check for
    // emptiness before taking the first line. Blank lines are dropped, which makes the first entry
    // after reversing the last line with text in it.
    QStringList lines = text ? text->toPlainText().split(u'\n', Qt::SkipEmptyParts) : QStringList {};
    std::reverse(lines.begin(), lines.end());
    return lines;
}

TEST_F(PackageWindowTest, WorkingPanelEndsOnTheTaxDeductionShownFollowsEachCalculateAndCopies)
{
    for (const PackageKind kind : { kNetToGrossMonthly, kGrossToNetAnnual }) {
        SCOPED_TRACE(std::string(packageWindow(kind).windowName));
        open(kind);
        auto* panel = window->findChild<QGroupBox*>(QStringLiteral("fraWorking"));
        ASSERT_NE(panel, nullptr);
        // The amounts are given per month and scaled to the window's period, so both windows
        // describe the same salary.
        const double months = monthsPerPeriod(kind.period);
        type("numAge", QStringLiteral("40"));
        type("numNetMonSalReq", QString::number(20000 * months));
        type("numTravAll", QString::number(2000 * months));
        calculate();
        button("cmdWorking")->click();
        ASSERT_TRUE(panel->isVisible());
        QStringList lines = workingLines(*window);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.front().startsWith(QStringLiteral("Tax deduction (PAYE)"))) << lines.front().toStdString();
        // The space in front makes the whole figure match. Without it a line ending in 12 345.67
        // would pass for a field showing 2 345.67.
        EXPECT_TRUE(lines.front().endsWith(QStringLiteral(" ") + shown("numTaxDeduct"))) << lines.front().toStdString();
        EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("Travel allowance, the taxable part at 80%")));

        // A Calculate with the panel open brings it up to date.
        const QString before = shown("numTaxDeduct");
        type("numNetMonSalReq", QString::number(35000 * months));
        calculate();
        // Stops the test if the tax did not change, since the check on the refreshed panel would
        // then pass even with old text in it.
        ASSERT_NE(shown("numTaxDeduct"), before);
        lines = workingLines(*window);
        EXPECT_TRUE(lines.front().endsWith(QStringLiteral(" ") + shown("numTaxDeduct"))) << lines.front().toStdString();

        // Compared with the text box itself and not with the reversed list, so the copy must keep
        // the panel's own line order and blank lines.
        button("cmdWorkingCopy")->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
            window->findChild<QPlainTextEdit*>(QStringLiteral("txtWorking"))->toPlainText());
        button("cmdWorkingOK")->click();
        EXPECT_FALSE(panel->isVisible());
    }
    // A refused Calculate leaves nothing to explain.
    type("numNetMonSalReq", QStringLiteral("0"));
    // Runs in the last window opened by the loop. It held a good calculation until now, so the
    // line expected below also proves that the old working was thrown away.
    calculate();
    button("cmdWorking")->click();
    EXPECT_EQ(workingLines(*window), QStringList { QStringLiteral("Nothing is calculated: press Calculate.") });
}

TEST_F(PackageWindowTest, PrintCalculatesAndPrintsThePackageToEitherDestination)
{
    struct Case {
        PackageKind kind;
        const char* destination; // the panel's button
        const char* amount;
        const char* figure; // the gross salary or take-home pay on the report
    };
    // The annual take-home pay is not 12 times the monthly one: 12 x 16 928.71 is 203 144.52,
    // while the annual window arrives at 203 144.50 by its own calculation.
    const Case cases[] = {
        { kNetToGrossMonthly, "cmdVR", "10000", "11 036.53" },
        { kGrossToNetMonthly, "cmdPD", "20000", "16 928.71" },
        { kGrossToNetAnnual, "cmdVR", "240000", "203 144.50" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(packageWindow(c.kind).windowName));
        open(c.kind);
        type("numAge", QStringLiteral("40"));
        type("numNetMonSalReq", QString::fromLatin1(c.amount));

        // Calculate is not pressed first: Print does the calculating, as the gross salary on the
        // next line shows, and then opens its panel.
        button("cmdPrint")->click();
        ASSERT_FALSE(shown("numGrossSal").isEmpty());
        auto* panel = window->findChild<QFrame*>(QStringLiteral("fraPrint"));
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        for (const char* name : { "cmdOk", "cmdCalculate", "cmdSettings", "cmdRAExpl" })
            EXPECT_FALSE(button(name)->isEnabled()) << name;
        // Unlike the settings panel, the print panel leaves its own button enabled while it is
        // open.
        EXPECT_TRUE(button("cmdPrint")->isEnabled());

        field<QLineEdit>("txtName")->setText(QStringLiteral("T. Mokoena"));
        button(c.destination)->click();
        EXPECT_FALSE(panel->isVisible());
        for (const char* name : { "cmdOk", "cmdCalculate", "cmdSettings", "cmdRAExpl", "cmdPrint" })
            EXPECT_TRUE(button(name)->isEnabled()) << name;
        // Printing to a file says which file; the preview says nothing.
        const bool toFile = QLatin1String(c.destination) == QLatin1String("cmdPD");
        ASSERT_EQ(messages.messages().size(), toFile ? 1u : 0u);
        if (toFile) {
            EXPECT_TRUE(messages.messages()[0].text.contains(folder.file(QStringLiteral("printed.pdf"))));
            // The file message has been checked; clearing it lets the count start from zero in the
            // next round, where a preview is expected to say nothing.
            messages.clear();
        }

        const QString db = folder.file(QStringLiteral("Crysprin.db"));
        // The report draws its figures from this table, so the row is checked apart from the
        // printed page. If the page is wrong and the row is right, the fault lies with the
        // template or the engine.
        EXPECT_EQ(test::sqlValue(db, QStringLiteral("SELECT TPName FROM SalPackage")).toString(), "T. Mokoena");
        EXPECT_EQ(test::sqlValue(db, QStringLiteral("SELECT MonAnn FROM SalPackage")).toString().toStdString(),
            packageWindow(c.kind).monAnn);
        // GSal takes whatever numGrossSal shows, which is take-home pay in the gross-to-net
        // windows and gross salary in the others.
        EXPECT_DOUBLE_EQ(test::sqlValue(db, QStringLiteral("SELECT GSal FROM SalPackage")).toDouble(),
            field("numGrossSal")->value());

        EXPECT_EQ(engine.reportFileName(), folder.file(text(packageWindow(c.kind).reportTemplate)));

        // Printing to a file has already written this document. The preview has written none, so
        // in its case the path is changed to a file exported from it, and both ways end in the
        // same check of the text.
        QString pdf = folder.file(QStringLiteral("printed.pdf"));
        if (QLatin1String(c.destination) == QLatin1String("cmdVR")) {
            ReportPreview* preview = engine.lastPreview();
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->windowTitle().toStdString(), packageWindow(c.kind).previewTitle);
            pdf = folder.file(QStringLiteral("exported.pdf"));
            // An empty string means that the export succeeded; otherwise the returned text appears
            // in the failure.
            ASSERT_EQ(preview->exportTo(pdf, QStringLiteral("PDF")), QString());
            preview->close();
        }
        const QString printed = test::pdfText(pdf);
        EXPECT_TRUE(printed.contains(QStringLiteral("T. Mokoena"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.figure))) << printed.toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(PackageWindowTest, CancellingOrAFailedPrintLeavesTheWindowAsItWas)
{
    open(kNetToGrossMonthly);
    type("numAge", QStringLiteral("40"));
    type("numNetMonSalReq", QStringLiteral("10000"));
    const QString db = folder.file(QStringLiteral("Crysprin.db"));
    // The row as it stood before this window printed. Finding it unchanged after Cancel shows that
    // the data is written when a destination is chosen and not when the panel opens.
    const QString before = test::sqlValue(db, QStringLiteral("SELECT MonAnn FROM SalPackage")).toString();

    button("cmdPrint")->click();
    auto* panel = window->findChild<QFrame*>(QStringLiteral("fraPrint"));
    ASSERT_NE(panel, nullptr);
    button("cmdCancel")->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(button("cmdCalculate")->isEnabled());
    EXPECT_EQ(test::sqlValue(db, QStringLiteral("SELECT MonAnn FROM SalPackage")).toString(), before);

    // This is the template that the net-to-gross monthly window prints with. It is removed while
    // the window is open, so the failure comes up at the moment of printing.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("Nettora.rpt"))));
    button("cmdPrint")->click();
    button("cmdVR")->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].text.contains(QStringLiteral("Nettora.rpt")))
        << messages.messages()[0].text.toStdString();
    // No preview may be left from a failed report, not even an empty one. The panel closes all the
    // same, and the buttons come back.
    EXPECT_EQ(engine.lastPreview(), nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(button("cmdCalculate")->isEnabled());
    EXPECT_EQ(shown("numNetMonSalReq"), QStringLiteral("10 000.00"));
    EXPECT_EQ(shown("numGrossSal"), QStringLiteral("11 036.53"));
}

TEST_F(PackageWindowTest, ARefusedCalculationPrintsNothing)
{
    open(kNetToGrossMonthly);
    type("numAge", QStringLiteral("40"));
    type("numNetMonSalReq", QStringLiteral("10000"));
    // A good calculation comes first, so there are figures that a careless Print could send out
    // after the refusal.
    calculate();
    const QString db = folder.file(QStringLiteral("Crysprin.db"));
    const QVariant before = test::sqlValue(db, QStringLiteral("SELECT GSal FROM SalPackage"));

    // An empty string stands for the second case, in which the salary and the allowance are both
    // empty. The tests on its first character below choose the salary and the expected message to
    // match.
    for (const char* travelAllowance : { "30000", "" }) {
        SCOPED_TRACE(travelAllowance);
        messages.clear();
        // Net 25 000 with a travel allowance of 30 000 is refused with a
        // message; a net salary of 0 without one.
        type("numNetMonSalReq", QString::fromLatin1(*travelAllowance ? "25000" : ""));
        type("numTravAll", QString::fromLatin1(travelAllowance));
        button("cmdPrint")->click();
        EXPECT_FALSE(field<QFrame>("fraPrint")->isVisible());
        EXPECT_EQ(messageTexts(),
            *travelAllowance ? QStringList { QStringLiteral("Fringe benefits more than salary required!") }
                             : QStringList {});
        EXPECT_TRUE(button("cmdCalculate")->isEnabled());
    }
    // One check after both rounds is enough, because a write in either of them would have replaced
    // the value read at the start.
    EXPECT_EQ(test::sqlValue(db, QStringLiteral("SELECT GSal FROM SalPackage")), before);
    EXPECT_EQ(engine.lastPreview(), nullptr);
}

// The Settings.db of the program folder is damaged: the window works on
// with the program's default rates, shows them, and says so for as long as
// it is open.
TEST_F(PackageWindowTest, ADamagedSettingsFileShowsTheDefaultRatesInUseAndThePanelCanBeLeft)
{
    // The file is overwritten with bytes that form no database, which differs from a missing file:
    // it exists and can be opened, but holds no rates. It is closed before the window opens, so
    // the bytes are certain to be on disk.
    QFile damaged(settings);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();

    open(kNetToGrossMonthly);
    ASSERT_EQ(messages.messages().size(), 1u);
    auto* notice = field<QLabel>("lblDefaultRates");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("Settings.db"))) << notice->text().toStdString();
    EXPECT_TRUE(notice->text().contains(QStringLiteral("default rates"))) << notice->text().toStdString();

    // The panel shows what the window calculates with.
    button("cmdSettings")->click();
    // The panel must show the rates really in use, or the user would take the calculation to rest
    // on the saved ones. The values are read from the panel too, as a selected button alone does
    // not prove the 0.8 behind it.
    EXPECT_EQ(field("numPenContPerc")->text(), QStringLiteral("0.000"));
    EXPECT_TRUE(field<QRadioButton>("optTAIncRate80")->isChecked());
    EXPECT_TRUE(field<QRadioButton>("optCompCarFBRate80")->isChecked());
    EXPECT_TRUE(field<QRadioButton>("optCompCarMPNo")->isChecked());
    EXPECT_DOUBLE_EQ(window->findChild<SettingsPanel*>()->values().taIncRate8020, 0.8);
    EXPECT_FALSE(window->findChild<SettingsPanel*>()->values().compCarMPYesNo);

    // "O&K" cannot save to the damaged file; Escape and "&Cancel" still
    // leave the panel, without keeping what was typed.
    type("numPenContPerc", QStringLiteral("5"));
    // Saving fails, so the panel stays open with the typed 5 still in it. This is the state from
    // which the user must have a way out.
    button("cmdSetupOK")->click();
    auto* panel = field<QGroupBox>("fraSetup");
    ASSERT_TRUE(panel->isVisible());
    QTest::keyClick(field("numPenContPerc"), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(button("cmdCalculate")->isEnabled());
    // Back at the default of 0 and not the 5 that was typed: leaving the panel restores the rates
    // that were in use.
    EXPECT_DOUBLE_EQ(window->findChild<SettingsPanel*>()->values().pensionCont, 0.0);
    button("cmdSettings")->click();
    button("cmdSetupCancel")->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(button("cmdSettings")->isEnabled());

    // Not a message shown once: the notice stays while the defaults are used.
    type("numNetMonSalReq", QStringLiteral("10000"));
    calculate();
    EXPECT_TRUE(notice->isVisible());
}

// While a panel is shown it has the keyboard: Tab goes round its own
// controls, Enter presses its main button, Escape closes it.
TEST_F(PackageWindowTest, OverlayPanelsKeepTheKeyboardAndShowTheirEdge)
{
    // One row for each panel laid over the form, with the button that opens it and the one that
    // Enter should press in it.
    struct Case {
        const char* panel;
        const char* opener;
        const char* enterPresses; // the button Enter presses
        bool escapeCloses;
    };
    const Case cases[] = {
        { "fraSetup", "cmdSettings", "cmdSetupOK", true },
        { "fraRAExplained", "cmdRAExpl", "cmdRAOK", true },
        { "fraPrint", "cmdPrint", "cmdVR", true },
    };
    open(kNetToGrossMonthly);
    // The window has to be active, or the focus checks below would have nothing to look at.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    type("numAge", QStringLiteral("40"));
    type("numNetMonSalReq", QStringLiteral("10000"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        auto* panel = field<QWidget>(c.panel);
        // Each panel is opened twice, as either key closes it and ends the round.
        for (int key : { Qt::Key_Escape, Qt::Key_Return }) {
            // Puts the focus on a known field of the form before the panel takes it, so that the
            // last check can tell whether it was given back.
            field<QWidget>("numTravAll")->setFocus();
            button(c.opener)->click();
            ASSERT_TRUE(panel->isVisible());
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_TRUE(panel->isAncestorOf(QApplication::focusWidget()));
            // Thirty presses with every third one going backwards, beginning with the first: the
            // focus meets both ends of the panel's order and must wrap round at them, never
            // slipping out to the form behind.
            for (int i = 0; i < 30; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, i % 3 ? Qt::NoModifier : Qt::ShiftModifier);
                ASSERT_TRUE(panel->isAncestorOf(QApplication::focusWidget()))
                    << i << " " << QApplication::focusWidget()->objectName().toStdString();
            }
            // The panel's edge is drawn, not the window's fields cut in half.
            const QImage shown = panel->grab().toImage();
            EXPECT_EQ(shown.pixel(1, shown.height() / 2), panel->palette().color(QPalette::Shadow).rgb());

            // Enter from a field, or from a choice, presses the main button.
            QWidget* from = QApplication::focusWidget();
            // A panel with a line edit is tested from that field. One without is tested from
            // wherever the walk above ended.
            if (auto* first = panel->findChild<QLineEdit*>())
                from = first;
            from->setFocus();
            if (key == Qt::Key_Return) {
                // The spy must be listening before the key is sent. A count of exactly 1 also
                // rules out the key being handled twice, once by the field and once by the panel.
                QSignalSpy pressed(field<QPushButton>(c.enterPresses), &QPushButton::clicked);
                QTest::keyClick(from, Qt::Key_Return);
                EXPECT_EQ(pressed.count(), 1);
            } else {
                QTest::keyClick(from, Qt::Key_Escape);
            }
            EXPECT_EQ(panel->isVisible(), !c.escapeCloses && key == Qt::Key_Escape);
            // Enter in the print panel opens a preview, which is a window of its own. It is closed
            // before the form's focus is needed again.
            if (ReportPreview* preview = engine.lastPreview())
                preview->close();
        }
    }
    // The focus is back in the window, where it was.
    EXPECT_EQ(QApplication::focusWidget(), field<QWidget>("numTravAll"));
    // The message text is fetched only when the check fails, so taking the first entry does no
    // harm while the list is empty.
    EXPECT_TRUE(messages.messages().empty()) << messages.messages()[0].text.toStdString();
}

// The main window's area on a 1366x768 screen is about 731 pixels tall:
// every salary-package window fits it with its buttons, its form scrolling,
// and a field reached by Tab comes into view.
TEST_F(PackageWindowTest, EachWindowFitsASmallScreenWithItsButtonsInReach)
{
    QMdiArea area;
    area.resize(1366, 731);
    area.show();
    for (const PackageWindow& w : packageWindows()) {
        SCOPED_TRACE(std::string(w.windowName));
        // Made without the fixture's open, because the window has to sit in an MDI area as it does
        // in the program. The subwindow takes it over and belongs to the area, so nothing here
        // deletes it.
        auto* contents = new SalaryPackageWindow(ctx, w.kind);
        QMdiSubWindow* sub = area.addSubWindow(contents);
        // Makes the subwindow take the size its contents ask for. What is measured is then the
        // window's own choice and not a size imposed by the area.
        sub->layout()->setSizeConstraint(QLayout::SetFixedSize);
        sub->show();
        sub->move(0, 0);
        // Lets the pending layout and move take effect; before that the geometry could still be
        // the old one.
        QApplication::processEvents();
        EXPECT_LE(sub->frameGeometry().bottom(), area.viewport()->height());
        for (const char* name : { "cmdOk", "cmdCalculate", "cmdPrint" }) {
            auto* b = contents->findChild<QPushButton*>(QString::fromLatin1(name));
            // The lower edge of the button in the area's coordinates. A window could fit while its
            // buttons were pushed out of sight, so they are checked separately.
            EXPECT_LE(b->mapTo(&area, QPoint(0, b->height())).y(), area.viewport()->height()) << name;
        }
        // The last of the second column's fields, at the bottom of the form, and so a likely one
        // to lie outside the visible part until the form scrolls.
        auto* last = contents->findChild<QWidget*>(QStringLiteral("numOtherDetCC_3"));
        contents->activateWindow();
        last->setFocus();
        QApplication::processEvents();
        auto* scroll = contents->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        // The field's rectangle seen from the scroll area's viewport. The whole of it must lie
        // inside, so a field that is half in view fails.
        const QRect inView(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(inView)) << inView.y();
        sub->close();
    }

    // The report preview fits the screen too.
    open(kNetToGrossMonthly);
    type("numNetMonSalReq", QStringLiteral("10000"));
    button("cmdPrint")->click();
    button("cmdVR")->click();
    ReportPreview* preview = engine.lastPreview();
    ASSERT_NE(preview, nullptr);
    // Measured against the screen the preview actually opened on, less what the desktop keeps for
    // itself, and with the window frame included.
    const QRect screen = preview->screen()->availableGeometry();
    EXPECT_LE(preview->frameGeometry().height(), screen.height());
    EXPECT_LE(preview->frameGeometry().width(), screen.width());
    preview->close();
}

TEST_F(PackageWindowTest, OkClosesTheWindow)
{
    open(kGrossToNetAnnual);
    button("cmdOk")->click();
    // The window can still be asked after closing because the fixture holds on to it; closing
    // takes it off the screen without destroying it.
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace nettora
