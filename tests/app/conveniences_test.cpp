// What every calculator window offers beyond its calculation, through the
// main window: keeping a calculation in a file and opening it again, the
// inputs a window remembers between runs, copying a window's figures, the
// Window menu, and names for a screen reader.
#include "app/base/preferences.h"
#include "app/shell/calculator_windows.h"
#include "app/shell/main_window.h"
#include "app/widgets/calculator_window.h"
#include "app_test_support.h"
#include "core/car/company_car_register_json.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace nettora {
namespace {

using Typed = std::vector<std::pair<const char*, const char*>>;

class ConveniencesTest : public ::testing::Test {
protected:
    test::ProgramFolder folder;
    ProgramState state;
    test::MessageCapture messages;
    std::unique_ptr<MainWindow> main;
    QString inputs = folder.file(QStringLiteral("Inputs"));

    void SetUp() override { startMain(); }

    void startMain()
    {
        main = test::startMainWindow(folder, state, folder.paths(), MainWindowOptions { {}, {}, inputs });
    }

    CalculatorWindow* open(const char* name)
    {
        auto* w = qobject_cast<CalculatorWindow*>(main->openCalculator(QString::fromLatin1(name)));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    static void type(QWidget* window, const char* name, const char* text)
    {
        auto* f = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(f, nullptr) << name;
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, QString::fromUtf8(text));
        // Left, as the user leaves it before reading the figures.
        f->clearFocus();
    }

    static QString shown(QWidget* window, const char* name)
    {
        auto* f = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        return f ? f->text() : QStringLiteral("(missing)");
    }

    QAction* action(const char* name) const { return main->findChild<QAction*>(QString::fromLatin1(name)); }

    // Every field the window shows, as its copied table.
    static QString figures(CalculatorWindow* w)
    {
        QString text = w->resultsText();
        return text.mid(text.indexOf(QLatin1Char('\n')) + 1);
    }
};

// A window of each kind of form, with what a user types into it.
struct WindowCase {
    const char* window;
    Typed typed;
};

const WindowCase kWindows[] = {
    { "frmMonthly",
        { { "silgEdit9", "40" }, { "silgEdit10", "20000.50" }, { "numEmpEEMedAidCont", "1500" },
            { "numMedAidBens", "2" }, { "dtMStartDate", "05/03/2014" } } },
    { "frmAnnual", { { "silgEdit1", "66" }, { "silgEdit2", "300000" }, { "numAnnCalcBens(3)", "3" } } },
    { "frmNettoraMon",
        { { "numAge", "40" }, { "numNetMonSalReq", "10000" }, { "txtOtherDet_0", "Union fees" },
            { "numOtherDet_0", "120" } } },
    { "frmBrizzTax", { { "sidbEdit1(0)", "240000" }, { "sidbEdit1(1)", "70" } } },
    { "frmCarAll1",
        { { "Text1", "Polo" }, { "silgEdit1", "200000" }, { "silgEdit2", "60000" }, { "silgEdit3", "40000" },
            { "silgEdit4", "10000" }, { "silgEdit5", "18000" } } },
    { "frmLoans", { { "numPrinAmount", "1200000" }, { "numPeriod", "240" }, { "numIntRate", "10.5" } } },
    { "frmDayBal",
        { { "numCapAmount", "100000" }, { "dtStartDate", "01/03/2014" }, { "dtEndDate", "28/02/2015" },
            { "numIntRate", "10" } } },
    { "frmInflation", { { "numPresCost", "10000" }, { "numPeriod", "10" }, { "numInflaRate", "6" } } },
};

TEST_F(ConveniencesTest, ACalculationSavedAndOpenedAgainGivesTheSameFigures)
{
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.window);
        CalculatorWindow* w = open(c.window);
        for (const auto& [name, text] : c.typed)
            type(w, name, text);
        ASSERT_TRUE(w->calculate());
        const QString before = figures(w);
        const QString file = folder.file(QStringLiteral("%1.nettora").arg(QString::fromLatin1(c.window)));
        ASSERT_EQ(main->saveCalculationFile(file), QString());

        w->clearInputs();
        ASSERT_TRUE(main->windows().close(QString::fromLatin1(c.window)));
        ASSERT_EQ(main->openCalculationFile(file).toStdString(), "");
        auto* again = qobject_cast<CalculatorWindow*>(main->windows().window(QString::fromLatin1(c.window)));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(figures(again).toStdString(), before.toStdString());
        EXPECT_TRUE(Preferences(folder.file(QStringLiteral("preferences.ini"))).recentCalculations().contains(file));
    }
    EXPECT_TRUE(messages.messages().empty());
}

// A kept calculation is the command line's too: the company car's register
// travels whole, and nettora-cli --inputs gives the window's figures.
TEST_F(ConveniencesTest, AKeptCalculationCarriesTheRegisterAndRunsOnTheCommandLine)
{
    state.companyCars = readCompanyCarRegister(R"({"Actual3802": 126000, "vehicles": [
        {"CCRegNumber": "CA 1", "CCPrice": 300000, "TotalDistance": 40000, "BusDistance": 30000, "BussMilage": 1},
        {"CCRegNumber": "CA 2", "CCPrice": 450000, "TotalDistance": 20000, "BusDistance": 5000, "BussMilage": 1,
         "MaintIncluded": 1}]})");
    CalculatorWindow* car = open("frmCompCar");
    ASSERT_TRUE(car->calculate());
    const QString carFigures = figures(car);
    const QString carFile = folder.file(QStringLiteral("cars.nettora"));
    ASSERT_EQ(main->saveCalculationFile(carFile), QString());
    ASSERT_TRUE(main->windows().close(QStringLiteral("frmCompCar")));
    state.companyCars = {};
    ASSERT_EQ(main->openCalculationFile(carFile).toStdString(), "");
    auto* again = qobject_cast<CalculatorWindow*>(main->windows().window(QStringLiteral("frmCompCar")));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(figures(again).toStdString(), carFigures.toStdString());
    EXPECT_EQ(state.companyCars.vehicleCount, 2);

    CalculatorWindow* loan = open("frmLoans");
    for (const auto& [name, text] :
        Typed { { "numPrinAmount", "1200000" }, { "numPeriod", "240" }, { "numIntRate", "10,5" } })
        type(loan, name, text);
    ASSERT_TRUE(loan->calculate());
    const QString loanFile = folder.file(QStringLiteral("loan.nettora"));
    ASSERT_EQ(main->saveCalculationFile(loanFile), QString());

    const auto cli = [this](const char* calculator, const QString& file) {
        QProcess p;
        p.start(QStringLiteral(NETTORA_PROGRAM_DIR "/nettora-cli"),
            { QString::fromLatin1(calculator), QStringLiteral("--inputs"), file, QStringLiteral("--json"),
                QStringLiteral("--program-folder"), folder.path() });
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    };
    const auto cents = [](double v) { return QString::number(v, 'f', 2); };
    EXPECT_EQ(cents(cli("company-car", carFile)["TotAdjustTaxableInc"].toDouble()),
        shown(again, "numTotAdjustTaxableInc").remove(QLatin1Char(' ')));
    EXPECT_EQ(
        cents(cli("loan", loanFile)["LoanRepayment"].toDouble()), shown(loan, "numMonRePay").remove(QLatin1Char(' ')));
    EXPECT_TRUE(messages.messages().empty());
}

// A refused figure is told once and keeps the focus in its field, but
// locks nothing: menus, other windows and closing work, and the message
// leaves the window that raised it in front.
TEST_F(ConveniencesTest, ARefusedFigureIsToldOnceAndLocksNothing)
{
    open("frmWeekly");
    CalculatorWindow* loans = open("frmLoans");
    auto* rate = loans->findChild<QLineEdit*>(QStringLiteral("numIntRate"));
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("60"));
    rate->clearFocus();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("The maximum interest rate allowed is 50%"));
    EXPECT_EQ(main->activeCalculator(), loans);

    // Calculate refuses while the field holds it, and says so again.
    EXPECT_FALSE(loans->calculate());
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(main->activeCalculator(), loans);

    action("mnuCascade")->trigger();
    open("frmWeekly");
    EXPECT_TRUE(main->windows().close(QStringLiteral("frmLoans")));
    EXPECT_EQ(messages.messages().size(), 2u) << "told again only by Calculate";
    EXPECT_LE(state.loan.rate, 50.0);
}

TEST_F(ConveniencesTest, ADamagedForeignOrLaterFileIsRefusedNamingItAndNothingChanges)
{
    CalculatorWindow* w = open("frmMonthly");
    type(w, "silgEdit9", "40");
    type(w, "silgEdit10", "20000");
    ASSERT_TRUE(w->calculate());
    const QString before = figures(w);
    const struct {
        const char* content;
        const char* says;
    } cases[] = {
        { "{ not json", "is damaged" },
        { R"({"something": "else"})", "is not a calculation saved by Nettora 2015" },
        { R"({"file": "Nettora 2015 calculation", "version": 2, "calculator": "period", "inputs": {}})",
            "later version" },
        { R"({"file": "Nettora 2015 calculation", "version": 1, "calculator": "payslips", "inputs": {}})",
            "calculator this program does not have" },
        { R"({"file": "Nettora 2015 calculation", "version": 1, "calculator": "period",
              "inputs": {"kind": "monthly", "salary": 5, "age": 200}})",
            "Age must be a whole number from 0 to 150." },
        { R"({"file": "Nettora 2015 calculation", "version": 1, "calculator": "period",
              "inputs": {"kind": "monthly", "salary": "1,234,5"}})",
            "'1,234,5' is not an amount" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        messages.clear();
        const QString path = folder.file(QStringLiteral("bad.nettora"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        const QString said = main->openCalculationFile(path);
        EXPECT_TRUE(said.contains(QStringLiteral("bad.nettora"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(figures(w).toStdString(), before.toStdString());
    }
    // A file another window was opened for goes with it.
    EXPECT_EQ(main->windows().window(QStringLiteral("frmAnnual")), nullptr);
}

TEST_F(ConveniencesTest, AFailedSaveSaysWhyAndLeavesTheOldFile)
{
    CalculatorWindow* w = open("frmBrizzTax");
    type(w, "sidbEdit1(0)", "100000");
    const QString file = folder.file(QStringLiteral("kept.nettora"));
    ASSERT_EQ(main->saveCalculationFile(file), QString());
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray old = kept.readAll();
    kept.close();

    // A folder in the file's place cannot be written over.
    const QString blocked = folder.file(QStringLiteral("blocked.nettora"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    const QString said = main->saveCalculationFile(blocked);
    EXPECT_TRUE(said.contains(QStringLiteral("blocked.nettora"))) << said.toStdString();
    EXPECT_EQ(messages.messages().size(), 1u);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
}

TEST_F(ConveniencesTest, AWindowReopensNextRunWithWhatWasTypedInItLastTime)
{
    CalculatorWindow* w = open("frmMonthly");
    type(w, "silgEdit9", "40");
    type(w, "silgEdit10", "18000");
    ASSERT_TRUE(w->calculate());
    const QString before = figures(w);
    main->close();
    main.reset();
    EXPECT_TRUE(QFileInfo::exists(QDir(inputs).filePath(QStringLiteral("frmMonthly.nettora"))));

    startMain();
    w = open("frmMonthly");
    EXPECT_EQ(figures(w).toStdString(), before.toStdString());
    EXPECT_EQ(shown(w, "silgEdit10"), QStringLiteral("18 000"));

    // Clear Inputs puts the window back as it opens; Initialise All
    // forgets what it kept.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    action("mnuClearInputs")->trigger();
    EXPECT_EQ(shown(w, "silgEdit10"), QStringLiteral("0"));
    EXPECT_EQ(shown(w, "numTaxLiability"), QString());
    type(w, "silgEdit10", "5000");
    action("mnuNew")->trigger();
    EXPECT_FALSE(QFileInfo::exists(QDir(inputs).filePath(QStringLiteral("frmMonthly.nettora"))));
    w = open("frmMonthly");
    EXPECT_EQ(shown(w, "silgEdit10"), QStringLiteral("0"));
}

// The payroll run is no one calculation: closing and reopening it keeps
// nothing and tells nothing, and Save Calculation says why it saves none.
TEST_F(ConveniencesTest, ThePayrollRunIsNotKeptAsACalculation)
{
    CalculatorWindow* w = open("frmPayrollRun");
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    action("mnuSaveCalc")->trigger();
    ASSERT_EQ(messages.messages().size(), 1U);
    EXPECT_TRUE(messages.messages().front().text.contains(QStringLiteral("not kept")));
    messages.clear();
    main->close();
    main.reset();
    EXPECT_FALSE(QFileInfo::exists(QDir(inputs).filePath(QStringLiteral("frmPayrollRun.nettora"))));
    startMain();
    open("frmPayrollRun");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ConveniencesTest, CopyResultsGivesTheCaptionThenEachFieldAndItsValueTabSeparated)
{
    CalculatorWindow* w = open("frmMonthly");
    type(w, "silgEdit9", "40");
    type(w, "silgEdit10", "20000");
    ASSERT_TRUE(w->calculate());
    action("mnuCopyResults")->trigger();
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines.front(), QStringLiteral("Monthly"));
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].count(QLatin1Char('\t')), 1) << lines[i].toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Salary/remuneration\t20 000")));
    EXPECT_TRUE(lines.contains(QStringLiteral("UIF contribution Employee\t148.72")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Total tax deduction\t") + shown(w, "numTaxLiability")));
}

TEST_F(ConveniencesTest, TheWindowMenuListsTheOpenCalculatorsWithTheActiveOneChecked)
{
    open("frmMonthly");
    open("frmBrizzTax");
    QMenu* menu = main->findChild<QMenu*>(QStringLiteral("mnuWindow"));
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QAction* first = main->findChild<QAction*>(QStringLiteral("mnuWindow_1"));
    QAction* second = main->findChild<QAction*>(QStringLiteral("mnuWindow_2"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("&1 Monthly"));
    EXPECT_FALSE(first->isChecked());
    EXPECT_TRUE(second->isChecked());
    first->trigger();
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmMonthly"));
    // Listing again replaces the list rather than adding to it.
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions().size(), 6);
    action("mnuCloseAll")->trigger();
    EXPECT_EQ(main->activeCalculator(), nullptr);
    EXPECT_FALSE(action("mnuSaveCalc")->isEnabled());
}

TEST_F(ConveniencesTest, EveryControlOfEveryCalculatorWindowHasANameForAScreenReader)
{
    for (const WindowEntry& entry : calculatorWindows()) {
        const QString& name = entry.name;
        SCOPED_TRACE(name.toStdString());
        QWidget* w = main->openCalculator(name);
        ASSERT_NE(w, nullptr);
        for (QWidget* control : w->findChildren<QWidget*>()) {
            const bool reached = control->focusPolicy() != Qt::NoFocus && !control->isHidden();
            if (!reached || !(qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractButton*>(control)))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty())
                << control->objectName().toStdString() << " " << control->metaObject()->className();
        }
        main->windows().close(name);
    }
}

} // namespace
} // namespace nettora
