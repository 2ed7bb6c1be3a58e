/*
 * Drives the Setup panel in its two forms, for the salary package and for the pay periods, against
 * a settings file in the test's own folder. A test loads the panel, types or clicks as a user
 * would, and then compares three things: the text in the controls, the working values the panel
 * holds, and the values read back from the file without the panel. Loading has to come before
 * editing, and only a confirmed save carries the working values to the file. Messages are
 * captured, so refusals and file errors can be counted and their wording checked.
 */
#include "app/widgets/numeric_edit.h"
#include "app/widgets/settings_panel.h"
#include "app_test_support.h"
#include "store/scoped_database.h"
#include "store/settings_store.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace nettora {
namespace {

using test::leave;

// A window with a Setup panel over a copy of the shipped settings file.
class SettingsPanelTest : public ::testing::Test {
protected:
    // The order of these members matters: the path is built from the folder, so the folder comes
    // first. Destruction runs the other way, so the window goes while the message capture, the
    // path and the folder still exist.
    test::ProgramFolder folder { { QStringLiteral("Settings.db") } };
    QString settings = folder.file(QStringLiteral("Settings.db"));
    test::MessageCapture messages;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

    SettingsPanel* salaryPackagePanel() { return SettingsPanel::forSalaryPackage(settings, window.get()); }
    SettingsPanel* payPeriodPanel() { return SettingsPanel::forPayPeriod(settings, window.get()); }

    // Finds a control by object name and type together; a control of another type under the same
    // name counts as missing and fails the test with that name.
    template <typename T> T* control(SettingsPanel* panel, const char* name)
    {
        T* c = panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Reads all the salary package fields straight from the file, so a test can tell what was
    // saved from what the panel merely holds. LoadSetup returns an empty text on success and the
    // error otherwise.
    SetupValues stored()
    {
        SetupValues v;
        EXPECT_EQ(LoadSetup(settings, salaryPackageSetupFields(), v), QString());
        return v;
    }

    void store(const SetupValues& v) { ASSERT_EQ(SaveSetup(settings, salaryPackageSetupFields(), v), QString()); }

    // Sends real key presses over a selection, so the new text replaces the old and the field
    // reacts as it does to a user. Without the selection "9.25" would be mixed into "7.500".
    static void type(NumericEdit* field, const QString& text)
    {
        field->selectAll();
        QTest::keyClicks(field, text);
    }
};

// Goes through one table for both panels and checks absence as strictly as presence. The salary
// package panel has all eleven rows; the pay-period panel has the five marked true and must lack
// the other six, control and label alike.
TEST_F(SettingsPanelTest, EachKindOfWindowGetsItsOwnFieldsWithTheirLabels)
{
    const struct {
        const char* control;
        const char* label;
        bool payPeriod;
    } rows[] = {
        { "numPenContPerc", "Employee pension contribution", false },
        { "numPenPercentage", "Employer's pension contribution", false },
        { "numEmpEUIF", "Employee UIF portion", true },
        { "numEmpRUIF", "Employer UIF portion", true },
        { "numSkillPercent", "Skills levy", true },
        { "numProvContPerc", "Employee provident contribution", false },
        { "numCCProvContPerc", "Employer's provident contribution", false },
        { "numUIFLimit", "UIF monthly limit", true },
        { "optTAIncRate80", "Travel allowance inclusion rate", true },
        { "optCompCarFBRate80", "Company car fringe benefit rate", false },
        { "optCompCarMPYes", "Company car has maintenance plan", false },
    };
    SettingsPanel* full = salaryPackagePanel();
    SettingsPanel* short_ = payPeriodPanel();
    for (SettingsPanel* panel : { full, short_ }) {
        QStringList labels;
        for (QLabel* l : panel->findChildren<QLabel*>())
            labels << l->text();
        for (const auto& r : rows) {
            const bool expected = panel == full || r.payPeriod;
            EXPECT_EQ(panel->findChild<QWidget*>(QString::fromLatin1(r.control)) != nullptr, expected) << r.control;
            EXPECT_EQ(labels.contains(QString::fromUtf8(r.label)), expected) << r.label;
        }
        EXPECT_EQ(panel->title(), QStringLiteral("Setup"));
        EXPECT_EQ(control<QPushButton>(panel, "cmdSetupOK")->text(), QStringLiteral("O&K"));
        // isHidden() tells whether the panel itself was hidden. isVisible() would be no use here,
        // because the parent window is not shown and its children then count as invisible in any
        // case.
        EXPECT_TRUE(panel->isHidden());
    }
    EXPECT_EQ(control<QRadioButton>(full, "optTAIncRate20")->text(), QStringLiteral("20%"));
    EXPECT_EQ(control<QRadioButton>(full, "optCompCarMPNo")->text(), QStringLiteral("No"));
}

TEST_F(SettingsPanelTest, OpeningShowsTheStoredRatesAndOkSavesWhatWasChanged)
{
    SettingsPanel* panel = salaryPackagePanel();
    auto* calculate = new QPushButton(QStringLiteral("&Calculate"), window.get());
    // The button stands for the controls of the window behind the panel: it must be disabled from
    // open() until the save has closed the panel.
    panel->setLockedWhileOpen({ calculate });
    ASSERT_TRUE(panel->loadSetup());
    EXPECT_EQ(control<NumericEdit>(panel, "numPenContPerc")->text(), QStringLiteral("7.500"));
    EXPECT_EQ(control<NumericEdit>(panel, "numEmpEUIF")->text(), QStringLiteral("1.000"));
    EXPECT_EQ(control<NumericEdit>(panel, "numUIFLimit")->text(), QStringLiteral("14 872.00"));
    EXPECT_TRUE(control<QRadioButton>(panel, "optTAIncRate80")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(panel, "optCompCarMPNo")->isChecked());

    panel->open();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_FALSE(calculate->isEnabled());

    // Every edit is the working value at once, before anything is saved.
    type(control<NumericEdit>(panel, "numPenContPerc"), QStringLiteral("9.25"));
    type(control<NumericEdit>(panel, "numUIFLimit"), QStringLiteral("15000"));
    control<QRadioButton>(panel, "optTAIncRate20")->click();
    control<QRadioButton>(panel, "optCompCarMPYes")->click();
    EXPECT_DOUBLE_EQ(panel->values().pensionCont, 9.25);
    EXPECT_DOUBLE_EQ(panel->values().uifLimit, 15000);
    // The buttons read as percentages but the value is a share, so "20%" is held as 0.2.
    EXPECT_DOUBLE_EQ(panel->values().taIncRate8020, 0.2);
    EXPECT_TRUE(panel->values().compCarMPYesNo);
    // The panel already holds 9.25 while the file still has 7.5, which shows that typing alone
    // writes nothing.
    EXPECT_DOUBLE_EQ(stored().pensionCont, 7.5);

    // The spy counts only signals sent after it is made, so it has to exist before the click.
    QSignalSpy saved(panel, &SettingsPanel::saved);
    control<QPushButton>(panel, "cmdSetupOK")->click();
    EXPECT_EQ(saved.count(), 1);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(calculate->isEnabled());
    const SetupValues file = stored();
    EXPECT_DOUBLE_EQ(file.pensionCont, 9.25);
    EXPECT_DOUBLE_EQ(file.uifLimit, 15000);
    EXPECT_DOUBLE_EQ(file.taIncRate8020, 0.2);
    EXPECT_TRUE(file.compCarMPYesNo);
    // A field nobody touched is saved with the value that was loaded, not with zero.
    EXPECT_DOUBLE_EQ(file.employerPenCont, 7.5);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SettingsPanelTest, APayPeriodSaveLeavesTheOtherSixFieldsAsTheyAre)
{
    // Puts known values in the six fields the pay-period panel does not show. The four
    // contributions all differ, so a save that mixed up two of them would be noticed as well as
    // one that reset them.
    SetupValues before = stored();
    before.pensionCont = 3.25;
    before.employerPenCont = 4.5;
    before.provCont = 5.75;
    before.employerProvCont = 6.125;
    before.compCarFBRate8020 = 0.2;
    before.compCarMPYesNo = true;
    store(before);

    SettingsPanel* panel = payPeriodPanel();
    ASSERT_TRUE(panel->loadSetup());
    panel->open();
    type(control<NumericEdit>(panel, "numUIFLimit"), QStringLiteral("17712"));
    type(control<NumericEdit>(panel, "numSkillPercent"), QStringLiteral("1.5"));
    ASSERT_TRUE(panel->confirm());

    const SetupValues after = stored();
    EXPECT_DOUBLE_EQ(after.uifLimit, 17712);
    EXPECT_DOUBLE_EQ(after.skillLevy, 1.5);
    EXPECT_DOUBLE_EQ(after.pensionCont, 3.25);
    EXPECT_DOUBLE_EQ(after.employerPenCont, 4.5);
    EXPECT_DOUBLE_EQ(after.provCont, 5.75);
    EXPECT_DOUBLE_EQ(after.employerProvCont, 6.125);
    EXPECT_DOUBLE_EQ(after.compCarFBRate8020, 0.2);
    EXPECT_TRUE(after.compCarMPYesNo);
}

TEST_F(SettingsPanelTest, AStoredInclusionRateOtherThanEightyOrTwentyIsRefusedAndTheButtonsSetTheShare)
{
    // A share the two buttons cannot show would be calculated with unseen;
    // the file is refused, naming the field.
    // Only another program can put it there: the program itself refuses to
    // save it.
    SetupValues odd = stored();
    odd.taIncRate8020 = 0.5;
    odd.compCarFBRate8020 = 0.2;
    EXPECT_TRUE(SaveSetup(settings, salaryPackageSetupFields(), odd).contains(QStringLiteral("was not changed")));
    {
        // The block ends this connection before the panel opens the same file. The direct UPDATE
        // goes round the check in SaveSetup, which has just refused the same 0.5.
        ScopedDatabase db(settings);
        ASSERT_TRUE(db.isOpen());
        ASSERT_TRUE(QSqlQuery(db.database()).exec(QStringLiteral("UPDATE Setup SET TAIncRate8020 = 0.5")));
    }

    SettingsPanel* panel = salaryPackagePanel();
    EXPECT_FALSE(panel->loadSetup());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].text.contains(QStringLiteral("TAIncRate8020")))
        << messages.messages()[0].text.toStdString();

    // Storing 0.8 overwrites the bad share, and the same panel must then load normally after its
    // failure. The car rate stays at 0.2, so the two pairs of buttons show different choices and
    // cannot be following each other.
    odd.taIncRate8020 = 0.8;
    store(odd);
    ASSERT_TRUE(panel->loadSetup());
    EXPECT_TRUE(control<QRadioButton>(panel, "optTAIncRate80")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(panel, "optCompCarFBRate20")->isChecked());
    control<QRadioButton>(panel, "optTAIncRate20")->click();
    EXPECT_DOUBLE_EQ(panel->values().taIncRate8020, 0.2);
    control<QRadioButton>(panel, "optTAIncRate80")->click();
    EXPECT_DOUBLE_EQ(panel->values().taIncRate8020, 0.8);
}

// Each case types a value just too large for its field or well beyond it: 10000000 is one cent
// above the UIF limit, 150 is half as much again as the highest percentage. The refusal comes from
// the field on finishing the edit, before a save is tried.
TEST_F(SettingsPanelTest, ARateOutsideItsRangeIsRefusedWhereItIsTyped)
{
    // The panel holds the same limits as the file, so it never saves what
    // the next reading would refuse.
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        { "numPenContPerc", "150", "Employee pension contribution must be a percentage from 0 to 100." },
        { "numUIFLimit", "10000000", "UIF monthly limit must be an amount from 0.00 to 9 999 999.99." },
    };
    SettingsPanel* panel = salaryPackagePanel();
    ASSERT_TRUE(panel->loadSetup());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Captured messages add up, so the list is emptied for the count of one to belong to this
        // case alone.
        messages.clear();
        NumericEdit* edit = control<NumericEdit>(panel, c.field);
        type(edit, QString::fromLatin1(c.typed));
        EXPECT_FALSE(edit->finishEditing());
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, QString::fromLatin1(c.message));
    }
}

// Separates what an emptied field shows from what it is worth. In the salary package panel the two
// percentages turn into "0.000" on leaving, while the UIF limit there and the skills levy in the
// pay-period panel stay blank; the value is 0 in all four cases.
TEST_F(SettingsPanelTest, LeavingAnEmptiedRateGivesZeroOnlyWhereTheWindowAsksForIt)
{
    const struct {
        bool salaryPackage;
        const char* field;
        const char* shown;
    } cases[] = {
        { true, "numSkillPercent", "0.000" },
        { true, "numPenContPerc", "0.000" },
        { true, "numUIFLimit", "" },
        { false, "numSkillPercent", "" },
    };
    for (const auto& c : cases) {
        SettingsPanel* panel = c.salaryPackage ? salaryPackagePanel() : payPeriodPanel();
        ASSERT_TRUE(panel->loadSetup());
        auto* field = control<NumericEdit>(panel, c.field);
        field->clear();
        leave(field);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown)) << c.field;
        EXPECT_DOUBLE_EQ(field->value(), 0.0);
    }
    SettingsPanel* panel = salaryPackagePanel();
    ASSERT_TRUE(panel->loadSetup());
    // The field is not left this time: the working value must already be 0 as soon as the text is
    // cleared.
    control<NumericEdit>(panel, "numSkillPercent")->clear();
    EXPECT_DOUBLE_EQ(panel->values().skillLevy, 0.0);
}

TEST_F(SettingsPanelTest, AMissingOrDamagedFileIsNamedAndNothingTypedIsLost)
{
    const QString original = settings + QStringLiteral(".kept");
    // Moving the file away makes both the load and the later save fail, and keeps the contents for
    // the retry.
    ASSERT_TRUE(QFile::rename(settings, original));

    SettingsPanel* panel = salaryPackagePanel();
    EXPECT_FALSE(panel->loadSetup());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].text.contains(settings)) << messages.messages()[0].text.toStdString();
    EXPECT_EQ(messages.messages()[0].icon, QMessageBox::Critical);

    panel->open();
    type(control<NumericEdit>(panel, "numEmpEUIF"), QStringLiteral("1.25"));
    QSignalSpy saved(panel, &SettingsPanel::saved);
    control<QPushButton>(panel, "cmdSetupOK")->click();
    // A failed save sends no signal, adds a second message and leaves the panel open with the
    // typed text, so the user can try again.
    EXPECT_EQ(saved.count(), 0);
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_TRUE(messages.messages()[1].text.contains(settings));
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(control<NumericEdit>(panel, "numEmpEUIF")->text(), QStringLiteral("1.25"));
    EXPECT_DOUBLE_EQ(panel->values().employeeUIF, 1.25);

    // With the file back, "O&K" again saves what was typed.
    ASSERT_TRUE(QFile::rename(original, settings));
    control<QPushButton>(panel, "cmdSetupOK")->click();
    // The spy has counted since before the failed click, so a total of 1 means that only the
    // second attempt was announced as saved.
    EXPECT_EQ(saved.count(), 1);
    // Only the typed field: the others were saved as the zeros of the
    // failed load, which a later load refuses for the inclusion rates.
    SetupValues v;
    // LoadSetup is asked for this one field, so the zero inclusion rates in the file are not read
    // and cannot make it fail.
    const SetupField typed[] = { SetupField::EmployeeUIF };
    EXPECT_EQ(LoadSetup(settings, typed, v), QString());
    EXPECT_DOUBLE_EQ(v.employeeUIF, 1.25);

    // A file that is no database at all.
    QFile damaged(settings);
    // Truncating first leaves nothing of the restored database, so the file exists and can be read
    // but holds only filler. This is a different failure from the missing file above, yet the
    // message must name the path in the same way.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    messages.clear();
    EXPECT_FALSE(salaryPackagePanel()->loadSetup());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].text.contains(settings)) << messages.messages()[0].text.toStdString();
}

} // namespace
} // namespace nettora
