#pragma once

#include "app/widgets/edit_field.h"

#include <optional>

namespace nettora {

// A field holding a number (an amount, a percentage, a rate). Its value is
// read from its text the way the whole program reads an amount (a decimal
// point or a decimal comma, blanks or commas between the thousands, a
// leading R: readAmountText); text that is no amount yet reads as the
// number it starts with, 0 when none. When the user leaves the field the
// value is shown in the field's display pattern. Text that is no amount
// ("1,234,5") is refused with `unreadable`, a value outside the field's
// limits with `rejected`: the field keeps the text and the focus, and the
// window shows its message. A read-only field shows a result.
//
// What the user types is held to what an amount can hold as it is typed:
// digits, blanks, points and commas, a leading R, and a leading minus only
// while the field's lower limit allows a negative value. A key that would
// make anything else is refused on the spot. Text the program sets is
// taken as it is.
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
    // A minus may be typed while the lower limit is unset or below 0.
    bool mayBeNegative() const { return !lower_ || *lower_ < 0; }
    bool typesDecimals() const { return decimalsTyped_; }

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
    // How the text is read; a whole-number field rounds what it reads.
    virtual double read(const QString& text) const;
    // Whether a decimal point may be typed (not in a whole-number field).
    void setDecimalsTyped(bool on) { decimalsTyped_ = on; }

private:
    QString pattern_;
    std::optional<double> lower_;
    std::optional<double> upper_;
    bool zeroWhenLeftEmpty_ = false;
    bool decimalsTyped_ = true;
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
