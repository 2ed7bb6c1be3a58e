/*
 * Drives the travel allowance window and the company-car window as a user would, by typing,
 * clicking and sending keys to controls found by object name. The outcome is read from the fields,
 * from the shared program state, from the caught messages or, after printing, from the rows in
 * Crysprin.db. The state outlives a window, so a test can close one, open it again and tell what
 * was kept. A typed date takes effect when its field is left, so dates go through a helper that
 * ends the edit. Caught messages pile up until cleared, which matters wherever a test provokes
 * more than one.
 */
#include "app/base/app_context.h"
#include "app/car/car_allowance_window.h"
#include "app/car/company_car_window.h"
#include "app/widgets/date_edit.h"
#include "app/widgets/numeric_edit.h"
#include "app/widgets/text_edit.h"
#include "app_test_support.h"
#include "core/car/car_allowance_fields.h"
#include "core/car/car_checks.h"
#include "core/common/date_messages.h"
#include "core/state/program_state.h"
#include "report/report_engine.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace nettora {
namespace {

// The rows of a print table, each as its columns' texts in the order asked.
std::vector<QStringList> sqlRows(const QString& database, const QString& sql, int columns)
{
    std::vector<QStringList> rows;
    // A name of its own keeps this connection apart from Qt's default connection, which the code
    // under test may be using.
    const QString connection = QStringLiteral("car_windows_test");
    {
        // The inner block ends the life of the database handle and the query before removeDatabase
        // runs below. Qt warns that the connection is still in use, and its queries stop working,
        // when either of them is still alive at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(database);
        // The failures in this function are recorded without stopping it, because gtest's ASSERT
        // forms cannot be used in a function that returns a value. If the file does not open, the
        // caller receives no rows and fails on its own comparison.
        EXPECT_TRUE(db.open()) << database.toStdString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList row;
            // Numbers as plain figures, whatever the column's storage.
            for (int i = 0; i < columns; ++i) {
                const QVariant v = q.value(i);
                // With the 'g' format and 15 digits a stored 20000.0 reads "20000", so the tests
                // can compare with plain text whether the column gave a double, an integer or a
                // string.
                row << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString());
            }
            rows.push_back(row);
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

// The car windows over a copy of the program folder, with the program's
// state shared between openings and the messages caught.
class CarWindowTest : public test::WindowTest {
protected:
    // Names the files the tests need in their program folder: the print database, the three
    // reports and the data files of the allowance reports. The printing tests compare the report
    // the engine ran with paths in this folder, so caepnrk.rpt (deemed costs), caeprk.rpt (actual
    // costs) and compcar.rpt have to be listed.
    CarWindowTest()
        : WindowTest({ QStringLiteral("Crysprin.db"), QStringLiteral("caeprk.rpt"), QStringLiteral("caepnrk.rpt"),
            QStringLiteral("compcar.rpt"), QStringLiteral("CarAllowanceHead.rpi"),
            QStringLiteral("CarAllowanceDistances.rpi"), QStringLiteral("CarAllowanceKilometres.rpi") })
    {
    }

    // Closes first, so that the window's own closing work runs and writes to the state, and then
    // destroys it. The answer of close() is dropped here, so a test about a refused close must
    // call close() itself and keep the window.
    void closeWindow()
    {
        window->close();
        window.reset();
    }

    // Qt counts a control as disabled when a parent of it is disabled, so this also answers
    // correctly for fields that are switched off as a group.
    bool enabled(const char* name) const { return field<QWidget>(name)->isEnabled(); }

    // Types a date and leaves the field, where the date is checked.
    void typeDate(const char* name, const char* date) const
    {
        type(name, QString::fromLatin1(date));
        field<DateEdit>(name)->finishEditing();
    }
};

// ---- The car allowance window.

TEST_F(CarWindowTest, EachAnswerToRecordKeptShowsItsOwnInputsAndResults)
{
    open<CarAllowanceWindow>("frmCarAll1");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Travel Allowance"));
    // The six costs take input under the actual method and the two dates under the deemed one,
    // while the last group stays open under both. A field added to the window belongs in one of
    // these three lists to be covered.
    const char* costs[] = { "silgEdit6", "silgEdit7", "silgEdit8", "silgEdit9", "silgEdit10", "silgEdit11" };
    const char* dates[] = { "dtCarAlStartDate", "dtCarAlEndDate" };
    const char* always[] = { "silgEdit1", "silgEdit2", "silgEdit3", "silgEdit4", "silgEdit5" };

    // A fresh record: deemed costs.
    EXPECT_TRUE(field<QRadioButton>("Option3")->isChecked());
    // Option3 is already checked on a fresh record, so Option4 comes first. That way both clicks
    // change the method, and the second turn also proves that the layout changes back.
    const struct {
        const char* option;
        bool actual;
    } layouts[] = { { "Option4", true }, { "Option3", false } };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.option);
        field<QRadioButton>(l.option)->click();
        // The choice reaches the shared state with the click itself, before anything is
        // calculated.
        EXPECT_EQ(state.travelAllowance.inputs.method, l.actual ? CostMethod::Actual : CostMethod::Deemed);
        for (const char* c : costs)
            EXPECT_EQ(enabled(c), l.actual) << c;
        for (const char* d : dates)
            EXPECT_EQ(enabled(d), !l.actual) << d;
        for (const char* a : always)
            EXPECT_TRUE(enabled(a)) << a;
        EXPECT_EQ(field<QWidget>("actualResults")->isVisible(), l.actual);
        EXPECT_EQ(field<QWidget>("deemedResults")->isVisible(), !l.actual);
        // silgEdit12 and its cover swap: the number of days shows for deemed costs, and the cover
        // shows in its stead for actual costs.
        EXPECT_EQ(field("silgEdit12")->isVisible(), !l.actual);
        EXPECT_EQ(field<QLineEdit>("silgEdit12Cover")->isVisible(), l.actual);
    }
}

TEST_F(CarWindowTest, DeemedCostsGiveTheWorkedExampleAndReadZeroWithoutBusinessKilometres)
{
    open<CarAllowanceWindow>("frmCarAll1");
    type("silgEdit1", QStringLiteral("200000"));
    type("silgEdit3", QStringLiteral("30000"));
    type("silgEdit5", QStringLiteral("20000"));
    // Enter calculates and leaves the focus where it is, so a second Enter
    // calculates again rather than closing the window.
    field("silgEdit5")->setFocus();
    QTest::keyClick(field("silgEdit5"), Qt::Key_Return);
    EXPECT_EQ(shown("silgEdit12"), QStringLiteral("365"));
    // Fixed costs of 66 530 over 30 000 km come to 221.77 cents a kilometre, shown as 221.8. Fuel
    // and maintenance bring the total to about 371.87, shown as 371.9. The claim for 20 000
    // business km is built on the unrounded rate: the rounded 371.9 would give 74 380, not 74 373.
    EXPECT_EQ(shown("sidbEdit3_3"), QStringLiteral("66 530.00"));
    EXPECT_EQ(shown("sidbEdit1_0"), QStringLiteral("221.8"));
    EXPECT_EQ(shown("sidbEdit1_3"), QStringLiteral("371.9"));
    EXPECT_EQ(shown("sidbEdit1_4"), QStringLiteral("74 373.32"));
    EXPECT_TRUE(field("silgEdit5")->hasFocus());
    QTest::keyClick(field("silgEdit5"), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());

    // Leaving out the fuel rate recalculates at once.
    field<QCheckBox>("Check1")->click();
    EXPECT_EQ(shown("sidbEdit1_1"), QStringLiteral("0.0"));
    // The fuel rate was 112.0 cents, and 371.9 less 112.0 is 259.9. No Calculate is pressed
    // between the click and these checks.
    EXPECT_EQ(shown("sidbEdit1_3"), QStringLiteral("259.9"));

    // An emptied field counts as no business kilometres. The price and the 30 000 km are still
    // filled in, yet the fixed cost and the rates must read zero as well, and nothing of the
    // earlier claim may stay behind in the state.
    type("silgEdit5", QString());
    button("cmdCalculate")->click();
    for (const char* name :
        { "sidbEdit3_0", "sidbEdit3_2", "sidbEdit3_3", "sidbEdit1_0", "sidbEdit1_3", "sidbEdit1_4" })
        EXPECT_EQ(field(name)->value(), 0.0) << name;
    EXPECT_EQ(state.travelAllowance.results.deductionClaim, 0.0);
}

TEST_F(CarWindowTest, WearAndTearWithALeaseIsRefusedAndTheLeaseGoesBackToZero)
{
    open<CarAllowanceWindow>("frmCarAll1");
    // The fields for wear and tear and for the lease take input only under actual costs, so the
    // method has to be chosen before anything is typed.
    field<QRadioButton>("Option4")->click();
    type("silgEdit10", QStringLiteral("1000"));
    // Wear and tear is already in when the lease is typed, so the lease is the figure that gives
    // way. The refusal comes on entry, without Calculate, and afterwards the 1000 still stands in
    // the state while the lease is zero in both the field and the state.
    type("silgEdit11", QStringLiteral("500"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text.toStdString(), kSinglePaymentMessage);
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Single Payment"));
    EXPECT_EQ(messages.messages()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(field("silgEdit11")->value(), 0.0);
    EXPECT_EQ(state.travelAllowance.inputs.leasePayments, 0.0);
    EXPECT_EQ(state.travelAllowance.inputs.wearAndTear, 1000.0);
    EXPECT_TRUE(field("silgEdit11")->hasFocus());
}

TEST_F(CarWindowTest, DatesKeepWithinTheirLimitsWithTheWindowsMessages)
{
    open<CarAllowanceWindow>("frmCarAll1");
    typeDate("dtCarAlStartDate", "15/06/2014");
    typeDate("dtCarAlEndDate", "14/07/2014");
    button("cmdCalculate")->click();
    // Both end days count: 15 to 30 June is 16 days and 1 to 14 July is 14, which makes 30.
    EXPECT_EQ(shown("silgEdit12"), QStringLiteral("30"));
    EXPECT_TRUE(messages.messages().empty());

    // Each row misses its limit by a single day. 14/06 is the day before the start, 28/02/2014 is
    // the day before the tax year opens, and 15/07 is the day after the end. The first message is
    // spelled out because its lower limit is the start date typed above, not the start of the tax
    // year.
    const struct {
        const char* field;
        const char* date;
        std::string_view message;
    } refused[] = {
        { "dtCarAlEndDate", "14/06/2014",
            "The date entered is not correct please enter a date between 15/06/2014 and 28/02/2015" },
        { "dtCarAlStartDate", "28/02/2014", kTaxYearDateMessage },
        { "dtCarAlStartDate", "15/07/2014", kTaxYearDateMessage },
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.date);
        messages.clear();
        typeDate(r.field, r.date);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text.toStdString(), r.message);
        EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Incorrect Date"));
        EXPECT_TRUE(field<DateEdit>(r.field)->hasFocus());
        // Puts the valid date back, so that each row starts from the same period of 15/06 to 14/07
        // and a refusal cannot carry over into the next one. The field's name tells which of the
        // two dates to restore.
        typeDate(
            r.field, std::string_view(r.field).find("Start") != std::string_view::npos ? "15/06/2014" : "14/07/2014");
    }
    // A refused date never became part of the period.
    button("cmdCalculate")->click();
    EXPECT_EQ(shown("silgEdit12"), QStringLiteral("30"));
}

TEST_F(CarWindowTest, ReopeningKeepsTheRecordButStartsTheWholeYearAgain)
{
    open<CarAllowanceWindow>("frmCarAll1");
    type("Text1", QStringLiteral("Toyota Corolla"));
    type("silgEdit1", QStringLiteral("200000"));
    type("silgEdit2", QStringLiteral("60000"));
    typeDate("dtCarAlStartDate", "01/06/2014");
    closeWindow();
    // No Calculate was pressed, so closing the window is what worked out the period. From 1 June
    // to 28 February, both included, is 273 days.
    EXPECT_EQ(state.travelAllowance.results.periodDays, 273.0);

    open<CarAllowanceWindow>("frmCarAll1");
    EXPECT_EQ(shown("Text1"), QStringLiteral("Toyota Corolla"));
    EXPECT_EQ(field("silgEdit1")->value(), 200000.0);
    EXPECT_EQ(field("silgEdit2")->value(), 60000.0);
    // The shorter period is not taken up again although the text and the amounts are, so the days
    // go back from 273 to 365.
    EXPECT_EQ(shown("dtCarAlStartDate"), QStringLiteral("01/03/2014"));
    EXPECT_EQ(shown("dtCarAlEndDate"), QStringLiteral("28/02/2015"));
    EXPECT_EQ(shown("silgEdit12"), QStringLiteral("365"));
}

TEST_F(CarWindowTest, EscapeBringsBackWhatTheFieldHeldWhenItWasEntered)
{
    open<CarAllowanceWindow>("frmCarAll1");
    type("silgEdit2", QStringLiteral("5000"));
    // Moving away and back makes 5000 the value the field held on entry, and that is what Escape
    // returns to. Without the detour the field would still be in its first edit, which began
    // before 5000 was typed.
    field("silgEdit1")->setFocus();
    field("silgEdit2")->setFocus();
    type("silgEdit2", QStringLiteral("7777"));
    QTest::keyClick(field("silgEdit2"), Qt::Key_Escape);
    EXPECT_EQ(field("silgEdit2")->value(), 5000.0);
    // The state has to follow the field back. Otherwise the next calculation would use the 7777
    // that is no longer on screen.
    EXPECT_EQ(state.travelAllowance.inputs.allowanceReceived, 5000.0);
    EXPECT_TRUE(field("silgEdit2")->hasFocus());
}

TEST_F(CarWindowTest, PrintingWritesTraveldeductionForTheMethodAndRunsItsReport)
{
    open<CarAllowanceWindow>("frmCarAll1");
    type("silgEdit1", QStringLiteral("200000"));
    type("silgEdit3", QStringLiteral("30000"));
    type("silgEdit5", QStringLiteral("20000"));
    // Only the start is changed, so the printed row shows a typed date beside the default end of
    // the tax year.
    typeDate("dtCarAlStartDate", "01/06/2014");
    button("cmdPrint")->click();
    auto* panel = window->findChild<QFrame*>(QStringLiteral("fraPrint"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // cmdPrint only opens the panel and puts the focus on the button that prints. The report runs
    // and the rows are written when cmdPD is clicked, which also hides the panel.
    EXPECT_TRUE(button("cmdPD")->hasFocus());
    field<QLineEdit>("txtName")->setText(QStringLiteral("T. Mokoena"));
    button("cmdPD")->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(engine.reportFileName(), folder.file(QStringLiteral("caepnrk.rpt")));
    const QString db = folder.file(QStringLiteral("Crysprin.db"));
    const auto deemed = sqlRows(db, QStringLiteral("SELECT TPName, DateStart, DateEnd, tatc FROM traveldeduction"), 4);
    ASSERT_EQ(deemed.size(), 1u);
    // QString::number gives six significant digits by default, so the rate is compared as the
    // field holds it, for instance 371.9.
    EXPECT_EQ(deemed[0],
        (QStringList { "T. Mokoena", "01/06/2014", "28/02/2015", QString::number(field("sidbEdit1_3")->value()) }));

    field<QRadioButton>("Option4")->click();
    type("silgEdit6", QStringLiteral("20000"));
    button("cmdPrint")->click();
    button("cmdPD")->click();
    EXPECT_EQ(engine.reportFileName(), folder.file(QStringLiteral("caeprk.rpt")));
    const auto actual = sqlRows(db, QStringLiteral("SELECT mta08, totcost FROM traveldeduction"), 2);
    // One row again after a second print: the row for deemed costs was replaced, not joined by
    // another. With 20 000 as the one cost entered, the total equals it.
    ASSERT_EQ(actual.size(), 1u);
    EXPECT_EQ(actual[0], (QStringList { "20000", "20000" }));
}

// The results of each method stand in a place of their own beside the
// inputs: Tab and a copy of the results reach those of the method shown.
TEST_F(CarWindowTest, TheResultsOfTheMethodShownAreReachedAndCopied)
{
    auto& w = open<CarAllowanceWindow>("frmCarAll1");
    type("silgEdit1", QStringLiteral("200000"));
    type("silgEdit3", QStringLiteral("30000"));
    type("silgEdit5", QStringLiteral("20000"));
    button("cmdCalculate")->click();
    const QString deemed = w.resultsText();
    EXPECT_TRUE(deemed.startsWith(QStringLiteral("Travel Allowance\n"))) << deemed.toStdString();
    for (const char* line : { "Business km\t20000\n", "Total costs\t371.9\n", "Deduction claim\t74 373.32\n" })
        EXPECT_TRUE(deemed.contains(QString::fromLatin1(line))) << line;
    EXPECT_FALSE(deemed.contains(QStringLiteral("Less private use")));
    field("silgEdit12")->setFocus();
    // silgEdit12 is the last stop before the results under deemed costs, and silgEdit11 is the
    // last under actual costs. Tab from each must land in the group of results that is showing and
    // pass over the hidden one.
    QTest::keyClick(field("silgEdit12"), Qt::Key_Tab);
    EXPECT_TRUE(field("sidbEdit3_0")->hasFocus());

    field<QRadioButton>("Option4")->click();
    const QString actual = w.resultsText();
    EXPECT_TRUE(actual.contains(QStringLiteral("Less private use\t0.00\n"))) << actual.toStdString();
    // The total rate of 371.9 was calculated before the method changed. It must not turn up in a
    // copy made under actual costs.
    EXPECT_FALSE(actual.contains(QStringLiteral("371.9")));
    field("silgEdit11")->setFocus();
    QTest::keyClick(field("silgEdit11"), Qt::Key_Tab);
    EXPECT_TRUE(field("sidbEdit2_0")->hasFocus());
}

TEST_F(CarWindowTest, BothCarWindowsFitASmallScreen)
{
    for (int which = 0; which < 2; ++which) {
        if (which == 0)
            open<CarAllowanceWindow>("frmCarAll1");
        else
            open<CompanyCarWindow>("frmCompCar");
        SCOPED_TRACE(window->objectName().toStdString());
        // The size hint is what the layout asks for, so a layout that has grown too large is
        // caught whatever size the window has on the screen running the test.
        EXPECT_LE(window->sizeHint().width(), 1340);
        EXPECT_LE(window->sizeHint().height(), 700);
    }
}

// ---- The company-car window.

// Enter calculates again and again, wherever the focus is, and never
// closes the window: a second Enter is a second Calculate.
TEST_F(CarWindowTest, EnterAgainCalculatesAgainAndTheWindowStays)
{
    auto& w = open<CarAllowanceWindow>("frmCarAll1");
    type("silgEdit1", QStringLiteral("200000"));
    type("silgEdit2", QStringLiteral("60000"));
    QWidget* at = field("silgEdit2");
    at->setFocus();
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        // The key goes to whatever holds the focus, not to the remembered field. If a press moved
        // the focus to a button, the next press would land there, as it would for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), at);
    }
    // From a result field, and after Print's panel came and went, too.
    button("cmdPrint")->click();
    button("cmdCancel")->click();
    // The panel has taken the focus and given it up again, so these two presses start from
    // wherever closing the panel left it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(CarWindowTest, AnEmptyRegisterOffersOnlyAddOkAndCalculate)
{
    open<CompanyCarWindow>("frmCompCar");
    // With no vehicles the position reads 0 of 0. The count starts at 1 with the first Add.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Full use of Company Car :  Vehicle number 0 of 0"));
    for (const char* name : { "cmdAdd", "cmdOk", "cmdCalculate" })
        EXPECT_TRUE(enabled(name)) << name;
    for (const char* name : { "cmdBack", "cmdForward", "cmdDelete", "cmdPrint", "numCCPrice", "txtCCRegNumber" })
        EXPECT_FALSE(enabled(name)) << name;
}

TEST_F(CarWindowTest, AThreeCarRegisterIsBuiltWalkedThroughAndLosesItsMiddleCar)
{
    open<CompanyCarWindow>("frmCompCar");
    const struct {
        const char* reg;
        const char* price;
        const char* distance;
    } cars[] = { { "CA 1", "300000", "40000" }, { "CA 2", "200000", "30000" }, { "CA 3", "150000", "20000" } };
    int n = 0;
    for (const auto& car : cars) {
        ++n;
        SCOPED_TRACE(car.reg);
        button("cmdAdd")->click();
        // One arg call fills both places marked %1, so the second car reads "Vehicle number 2 of
        // 2": a new car goes to the end and becomes the current one.
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Full use of Company Car :  Vehicle number %1 of %1").arg(n));
        EXPECT_TRUE(field<TextEdit>("txtCCRegNumber")->hasFocus());
        EXPECT_EQ(shown("dtCCStartDate"), QStringLiteral("01/03/2014"));
        EXPECT_EQ(shown("dtCCEndDate"), QStringLiteral("28/02/2015"));
        // Nothing but the number can be typed until the car has one.
        EXPECT_FALSE(enabled("numCCPrice"));
        type("txtCCRegNumber", QString::fromLatin1(car.reg));
        EXPECT_TRUE(enabled("numCCPrice"));
        type("numCCPrice", QString::fromLatin1(car.price));
        type("numTotalDistance", QString::fromLatin1(car.distance));
        // The option to work out the 3802 figure automatically has a place only with several cars,
        // so it is hidden for the first and appears from the second. isVisibleTo asks whether it
        // would show inside the window, whatever the window's own state.
        EXPECT_EQ(field<QCheckBox>("chkAutoCalc3802")->isVisibleTo(window.get()), n > 1);
    }
    EXPECT_TRUE(field<QCheckBox>("chkAutoCalc3802")->isChecked());
    EXPECT_FALSE(enabled("numFB3802ThisCar"));

    // Forward from the last goes to the first; Back from the first to the last.
    const struct {
        const char* button;
        int number;
        const char* reg;
    } moves[] = { { "cmdForward", 1, "CA 1" }, { "cmdForward", 2, "CA 2" }, { "cmdBack", 1, "CA 1" },
        { "cmdBack", 3, "CA 3" } };
    for (const auto& m : moves) {
        button(m.button)->click();
        EXPECT_EQ(
            window->windowTitle(), QStringLiteral("Full use of Company Car :  Vehicle number %1 of 3").arg(m.number));
        EXPECT_EQ(shown("txtCCRegNumber"), QString::fromLatin1(m.reg));
        EXPECT_EQ(state.companyCars.currentVehicle, m.number);
    }
    button("cmdCalculate")->click();
    EXPECT_EQ(shown("numMonFB80"), QStringLiteral("4 200.00")); // 150 000 x 3.5% x 80%
    // The figure keeps its label once the car has a price.
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    // The label is searched for by its text, and it has to be visible as well as present, since a
    // hidden label would still be among the children.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [this](const QLabel* l) {
        return l->text() == QStringLiteral("Monthly f/benefit amount for this car") && l->isVisibleTo(window.get());
    }));

    button("cmdBack")->click();
    ASSERT_EQ(shown("txtCCRegNumber"), QStringLiteral("CA 2"));
    // CA 2 is removed from the middle, so the test can tell that the right car went: CA 1 becomes
    // current and CA 3 moves up from index 2 to index 1.
    button("cmdDelete")->click();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Full use of Company Car :  Vehicle number 1 of 2"));
    EXPECT_EQ(shown("txtCCRegNumber"), QStringLiteral("CA 1"));
    ASSERT_EQ(state.companyCars.vehicles.size(), 2u);
    EXPECT_EQ(state.companyCars.vehicles[1].ccRegNumber, "CA 3");
    EXPECT_TRUE(field<QCheckBox>("chkAutoCalc3802")->isVisibleTo(window.get()));

    button("cmdPrint")->click();
    button("cmdPD")->click();
    EXPECT_EQ(engine.reportFileName(), folder.file(QStringLiteral("compcar.rpt")));
    const QString db = folder.file(QStringLiteral("Crysprin.db"));
    // Reads the table anew at each call, so the same comparison serves both printings. SQL
    // promises no order without ORDER BY, and the expected rows are listed in register order.
    const auto printRows = [&] {
        return sqlRows(
            db, QStringLiteral("SELECT CarNum, CMVMaxNum, CCRegNumber, CCPrice FROM compcar ORDER BY rowid"), 4);
    };
    // CA 3 was the third car and now prints as number 2 of 2, so the numbers come from the present
    // positions and not from the order of adding.
    const std::vector<QStringList> expected = { { "1", "2", "CA 1", "300000" }, { "2", "2", "CA 3", "150000" } };
    EXPECT_EQ(printRows(), expected);
    // Printing again replaces the rows, never adds to them.
    button("cmdPrint")->click();
    button("cmdPD")->click();
    EXPECT_EQ(printRows(), expected);

    // The register outlives the window.
    closeWindow();
    open<CompanyCarWindow>("frmCompCar");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Full use of Company Car :  Vehicle number 1 of 2"));
    EXPECT_EQ(shown("txtCCRegNumber"), QStringLiteral("CA 1"));
}

// A panel closing gives back only the buttons it took: with one vehicle,
// Back and Forward stay off after Print's panel came and went.
TEST_F(CarWindowTest, BackAndForwardStayOffWithOneVehicleAfterThePrintPanel)
{
    open<CompanyCarWindow>("frmCompCar");
    button("cmdAdd")->click();
    type("txtCCRegNumber", QStringLiteral("CA 1"));
    type("numCCPrice", QStringLiteral("300000"));
    // A fatal check, because the test means nothing unless both buttons were already off before
    // the panel opened.
    for (const char* name : { "cmdBack", "cmdForward" })
        ASSERT_FALSE(enabled(name)) << name;
    button("cmdPrint")->click();
    ASSERT_TRUE(field<QWidget>("fraPrint")->isVisible());
    button("cmdCancel")->click();
    for (const char* name : { "cmdBack", "cmdForward" })
        EXPECT_FALSE(enabled(name)) << name;
    // These four were on before the panel opened and have to come back, which tells restoring the
    // old state apart from leaving the buttons off.
    for (const char* name : { "cmdOk", "cmdAdd", "cmdDelete", "cmdCalculate" })
        EXPECT_TRUE(enabled(name)) << name;
}

TEST_F(CarWindowTest, ACarWithNeitherPriceNorDistanceSaysWhyNothingWasCalculated)
{
    open<CompanyCarWindow>("frmCompCar");
    button("cmdAdd")->click();
    type("txtCCRegNumber", QStringLiteral("CA 9"));
    button("cmdCalculate")->click();
    auto* reason = field<QLabel>("lblNotCalculated");
    EXPECT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->text().toStdString(), kNoPriceOrDistanceReason);

    // A distance alone, still without a price, is enough for a calculation, so the reason must
    // disappear instead of staying from the first attempt.
    type("numTotalDistance", QStringLiteral("1000"));
    button("cmdCalculate")->click();
    EXPECT_FALSE(reason->isVisible());
}

// The days of use always come from the period's dates: the window shows
// them and never takes them typed.
TEST_F(CarWindowTest, TheDaysOfUseFollowTheDatesAndCannotBeTyped)
{
    open<CompanyCarWindow>("frmCompCar");
    button("cmdAdd")->click();
    type("txtCCRegNumber", QStringLiteral("CA 1"));
    type("numCCPrice", QStringLiteral("300000"));
    typeDate("dtCCStartDate", "01/06/2014");
    typeDate("dtCCEndDate", "31/12/2014");
    button("cmdCalculate")->click();
    // June to December is 30 + 31 + 31 + 30 + 31 + 30 + 31 = 214 days, both end dates included.
    EXPECT_EQ(shown("numCCMonths"), QStringLiteral("214"));
    EXPECT_TRUE(field("numCCMonths")->isReadOnly());
    // The product is 73 873.97, so the figure shown has been rounded to a whole amount.
    EXPECT_EQ(shown("numIRP53802"), QStringLiteral("73 874.00")); // 300 000 x 3.5% x 12 x 214 / 365
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(CarWindowTest, TheWindowWillNotCloseWhileAnEndDateIsWrong)
{
    open<CompanyCarWindow>("frmCompCar");
    button("cmdAdd")->click();
    type("txtCCRegNumber", QStringLiteral("CA 1"));
    typeDate("dtCCStartDate", "01/06/2014");
    // This end lies inside the tax year but before the start of 1 June, so it breaks the order of
    // the two dates rather than the limits of the year.
    typeDate("dtCCEndDate", "01/05/2014");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text,
        QStringLiteral("The date entered is not correct please enter a date between 01/06/2014 and 28/02/2015"));
    messages.clear();
    // close() answers false when the window refuses. The wrong date is still in its field, so the
    // attempt gives a message of its own, different from the one shown on entry.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text.toStdString(), kDatesNotCorrectMessage);

    typeDate("dtCCEndDate", "31/12/2014");
    // Moves the focus off the corrected end date, so the edit is over before the state is read.
    field<DateEdit>("dtCCStartDate")->setFocus();
    // The state keeps dates as day numbers: 42004 is 31/12/2014 counted from 30/12/1899 as day 0.
    EXPECT_EQ(state.companyCars.vehicles[0].ccEndDate, 42004);
    EXPECT_TRUE(window->close());
}

} // namespace
} // namespace nettora
