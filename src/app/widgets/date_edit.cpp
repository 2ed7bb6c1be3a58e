/*
 * Turns typed text into a day number and back. No parsed date is stored: value, hasDate and the
 * check on leaving the field each parse the trimmed text afresh. The base class calls acceptEntry
 * first and tellRefusal only after a refusal, so a date that parses there is one outside the
 * limits.
 */
#include "app/widgets/date_edit.h"

namespace nettora {

DateEdit::DateEdit(QWidget* parent)
    : EditField(parent)
{
    setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    setMaxLength(10);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (isEmpty() || hasDate())
            emit valueChanged(value());
    });
}

std::optional<DayNumber> DateEdit::parsed() const
{
    return parseDayNumber(text().trimmed().toStdString());
}

DayNumber DateEdit::value() const
{
    return parsed().value_or(kNoDate);
}

bool DateEdit::isEmpty() const
{
    return text().trimmed().isEmpty();
}

bool DateEdit::hasDate() const
{
    return parsed().has_value();
}

void DateEdit::setValue(DayNumber day)
{
    setText(day == kNoDate ? QString() : QString::fromStdString(formatDayNumber(day)));
}

void DateEdit::clearLimits()
{
    lower_.reset();
    upper_.reset();
}

bool DateEdit::acceptEntry()
{
    if (isEmpty())
        return true;
    const auto day = parsed();
    // Both limits are themselves allowed, and a limit not set leaves its side open.
    if (!day || (lower_ && *day < *lower_) || (upper_ && *day > *upper_))
        return false;
    // "1/3/2014" is shown as 01/03/2014.
    setValue(*day);
    return true;
}

void DateEdit::tellRefusal()
{
    if (const auto day = parsed())
        emit rejected(*day);
    else
        emit invalidEntry();
}

} // namespace nettora
