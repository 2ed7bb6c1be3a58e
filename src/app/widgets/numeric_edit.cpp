#include "widgets/numeric_edit.h"

#include "common/display_format.h"
#include "common/rounding.h"
#include "common/val.h"

namespace nettora {

NumericEdit::NumericEdit(QWidget* parent)
    : EditField(parent)
    , pattern_(QString::fromLatin1(pattern::kTwoDecimals.data(), static_cast<qsizetype>(pattern::kTwoDecimals.size())))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, [this] { emit valueChanged(value()); });
}

double NumericEdit::value() const
{
    return read(text());
}

double NumericEdit::read(const QString& text) const
{
    return val(text.toStdString());
}

void NumericEdit::setValue(double value)
{
    setText(QString::fromStdString(formatNumber(value, pattern_.toStdString())));
}

void NumericEdit::setDisplayPattern(const QString& pattern)
{
    pattern_ = pattern;
}

void NumericEdit::clearLimits()
{
    lower_.reset();
    upper_.reset();
}

bool NumericEdit::isWithinLimits(double value) const
{
    return !(lower_ && value < *lower_) && !(upper_ && value > *upper_);
}

bool NumericEdit::acceptEntry()
{
    if (text().trimmed().isEmpty()) {
        if (zeroWhenLeftEmpty_)
            setValue(0.0);
        return true;
    }
    const double v = value();
    if (!isWithinLimits(v)) {
        emit rejected(v);
        return false;
    }
    setValue(v);
    return true;
}

WholeNumberEdit::WholeNumberEdit(QWidget* parent)
    : NumericEdit(parent)
{
    setDisplayPattern(QStringLiteral("0"));
}

double WholeNumberEdit::read(const QString& text) const
{
    return roundHalfEven(NumericEdit::read(text), 0);
}

} // namespace nettora
