#include "app/base/app_context.h"
#include "app/business/daily_balance_window.h"
#include "app/business/inflation_window.h"
#include "app/business/loan_buster_window.h"
#include "app/business/loan_comparison_window.h"
#include "app/business/loan_window.h"
#include "app/widgets/date_edit.h"
#include "app/widgets/numeric_edit.h"
#include "app/widgets/spin_button.h"
#include "app_test_support.h"
#include "report/report_engine.h"
#include "report/report_preview.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace nettora {
namespace {

// The points of each line of a chart view.
std::vector<qsizetype> pointCounts(const QWidget* window, const char* name)
{
    std::vector<qsizetype> counts;
    const auto* view = window->findChild<QChartView*>(QString::fromLatin1(name));
    EXPECT_NE(view, nullptr) << name;
    if (!view)
        return counts;
    for (QAbstractSeries* s : view->chart()->series())
        counts.push_back(static_cast<QLineSeries*>(s)->count());
    return counts;
}

// A business window over a copy of the program folder, printing to a PDF
// file, with its messages caught.
class BusinessWindowTest : public test::WindowTest {
protected:
    BusinessWindowTest()
        : WindowTest({ QStringLiteral("Crysprin.db"), QStringLiteral("LonrepaA.rpt"), QStringLiteral("Lonrepa.rpt"),
            QStringLiteral("LoanFigures.rpi"), QStringLiteral("LoanSchedule.rpi"), QStringLiteral("loanbuster.rpt"),
            QStringLiteral("LoanComparison.rpt"), QStringLiteral("DayBal.rpt"), QStringLiteral("Inflatin.rpt") })
    {
    }

    void calculate() const { button("cmdCalculate")->click(); }
    void spin(const char* name, bool up) const
    {
        auto* s = field<SpinButton>(name);
        (up ? s->upArrow() : s->downArrow())->click();
    }
};

TEST_F(BusinessWindowTest, LoansSolveEachQuantityAndShowTheFinanceCharges)
{
    state.loan.principal = 100000;
    state.loan.period = 240;
    state.loan.rate = 12;
    open<LoanWindow>("frmLoans");
    EXPECT_EQ(shown("numMonRePay"), "1 101.09");
    EXPECT_TRUE(field("numMonRePay")->isReadOnly());
    EXPECT_EQ(field<QLabel>("Label12_1")->text(), "Monthly repayment");

    // Choosing a mode restyles the fields without calculating.
    field<QRadioButton>("optLoanCalc_2")->click();
    EXPECT_TRUE(field("numPeriod")->isReadOnly());
    EXPECT_FALSE(field("numMonRePay")->isReadOnly());
    EXPECT_EQ(field("numPeriod")->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(shown("numPeriod"), "240");
    type("numMonRePay", QStringLiteral("1 500"));
    calculate();
    EXPECT_EQ(shown("numPeriod"), "110");
    EXPECT_EQ(shown("numMonRePay"), "1 503.07");

    field<QRadioButton>("optLoanCalc_3")->click();
    type("numPeriod", QStringLiteral("240"));
    type("numMonRePay", QStringLiteral("1 101.09"));
    EXPECT_FALSE(field("numAns1")->isVisible());
    button("cmdFinCharge")->click();
    EXPECT_TRUE(field("numAns1")->isVisible());
    calculate();
    EXPECT_EQ(shown("numIntRate"), "12.000");
    EXPECT_EQ(shown("numAns1"), "164 261.60");
    EXPECT_EQ(shown("numAns2"), "264 261.60");
    EXPECT_FALSE(field<QLabel>("Text1")->isVisible());
    button("cmdFinCharge")->click();
    EXPECT_FALSE(field("numAns1")->isVisible());

    // The mode and the loan outlive the window.
    open<LoanWindow>("frmLoans");
    EXPECT_TRUE(field<QRadioButton>("optLoanCalc_3")->isChecked());
    EXPECT_EQ(shown("numIntRate"), "12.000");
    EXPECT_TRUE(messages.messages().empty());
}

// Amounts read the same whatever way a practitioner types them: a decimal
// comma, grouped thousands, the currency sign; a figure that could mean two
// things is refused with a message and left for correction.
TEST_F(BusinessWindowTest, AmountsAreReadAsPeopleTypeThem)
{
    state.loan = { .principal = 0, .period = 240, .rate = 0, .repayment = 0, .mode = LoanMode::Repayment };
    open<LoanWindow>("frmLoans");
    type("numPrinAmount", QStringLiteral("R 1 200 000,00"));
    type("numIntRate", QStringLiteral("10,5"));
    calculate();
    EXPECT_EQ(shown("numMonRePay"), "11 980.56");
    EXPECT_EQ(shown("numPrinAmount"), "1 200 000.00");
    EXPECT_TRUE(messages.messages().empty());

    type("numPrinAmount", QStringLiteral("1,234,5"));
    test::leave(field<QLineEdit>("numPrinAmount"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text,
        "Principal amount: '1,234,5' is not a number: write the decimals after a point and group thousands with "
        "blanks");
    EXPECT_EQ(shown("numPrinAmount"), "1,234,5");
    EXPECT_TRUE(field("numPrinAmount")->hasFocus());
}

// Under a locale that writes a decimal comma the window reads and shows
// figures as everywhere: a typed 10.5 is ten and a half.
TEST_F(BusinessWindowTest, FiguresAreTheSameUnderACommaDecimalLocale)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the locale is missing: scripts/test.sh makes it";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    state.loan = { .principal = 0, .period = 240, .rate = 0, .repayment = 0, .mode = LoanMode::Repayment };
    open<LoanWindow>("frmLoans");
    type("numPrinAmount", QStringLiteral("1200000"));
    type("numIntRate", QStringLiteral("10.5"));
    calculate();
    EXPECT_EQ(shown("numMonRePay"), "11 980.56");
    EXPECT_EQ(shown("numPrinAmount"), "1 200 000.00");
    EXPECT_EQ(shown("numIntRate"), "10.500");
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_TRUE(messages.messages().empty());
}

// Under a dark desktop theme every coloured control keeps its text
// readable: the solved field on yellow, the print panel on cyan; typed and
// shown fields stay apart.
TEST_F(BusinessWindowTest, ColouredControlsStayReadableUnderADarkTheme)
{
    const QPalette before = QApplication::palette();
    QPalette dark;
    for (const auto role : { QPalette::Window, QPalette::Base, QPalette::Button })
        dark.setColor(role, QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        dark.setColor(role, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    // The ratio of the two colours' luminances, as readability guides
    // measure it: 4.5 and above reads well.
    const auto contrast = [](const QColor& a, const QColor& b) {
        const auto luminance = [](const QColor& c) {
            const auto linear = [](double v) { return std::pow(v, 2.2); };
            return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
        };
        const double la = luminance(a);
        const double lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };

    open<LoanWindow>("frmLoans");
    const QPalette solved = field("numMonRePay")->palette();
    EXPECT_GT(contrast(solved.color(QPalette::Text), solved.color(QPalette::Base)), 4.5);
    const QPalette typed = field("numPrinAmount")->palette();
    EXPECT_GT(contrast(typed.color(QPalette::Text), typed.color(QPalette::Base)), 4.5);
    EXPECT_NE(typed.color(QPalette::Base), solved.color(QPalette::Base));
    const QPalette panel = field<QFrame>("fraPrint")->palette();
    EXPECT_GT(contrast(panel.color(QPalette::WindowText), panel.color(QPalette::Window)), 4.5);
    QApplication::setPalette(before);
}

// A solved rate above 50 % is shown with the error marker rather than
// refused, and the next Calculate solves again; typed, the rate keeps to its
// limit.
TEST_F(BusinessWindowTest, ASolvedRateAboveFiftyIsMarkedNotRefused)
{
    state.loan = { .principal = 100000, .period = 12, .rate = 0, .repayment = 12000, .mode = LoanMode::Rate };
    open<LoanWindow>("frmLoans");
    EXPECT_TRUE(field<QLabel>("Text1")->isVisible());
    const QString solved = shown("numIntRate");
    EXPECT_GT(solved.toDouble(), 50.0);
    type("numMonRePay", QStringLiteral("13 000"));
    calculate();
    EXPECT_GT(shown("numIntRate").toDouble(), solved.toDouble());
    EXPECT_TRUE(messages.messages().empty());

    field<QRadioButton>("optLoanCalc_0")->click();
    calculate();
    EXPECT_EQ(messageTexts(), QStringList { QStringLiteral("The maximum interest rate allowed is 50%") });
    EXPECT_TRUE(field("numIntRate")->hasFocus());
}

// The inputs of the business windows are the program's: a window opened
// again shows what was typed into it, but for the loan buster's period,
// which is the window's own.
TEST_F(BusinessWindowTest, AReopenedWindowShowsTheProgramsInputs)
{
    using Typed = std::vector<std::pair<const char*, const char*>>;
    const struct {
        const char* window;
        Typed typed;
        Typed shownAgain;
    } cases[] = {
        { "frmLoanBuster",
            { { "numPrinAmount", "5 000" }, { "numPeriod", "12" }, { "numIntRate", "9.5" }, { "numXtraPay", "10" } },
            { { "numPrinAmount", "5 000.00" }, { "numPeriod", "0" }, { "numIntRate", "9.500" },
                { "numXtraPay", "10.00" } } },
        { "frmLoanComp", { { "numBAmt", "5 000" }, { "numIntRate", "9.5" } },
            { { "numBAmt", "5 000.00" }, { "numIntRate", "9.500" } } },
        { "frmDayBal",
            { { "numCapAmount", "5 000" }, { "dtStartDate", "01/03/2014" }, { "dtEndDate", "31/03/2014" },
                { "numIntRate", "9.5" } },
            { { "numCapAmount", "5 000.00" }, { "dtStartDate", "01/03/2014" }, { "dtEndDate", "31/03/2014" },
                { "numIntRate", "9.500" } } },
        { "frmInflation", { { "numPresCost", "5 000" }, { "numPeriod", "3" }, { "numInflaRate", "9.5" } },
            { { "numPresCost", "5 000" }, { "numPeriod", "3" }, { "numInflaRate", "9.500" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        open<CalculatorWindow>(c.window);
        for (const auto& [name, text] : c.typed)
            type(name, QString::fromLatin1(text));
        open<CalculatorWindow>(c.window);
        for (const auto& [name, text] : c.shownAgain)
            EXPECT_EQ(shown(name), QString::fromLatin1(text)) << name;
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(BusinessWindowTest, FieldsAboveTheirLimitsAreRefusedWithTheWindowsMessage)
{
    const struct {
        const char* field;
        const char* value;
        const char* text;
        const char* title; // empty: the program's own
    } cases[] = {
        { "numIntRate", "51", "The maximum interest rate allowed is 50%", "Incorrect Interest Rate!" },
        { "numPeriod", "601", "The maximum period  allowed is 600 months", "Incorrect Period!" },
        { "numPrinAmount", "100 000 000", "Principal amount must be from 0.00 to 99 999 999.99.", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        open<LoanWindow>("frmLoans");
        messages.clear();
        type(c.field, QString::fromLatin1(c.value));
        test::leave(field<QLineEdit>(c.field));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, QString::fromLatin1(c.text));
        if (*c.title) {
            EXPECT_EQ(messages.messages()[0].title, QString::fromLatin1(c.title));
            EXPECT_EQ(messages.messages()[0].icon, QMessageBox::Critical);
        }
        EXPECT_TRUE(field(c.field)->hasFocus());
    }
    // Only figures within the limits reach the loan.
    EXPECT_LE(state.loan.rate, 50.0);
    EXPECT_LE(state.loan.principal, 99999999.99);
}

TEST_F(BusinessWindowTest, SchedulesFillTheGridAndTheChartOrAreRefused)
{
    state.loan.principal = 10000;
    state.loan.period = 30;
    state.loan.rate = 12;
    LoanWindow& w = open<LoanWindow>("frmLoans");
    auto* grid = field<QTableWidget>("grdPayments");
    auto* panel = field<QFrame>("fraGrid");

    button("cmdAnnAmort")->click();
    ASSERT_TRUE(panel->isVisible());
    ASSERT_EQ(grid->rowCount(), 4); // the heading and years 1, 2 and a part year 3
    EXPECT_EQ(grid->item(1, 1)->text().trimmed(), "3 645.98");
    EXPECT_EQ(grid->item(3, 1)->text().trimmed(), "2 245.64");
    EXPECT_EQ(pointCounts(&w, "chtSchedule"), (std::vector<qsizetype> { 4, 4 }));

    button("cmdMonAmort")->click();
    EXPECT_EQ(grid->rowCount(), 31);
    EXPECT_EQ(grid->item(1, 2)->text().trimmed(), "100.00");
    EXPECT_EQ(pointCounts(&w, "chtSchedule"), (std::vector<qsizetype> { 31, 31 }));

    button("cmdGridClose")->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(button("cmdOk")->hasFocus());

    // Open, the panel keeps the keyboard: Tab goes round its grid and OK,
    // Escape closes it.
    button("cmdMonAmort")->click();
    EXPECT_TRUE(grid->hasFocus());
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(panel->isAncestorOf(QApplication::focusWidget()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());

    // A 600-month schedule fills at once; a change of the loan closes it,
    // never leaving the schedule of other figures on screen.
    type("numPeriod", QStringLiteral("600"));
    button("cmdMonAmort")->click();
    EXPECT_EQ(grid->rowCount(), 601);
    type("numIntRate", QStringLiteral("11"));
    EXPECT_FALSE(panel->isVisible());

    // Twelve months have no annual grid; a zero value has no schedule.
    type("numPeriod", QStringLiteral("12"));
    calculate();
    button("cmdAnnAmort")->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(field("numPrinAmount")->hasFocus());
    type("numIntRate", QStringLiteral("0"));
    button("cmdMonAmort")->click();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(BusinessWindowTest, TheScheduleShowsLinesAtTextHeightAndLeavesNothingEmptyBesideTheFields)
{
    state.loan.principal = 1200000;
    state.loan.period = 240;
    state.loan.rate = 10.5;
    LoanWindow& w = open<LoanWindow>("frmLoans");
    button("cmdMonAmort")->click();
    QCoreApplication::processEvents();
    auto* grid = field<QTableWidget>("grdPayments");
    auto* panel = field<QFrame>("fraGrid");
    auto* chart = field<QChartView>("chtSchedule");
    const auto* area = field<QWidget>("formArea");
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(chart->isVisible());

    // Lines as tall as their text, so the panel shows a good part of the
    // schedule at once.
    EXPECT_LE(grid->rowHeight(1), grid->fontMetrics().height() + 8);
    EXPECT_GE(grid->rowAt(grid->viewport()->height() - 1), 15);

    // The schedule to the right of the fields and their mode's options,
    // from the top of the form to its foot; the picture under the fields,
    // as wide as they are: no part of the form is left empty.
    const QRect fields = field<QRadioButton>("optLoanCalc_3")->parentWidget()->geometry();
    const QRect schedule = panel->geometry();
    const QRect picture = chart->geometry();
    EXPECT_GE(schedule.left(), fields.right());
    EXPECT_LE(schedule.top(), 2);
    EXPECT_GE(schedule.bottom(), area->height() - 3);
    EXPECT_GE(schedule.right(), area->width() - 3);
    EXPECT_GE(picture.top(), fields.bottom());
    EXPECT_LE(picture.left(), 2);
    EXPECT_GE(picture.right(), fields.right() - 2);
    EXPECT_GE(picture.bottom(), area->height() - 3);
    EXPECT_LE(w.width(), 1366);

    // Every figure on the picture's axes is whole.
    for (const QGraphicsItem* item : chart->scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item)) {
            EXPECT_FALSE(text->toPlainText().contains(QStringLiteral("..."))) << text->toPlainText().toStdString();
        }
    }
}

TEST_F(BusinessWindowTest, ALoanPrintsWithItsAnnualScheduleAndChartToPdf)
{
    state.loan.principal = 10000;
    state.loan.period = 30;
    state.loan.rate = 12;
    open<LoanWindow>("frmLoans");
    button("cmdPrint")->click();
    auto* panel = field<QFrame>("fraPrint");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(field<QWidget>("fraIncAmort")->isEnabled());
    field<QCheckBox>("Check1")->click();
    EXPECT_TRUE(field<QRadioButton>("Option1_0")->isChecked());
    button("cmdPD")->click();
    EXPECT_FALSE(panel->isVisible());

    EXPECT_EQ(test::sqlValue(folder.database(), QStringLiteral("SELECT COUNT(*) FROM Amort")).toInt(), 3);
    EXPECT_EQ(test::sqlValue(folder.database(), QStringLiteral("SELECT YearMon FROM Loans")).toString(), "Year");
    EXPECT_TRUE(test::sqlValue(folder.database(), QStringLiteral("SELECT Chart FROM Loans"))
                    .toString()
                    .startsWith("data:image/png"));
    EXPECT_EQ(engine.reportFileName(), folder.file(QStringLiteral("LonrepaA.rpt")));
    const QString printed = test::pdfText(folder.file(QStringLiteral("printed.pdf")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Amortisation schedule by Year"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("3 645.98"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("2 245.64"))) << printed.toStdString();

    // A loan has nothing to do with the tax year.
    EXPECT_FALSE(printed.contains(QStringLiteral("Tax year"))) << printed.toStdString();

    // The preview is titled with the heading of the page it shows.
    const QString heading = QStringLiteral("Monthly repayment of a loan with amortisation");
    EXPECT_TRUE(printed.contains(heading)) << printed.toStdString();
    messages.clear();
    button("cmdPrint")->click();
    button("cmdVR")->click();
    ASSERT_NE(engine.lastPreview(), nullptr);
    EXPECT_TRUE(engine.lastPreview()->windowTitle().startsWith(heading + QStringLiteral(" - ")))
        << engine.lastPreview()->windowTitle().toStdString();
    engine.lastPreview()->close();

    // A zero loan value prints nothing and the panel stays open.
    type("numIntRate", QStringLiteral("0"));
    button("cmdPrint")->click();
    button("cmdVR")->click();
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(BusinessWindowTest, APrintedScheduleRepeatsItsColumnHeadingsOnEveryPage)
{
    state.loan.principal = 1200000;
    state.loan.period = 240;
    state.loan.rate = 10.5;
    open<LoanWindow>("frmLoans");
    button("cmdPrint")->click();
    field<QCheckBox>("Check1")->click();
    field<QRadioButton>("Option1_1")->click();
    button("cmdPD")->click();
    const QStringList pages
        = test::pdfText(folder.file(QStringLiteral("printed.pdf"))).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 4);
    const QRegularExpression headings(QStringLiteral("Month +Capital \\(R\\) +Interest \\(R\\) +Balance \\(R\\)"));
    // The first page holds the loan's figures and the chart, and may hold
    // the schedule's first lines; every later page starts with the headings.
    EXPECT_LE(pages[0].count(headings), 1);
    for (qsizetype p = 1; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(pages[p].count(headings), 1) << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())));
    }
    EXPECT_TRUE(pages.back().contains(QRegularExpression(QStringLiteral("\\n +240 "))));
}

TEST_F(BusinessWindowTest, WithoutTheChartLibraryAWindowSaysWhichFileAndCalculatesWithoutItsPicture)
{
    const QTemporaryDir noLibraries;
    ctx.libraryFolders = { noLibraries.path().toStdString() };
    state.loan.principal = 100000;
    state.loan.period = 240;
    state.loan.rate = 12;
    const QString expected = QStringLiteral("The loan's picture cannot be shown: its library ")
        + noLibraries.filePath(QStringLiteral("nettora-charts.so")) + QStringLiteral(" cannot be loaded (");
    for (const auto& [name, chart] : { std::pair { "frmLoans", "chtSchedule" }, { "frmLoanBuster", "chtBuster" } }) {
        messages.clear();
        open<QWidget>(name);
        ASSERT_EQ(messages.messages().size(), 1u) << name;
        EXPECT_TRUE(messages.messages()[0].text.startsWith(expected)) << messages.messages()[0].text.toStdString();
        EXPECT_NE(field<QWidget>(chart), nullptr) << chart;
        EXPECT_EQ(window->findChild<QChartView*>(), nullptr);
    }
    // The loan calculator, its schedule and its print with the schedule
    // all go on, without the picture.
    open<LoanWindow>("frmLoans");
    EXPECT_EQ(shown("numMonRePay"), "1 101.09");
    button("cmdAnnAmort")->click();
    EXPECT_EQ(field<QTableWidget>("grdPayments")->rowCount(), 21); // the heading and 20 years
    button("cmdGridClose")->click();
    button("cmdPrint")->click();
    field<QCheckBox>("Check1")->click();
    button("cmdPD")->click();
    EXPECT_TRUE(test::pdfText(folder.file(QStringLiteral("printed.pdf"))).contains(QStringLiteral("1 101.09")));
}

TEST_F(BusinessWindowTest, TheLoanBusterShowsTheSavingAndBothBalancesOnOneChart)
{
    LoanBusterWindow& w = open<LoanBusterWindow>("frmLoanBuster");
    // Before a loan is given the chart is its title alone, with no axes
    // marked 0 and 1.
    const auto* view = w.findChild<QChartView*>(QStringLiteral("chtBuster"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->chart()->axes().isEmpty());
    type("numPrinAmount", QStringLiteral("100 000"));
    type("numPeriod", QStringLiteral("240"));
    type("numIntRate", QStringLiteral("12"));
    type("numXtraPay", QStringLiteral("200"));
    calculate();
    EXPECT_EQ(shown("numMonRePay"), "1 101.09");
    EXPECT_EQ(shown("numAns2"), "147");
    EXPECT_EQ(shown("numXtraPay"), "200.34");
    EXPECT_EQ(shown("numAns1_4"), "1 301.43");
    EXPECT_EQ(shown("numAns1_7"), "72 951.03");
    EXPECT_EQ(pointCounts(&w, "chtBuster"), (std::vector<qsizetype> { 241, 148 }));
    // The loan calculator shows the buster's payment next.
    EXPECT_NEAR(state.loan.repayment, 1301.43, 0.005);

    button("cmdPrint")->click();
    EXPECT_NEAR(test::sqlValue(folder.database(), QStringLiteral("SELECT XTotSavings FROM BondBust")).toDouble(),
        72951.03, 0.005);
    button("cmdPD")->click();
    EXPECT_TRUE(test::pdfText(folder.file(QStringLiteral("printed.pdf"))).contains(QStringLiteral("72 951.03")));

    // A one-month loan is repaid in its first month whatever the extra: a
    // clear refusal, not a saving larger than the loan.
    messages.clear();
    type("numPeriod", QStringLiteral("1"));
    calculate();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, QString::fromLatin1(kBusterClearsInFirstMonthMessage));
    EXPECT_EQ(pointCounts(&w, "chtBuster").size(), 1u);

    // Without a principal "&Print" only moves the focus to "&OK".
    type("numPrinAmount", QStringLiteral("0"));
    calculate();
    button("cmdPrint")->click();
    EXPECT_FALSE(field<QFrame>("fraPrint")->isVisible());
    EXPECT_TRUE(button("cmdOk")->hasFocus());
}

TEST_F(BusinessWindowTest, TheLoanComparisonFillsItsSevenByFourGrid)
{
    open<LoanComparisonWindow>("frmLoanComp");
    type("numBAmt", QStringLiteral("100 000"));
    type("numIntRate", QStringLiteral("12"));
    calculate();
    auto* grid = field<QTableWidget>("grdPayments");
    ASSERT_EQ(grid->rowCount(), 7);
    ASSERT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->item(0, 1)->text(), "Monthly repayment");
    EXPECT_EQ(grid->item(4, 0)->text(), "20 yrs.");
    EXPECT_EQ(grid->item(4, 1)->text().trimmed(), "1 101.09");
    EXPECT_EQ(grid->item(6, 3)->text().trimmed(), "370 300.53");

    // Ctrl+A, Ctrl+C copy the grid as a spreadsheet pastes it; a part of it
    // comes with its heading.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0].split(QLatin1Char('\t')).value(1), "Monthly repayment");
    // The figure alone: the blanks that line it up on screen stay there.
    EXPECT_EQ(lines[4].split(QLatin1Char('\t')).value(1), "1 101.09");
    grid->clearSelection();
    grid->setCurrentCell(4, 1);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        QStringList({ QStringLiteral("Monthly repayment"), grid->item(4, 1)->text().trimmed() }));

    button("cmdPrint")->click();
    EXPECT_NEAR(
        test::sqlValue(folder.database(), QStringLiteral("SELECT Total6 FROM BondComp")).toDouble(), 370300.53, 0.005);
    button("cmdPrintCancel")->click();

    type("numIntRate", QStringLiteral("0"));
    calculate();
    EXPECT_EQ(grid->item(1, 2)->text().trimmed(), "-100 000.00");
    button("cmdPrint")->click();
    EXPECT_FALSE(field<QFrame>("fraPrint")->isVisible());
    EXPECT_TRUE(button("cmdOk")->hasFocus());

    // A field left empty shows the 0 it reads as.
    type("numBAmt", QString());
    test::leave(field<QLineEdit>("numBAmt"));
    EXPECT_EQ(shown("numBAmt"), "0.00");
}

TEST_F(BusinessWindowTest, DailyBalanceCountsTheDaysAndItsSpinButtonsWrap)
{
    DailyBalanceWindow& w = open<DailyBalanceWindow>("frmDayBal");
    type("numCapAmount", QStringLiteral("100 000"));
    type("dtStartDate", QStringLiteral("01/03/2014"));
    type("dtEndDate", QStringLiteral("28/02/2015"));
    type("numIntRate", QStringLiteral("10"));
    calculate();
    EXPECT_EQ(shown("numAnsDB2"), "364");
    EXPECT_EQ(shown("numAnsDB1"), "9 972.60");

    const struct {
        const char* rate;
        bool up;
        const char* after;
        int beeps;
    } spins[] = { { "0.25", false, "40.000", 1 }, { "40", true, "0.250", 0 }, { "0.1", false, "40.000", 1 },
        { "0", true, "0.000", 0 } };
    for (const auto& s : spins) {
        SCOPED_TRACE(s.rate);
        type("numIntRate", QString::fromLatin1(s.rate));
        const int before = w.beeps();
        spin("spRate", s.up);
        EXPECT_EQ(shown("numIntRate"), QString::fromLatin1(s.after));
        EXPECT_EQ(w.beeps() - before, s.beeps);
        EXPECT_TRUE(button("cmdOk")->hasFocus());
    }

    // The end date spins a day at a time, never before the start date.
    type("dtEndDate", QStringLiteral("01/03/2014"));
    spin("spDate", false);
    EXPECT_EQ(shown("dtEndDate"), "01/03/2014");
    EXPECT_EQ(shown("numAnsDB2"), "0");
    spin("spDate", true);
    EXPECT_EQ(shown("dtEndDate"), "02/03/2014");
    EXPECT_EQ(shown("numAnsDB2"), "1");

    // An end date more than 30 years on is refused with the start date.
    messages.clear();
    type("dtEndDate", QStringLiteral("04/03/2044"));
    test::leave(field<QLineEdit>("dtEndDate"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "The date entered is more than 30 years(360 months) after 01/03/2014.");
    EXPECT_EQ(messages.messages()[0].title, "DATE OUT OF RANGE");

    // Without an end date Calculate does nothing.
    type("dtEndDate", QString());
    type("numCapAmount", QStringLiteral("5"));
    calculate();
    EXPECT_EQ(shown("numAnsDB2"), "1");
}

TEST_F(BusinessWindowTest, InflationProjectsAndItsSpinButtonsWrap)
{
    InflationWindow& w = open<InflationWindow>("frmInflation");
    type("numPresCost", QStringLiteral("10 000"));
    type("numPeriod", QStringLiteral("10"));
    type("numInflaRate", QStringLiteral("6"));
    calculate();
    EXPECT_EQ(shown("numAns1"), "17 908");
    EXPECT_EQ(shown("numAns2"), "5 584");

    const struct {
        const char* spin;
        const char* field;
        const char* from;
        bool up;
        const char* after;
        int beeps;
    } spins[] = {
        { "spPeriod", "numPeriod", "1", false, "40", 1 },
        { "spPeriod", "numPeriod", "40", true, "1", 0 },
        { "spInflation", "numInflaRate", "-5", false, "30.000", 0 },
        { "spInflation", "numInflaRate", "30", true, "-5.000", 0 },
        { "spInflation", "numInflaRate", "-0.25", true, "0.000", 1 },
    };
    for (const auto& s : spins) {
        SCOPED_TRACE(std::string(s.spin) + " from " + s.from);
        type(s.field, QString::fromLatin1(s.from));
        const int before = w.beeps();
        spin(s.spin, s.up);
        EXPECT_EQ(shown(s.field), QString::fromLatin1(s.after));
        EXPECT_EQ(w.beeps() - before, s.beeps);
    }

    type("numPresCost", QStringLiteral("1 000 000"));
    type("numPeriod", QStringLiteral("40"));
    type("numInflaRate", QStringLiteral("40"));
    calculate();
    EXPECT_TRUE(field<QLabel>("Label2_12")->isVisible());
    EXPECT_FALSE(field("numAns1")->isVisible());
    button("cmdPrint")->click();
    EXPECT_FALSE(field<QFrame>("fraPrint")->isVisible());
    EXPECT_TRUE(button("cmdOk")->hasFocus());

    messages.clear();
    type("numInflaRate", QStringLiteral("41"));
    test::leave(field<QLineEdit>("numInflaRate"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "The range of the Inflation Rate is between -5% and 40%");

    type("numInflaRate", QStringLiteral("6"));
    type("numPeriod", QStringLiteral("10"));
    type("numPresCost", QStringLiteral("10 000"));
    calculate();
    button("cmdPrint")->click();
    button("cmdPD")->click();
    EXPECT_TRUE(test::pdfText(folder.file(QStringLiteral("printed.pdf"))).contains(QStringLiteral("17 908")));
}

} // namespace
} // namespace nettora
