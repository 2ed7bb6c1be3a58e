#pragma once

#include "app/widgets/busy_cursor.h"
#include "app/widgets/calculator_form.h"
#include "app/widgets/calculator_window.h"

namespace nettora {

// A calculator window on one inputs struct the program keeps (so a reopened
// window shows the last figures, and other windows may change them) and the
// results of its last calculation, both shown on one form of rows.
//
// A window derives from it, adds its rows (and anything beside them) to
// form_ in its constructor, then its buttons, and gives runCalculation,
// which stores what it calculated in last_ and shows it.
template <class Inputs, class Results> class FormWindow : public CalculatorWindow {
public:
    using Form = CalculatorForm<Inputs, Results>;

protected:
    FormWindow(AppContext& context, Inputs& inputs, QWidget* parent)
        : CalculatorWindow(context, parent)
        , inputs_(inputs)
        , form_(formArea(), this, inputs_)
    {
        setForm(form_);
    }

    // Another window may have changed the inputs since this one was last
    // active: the form shows them again and the window recalculates.
    void activated() override
    {
        form_.load(inputs_);
        BusyCursor busy;
        runCalculation();
    }

    // OK, Calculate and Print along the bottom, then the building ends.
    void finishWithButtons(PrintPanel::Style print, PrintMoment moment)
    {
        addOkButton();
        addCalculateButton();
        addPrintButton(print, moment);
        finishLayout();
    }

    Inputs& inputs_;
    Results last_ {};
    Form form_;
};

} // namespace nettora
