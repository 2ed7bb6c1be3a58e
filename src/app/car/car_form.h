#pragma once

#include "widgets/calculator_form.h"

namespace nettora {

// The form of a car window: the shared grid of labels and fields, laid out
// by the window itself, since the car windows place their fields in blocks
// (a fraction, a column of results per method) rather than in rows of a
// table.
class CarForm final : public FormLayout {
public:
    using FormLayout::FormLayout;

    using FormLayout::addHeading;
    using FormLayout::addLabel;
    using FormLayout::addLine;
    using FormLayout::addMainStop;
    using FormLayout::area;
    using FormLayout::keepPlaceWhenHidden;
    using FormLayout::makeDate;
    using FormLayout::makeNumber;
    using FormLayout::makeText;
    using FormLayout::place;
    using FormLayout::takeRow;
};

} // namespace nettora
