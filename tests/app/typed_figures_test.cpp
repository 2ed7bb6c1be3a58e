// A figure the user types reaches the calculation as typed, or not at all:
// a refused entry never leaves a part of itself behind, no key is dropped,
// cents are kept, typing goes to its field while a panel is open, and the
// windows give the command line's figures for the same inputs.
#include "app/shell/main_window.h"
#include "app/widgets/calculator_window.h"
#include "app/widgets/edit_field.h"
#include "app_test_support.h"
#include "core/period/period_fields.h"
#include "core/period/period_windows.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace nettora {
namespace {

using Typed = std::vector<std::pair<const char*, const char*>>;

struct CliRun {
    int status = -1;
    QJsonObject figures;
    QString error;
};

class TypedFiguresTest : public ::testing::Test {
protected:
    test::ProgramFolder folder;
    ProgramState state;
    test::MessageCapture messages;
    std::unique_ptr<MainWindow> main = test::startMainWindow(
        folder, state, folder.paths(), MainWindowOptions { {}, {}, folder.file(QStringLiteral("Inputs")) });

    CalculatorWindow* open(const char* name)
    {
        auto* w = qobject_cast<CalculatorWindow*>(main->openCalculator(QString::fromLatin1(name)));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    static QLineEdit* field(QWidget* window, const char* name)
    {
        auto* f = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }

    // Types over what the field holds, the way Tab leaves it selected.
    static QLineEdit* type(QWidget* window, const char* name, const char* text)
    {
        QLineEdit* f = field(window, name);
        f->setFocus(Qt::TabFocusReason);
        f->selectAll();
        QTest::keyClicks(f, QString::fromUtf8(text));
        return f;
    }

    static void typeAndLeave(QWidget* window, const Typed& typed)
    {
        for (const auto& [name, text] : typed)
            type(window, name, text)->clearFocus();
    }

    static QString shown(QWidget* window, const char* name)
    {
        QLineEdit* f = field(window, name);
        return f ? f->text() : QString();
    }

    // Every figure the window shows, as its copied table.
    static QString figures(CalculatorWindow* w)
    {
        const QString text = w->resultsText();
        return text.mid(text.indexOf(QLatin1Char('\n')) + 1);
    }

    CliRun cli(const char* calculator, QStringList args) const
    {
        args.prepend(QString::fromLatin1(calculator));
        args << QStringLiteral("--json") << QStringLiteral("--program-folder") << folder.path();
        QProcess p;
        p.start(QStringLiteral(NETTORA_CLI), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return { p.exitCode(), QJsonDocument::fromJson(p.readAllStandardOutput()).object(),
            QString::fromUtf8(p.readAllStandardError()) };
    }

    static QString cents(double v) { return QString::number(v, 'f', 2); }
    static QString plain(QString shownText) { return shownText.remove(QLatin1Char(' ')); }
};

// A figure refused on Enter stays as typed, marked, until the window is left;
// coming back shows the figure the window last took and calculates with,
// and closing keeps that one, never a part of what was typed (75 as 7).
TEST_F(TypedFiguresTest, ARefusedFigureComesBackAsTheLastOneTakenNeverShortened)
{
    const Typed loan { { "numPrinAmount", "1200000" }, { "numPeriod", "240" }, { "numIntRate", "10.5" } };
    const struct {
        const char* window;
        Typed before;
        const char* field;
        const char* refused;
        const char* message; // nullptr: the field's limits, named
        const char* back;
    } cases[] = {
        { "frmLoans", loan, "numIntRate", "75", "The maximum interest rate allowed is 50%", "10.500" },
        { "frmLoans", loan, "numIntRate", "60", "The maximum interest rate allowed is 50%", "10.500" },
        { "frmLoans", loan, "numPeriod", "9999", "The maximum period  allowed is 600 months", "240" },
        { "frmBrizzTax", { { "sidbEdit1(0)", "240000" }, { "sidbEdit1(1)", "40" } }, "sidbEdit1(0)", "3000000000000",
            nullptr, "240 000.00" },
        { "frmDayBal",
            { { "numCapAmount", "100000" }, { "dtStartDate", "01/03/2014" }, { "dtEndDate", "28/02/2015" },
                { "numIntRate", "10" } },
            "numIntRate", "600", "The maximum Interest Rate allowed is 40%", "10.000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.refused);
        CalculatorWindow* w = open(c.window);
        typeAndLeave(w, c.before);
        ASSERT_TRUE(w->calculate());
        const QString before = figures(w);
        messages.clear();

        QLineEdit* f = type(w, c.field, c.refused);
        QTest::keyClick(f, Qt::Key_Return);
        ASSERT_EQ(messages.messages().size(), 1u);
        if (c.message) {
            EXPECT_EQ(messages.messages()[0].text, QString::fromLatin1(c.message));
        }
        EXPECT_EQ(f->text(), QString::fromLatin1(c.refused));
        EXPECT_TRUE(static_cast<EditField*>(f)->holdsRefusedEntry());
        EXPECT_TRUE(w->isVisible()); // Enter calculated nothing and closed nothing

        open("frmWeekly");
        ASSERT_EQ(open(c.window), w);
        EXPECT_EQ(shown(w, c.field), QString::fromLatin1(c.back));
        EXPECT_EQ(figures(w), before);

        ASSERT_TRUE(main->windows().close(QString::fromLatin1(c.window)));
        CalculatorWindow* again = open(c.window);
        EXPECT_EQ(shown(again, c.field), QString::fromLatin1(c.back));
        EXPECT_EQ(messages.messages().size(), 1u);
        ASSERT_TRUE(main->windows().close(QString::fromLatin1(c.window)));
    }
}

// Text that is no number as the program reads one is refused in a window
// as on the command line, the window naming its field; a script's exponent
// form is read as the same number in both.
TEST_F(TypedFiguresTest, TextThatIsNoNumberIsRefusedNamingTheFieldAsOnTheCommandLine)
{
    CalculatorWindow* w = open("frmMonthly");
    type(w, "silgEdit9", "40")->clearFocus();
    QLineEdit* salary = type(w, "silgEdit10", "18 5OO");
    EXPECT_EQ(salary->text(), QStringLiteral("18 5OO"));
    salary->clearFocus();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Salary/remuneration: '18 5OO' is not a number"));
    EXPECT_FALSE(w->calculate());
    const CliRun refused = cli("period", { "--kind", "monthly", "--age", "40", "--salary", "18 5OO" });
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("'18 5OO' is not a number"))) << refused.error.toStdString();

    messages.clear();
    type(w, "silgEdit10", "1e5")->clearFocus();
    EXPECT_EQ(shown(w, "silgEdit10"), QStringLiteral("100 000"));
    ASSERT_TRUE(w->calculate());
    const CliRun read = cli("period", { "--kind", "monthly", "--age", "40", "--salary", "1e5" });
    ASSERT_EQ(read.status, 0) << read.error.toStdString();
    EXPECT_EQ(cents(read.figures["numTaxLiability"].toDouble()), plain(shown(w, "numTaxLiability")));
    EXPECT_TRUE(messages.messages().empty());
}

// Cents typed into a pay-period window are kept and calculated with: the
// window gives the command line's figure for the same salary.
TEST_F(TypedFiguresTest, EveryPayPeriodWindowKeepsTheCentsItIsGiven)
{
    for (const PeriodKind kind :
        { PeriodKind::Annual, PeriodKind::Monthly, PeriodKind::Fortnightly, PeriodKind::Weekly, PeriodKind::Daily }) {
        const PeriodWindow& kindWindow = periodWindow(kind);
        const PeriodFields& f = periodFields(kind);
        const std::string name(kindWindow.windowName);
        SCOPED_TRACE(name);
        CalculatorWindow* w = open(name.c_str());
        const std::string age(f.age.name);
        const std::string salary(f.salary.name);
        const std::string bonus(f.bonus.name);
        typeAndLeave(w, { { age.c_str(), "40" }, { salary.c_str(), "20000.50" }, { bonus.c_str(), "1000,25" } });
        EXPECT_EQ(shown(w, salary.c_str()), QStringLiteral("20 000.50"));
        EXPECT_EQ(plain(shown(w, bonus.c_str())), QStringLiteral("1000.25"));
        ASSERT_TRUE(w->calculate());
        const CliRun run = cli("period",
            { "--kind", QString::fromLatin1(kindWindow.name.data(), static_cast<qsizetype>(kindWindow.name.size())),
                "--age", "40", "--salary", "20000.50", "--bonus", "1000.25" });
        ASSERT_EQ(run.status, 0) << run.error.toStdString();
        const std::string total(f.totalTaxDeduction.name);
        EXPECT_EQ(cents(run.figures[QString::fromStdString(total)].toDouble()), plain(shown(w, total.c_str())));
        ASSERT_TRUE(main->windows().close(QString::fromStdString(name)));
    }
    EXPECT_TRUE(messages.messages().empty());
}

// With the schedule open, typing into a field of the loan edits that field:
// the schedule closes on the first key, every key lands in the field, and
// Enter calculates instead of closing the window.
TEST_F(TypedFiguresTest, TypingIntoALoanFieldWithTheScheduleOpenEditsTheField)
{
    CalculatorWindow* w = open("frmLoans");
    typeAndLeave(w, { { "numPrinAmount", "1200000" }, { "numPeriod", "240" }, { "numIntRate", "10.5" } });
    ASSERT_TRUE(w->calculate());
    w->findChild<QPushButton*>(QStringLiteral("cmdMonAmort"))->click();
    QWidget* schedule = w->findChild<QWidget*>(QStringLiteral("fraGrid"));
    ASSERT_TRUE(schedule->isVisible());

    QLineEdit* principal = field(w, "numPrinAmount");
    principal->setFocus(Qt::MouseFocusReason);
    principal->selectAll();
    QTest::keyClicks(principal, QStringLiteral("650000"));
    EXPECT_FALSE(schedule->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), principal);
    EXPECT_EQ(principal->text(), QStringLiteral("650000"));
    QTest::keyClick(principal, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(principal->text(), QStringLiteral("650 000.00"));
    const CliRun run
        = cli("loan", { "--solve", "repayment", "--principal", "650000", "--period", "240", "--rate", "10.5" });
    ASSERT_EQ(run.status, 0) << run.error.toStdString();
    EXPECT_EQ(cents(run.figures["LoanRepayment"].toDouble()), plain(shown(w, "numMonRePay")));

    // Where the program puts the focus (a mode chosen, a panel closed) the
    // figure is selected, so a key replaces it rather than adding a decimal.
    principal->clearFocus();
    principal->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(principal, QStringLiteral("7"));
    EXPECT_EQ(principal->text(), QStringLiteral("7"));
    // A figure typed after the last decimal is kept as typed, never rounded
    // into another.
    principal->setText(QStringLiteral("1 200 000.00"));
    principal->end(false);
    QTest::keyClicks(principal, QStringLiteral("7"));
    principal->clearFocus();
    EXPECT_EQ(principal->text(), QStringLiteral("1 200 000.007"));
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
} // namespace nettora
