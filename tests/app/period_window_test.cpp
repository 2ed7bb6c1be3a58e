// The five pay-period windows and the quick tax window, offscreen: their
// main roads, the windows' refusals, the month boxes of the annual window,
// the quick tax window following the last calculation, and check sheets.
#include "app/base/app_context.h"
#include "app/period/pay_period_window.h"
#include "app/period/quick_tax_window.h"
#include "app/shell/calculator_windows.h"
#include "app/widgets/numeric_edit.h"
#include "app_test_support.h"
#include "core/period/period_fields.h"
#include "core/period/period_windows.h"
#include "report/report_engine.h"
#include "store/settings_store.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace nettora {
namespace {

// The company's rates of the worked examples: UIF 1% each side up to
// R14 872 a month, skills levy 1%, the 80% travel inclusion; the salary
// package's rates set apart so that a save can be seen to leave them.
SetupValues exampleRates()
{
    SetupValues v;
    v.pensionCont = 7.5;
    v.employerPenCont = 10.0;
    v.provCont = 5.0;
    v.employerProvCont = 6.0;
    v.employeeUIF = 1.0;
    v.employerUIF = 1.0;
    v.skillLevy = 1.0;
    v.uifLimit = 14872.0;
    v.taIncRate8020 = 0.8;
    v.compCarFBRate8020 = 0.8;
    v.compCarMPYesNo = true;
    return v;
}

class PeriodWindowTest : public test::WindowTest {
protected:
    PeriodWindowTest()
        : WindowTest({ QStringLiteral("Settings.db"), QStringLiteral("Crysprin.db"), QStringLiteral("Annual.rpt"),
            QStringLiteral("Monthly.rpt"), QStringLiteral("FortNightly.rpt"), QStringLiteral("Weekly.rpt"),
            QStringLiteral("Daily.rpt"), QStringLiteral("brizztep.rpt"), QStringLiteral("PeriodHeader.rpi"),
            QStringLiteral("PeriodIncome.rpi"), QStringLiteral("PeriodDeductions.rpi"), QStringLiteral("PeriodTax.rpi"),
            QStringLiteral("PeriodLevies.rpi"), QStringLiteral("PeriodEti.rpi"), QStringLiteral("Working.rpt") })
    {
    }

    QString settings = folder.file(QStringLiteral("Settings.db"));

    void SetUp() override { ASSERT_EQ(SaveSetup(settings, salaryPackageSetupFields(), exampleRates()), QString()); }

    PayPeriodWindow& open(PeriodKind kind) { return WindowTest::open<PayPeriodWindow>(periodWindow(kind).windowName); }
};

TEST_F(PeriodWindowTest, EachKindOpensCalculatedAndShowsTheFiguresOfItsMainRoad)
{
    struct Case {
        PeriodKind kind;
        std::vector<std::pair<QString, QString>> typed;
        std::vector<std::pair<QString, QString>> want;
        double taxableIncome;
    } const cases[] = {
        { PeriodKind::Annual, { { "silgEdit1", "40" }, { "silgEdit2", "300001" } },
            { { "numMAns", "51 421.30" }, { "numTaxLiability", "51 421.30" }, { "numAns(1)", "51 421.30" },
                { "numAns(0)", "0.00" }, { "numAns(2)", "51 421.30" } },
            300001.0 },
        { PeriodKind::Monthly,
            { { "silgEdit9", "65" }, { "silgEdit10", "20000" }, { "numEmpERMedAidCont", "3000" },
                { "numMedAidBens", "2" }, { "silgEdit13", "1003" } },
            { { "numMTAAns", "802" }, { "numTaxCredit", "514.00" }, { "numMTCForContri", "485.51" },
                { "numMAns1", "148.72" }, { "numMAns2", "148.72" } },
            (20000.0 + 3000.0 + 802.4) * 12 },
        { PeriodKind::Fortnightly,
            { { "sidbEdit2", "6000" }, { "numEmpEEMedAidCont", "500" }, { "numMedAidBens", "1" } },
            { { "numTaxCredit", "128.50" }, { "numMAns3", "60.00" } }, 156000.0 },
        { PeriodKind::Weekly,
            { { "sidbEdit2", "3000" }, { "numEmpEEMedAidCont", "500" }, { "numMedAidBens", "3" }, { "silgEdit21", "5" },
                { "silgEdit22", "3" } },
            { { "numTaxCredit", "171.50" } }, 3000.0 * 52 * 5 / 3 },
        { PeriodKind::Daily, { { "sidbEdit1", "500" }, { "numEmpEEMedAidCont", "50" }, { "numMedAidBens", "1" } },
            { { "numTaxCredit", "11.86" }, { "numMAns3", "5.00" } }, 130000.0 },
    };
    for (const Case& c : cases) {
        const PeriodWindow& w = periodWindow(c.kind);
        SCOPED_TRACE(std::string(w.windowName));
        PayPeriodWindow& win = open(c.kind);
        EXPECT_EQ(win.objectName().toStdString(), w.windowName);
        EXPECT_EQ(win.windowTitle().toStdString(), w.title);
        // Opening calculates once: the results show the opening values'.
        EXPECT_EQ(shown(QStringLiteral("numTaxLiability")), QStringLiteral("0.00"));
        for (const auto& [name, text] : c.typed)
            type(name, text);
        click("cmdCalculate");
        EXPECT_TRUE(messages.messages().empty());
        for (const auto& [name, text] : c.want)
            EXPECT_EQ(shown(name), text) << name.toStdString();
        EXPECT_DOUBLE_EQ(state.incomeTax.taxableIncome, c.taxableIncome);
    }
}

TEST_F(PeriodWindowTest, WorkingPanelOfEveryKindEndsOnTheTaxDeductionShownAndFollowsCalculate)
{
    // The age and salary boxes of each kind, and a bonus where it has one.
    struct Case {
        PeriodKind kind;
        const char* age;
        const char* salary;
        const char* bonus;
        QString pay; // then more
        QString more;
    } const cases[] = {
        { PeriodKind::Annual, "silgEdit1", "silgEdit2", "silgEdit4", "300000", "500000" },
        { PeriodKind::Monthly, "silgEdit9", "silgEdit10", "silgEdit12", "30000", "50000" },
        { PeriodKind::Weekly, "silgEdit14", "sidbEdit2", "sidbEdit4", "8000", "12000" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(periodWindow(c.kind).name);
        open(c.kind);
        auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("txtWorking"));
        ASSERT_NE(text, nullptr);
        const auto lastLine = [text] { return text->toPlainText().trimmed().section(u'\n', -1); };
        type(c.age, QStringLiteral("40"));
        type(c.salary, c.pay);
        type(c.bonus, QStringLiteral("10000"));
        click("cmdCalculate");
        click("cmdWorking");
        EXPECT_TRUE(window->findChild<QGroupBox*>(QStringLiteral("fraWorking"))->isVisible());
        const QString figure = shown(QStringLiteral("numTaxLiability"));
        EXPECT_NE(figure, QStringLiteral("0.00"));
        EXPECT_TRUE(lastLine().endsWith(QStringLiteral(" ") + figure)) << lastLine().toStdString();
        EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Bonus part"))) << text->toPlainText().toStdString();

        type(c.salary, c.more);
        click("cmdCalculate");
        ASSERT_NE(shown(QStringLiteral("numTaxLiability")), figure);
        EXPECT_TRUE(lastLine().endsWith(QStringLiteral(" ") + shown(QStringLiteral("numTaxLiability"))))
            << lastLine().toStdString();
        click("cmdWorkingCopy");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text->toPlainText());
    }
}

TEST_F(PeriodWindowTest, AFailedCheckShowsTheWindowsMessageAndKeepsTheFiguresShown)
{
    struct Case {
        PeriodKind kind;
        std::vector<std::pair<QString, QString>> typed;
        const char* message;
        const char* title;
    } const cases[] = {
        { PeriodKind::Monthly, { { "dtMStartDate", "31/05/2014" }, { "dtMEndDate", "01/06/2014" } },
            "The Start and End dates entered must be for the same Month", "Incorrect Date" },
        { PeriodKind::Monthly, { { "dtMStartDate", "10/05/2014" }, { "dtMEndDate", "09/05/2014" } },
            "The Start date entered must be before the End date", "Incorrect Date" },
        { PeriodKind::Weekly, { { "silgEdit21", "5" }, { "silgEdit22", "6" } },
            "The number of 'Normal work-week' days must be = to or larger than 'This work-week'.",
            "Incorrect Number of Days" },
        { PeriodKind::Fortnightly, { { "silgEdit22", "0" } },
            "The number of 'This fortnight' days must be larger than 0.", "Incorrect Number of Days" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        open(c.kind);
        const QString salary
            = c.kind == PeriodKind::Monthly ? QStringLiteral("silgEdit10") : QStringLiteral("sidbEdit2");
        type(salary, QStringLiteral("10000"));
        click("cmdCalculate");
        const QString before = shown(QStringLiteral("numMAns"));
        ASSERT_NE(before, QStringLiteral("0.00"));
        const double taxableIncome = state.incomeTax.taxableIncome;
        for (const auto& [name, text] : c.typed)
            type(name, text);
        type(salary, QStringLiteral("20000"));
        messages.clear();
        click("cmdCalculate");
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text.toStdString(), c.message);
        EXPECT_EQ(messages.messages()[0].title.toStdString(), c.title);
        EXPECT_EQ(messages.messages()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(shown(QStringLiteral("numMAns")), before);
        // Quick tax still starts from the calculation that was made.
        EXPECT_DOUBLE_EQ(state.incomeTax.taxableIncome, taxableIncome);
        messages.clear();
    }
}

TEST_F(PeriodWindowTest, ADateOutsideItsBoundsIsRefusedOnLeavingWithAMessageNamingTheBounds)
{
    open(PeriodKind::Annual);
    type(QStringLiteral("dtStartDate"), QStringLiteral("01/09/2014"));
    test::leave(field<QLineEdit>(QStringLiteral("dtStartDate")));
    type(QStringLiteral("dtEndDate"), QStringLiteral("31/08/2014"));
    test::leave(field<QLineEdit>(QStringLiteral("dtEndDate")));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text,
        QStringLiteral("The date entered is not correct please enter a date between 01/09/2014 and 28/02/2015"));
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Incorrect Date"));

    messages.clear();
    open(PeriodKind::Monthly);
    type(QStringLiteral("dtMStartDate"), QStringLiteral("28/02/2014"));
    test::leave(field<QLineEdit>(QStringLiteral("dtMStartDate")));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text,
        QStringLiteral("The date entered is not correct please enter a date between 01/03/2014 and 28/02/2015"));

    messages.clear();
    open(PeriodKind::Daily);
    type(QStringLiteral("silgEdit23"), QStringLiteral("151"));
    click("cmdCalculate");
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Age must be a whole number from 0 to 150."));
}

// A negative amount is no pay: the window refuses it naming the field, as
// the command line refuses the same option, and calculates nothing.
TEST_F(PeriodWindowTest, ANegativeAmountIsRefusedNamingItsFieldAsTheCommandLineRefusesIt)
{
    const struct {
        PeriodKind kind;
        const char* kindOption;
        const FieldSpec* (*field)(const PeriodFields&);
    } cases[] = {
        { PeriodKind::Daily, "daily", [](const PeriodFields& f) { return &f.salary; } },
        { PeriodKind::Monthly, "monthly", [](const PeriodFields& f) { return &f.bonus; } },
        { PeriodKind::Weekly, "weekly", [](const PeriodFields& f) { return &f.employeeMedAid; } },
        { PeriodKind::Annual, "annual", [](const PeriodFields& f) { return &f.pension; } },
    };
    for (const auto& c : cases) {
        const FieldSpec& spec = *c.field(periodFields(c.kind));
        SCOPED_TRACE(std::string(c.kindOption) + " " + std::string(spec.option));
        open(c.kind);
        messages.clear();
        type(fromView(spec.name), QStringLiteral("-1000"));
        click("cmdCalculate");
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_TRUE(messages.messages()[0].text.startsWith(fromView(spec.label) + QStringLiteral(" must be from 0")))
            << messages.messages()[0].text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), field<QLineEdit>(fromView(spec.name)));

        QProcess cli;
        cli.start(QStringLiteral(NETTORA_CLI),
            { QStringLiteral("period"), QStringLiteral("--kind"), QString::fromLatin1(c.kindOption),
                QStringLiteral("--") + fromView(spec.option), QStringLiteral("-1000") });
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_NE(cli.exitCode(), 0);
        EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
    }
}

TEST_F(PeriodWindowTest, DuplicateMarchFillsTheYearAndAMonthAbove24IsCutTo24)
{
    PayPeriodWindow& w = open(PeriodKind::Annual);
    type(QStringLiteral("numAnnCalcBens(4)"), QStringLiteral("30"));
    test::leave(field<QLineEdit>(QStringLiteral("numAnnCalcBens(4)")));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text.toStdString(), kMonthCountMessage);
    EXPECT_EQ(shown(QStringLiteral("numAnnCalcBens(4)")), QStringLiteral("24"));
    EXPECT_EQ(monthCount(w.inputs(), 4), 24);

    messages.clear();
    type(QStringLiteral("numAnnCalcBens(3)"), QStringLiteral("3"));
    click("cmdDuplicate");
    EXPECT_TRUE(messages.messages().empty());
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(shown(QStringLiteral("numAnnCalcBens(%1)").arg(m)), QStringLiteral("3")) << m;
        EXPECT_EQ(monthCount(w.inputs(), m), 3) << m;
    }
    type(QStringLiteral("silgEdit2"), QStringLiteral("200000"));
    type(QStringLiteral("numEmpEEMedAidCont"), QStringLiteral("12000"));
    click("cmdCalculate");
    EXPECT_EQ(shown(QStringLiteral("numTaxCredit")), QStringLiteral("8 232.00"));

    // A shorter period clears the months outside it.
    type(QStringLiteral("dtStartDate"), QStringLiteral("01/09/2014"));
    test::leave(field<QLineEdit>(QStringLiteral("dtStartDate")));
    click("cmdCalculate");
    EXPECT_EQ(shown(QStringLiteral("numAnnCalcBens(8)")), QStringLiteral("0"));
    EXPECT_EQ(shown(QStringLiteral("numAnnCalcBens(9)")), QStringLiteral("3"));
    EXPECT_EQ(shown(QStringLiteral("numTaxCredit")), QStringLiteral("4 116.00"));
}

TEST_F(PeriodWindowTest, ASettingsSaveKeepsTheOtherSixFieldsOfSetupAndRecalculates)
{
    open(PeriodKind::Monthly);
    type(QStringLiteral("silgEdit10"), QStringLiteral("10000"));
    click("cmdSettings");
    type(QStringLiteral("numEmpEUIF"), QStringLiteral("2"));
    click("cmdSetupOK");
    EXPECT_EQ(shown(QStringLiteral("numMAns1")), QStringLiteral("200.00"));
    SetupValues stored;
    ASSERT_EQ(LoadSetup(settings, salaryPackageSetupFields(), stored), QString());
    SetupValues want = exampleRates();
    want.employeeUIF = 2.0;
    EXPECT_EQ(stored.employeeUIF, want.employeeUIF);
    EXPECT_EQ(stored.pensionCont, want.pensionCont);
    EXPECT_EQ(stored.employerPenCont, want.employerPenCont);
    EXPECT_EQ(stored.provCont, want.provCont);
    EXPECT_EQ(stored.employerProvCont, want.employerProvCont);
    EXPECT_EQ(stored.compCarFBRate8020, want.compCarFBRate8020);
    EXPECT_EQ(stored.compCarMPYesNo, want.compCarMPYesNo);
}

TEST_F(PeriodWindowTest, TheQuickTaxWindowFollowsTheLastPeriodCalculationWhenActivated)
{
    QMdiArea area;
    area.resize(1200, 900);
    QWidget* monthly = makeCalculatorWindow("frmMonthly", ctx).release();
    QWidget* quick = makeCalculatorWindow("frmBrizzTax", ctx).release();
    QMdiSubWindow* monthlySub = area.addSubWindow(monthly);
    QMdiSubWindow* quickSub = area.addSubWindow(quick);
    area.show();
    QApplication::setActiveWindow(&area);
    area.setActiveSubWindow(quickSub);
    EXPECT_EQ(quick->findChild<QLineEdit*>(QStringLiteral("sidbEdit1(0)"))->text(), QStringLiteral("0.00"));

    area.setActiveSubWindow(monthlySub);
    QLineEdit* salary = monthly->findChild<QLineEdit*>(QStringLiteral("silgEdit10"));
    salary->setText(QStringLiteral("10000"));
    monthly->findChild<QLineEdit*>(QStringLiteral("silgEdit12"))->setText(QStringLiteral("5000")); // a bonus
    static_cast<PayPeriodWindow*>(monthly)->calculate();
    area.setActiveSubWindow(quickSub);
    // The annual equivalent without the bonus, and its breakdown.
    EXPECT_EQ(quick->findChild<QLineEdit*>(QStringLiteral("sidbEdit1(0)"))->text(), QStringLiteral("120 000.00"));
    EXPECT_EQ(quick->findChild<QLineEdit*>(QStringLiteral("sidbEdit1(5)"))->text(), QStringLiteral("21 600.00"));
    EXPECT_EQ(quick->findChild<QLineEdit*>(QStringLiteral("sidbEdit1(7)"))->text(), QStringLiteral("8 874.00"));
    EXPECT_EQ(quick->windowTitle(), QStringLiteral("Brisko"));

    // Pension contributions above the pay leave a negative income: told,
    // and the quick tax starts from 0 rather than show a negative tax.
    area.setActiveSubWindow(monthlySub);
    salary->setText(QStringLiteral("1000"));
    monthly->findChild<QLineEdit*>(QStringLiteral("silgEdit16"))->setText(QStringLiteral("15000"));
    static_cast<PayPeriodWindow*>(monthly)->calculate();
    messages.clear();
    area.setActiveSubWindow(quickSub);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].text.contains(QStringLiteral("negative taxable income")));
    EXPECT_EQ(quick->findChild<QLineEdit*>(QStringLiteral("sidbEdit1(0)"))->text(), QStringLiteral("0.00"));
    EXPECT_EQ(quick->findChild<QLineEdit*>(QStringLiteral("sidbEdit1(5)"))->text(), QStringLiteral("0.00"));
}

TEST_F(PeriodWindowTest, CheckSheetsPrintInEnglishOrAfrikaansWithTheirFigures)
{
    struct Case {
        PeriodKind kind;
        bool afrikaans;
        std::vector<std::pair<QString, QString>> typed;
        QStringList says;
        // The row of the monthly sheet's taxable travel allowance, labelled
        // in the sheet's language like every other row.
        QString taxableTravel;
    } const cases[] = {
        { PeriodKind::Monthly, false, { { "silgEdit9", "40" }, { "silgEdit10", "20000" }, { "silgEdit13", "1003" } },
            { "Monthly Check", "For : Lindiwe Dube", "Remuneration/salary", "20 000.00", "148.72",
                "Total tax deduction", "(E.& O.E.)", "Page 1 of 1" },
            "Travel allowance, taxable portion" },
        { PeriodKind::Monthly, true, { { "silgEdit9", "40" }, { "silgEdit10", "20000" }, { "silgEdit13", "1003" } },
            { "Besoldiging", "20 000.00", "(B.& F.W.)", "Page 1 of 1" }, "Reistoelae, belasbare gedeelte" },
        { PeriodKind::Annual, true, { { "silgEdit1", "40" }, { "silgEdit2", "300001" } },
            { "Jaarlikse Inkomste", "Vir : Lindiwe Dube", "Besoldiging", "300 001.00", "LBS", "51 421.30", "Totaal",
                "Mei", "Okt", "(B.& F.W.)", "Page 1 of 1" },
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(periodWindow(c.kind).windowName) + (c.afrikaans ? " Afrikaans" : " English"));
        open(c.kind);
        for (const auto& [name, text] : c.typed)
            type(name, text);
        click("cmdPrint");
        field<QRadioButton>(c.afrikaans ? QStringLiteral("optAfrikaans") : QStringLiteral("optEnglish"))
            ->setChecked(true);
        field<QLineEdit>(QStringLiteral("txtName"))->setText(QStringLiteral("Lindiwe Dube"));
        click("cmdPD");
        EXPECT_EQ(engine.reportFileName(),
            folder.file(QString::fromUtf8(periodWindow(c.kind).reportTemplate.data(),
                static_cast<qsizetype>(periodWindow(c.kind).reportTemplate.size()))));
        const QString text = test::pdfText(folder.file(QStringLiteral("printed.pdf")));
        for (const QString& s : c.says)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        if (!c.taxableTravel.isEmpty()) {
            // A taxable part is income, never shown in brackets like a
            // figure taken off.
            const QRegularExpression row(
                QRegularExpression::escape(c.taxableTravel) + QStringLiteral(" +R +802\\.40(\\s|$)"));
            EXPECT_TRUE(row.match(text).hasMatch()) << text.toStdString();
        }
        messages.clear();
    }
}

} // namespace
} // namespace nettora
