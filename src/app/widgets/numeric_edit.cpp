#include "app/widgets/numeric_edit.h"

#include "core/common/display_format.h"
#include "core/common/number_text.h"
#include "core/common/rounding.h"
#include "core/common/val.h"

#include <QValidator>

namespace nettora {

namespace {

// Holds typed text to what a number field can read (see NumericEdit). Every
// text it lets through is Acceptable, the empty one and a lone minus
// included: whether the value fits is the field's own check when the user
// leaves it, and an Intermediate text would keep Enter from the window.
class NumberEntryValidator final : public QValidator {
public:
    explicit NumberEntryValidator(NumericEdit* edit)
        : QValidator(edit)
        , edit_(edit)
    {
    }

    State validate(QString& input, int&) const override
    {
        bool seenDigit = false;
        bool seenMinus = false;
        bool seenCurrency = false;
        for (const QChar c : input) {
            if (c == u' ' || c == QChar(0xA0))
                continue;
            if (c.isDigit() && c.unicode() < 128) {
                seenDigit = true;
            } else if (c == u'-' && !seenDigit && !seenMinus && edit_->mayBeNegative()) {
                seenMinus = true;
            } else if (c == u'R' && !seenDigit && !seenCurrency) {
                seenCurrency = true;
            } else if (c == u',' || (c == u'.' && edit_->typesDecimals())) {
                // Whether a point or comma makes an amount is the reading
                // rule's to say when the field is left.
            } else {
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    const NumericEdit* edit_;
};

} // namespace

NumericEdit::NumericEdit(QWidget* parent)
    : EditField(parent)
    , pattern_(QString::fromLatin1(pattern::kTwoDecimals.data(), static_cast<qsizetype>(pattern::kTwoDecimals.size())))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberEntryValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { emit valueChanged(value()); });
}

double NumericEdit::value() const
{
    return read(text());
}

double NumericEdit::read(const QString& text) const
{
    const std::string typed = text.toStdString();
    const auto amount = readAmountText(typed);
    if (const double* v = std::get_if<double>(&amount))
        return *v;
    // Half typed ("12,", "-"): the number it starts with, as the field shows
    // it while the user goes on typing.
    return val(typed);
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
    unreadable_.clear();
    const auto amount = readAmountText(text().toStdString());
    if (const auto* why = std::get_if<std::string>(&amount)) {
        unreadable_ = QString::fromStdString(*why);
        return false;
    }
    const double v = value();
    if (!isWithinLimits(v))
        return false;
    setValue(v);
    return true;
}

void NumericEdit::tellRefusal()
{
    if (!unreadable_.isEmpty())
        emit unreadable(unreadable_);
    else
        emit rejected(value());
}

WholeNumberEdit::WholeNumberEdit(QWidget* parent)
    : NumericEdit(parent)
{
    setDisplayPattern(QStringLiteral("0"));
    setDecimalsTyped(false);
}

double WholeNumberEdit::read(const QString& text) const
{
    return roundHalfEven(NumericEdit::read(text), 0);
}

} // namespace nettora
