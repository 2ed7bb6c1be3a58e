#include "app/widgets/date_edit.h"
#include "app/widgets/numeric_edit.h"
#include "app_test_support.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace nettora {
namespace {

using test::leave;

TEST(NumericEdit, ReadsTheNumberAtTheStartOfItsText)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        { "1 500.00", 1500.0 },
        { "12abc", 12.0 },
        { "abc", 0.0 },
        { "", 0.0 },
        { "-3.5", -3.5 },
    };
    NumericEdit edit;
    for (const auto& c : cases) {
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(edit.value(), c.value) << c.text;
    }
}

TEST(NumericEdit, SignalsEveryChangeWhetherTypedOrSetByTheProgram)
{
    NumericEdit edit;
    QSignalSpy spy(&edit, &NumericEdit::valueChanged);
    QTest::keyClicks(&edit, QStringLiteral("12"));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_DOUBLE_EQ(spy.last().at(0).toDouble(), 12.0);

    edit.setValue(7.0);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_DOUBLE_EQ(spy.last().at(0).toDouble(), 7.0);
    EXPECT_EQ(edit.text(), QStringLiteral("7.00"));
}

TEST(NumericEdit, ShowsItsDisplayPatternWhenTheUserLeavesIt)
{
    const struct {
        const char* pattern;
        const char* typed;
        const char* shown;
    } cases[] = {
        { nullptr, "1500", "1500.00" }, // the default pattern
        { "### ### ##0.00", "1500", "1 500.00" }, { "0.000", "7.5", "7.500" },
        { "0.00", "2.125", "2.12" }, // halves to even
        { "0.00", "25000,50", "25000.50" }, // a decimal comma
        { "### ### ##0.00", "R 25 000,00", "25 000.00" }, // pasted as printed
        { "### ### ##0.00", "25,000.00", "25 000.00" }, { "0.00", "", "" }, // an empty field stays empty
    };
    for (const auto& c : cases) {
        NumericEdit edit;
        if (c.pattern)
            edit.setDisplayPattern(QString::fromUtf8(c.pattern));
        edit.setText(QString::fromUtf8(c.typed));
        leave(&edit);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST(NumericEdit, CanTurnAnEmptiedFieldIntoZeroWhenLeft)
{
    NumericEdit edit;
    edit.setDisplayPattern(QStringLiteral("0.000"));
    edit.setZeroWhenLeftEmpty(true);
    edit.setText(QString());
    leave(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("0.000"));
}

TEST(NumericEdit, RefusesAValueOutsideItsLimitsAndKeepsTheTextForCorrection)
{
    const struct {
        const char* typed;
        bool refused;
        const char* shownAfter;
    } cases[] = {
        { "51", true, "51" },
        { "-1", true, "-1" },
        { "50", false, "50.000" },
        { "0", false, "0.000" },
    };
    for (const auto& c : cases) {
        NumericEdit edit;
        edit.setDisplayPattern(QStringLiteral("0.000"));
        edit.setLowerLimit(0);
        edit.setUpperLimit(50);
        QSignalSpy refused(&edit, &NumericEdit::rejected);
        edit.setText(QString::fromUtf8(c.typed));
        leave(&edit);
        EXPECT_EQ(refused.count(), c.refused ? 1 : 0) << c.typed;
        if (c.refused) {
            EXPECT_DOUBLE_EQ(refused.at(0).at(0).toDouble(), edit.value());
        }
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shownAfter)) << c.typed;
    }
}

TEST(NumericEdit, RefusesKeysThatMakeNoNumberAsTheyAreTyped)
{
    enum class Field { Amount, AmountFromZero, AmountBelowZero, Whole, WholeFromZero };
    const struct {
        const char* name;
        Field field;
        const char* typed;
        const char* shown;
    } cases[] = {
        { "letters in an amount", Field::Amount, "R48x0000", "R480000" },
        { "grouped amount with decimals", Field::Amount, "1 500.25", "1 500.25" },
        { "a decimal comma", Field::Amount, "10,5", "10,5" },
        { "minus in a field without a lower limit", Field::Amount, "-250", "-250" },
        { "minus only in front", Field::Amount, "25-0", "250" },
        { "minus where the lower limit is 0", Field::AmountFromZero, "-250", "250" },
        { "minus where the lower limit is below 0", Field::AmountBelowZero, "-5", "-5" },
        { "an exponent", Field::Amount, "1e5", "15" },
        { "letters in a whole number", Field::Whole, "4o", "4" },
        { "decimal point in a whole number", Field::Whole, "6.5", "65" },
        { "minus in a whole number from 0", Field::WholeFromZero, "-1", "1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<NumericEdit> edit;
        if (c.field == Field::Whole || c.field == Field::WholeFromZero)
            edit = std::make_unique<WholeNumberEdit>();
        else
            edit = std::make_unique<NumericEdit>();
        if (c.field == Field::AmountFromZero || c.field == Field::WholeFromZero)
            edit->setLowerLimit(0);
        if (c.field == Field::AmountBelowZero)
            edit->setLowerLimit(-100);
        QTest::keyClicks(edit.get(), QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
    }
}

TEST(NumericEdit, TakesTextTheProgramSetsAsItIsAndLetsItBeCorrected)
{
    NumericEdit edit;
    edit.setLowerLimit(0);
    edit.setText(QStringLiteral("-12abc"));
    EXPECT_DOUBLE_EQ(edit.value(), -12.0);
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("-12ab"));
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("x7"));
    EXPECT_EQ(edit.text(), QStringLiteral("7"));
}

TEST(NumericEdit, ChecksItsLimitsOnEnterButNotWhenTheUserSwitchesToAnotherWindow)
{
    NumericEdit edit;
    edit.setUpperLimit(600);
    QSignalSpy refused(&edit, &NumericEdit::rejected);
    edit.setText(QStringLiteral("601"));

    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&edit, &away);
    EXPECT_EQ(refused.count(), 0);

    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(refused.count(), 1);
}

TEST(NumericEdit, ReadOnlyResultFieldsShowAGreyBackground)
{
    NumericEdit edit;
    const QColor editable = edit.palette().color(QPalette::Base);
    edit.setReadOnly(true);
    EXPECT_NE(edit.palette().color(QPalette::Base), editable);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
    edit.setReadOnly(false);
    EXPECT_EQ(edit.palette().color(QPalette::Base), editable);
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
}

TEST(WholeNumberEdit, RoundsWhatItReadsHalvesToEven)
{
    const struct {
        const char* typed;
        double value;
        const char* shownAfterLeaving;
    } cases[] = {
        { "2.5", 2, "2" },
        { "3.5", 4, "4" },
        { "64", 64, "64" },
        { "-2.5", -2, "-2" },
    };
    for (const auto& c : cases) {
        WholeNumberEdit edit;
        edit.setText(QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(edit.value(), c.value) << c.typed;
        leave(&edit);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shownAfterLeaving)) << c.typed;
    }
}

TEST(DateEdit, ReadsDayNumbersAndHoldsTheNoDateValueWhenEmpty)
{
    const struct {
        const char* text;
        DayNumber value;
        bool hasDate;
    } cases[] = {
        { "01/03/2014", 41699, true },
        { "1/3/2014", 41699, true },
        { "28/02/2015", 42063, true },
        { "", kNoDate, false },
        { "31/02/2014", kNoDate, false },
        { "01/0", kNoDate, false },
    };
    DateEdit edit;
    for (const auto& c : cases) {
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(edit.value(), c.value) << c.text;
        EXPECT_EQ(edit.hasDate(), c.hasDate) << c.text;
    }
}

TEST(DateEdit, SignalsCompleteDatesAndClearingButNotHalfTypedOnes)
{
    DateEdit edit;
    QSignalSpy spy(&edit, &DateEdit::valueChanged);
    edit.setValue(42063);
    EXPECT_EQ(edit.text(), QStringLiteral("28/02/2015"));
    edit.setText(QStringLiteral("01/0"));
    edit.setValue(kNoDate);
    EXPECT_TRUE(edit.text().isEmpty());
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 42063);
    EXPECT_EQ(spy.at(1).at(0).toInt(), kNoDate);
}

TEST(DateEdit, RefusesDatesOutsideItsLimitsAndTextThatIsNoDate)
{
    const struct {
        const char* typed;
        int rejected;
        int invalid;
        const char* shownAfter;
    } cases[] = {
        { "28/02/2014", 1, 0, "28/02/2014" },
        { "01/03/2015", 1, 0, "01/03/2015" },
        { "31/02/2014", 0, 1, "31/02/2014" },
        { "", 0, 0, "" },
        { "1/3/2014", 0, 0, "01/03/2014" },
    };
    for (const auto& c : cases) {
        DateEdit edit;
        edit.setLowerLimit(41699);
        edit.setUpperLimit(42063);
        QSignalSpy rejected(&edit, &DateEdit::rejected);
        QSignalSpy invalid(&edit, &DateEdit::invalidEntry);
        edit.setText(QString::fromUtf8(c.typed));
        leave(&edit);
        EXPECT_EQ(rejected.count(), c.rejected) << c.typed;
        EXPECT_EQ(invalid.count(), c.invalid) << c.typed;
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shownAfter)) << c.typed;
    }
}

} // namespace
} // namespace nettora
