/*
 * Drives the numeric, whole-number and date fields directly, with no window around them, and
 * checks what they read, show and signal. Text goes in through setText, key clicks or insert, and
 * leaving the field or finishEditing then runs the step that checks the entry and rewrites it in
 * its display form. Signal spies are attached before the change they count, since a spy records
 * just what is sent while it exists. Many tests walk a table of cases, building a new field per
 * row where limits or a refused entry could carry over.
 */
#include "app/widgets/date_edit.h"
#include "app/widgets/numeric_edit.h"
#include "app_test_support.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>

namespace nettora {
namespace {

using test::leave;

TEST(NumericEdit, ReadsTheNumberAtTheStartOfItsText)
{
    // The value is read from the front of the text and stops where the number ends: "12abc" gives
    // 12, the space in "1 500.00" is passed over as grouping, and text that starts with no number
    // gives 0.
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
    // The same field serves the whole table, so the 0 expected for "abc" also shows that the 12
    // read from the row before does not linger.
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
    // One signal per key: "12" gives two, and the last carries 12, the value of the whole text so
    // far and not of the key just pressed.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_DOUBLE_EQ(spy.last().at(0).toDouble(), 12.0);

    edit.setValue(7.0);
    // The count runs on from the two keys. Setting a value adds exactly one signal, although it
    // also rewrites the text as "7.00".
    ASSERT_EQ(spy.count(), 3);
    EXPECT_DOUBLE_EQ(spy.last().at(0).toDouble(), 7.0);
    EXPECT_EQ(edit.text(), QStringLiteral("7.00"));
}

TEST(NumericEdit, ShowsItsDisplayPatternWhenTheUserLeavesIt)
{
    // The pattern sets grouping and the fewest decimals, so 20000.50 under a pattern without
    // decimals still shows "20 000.50". A comma is the decimal mark in "25000,50", but a thousands
    // mark in "25,000.00", where a point follows it.
    const struct {
        const char* pattern;
        const char* typed;
        const char* shown;
    } cases[] = {
        { nullptr, "1500", "1500.00" }, // the default pattern
        { "### ### ##0.00", "1500", "1 500.00" }, { "0.000", "7.5", "7.500" },
        { "0.00", "2.125", "2.125" }, // never rounded to fewer decimals than typed
        { "### ### ##0", "20000.50", "20 000.50" }, // cents in a field of whole rand
        { "0.00", "25000,50", "25000.50" }, // a decimal comma
        { "### ### ##0.00", "R 25 000,00", "25 000.00" }, // pasted as printed
        { "### ### ##0.00", "25,000.00", "25 000.00" }, { "0.00", "", "" }, // an empty field stays empty
    };
    for (const auto& c : cases) {
        NumericEdit edit;
        // A null pattern skips this call, so that row checks the pattern a new field starts with,
        // which shows two decimals.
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
    // Without this setting an emptied field stays empty when left. With it the field shows zero in
    // its own pattern, hence three decimals here.
    edit.setZeroWhenLeftEmpty(true);
    edit.setText(QString());
    leave(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("0.000"));
}

TEST(NumericEdit, RefusesAValueOutsideItsLimitsAndKeepsTheTextForCorrection)
{
    // Both limits belong to the permitted range: 0 and 50 are taken and reformatted, -1 and 51 are
    // refused. A refused entry is not reformatted, so "51" does not become "51.000".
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
            // The signal carries the refused number, and value() still reads the same one because
            // the text was left alone: 51 in both places for the first row. The argument is read
            // just for refused rows, as the others have no signal to index.
            EXPECT_DOUBLE_EQ(refused.at(0).at(0).toDouble(), edit.value());
        }
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shownAfter)) << c.typed;
    }
}

// Every key stays in the field: text that is no number as the program reads
// one (the command line's rule) is refused, with why, when the field is left.
TEST(NumericEdit, KeepsEveryKeyAndRefusesTextThatIsNoNumberWhenLeft)
{
    enum class Field { Amount, AmountFromZero, Whole };
    const struct {
        const char* name;
        Field field;
        const char* typed;
        const char* shownAfter; // nullptr: refused as no number, kept as typed
        double value;
    } cases[] = {
        { "a letter O among the digits", Field::Amount, "18 5OO", nullptr, 0.0 },
        { "letters in an amount", Field::Amount, "R48x0000", nullptr, 0.0 },
        { "minus inside the figure", Field::Amount, "25-0", nullptr, 0.0 },
        { "a letter in a whole number", Field::Whole, "4o", nullptr, 0.0 },
        { "an exponent, read exactly", Field::Amount, "1e5", "100000.00", 100000.0 },
        { "grouped amount with decimals", Field::Amount, "1 500.25", "1500.25", 1500.25 },
        { "a decimal comma", Field::Amount, "10,5", "10.50", 10.5 },
        { "minus in a field without a lower limit", Field::Amount, "-250", "-250.00", -250.0 },
        { "a decimal point in a whole number", Field::Whole, "6.5", "6", 6.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<NumericEdit> edit;
        // Both kinds of field are held through the base class pointer, so one set of checks covers
        // them. Only the whole-number field turns "6.5" into "6", the half going to the even
        // neighbour.
        if (c.field == Field::Whole)
            edit = std::make_unique<WholeNumberEdit>();
        else
            edit = std::make_unique<NumericEdit>();
        QSignalSpy unreadable(edit.get(), &NumericEdit::unreadable);
        QTest::keyClicks(edit.get(), QString::fromLatin1(c.typed));
        // Compared before the field is left: a field that dropped unsuitable keys would already
        // have lost the letters of "18 5OO" here.
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
        // Whether the text is a number is known while typing, before leaving: false for "25-0",
        // true for "1e5".
        EXPECT_EQ(edit->holdsNumber(), c.shownAfter != nullptr);
        leave(edit.get());
        if (!c.shownAfter) {
            // An assertion that stops the test, because the next check reads the first signal's
            // argument and needs one to be there.
            ASSERT_EQ(unreadable.count(), 1);
            EXPECT_EQ(unreadable.at(0).at(0).toString(),
                QStringLiteral("'%1' is not a number").arg(QString::fromLatin1(c.typed)));
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
            EXPECT_TRUE(edit->holdsRefusedEntry());
        } else {
            EXPECT_EQ(unreadable.count(), 0);
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.shownAfter));
            EXPECT_DOUBLE_EQ(edit->value(), c.value);
        }
    }
}

TEST(NumericEdit, TakesPastedTextWholeAndTheProgramsTextAsItIs)
{
    NumericEdit edit;
    edit.insert(QStringLiteral("1e5")); // what pasting does
    EXPECT_EQ(edit.text(), QStringLiteral("1e5"));
    edit.setLowerLimit(0);
    edit.setText(QStringLiteral("-12abc"));
    // Text set by the program passes through unchecked: -12 lies below the limit of 0 and letters
    // follow it, yet the text stays whole and its leading number is read.
    EXPECT_DOUBLE_EQ(edit.value(), -12.0);
    // Puts the cursor at the end with nothing selected, so Backspace takes away the "c" alone.
    // Text that would be refused can still be edited key by key.
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("-12ab"));
}

// What the window calculates with while the text is refused: the value the
// field last took, never the part of the text that fits.
TEST(NumericEdit, KeepsTheValueItLastTookWhileItsTextIsRefused)
{
    NumericEdit edit;
    edit.setDisplayPattern(QStringLiteral("0.000"));
    edit.setLowerLimit(0);
    edit.setUpperLimit(50);
    edit.setValue(10.5);
    edit.setFocus();
    // With the old text selected, the 7 replaces "10.500" instead of being added to it. The 5
    // typed later makes 75, which is over the limit of 50.
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("7"));
    EXPECT_TRUE(edit.holdsAcceptableEntry());
    QTest::keyClicks(&edit, QStringLiteral("5"));
    EXPECT_FALSE(edit.holdsAcceptableEntry());
    // Still 10.5 and not 7, although 7 fitted the limits for a moment: typing alone does not move
    // the accepted value.
    EXPECT_DOUBLE_EQ(edit.acceptedValue(), 10.5);

    // Taken before the refusal, as the colour that the marked text must differ from and that must
    // return after the correction.
    const QColor plain = edit.palette().color(QPalette::Text);
    QSignalSpy refused(&edit, &NumericEdit::rejected);
    // The result tells whether the entry was taken. False comes with one rejected signal, and the
    // text stays "75" for the user to correct.
    EXPECT_FALSE(edit.finishEditing());
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(edit.text(), QStringLiteral("75"));
    EXPECT_TRUE(edit.holdsRefusedEntry());
    EXPECT_NE(edit.palette().color(QPalette::Text), plain);

    // Corrected: taken, and no longer marked.
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("12"));
    // The mark goes as soon as a fitting figure is typed, before finishEditing takes the 12 and
    // shows it in the pattern.
    EXPECT_FALSE(edit.holdsRefusedEntry());
    EXPECT_EQ(edit.palette().color(QPalette::Text), plain);
    EXPECT_TRUE(edit.finishEditing());
    EXPECT_DOUBLE_EQ(edit.acceptedValue(), 12.0);
    EXPECT_EQ(edit.text(), QStringLiteral("12.000"));
}

// A typed figure keeps the decimals its pattern has no place for; a result
// is shown in its pattern.
TEST(NumericEdit, ShowsATypedFigureWholeAndAResultInItsPattern)
{
    // In an editable field 1200000.007 keeps its third decimal under a two-decimal pattern, while
    // a third, which has no end, is shown as 0.33. In a result field the pattern decides alone, so
    // 20000.5 loses its half.
    const struct {
        const char* pattern;
        double value;
        bool result;
        const char* shown;
    } cases[] = {
        { "### ### ##0", 20000.5, false, "20 000.50" }, { "### ### ##0", 20000.0, false, "20 000" },
        { "### ### ##0.00", 1200000.007, false, "1 200 000.007" }, { "0.000", 7.5, false, "7.500" },
        { "### ### ##0", 20000.5, true, "20 000" }, // halves to even
        { "0.00", 1.0 / 3.0, false, "0.33" }, // a calculated figure
    };
    for (const auto& c : cases) {
        NumericEdit edit;
        edit.setDisplayPattern(QString::fromLatin1(c.pattern));
        // Set before the value, so that the text is made while the field already counts as a
        // result.
        edit.setReadOnly(c.result);
        edit.setValue(c.value);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.pattern << " " << c.value;
    }
}

TEST(NumericEdit, ChecksItsLimitsOnEnterButNotWhenTheUserSwitchesToAnotherWindow)
{
    NumericEdit edit;
    edit.setUpperLimit(600);
    QSignalSpy refused(&edit, &NumericEdit::rejected);
    edit.setText(QStringLiteral("601"));

    // Sent by hand with the reason Qt gives when another window becomes active. The 601 is over
    // the limit of 600, but this way of losing focus must not raise a refusal.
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
    // The expected shade is worked out from the application's palette, not from the field's own,
    // whose background has just been changed.
    EXPECT_EQ(edit.palette().color(QPalette::Base), shownFigureBase(QApplication::palette()));
    edit.setReadOnly(false);
    EXPECT_EQ(edit.palette().color(QPalette::Base), editable);
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
}

// Desktop themes give the window and the typing fields nearly the same
// shade; a shown figure's background stays a clear step away from a typing
// field's, light or dark, and a theme that sets them apart keeps its own.
TEST(NumericEdit, AShownFigureNeverLooksLikeAFieldToTypeInto)
{
    // In the first three rows window and base differ in lightness by 16, 20 and 10, too little to
    // tell apart, so another shade must be found. In the last they differ by 63 and the window
    // colour is used as it is.
    const struct {
        const char* name;
        QColor window;
        QColor base;
    } cases[] = {
        { "light", QColor(239, 239, 239), QColor(255, 255, 255) },
        { "dark", QColor(40, 40, 40), QColor(20, 20, 20) },
        { "dark, window darker", QColor(25, 25, 25), QColor(35, 35, 35) },
        { "apart already", QColor(192, 192, 192), QColor(255, 255, 255) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPalette p;
        p.setColor(QPalette::Window, c.window);
        p.setColor(QPalette::Base, c.base);
        const QColor shown = shownFigureBase(p);
        // The absolute difference lets the shade be either lighter or darker than the typing
        // field.
        EXPECT_GE(std::abs(shown.lightness() - c.base.lightness()), 40);
        if (std::abs(c.window.lightness() - c.base.lightness()) >= 40) {
            EXPECT_EQ(shown, c.window);
        }
    }
}

TEST(WholeNumberEdit, RoundsWhatItReadsHalvesToEven)
{
    // Rounding is already in value() before the field is left, and the text follows on leaving.
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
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
    // A date is held as a count of days: 41699 is 1 March 2014, and 42063, 364 days later, is 28
    // February 2015. Leading zeros may be left out. A day that does not exist and a half-typed
    // date both read as no date, like empty text.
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
    // The set date accounts for one signal. The half-typed text and the clearing together add just
    // one more, which carries the no-date value.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 42063);
    EXPECT_EQ(spy.at(1).at(0).toInt(), kNoDate);
}

TEST(DateEdit, RefusesDatesOutsideItsLimitsAndTextThatIsNoDate)
{
    // The two signals tell two faults apart: a real date outside the limits is rejected, text that
    // is no date is an invalid entry, and an empty field raises neither. An accepted date gains
    // its leading zeros, a refused one stays as typed.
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
        // The limits span 01/03/2014 to 28/02/2015. The two rejected rows lie one day before the
        // first and one day after the last, and 1/3/2014 shows that the lower limit itself is
        // accepted.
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
