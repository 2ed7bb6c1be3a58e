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
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace nettora {
namespace {

using Typed = std::vector<std::pair<const char*, const char*>>;

// Runs the real main window over a program folder of its own. The members are destroyed in reverse
// order, so the main window goes before the message capture, the state and the folder it works
// with, and inputs can use folder because folder is declared first. Keep that order when adding
// members.
class ConveniencesTest : public ::testing::Test {
protected:
    test::ProgramFolder folder;
    ProgramState state;
    test::MessageCapture messages;
    std::unique_ptr<MainWindow> main;
    // The folder where windows leave their inputs between runs. It lies inside the test's folder,
    // so a main window started later in the same test finds what the earlier one wrote.
    QString inputs = folder.file(QStringLiteral("Inputs"));

    void SetUp() override { startMain(); }

    // Separate from SetUp so that a test can close and reset the main window and then call this
    // for a second run over the same folder, paths and kept inputs.
    void startMain()
    {
        main = test::startMainWindow(folder, state, folder.paths(), MainWindowOptions { {}, {}, inputs });
    }

    CalculatorWindow* open(const char* name)
    {
        // A window that is missing or of another type gives null from the cast and is recorded as
        // a failure. The check is not fatal because gtest's ASSERT cannot be used in a function
        // that returns a value.
        auto* w = qobject_cast<CalculatorWindow*>(main->openCalculator(QString::fromLatin1(name)));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    static void type(QWidget* window, const char* name, const char* text)
    {
        // ASSERT in a helper ends the helper and not the test, so a misspelled field name is
        // reported here while the test itself goes on.
        auto* f = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(f, nullptr) << name;
        f->setFocus();
        // Selecting the old text makes the keystrokes replace it. Otherwise typing 40 into a field
        // that shows 0 would add to the 0.
        f->selectAll();
        QTest::keyClicks(f, QString::fromUtf8(text));
        // Left, as the user leaves it before reading the figures.
        f->clearFocus();
    }

    // Types into a field, or clicks a button ("cmdFinCharge": the text is
    // not read).
    static void enter(QWidget* window, const char* name, const char* text)
    {
        // Buttons are looked for first, so one list of name and text pairs can mix typing with
        // clicks. For a click the text is left empty.
        if (auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(name)))
            b->click();
        else
            type(window, name, text);
    }

    static QString shown(QWidget* window, const char* name)
    {
        auto* f = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        // The marker makes a missing field differ from an empty one. A test that expects an empty
        // field then fails with a readable value instead of passing.
        return f ? f->text() : QStringLiteral("(missing)");
    }

    QAction* action(const char* name) const { return main->findChild<QAction*>(QString::fromLatin1(name)); }

    // Every field the window shows, as its copied table.
    static QString figures(CalculatorWindow* w)
    {
        QString text = w->resultsText();
        // Drops the first line, which is the window's caption, and keeps the lines of field and
        // value. Without a line break indexOf gives -1, so mid starts at 0 and the text is
        // returned whole.
        return text.mid(text.indexOf(QLatin1Char('\n')) + 1);
    }
};

// A window of each kind of form, with what a user types into it.
struct WindowCase {
    const char* window;
    // Pairs of a field's object name and the text for it, typed in the order given.
    Typed typed;
};

// A register of two cars, one with its maintenance in the price.
constexpr const char* kTwoCars = R"({"Actual3802": 126000, "vehicles": [
    {"CCRegNumber": "CA 1", "CCPrice": 300000, "TotalDistance": 40000, "BusDistance": 30000, "BussMilage": 1},
    {"CCRegNumber": "CA 2", "CCPrice": 450000, "TotalDistance": 20000, "BusDistance": 5000, "BussMilage": 1,
     "MaintIncluded": 1}]})";

// The entries differ in the kinds of field they fill: whole numbers, decimals, free text and
// dates, with object names that carry an index in brackets or after an underscore. A new kind of
// form needs an entry here to have its round trip checked.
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
        // Must succeed before the figures are taken, otherwise the comparison could be between two
        // windows that show no results.
        ASSERT_TRUE(w->calculate());
        const QString before = figures(w);
        const QString file = folder.file(QStringLiteral("%1.nettora").arg(QString::fromLatin1(c.window)));
        // Saving and opening both return the reason for a failure, and an empty text means
        // success.
        ASSERT_EQ(main->saveCalculationFile(file), QString());

        // A window remembers its inputs when it closes. Clearing them first means that the figures
        // seen after reopening have to come from the file.
        w->clearInputs();
        ASSERT_TRUE(main->windows().close(QString::fromLatin1(c.window)));
        ASSERT_EQ(main->openCalculationFile(file).toStdString(), "");
        // The window is looked up again because the one behind w was closed. Opening the file is
        // what must have brought it back.
        auto* again = qobject_cast<CalculatorWindow*>(main->windows().window(QString::fromLatin1(c.window)));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(figures(again).toStdString(), before.toStdString());
        // A new Preferences object is made on the settings file, so the check does not lean on
        // anything the main window holds in memory.
        EXPECT_TRUE(Preferences(folder.file(QStringLiteral("preferences.ini"))).recentCalculations().contains(file));
    }
    EXPECT_TRUE(messages.messages().empty());
}

// A kept calculation carries the company car's register whole: opened
// again it restores the register and the window's figures.
TEST_F(ConveniencesTest, AKeptCalculationCarriesTheRegister)
{
    // The register is put into the state before the window opens, so the window starts with two
    // cars and nothing has to be typed.
    state.companyCars = readCompanyCarRegister(kTwoCars);
    CalculatorWindow* car = open("frmCompCar");
    ASSERT_TRUE(car->calculate());
    const QString carFigures = figures(car);
    const QString carFile = folder.file(QStringLiteral("cars.nettora"));
    ASSERT_EQ(main->saveCalculationFile(carFile), QString());
    ASSERT_TRUE(main->windows().close(QStringLiteral("frmCompCar")));
    // Emptied after the close, so that closing the window cannot write the cars back. From here
    // the saved file is the only place that still holds them.
    state.companyCars = {};
    ASSERT_EQ(main->openCalculationFile(carFile).toStdString(), "");
    auto* again = qobject_cast<CalculatorWindow*>(main->windows().window(QStringLiteral("frmCompCar")));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(figures(again).toStdString(), carFigures.toStdString());
    EXPECT_EQ(state.companyCars.vehicleCount, 2);
    EXPECT_TRUE(messages.messages().empty());
}

// Every calculator a window keeps, with inputs other than the window opens
// with (typed, or a box or button clicked): of every kind a field holds, a
// decimal comma among them. Then what the command line keys otherwise than
// the window names its field ("grid:row:column" a cell of the window's
// grid), and how many figures are compared at the least.
struct CommandLineCase {
    const char* window;
    // Several windows share a command: four use "package" and five use "period". The test passes
    // nothing else to tell them apart, so the kept file itself has to say which kind of
    // calculation it holds.
    const char* command;
    Typed typed;
    // Each pair reads from the JSON key to the field that shows the same figure. Keys that already
    // equal a field's object name need no entry.
    Typed renamed;
    // Figures without a visible field are skipped in the comparison. This floor keeps a case from
    // passing because nearly everything was skipped.
    int atLeast;
};

// An entry with an empty text, such as Check2 or cmdFinCharge, is a box or button to click. The
// company car has nothing to type because its inputs are the two cars of the register. The grid
// entries of the loan comparison take rows 1 and 6, one near each end of the values the command
// gives.
const CommandLineCase kCommandLineCases[] = {
    { "frmNettoraMon", "package",
        { { "numAge", "40" }, { "numNetMonSalReq", "10000" }, { "numMedAidCont", "800" }, { "numPMems", "2" },
            { "txtOtherDet_0", "Union fees" }, { "numOtherDet_0", "120" } },
        {}, 10 },
    { "frmNettoraAnn", "package", { { "numAge", "66" }, { "numNetMonSalReq", "250000" }, { "numTravAll", "30000" } },
        {}, 10 },
    { "frmSvraMon", "package",
        { { "numAge", "35" }, { "numNetMonSalReq", "30000" }, { "numMedAidCont", "1500" }, { "numPMems", "3" },
            { "numRADeduct", "500" } },
        {}, 10 },
    { "frmSvraAnn", "package", { { "numAge", "70" }, { "numNetMonSalReq", "600000" }, { "numOTaxFB", "12000" } }, {},
        10 },
    { "frmAnnual", "period", { { "silgEdit1", "66" }, { "silgEdit2", "300000" }, { "numAnnCalcBens(3)", "3" } }, {},
        4 },
    { "frmMonthly", "period",
        { { "silgEdit9", "40" }, { "silgEdit10", "20000.50" }, { "numEmpEEMedAidCont", "1500" },
            { "numMedAidBens", "2" }, { "dtMStartDate", "05/03/2014" } },
        {}, 4 },
    { "frmFortNight", "period", { { "silgEdit14", "45" }, { "sidbEdit2", "9000" }, { "silgEdit22", "10" } }, {}, 3 },
    { "frmWeekly", "period", { { "silgEdit14", "30" }, { "sidbEdit2", "4000" }, { "numComm", "250" } }, {}, 3 },
    { "frmDaily", "period", { { "silgEdit23", "25" }, { "sidbEdit1", "700" } }, {}, 3 },
    { "frmBrizzTax", "quick-tax", { { "sidbEdit1(0)", "240000" }, { "sidbEdit1(1)", "70" } },
        { { "TAXINCOME", "sidbEdit1(0)" }, { "AGE", "sidbEdit1(1)" }, { "TAXTOPAY", "sidbEdit1(2)" },
            { "MARGRATE", "sidbEdit1(3)" }, { "PORTION", "sidbEdit1(4)" }, { "TOTTAX", "sidbEdit1(5)" },
            { "REBATE", "sidbEdit1(6)" }, { "TAXCOM4", "sidbEdit1(7)" }, { "AVRATE", "sidbEdit1(8)" },
            { "AVRATEAFT", "sidbEdit1(9)" } },
        10 },
    { "frmCarAll1", "travel-allowance",
        { { "Text1", "Polo" }, { "silgEdit1", "200000" }, { "silgEdit2", "60000" }, { "silgEdit3", "40000" },
            { "silgEdit4", "10000" }, { "silgEdit5", "18000" }, { "Check2", "" } },
        { { "PeriodDays", "silgEdit12" }, { "BusinessKm", "sidbEdit3_0" }, { "PrivateKm", "sidbEdit3_1" },
            { "TotalKm", "sidbEdit3_2" }, { "FixedCost", "sidbEdit3_3" }, { "FixedCostPerKm", "sidbEdit1_0" },
            { "FuelRate", "sidbEdit1_1" }, { "MaintenanceRate", "sidbEdit1_2" }, { "TotalRate", "sidbEdit1_3" },
            { "DeductionClaim", "sidbEdit1_4" } },
        10 },
    { "frmCompCar", "company-car", {},
        { { "TotAdjustTaxableInc", "numTotAdjustTaxableInc" },
            { "TotSARSDeductionClaim", "numTotAdjustTaxableIncSARS" } },
        2 },
    { "frmInflation", "inflation", { { "numPresCost", "10000" }, { "numPeriod", "10" }, { "numInflaRate", "6" } },
        { { "PresCost", "numPresCost" }, { "Period", "numPeriod" }, { "InflaRate", "numInflaRate" },
            { "Ans1", "numAns1" }, { "ANS2", "numAns2" } },
        5 },
    // A rate typed with a decimal comma, as the window takes it.
    { "frmLoans", "loan",
        { { "numPrinAmount", "1200000" }, { "numPeriod", "240" }, { "numIntRate", "10,5" }, { "cmdFinCharge", "" } },
        { { "LoanPrincipal", "numPrinAmount" }, { "LoanPeriod", "numPeriod" }, { "LoanRate", "numIntRate" },
            { "LoanRepayment", "numMonRePay" }, { "TotalInterest", "numAns1" }, { "TotalRepayments", "numAns2" } },
        6 },
    { "frmLoanBuster", "loan-buster",
        { { "numPrinAmount", "800000" }, { "numPeriod", "240" }, { "numIntRate", "9.5" }, { "numXtraPay", "1000" } },
        { { "PAmt", "numPrinAmount" }, { "Period", "numPeriod" }, { "IntRate", "numIntRate" },
            { "MonRep", "numMonRePay" }, { "TotIntPaid", "numAns1_0" }, { "TotRep", "numAns1_1" },
            { "XtraPay", "numXtraPay" }, { "Xper", "numAns2" }, { "XMonRep", "numAns1_4" },
            { "XTotIntPaid", "numAns1_5" }, { "XTotRep", "numAns1_6" }, { "XTotSavings", "numAns1_7" } },
        12 },
    { "frmLoanComp", "loan-compare", { { "numBAmt", "900000" }, { "numIntRate", "11" } },
        { { "PAmt", "numBAmt" }, { "IntRate", "numIntRate" }, { "MonRep1", "grid:1:1" }, { "IntPaid1", "grid:1:2" },
            { "Total1", "grid:1:3" }, { "MonRep6", "grid:6:1" }, { "IntPaid6", "grid:6:2" }, { "Total6", "grid:6:3" } },
        8 },
    { "frmDayBal", "daily-balance",
        { { "numCapAmount", "100000" }, { "dtStartDate", "01/03/2014" }, { "dtEndDate", "28/02/2015" },
            { "numIntRate", "10" } },
        { { "CapAmount", "numCapAmount" }, { "IntRate", "numIntRate" }, { "ANS1", "numAnsDB1" },
            { "ANS2", "numAnsDB2" } },
        4 },
};

// The figure a field or grid cell shows ("1 234.50", "R 12", "36"), and
// how many decimals it shows; nothing when it shows no figure.
std::optional<std::pair<double, int>> shownFigure(const QString& text)
{
    // Keeps digits, points and minus signs, so "R 1 234.50" becomes 1234.50 with two decimals. A
    // comma is dropped like any other character: "10,5" would read as 105, so a field has to show
    // its figure with a point.
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'))
            digits += c;
    bool ok = false;
    const double value = digits.toDouble(&ok);
    // Covers a text without digits as well as one whose leftover signs do not form a number.
    if (!ok)
        return std::nullopt;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    // Without a point the figure has no decimals. For "1234.50" the length is 7 and the point
    // stands at 4, which gives 7 - 4 - 1 = 2.
    return std::pair { value, point < 0 ? 0 : static_cast<int>(digits.size() - point - 1) };
}

// The text of a window's field, or of a cell of its grid ("grid:1:2").
std::optional<QString> shownText(QWidget* window, const QString& name)
{
    if (name.startsWith(QStringLiteral("grid:"))) {
        // "grid:1:2" splits into "grid", "1" and "2", so the row is at index 1 and the column at
        // index 2. A cell that holds no item gives no text.
        const QStringList at = name.split(QLatin1Char(':'));
        auto* grid = window->findChild<QTableWidget*>();
        const QTableWidgetItem* cell = grid ? grid->item(at[1].toInt(), at[2].toInt()) : nullptr;
        return cell ? std::optional(cell->text()) : std::nullopt;
    }
    auto* f = window->findChild<QLineEdit*>(name);
    // A field that is hidden or empty does not show a figure, so it yields nothing and the caller
    // passes over it.
    if (!f || !f->isVisibleTo(window) || f->text().isEmpty())
        return std::nullopt;
    return f->text();
}

// A calculation kept by its window and run by nettora-cli --inputs gives
// every figure the window shows: the figures of the JSON keyed by a field's
// control name, and those the command line keys otherwise.
TEST_F(ConveniencesTest, EveryKeptCalculationGivesTheWindowsFiguresOnTheCommandLine)
{
    for (const CommandLineCase& c : kCommandLineCases) {
        SCOPED_TRACE(c.window);
        // Set again at each turn because the register is emptied further down, once the file is
        // saved. The company-car case depends on it.
        state.companyCars = readCompanyCarRegister(kTwoCars);
        CalculatorWindow* w = open(c.window);
        for (const auto& [name, text] : c.typed)
            enter(w, name, text);
        ASSERT_TRUE(w->calculate());
        const QString file = folder.file(QStringLiteral("%1.nettora").arg(QString::fromLatin1(c.window)));
        ASSERT_EQ(main->saveCalculationFile(file), QString());
        // The command line reads the register from the file, not from the
        // program's own.
        state.companyCars = {};

        QProcess cli;
        // The program runs as a separate process, so its only sources are the file, the program
        // folder and its own defaults. Nothing typed in the window can reach it except through the
        // saved file.
        cli.start(QStringLiteral(NETTORA_PROGRAM_DIR "/nettora-cli"),
            { QString::fromLatin1(c.command), QStringLiteral("--inputs"), file, QStringLiteral("--json"),
                QStringLiteral("--program-folder"), folder.path() });
        ASSERT_TRUE(cli.waitForFinished(30000));
        // The error output is read only when the check fails, since gtest evaluates the streamed
        // message just then.
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        // Output that is not valid JSON gives an empty object. The test still fails, because no
        // figure is then compared and the count stays below the case's minimum.
        const QJsonObject json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();

        // Starts by pairing each key with a field of the same name. The renamed entries then
        // overwrite their pairs, and each must really occur in the output, so a key that was
        // dropped or changed is reported by name.
        QMap<QString, QString> fieldOf;
        for (const QString& key : json.keys())
            fieldOf[key] = key;
        for (const auto& [key, field] : c.renamed) {
            EXPECT_TRUE(json.contains(QString::fromLatin1(key))) << key;
            fieldOf[QString::fromLatin1(key)] = QString::fromLatin1(field);
        }
        int compared = 0;
        for (auto it = fieldOf.cbegin(); it != fieldOf.cend(); ++it) {
            const QJsonValue value = json.value(it.key());
            const std::optional<QString> text = shownText(w, it.value());
            // Skips texts and other values that are not numbers, as well as keys for which the
            // window shows no field. What remains must read as a figure, or the test stops.
            if (!value.isDouble() || !text)
                continue;
            const auto shown = shownFigure(*text);
            ASSERT_TRUE(shown) << it.key().toStdString() << " shows " << text->toStdString();
            // Equal to the last digit the window shows.
            EXPECT_NEAR(value.toDouble(), shown->first, 0.5 * std::pow(10.0, -shown->second) + 1e-9)
                << it.key().toStdString() << " against " << it.value().toStdString() << " '" << text->toStdString()
                << "'";
            ++compared;
        }
        EXPECT_GE(compared, c.atLeast);
        // Closes the window before the next case, so one calculator at a time is open when its
        // calculation is saved.
        ASSERT_TRUE(main->windows().close(QString::fromLatin1(c.window)));
    }
    EXPECT_TRUE(messages.messages().empty());
}

// A refused figure is told once and keeps the focus in its field, but
// locks nothing: menus, other windows and closing work, and the message
// leaves the window that raised it in front.
TEST_F(ConveniencesTest, ARefusedFigureIsToldOnceAndLocksNothing)
{
    // A second window is opened first, so that there is another one the message could wrongly
    // bring to the front.
    open("frmWeekly");
    CalculatorWindow* loans = open("frmLoans");
    auto* rate = loans->findChild<QLineEdit*>(QStringLiteral("numIntRate"));
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("60"));
    // Leaving the field is what checks the 60 against the limit of 50.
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
    // The field still holds the refused 60, yet the window closes without a further message. A
    // wrong end date in the company-car window, by contrast, stops the close.
    EXPECT_TRUE(main->windows().close(QStringLiteral("frmLoans")));
    EXPECT_EQ(messages.messages().size(), 2u) << "told again only by Calculate";
    // The 60 stayed in the field and never became the rate in the state.
    EXPECT_LE(state.loan.rate, 50.0);
}

TEST_F(ConveniencesTest, ADamagedForeignOrLaterFileIsRefusedNamingItAndNothingChanges)
{
    CalculatorWindow* w = open("frmMonthly");
    type(w, "silgEdit9", "40");
    type(w, "silgEdit10", "20000");
    ASSERT_TRUE(w->calculate());
    const QString before = figures(w);
    // From text that is not JSON to a proper file with one bad input. The last two name the
    // calculator and kind of the window that is open, so they are the ones that could overwrite
    // its figures halfway. "1,234,5" has its commas where no thousands separator can stand.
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
            "salary: '1,234,5' is not a number" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        messages.clear();
        const QString path = folder.file(QStringLiteral("bad.nettora"));
        QFile f(path);
        // Each case writes to the same name, and Truncate keeps the tail of a longer earlier
        // content from staying behind.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        // Closing flushes the content to disk, so the main window reads the whole file.
        f.close();
        const QString said = main->openCalculationFile(path);
        EXPECT_TRUE(said.contains(QStringLiteral("bad.nettora"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        // The reason is returned to the caller and also shown to the user, once. The list is
        // cleared at the start of each turn, so a count of one belongs to this file.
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
    // Saving needs no Calculate beforehand: the typed input is enough.
    ASSERT_EQ(main->saveCalculationFile(file), QString());
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray old = kept.readAll();
    // Closed here and opened again later, so the second reading starts at the beginning and sees
    // the file as it is after the failed save.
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
    // Closing ends the first run in the ordinary way, and the reset destroys the window before a
    // second one starts over the same folder.
    main->close();
    main.reset();
    EXPECT_TRUE(QFileInfo::exists(QDir(inputs).filePath(QStringLiteral("frmMonthly.nettora"))));

    startMain();
    w = open("frmMonthly");
    EXPECT_EQ(figures(w).toStdString(), before.toStdString());
    // The input comes back grouped as the field displays it, not as the bare digits that were
    // typed.
    EXPECT_EQ(shown(w, "silgEdit10"), QStringLiteral("18 000"));

    // Clear Inputs puts the window back as it opens; Initialise All
    // forgets what it kept.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    action("mnuClearInputs")->trigger();
    EXPECT_EQ(shown(w, "silgEdit10"), QStringLiteral("0"));
    // An emptied result is blank, while an emptied input shows 0. The helper's marker for a
    // missing field would fail here, so the field must still exist.
    EXPECT_EQ(shown(w, "numTaxLiability"), QString());
    // Gives the window something to lose. The file of the first run is also still there, so either
    // could bring a salary back if Initialise All kept it.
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
    // Save Calculation acts on the active calculator, so the payroll run has to be in front for
    // the menu item to refer to it.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    action("mnuSaveCalc")->trigger();
    ASSERT_EQ(messages.messages().size(), 1U);
    EXPECT_TRUE(messages.messages().front().text.contains(QStringLiteral("not kept")));
    // Cleared so that the last check covers closing, restarting and reopening, and not the message
    // just read.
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
    // SkipEmptyParts drops the empty piece after the last line break, which would otherwise fail
    // the check for one tab in each line.
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines.front(), QStringLiteral("Monthly"));
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].count(QLatin1Char('\t')), 1) << lines[i].toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Salary/remuneration\t20 000")));
    // UIF is 1% of pay up to a monthly ceiling. 148.72 is 1% of 14 872, so the salary of 20 000 is
    // above the ceiling, where a plain 1% would be 200.
    EXPECT_TRUE(lines.contains(QStringLiteral("UIF contribution Employee\t148.72")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Total tax deduction\t") + shown(w, "numTaxLiability")));

    // A notice's figure shows, so it is copied; an answer is copied under
    // its question.
    CalculatorWindow* package = open("frmSvraMon");
    type(package, "numAge", "40");
    type(package, "numNetMonSalReq", "30000");
    // The value for the company car is what brings up the once-off cost checked below.
    type(package, "numCompCar", "250000");
    ASSERT_TRUE(package->calculate());
    ASSERT_NE(shown(package, "numOnceOff"), QString());
    const QStringList copied = package->resultsText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(copied.contains(QStringLiteral("Once-off cost of the company car\t") + shown(package, "numOnceOff")))
        << copied.join(u'\n').toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("R/A directive\tNo"))) << copied.join(u'\n').toStdString();
}

TEST_F(ConveniencesTest, TheWindowMenuListsTheOpenCalculatorsWithTheActiveOneChecked)
{
    open("frmMonthly");
    open("frmBrizzTax");
    QMenu* menu = main->findChild<QMenu*>(QStringLiteral("mnuWindow"));
    ASSERT_NE(menu, nullptr);
    // The list of windows is filled when the menu is about to open. Sending the signal does that
    // without showing a menu, which would wait for input.
    emit menu->aboutToShow();
    QAction* first = main->findChild<QAction*>(QStringLiteral("mnuWindow_1"));
    QAction* second = main->findChild<QAction*>(QStringLiteral("mnuWindow_2"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("&1 Monthly"));
    EXPECT_FALSE(first->isChecked());
    // The window opened last is the active one, so the second entry is checked although the
    // entries stand in the order of opening.
    EXPECT_TRUE(second->isChecked());
    first->trigger();
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmMonthly"));
    // Listing again replaces the list rather than adding to it.
    emit menu->aboutToShow();
    // Two windows and four other actions. Had the second listing added to the first, there would
    // be eight.
    EXPECT_EQ(menu->actions().size(), 6);
    action("mnuCloseAll")->trigger();
    EXPECT_EQ(main->activeCalculator(), nullptr);
    // With no calculator open there is nothing to save, so the menu item has to be off.
    EXPECT_FALSE(action("mnuSaveCalc")->isEnabled());
}

TEST_F(ConveniencesTest, EveryControlOfEveryCalculatorWindowHasANameForAScreenReader)
{
    // Goes by the program's own table of windows, so a calculator added there is covered without a
    // change here.
    for (const WindowEntry& entry : calculatorWindows()) {
        const QString& name = entry.name;
        SCOPED_TRACE(name.toStdString());
        QWidget* w = main->openCalculator(name);
        ASSERT_NE(w, nullptr);
        for (QWidget* control : w->findChildren<QWidget*>()) {
            // isHidden is true for a control that was hidden itself, not for one whose parent is
            // hidden. Controls inside a panel that is closed at the moment are therefore checked
            // too.
            const bool reached = control->focusPolicy() != Qt::NoFocus && !control->isHidden();
            if (!reached || !(qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractButton*>(control)))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(a, nullptr);
            // A name of blanks counts as none, since a screen reader would have nothing to say.
            EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty())
                << control->objectName().toStdString() << " " << control->metaObject()->className();
        }
        // Closed before the next one opens, so the windows do not pile up over the loop.
        main->windows().close(name);
    }
}

} // namespace
} // namespace nettora
