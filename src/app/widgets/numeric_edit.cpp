#include "app/widgets/numeric_edit.h"

#include "core/common/display_format.h"
#include "core/common/rounding.h"
#include "core/common/val.h"
#include "core/common/value_text.h"

#include <QFocusEvent>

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
    const std::string typed = text.toStdString();
    try {
        return readNumber(typed);
    } catch (const BadValue&) {
        // Half typed ("12,", "-"): the number it starts with, as the field
        // shows it while the user goes on typing.
        return val(typed);
    }
}

bool NumericEdit::holdsNumber() const
{
    const QString typed = text();
    if (typed.trimmed().isEmpty())
        return true;
    try {
        readNumber(typed.toStdString());
        return true;
    } catch (const BadValue&) {
        return false;
    }
}

QString NumericEdit::shownText(double value) const
{
    const std::string pattern = pattern_.toStdString();
    const std::string shown = formatNumber(value, pattern);
    if (patternRounds_ || isReadOnly() || read(QString::fromStdString(shown)) == value)
        return QString::fromStdString(shown);
    // A typed figure with more decimals than the pattern shows (cents in a
    // field of whole rand): the pattern with the decimals the figure needs,
    // so that the field shows what it holds. A calculated figure with no
    // short decimals is shown in the pattern.
    const std::size_t lastPlace = pattern.find_last_of("0#");
    if (lastPlace == std::string::npos)
        return QString::fromStdString(shown);
    std::string wider = pattern.substr(0, lastPlace + 1);
    if (wider.find('.') == std::string::npos)
        wider += '.';
    const std::string after = pattern.substr(lastPlace + 1);
    // Cents at the least, as every amount shows them.
    constexpr std::size_t kLeastDecimals = 2;
    constexpr std::size_t kMostDecimals = 9;
    for (std::size_t d = wider.size() - wider.find('.') - 1; d < kMostDecimals; ++d) {
        wider += '0';
        if (d + 1 < kLeastDecimals)
            continue;
        const std::string exact = formatNumber(value, wider + after);
        if (read(QString::fromStdString(exact)) == value)
            return QString::fromStdString(exact);
    }
    return QString::fromStdString(shown);
}

void NumericEdit::setValue(double value)
{
    accepted_ = value;
    setText(shownText(value));
}

void NumericEdit::focusInEvent(QFocusEvent* event)
{
    // What the field holds as the user comes to it is what it goes back to
    // when what is typed next is refused.
    if (holdsAcceptableEntry())
        accepted_ = value();
    EditField::focusInEvent(event);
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
    unreadable_.clear();
    if (text().trimmed().isEmpty()) {
        if (zeroWhenLeftEmpty_)
            setValue(0.0);
        else
            accepted_ = 0.0;
        return true;
    }
    try {
        readNumber(text().toStdString());
    } catch (const BadValue& why) {
        unreadable_ = QString::fromStdString(why.what());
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
    setPatternRounds(true);
}

double WholeNumberEdit::read(const QString& text) const
{
    return roundHalfEven(NumericEdit::read(text), 0);
}

} // namespace nettora
