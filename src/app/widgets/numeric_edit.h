#pragma once

#include "app/widgets/edit_field.h"

#include <optional>

namespace nettora {

// A field holding a number (an amount, a percentage, a rate). Its value is
// read from its text the way the whole program reads a number, on the
// command line too (a decimal point or a decimal comma, blanks or commas
// between the thousands, a leading R, a script's exponent form:
// readNumber); text that is no number yet reads as the number it starts
// with, 0 when none. When the user leaves the field the value is shown in
// the field's display pattern, with any decimals the pattern has no place
// for (a typed field never shows another figure than it holds). Text that is
// no number ("18 5OO", "1,234,5") is refused with `unreadable`, a value
// outside the field's limits with `rejected`: the field keeps the text,
// marked as refused, and the focus, and the window shows its message.
// A read-only field shows a result, rounded to its pattern.
//
// Every key typed and every text pasted stays in the field as it is: what
// is no number is refused with a message when the field is left, never
// dropped on the way.
class NumericEdit : public EditField {
    Q_OBJECT
public:
    explicit NumericEdit(QWidget* parent = nullptr);

    double value() const;
    // Shows the value in the display pattern (emits valueChanged when the
    // text changes).
    void setValue(double value);

    // "0.00" unless set: "0.000", "### ### ##0.00", ...
    QString displayPattern() const { return pattern_; }
    void setDisplayPattern(const QString& pattern);

    void setLowerLimit(double limit) { lower_ = limit; }
    void setUpperLimit(double limit) { upper_ = limit; }
    void clearLimits();
    std::optional<double> lowerLimit() const { return lower_; }
    std::optional<double> upperLimit() const { return upper_; }
    bool isWithinLimits(double value) const;
    // Whether the text is a number as the program reads one (an empty
    // field reads as 0).
    bool holdsNumber() const;
    // Whether the field would take its text when left: a number within its
    // limits.
    bool holdsAcceptableEntry() const { return holdsNumber() && isWithinLimits(value()); }
    // The value the field last took: set by the program, or typed and
    // accepted when the user left the field. While the text is being typed
    // or is refused, this is what the window calculates with and keeps.
    double acceptedValue() const { return accepted_; }

    // Leaving an empty field normally leaves it empty (it reads as 0);
    // with this set it then shows 0 in the display pattern.
    void setZeroWhenLeftEmpty(bool on) { zeroWhenLeftEmpty_ = on; }

signals:
    // Every change of the text, typed or set by the program.
    void valueChanged(double value);
    // The user left the field with a value outside its limits.
    void rejected(double value);
    // The user left the field with text that is no amount: why.
    void unreadable(const QString& why);

protected:
    bool acceptEntry() override;
    void tellRefusal() override;
    void focusInEvent(QFocusEvent* event) override;
    // How the text is read; a whole-number field rounds what it reads.
    virtual double read(const QString& text) const;
    // Whether a figure is shown in the pattern alone (a whole number, which
    // reading rounds anyway), or with the decimals the pattern lacks.
    void setPatternRounds(bool on) { patternRounds_ = on; }

private:
    QString pattern_;
    std::optional<double> lower_;
    std::optional<double> upper_;
    // The text `value` shows in the field.
    QString shownText(double value) const;

    bool zeroWhenLeftEmpty_ = false;
    bool patternRounds_ = false;
    double accepted_ = 0.0;
    QString unreadable_; // why the entry last refused is no amount; empty: its value lay outside the limits
};

// A field holding a whole number (an age, a count of months): the number
// read from the text is rounded to the nearest whole number, halves to the
// even one. Shown with the pattern "0" unless set otherwise.
class WholeNumberEdit : public NumericEdit {
    Q_OBJECT
public:
    explicit WholeNumberEdit(QWidget* parent = nullptr);

protected:
    double read(const QString& text) const override;
};

} // namespace nettora
