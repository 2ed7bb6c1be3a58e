#pragma once

#include "app/widgets/edit_field.h"
#include "core/common/day_number.h"

#include <optional>

namespace nettora {

// A field holding a date, typed and shown as dd/mm/yyyy, its value a day
// number. An empty field holds the no-date value (kNoDate). When the user
// leaves the field, text that is not a date gives `invalidEntry` and a date
// outside the limits gives `rejected`; either way the field keeps the text
// and the focus so the user can correct it, and the window shows its own
// message.
class DateEdit : public EditField {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The day number of the date shown; kNoDate while the field is empty or
    // its text is not (yet) a date.
    DayNumber value() const;
    // Shows the date as dd/mm/yyyy; kNoDate empties the field.
    void setValue(DayNumber day);
    bool isEmpty() const;
    // The text is a complete, existing date.
    bool hasDate() const;

    void setLowerLimit(DayNumber day) { lower_ = day; }
    void setUpperLimit(DayNumber day) { upper_ = day; }
    void clearLimits();
    std::optional<DayNumber> lowerLimit() const { return lower_; }
    std::optional<DayNumber> upperLimit() const { return upper_; }

signals:
    // The text became a date or became empty (then the value is kNoDate),
    // typed or set by the program. Half-typed dates give no signal.
    void valueChanged(int day);
    // The user left the field with a date outside its limits.
    void rejected(int day);
    // The user left the field with text that is not a date.
    void invalidEntry();

protected:
    bool acceptEntry() override;
    void tellRefusal() override;

private:
    std::optional<DayNumber> parsed() const;

    std::optional<DayNumber> lower_;
    std::optional<DayNumber> upper_;
};

} // namespace nettora
