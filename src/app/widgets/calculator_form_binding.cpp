/*
 * Carries what the user enters in a form's widgets into the calculation's inputs. For a single
 * field, the widget's change signal is dropped while loading_ is set; otherwise the value is
 * filtered, handed to a store callback and announced through changed(), which runs the reactions
 * tied to that field. Rows of a group are stored by their index instead, without the loading_ test
 * or reactions. Paired dates take their limits from rules asked again on each focus, and their
 * refused entries end in showRefusal.
 */
#include "app/widgets/form_layout.h"

#include <QObject>

#include <algorithm>
#include <utility>

namespace nettora {

void FormLayout::changed(const FieldSpec& spec) const
{
    // Specs are matched by address, so a reaction runs only if it was registered with the very
    // same FieldSpec object, not an equal copy.
    for (const Reaction& r : reactions_)
        if (r.spec == &spec)
            r.then();
}

// The widget's type picks the branch and the callback: text uses storeText, the other three use
// store, and a widget of another type is left unconnected. The handlers keep a reference to spec,
// so it must outlive the connections.
void FormLayout::connectInput(QWidget* w, const FieldSpec& spec, std::function<void(double)> store,
    std::function<void(const std::string&)> storeText)
{
    if (auto* edit = qobject_cast<NumericEdit*>(w)) {
        QObject::connect(
            edit, &NumericEdit::valueChanged, window(), [this, edit, &spec, store = std::move(store)](double v) {
                // load() fills the fields one after another; without this test, reactions would
                // run on a half-filled form and shown values would be written back.
                if (loading_)
                    return;
                // Text the field would refuse (half typed, no number,
                // beyond the limits) leaves the inputs at the value the
                // field last took, never at a part of what is typed.
                store(edit->holdsAcceptableEntry() ? v : edit->acceptedValue());
                // Runs after the store, so that reactions read the new value from the inputs.
                changed(spec);
            });
    } else if (auto* dateEdit = qobject_cast<DateEdit*>(w)) {
        // Only a date the field takes becomes part of the inputs; a
        // field that may stay empty holds no date when it is emptied.
        const bool mayBeEmpty = spec.initial == kNoDate;
        QObject::connect(dateEdit, &DateEdit::valueChanged, window(),
            [this, dateEdit, &spec, mayBeEmpty, store = std::move(store)](int day) {
                if (loading_)
                    return;
                // Read at each change, because pairDateFields moves the limits while the form is
                // in use. A missing limit leaves that side open.
                const auto lower = dateEdit->lowerLimit();
                const auto upper = dateEdit->upperLimit();
                const bool within = (!lower || day >= *lower) && (!upper || day <= *upper);
                // An empty date is judged by mayBeEmpty alone, a real one by the limits, both ends
                // included. With limits 100 and 200, day 200 is stored, while 201 returns here and
                // the inputs keep their earlier day.
                if (day == kNoDate ? !mayBeEmpty : !within)
                    return;
                store(day);
                changed(spec);
            });
    } else if (auto* textEdit = qobject_cast<TextEdit*>(w)) {
        QObject::connect(
            textEdit, &QLineEdit::textChanged, window(), [this, &spec, store = std::move(storeText)](const QString& t) {
                if (loading_)
                    return;
                store(t.toStdString());
                changed(spec);
            });
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QObject::connect(box, &QCheckBox::toggled, window(), [this, &spec, store = std::move(store)](bool on) {
            if (loading_)
                return;
            store(on ? 1.0 : 0.0);
            changed(spec);
        });
    }
}

void FormLayout::addGroup(const GroupShape& g, int block, const GroupStores& stores)
{
    const int first = block * kColumnsPerBlock;
    if (rowsIn(block) > 0)
        addLine(block);
    addHeading(fromView(g.heading), block);
    // If every heading is empty, no grid row is taken for them.
    if (std::any_of(g.columnHeadings.begin(), g.columnHeadings.end(), [](auto h) { return !h.empty(); })) {
        const int row = takeRow(block);
        for (std::size_t c = 0; c < g.columnHeadings.size(); ++c)
            place(new QLabel(fromView(g.columnHeadings[c]), area()), row, first + static_cast<int>(c), 1,
                c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    Group group { g.option, g.amount, g.side, {} };
    for (std::size_t i = 0; i < g.count; ++i) {
        const int row = takeRow(block);
        // The casts are unchecked: the three specs must make makeField build a text, a numeric and
        // a numeric field, in that order.
        auto* text = static_cast<TextEdit*>(makeField(*g.text, CellKind::Input, indexedName(g.text->name, i)));
        auto* amount = static_cast<NumericEdit*>(makeField(*g.amount, CellKind::Input, indexedName(g.amount->name, i)));
        auto* side = static_cast<NumericEdit*>(makeField(*g.side, CellKind::Input, indexedName(g.side->name, i)));
        place(text, row, first);
        place(amount, row, first + 1);
        place(side, row, first + 2);
        for (QWidget* w : { static_cast<QWidget*>(text), static_cast<QWidget*>(amount), static_cast<QWidget*>(side) })
            w->setAccessibleName(QStringLiteral("%1 %2").arg(w->accessibleName()).arg(i + 1));
        addStop(text, block, false);
        addStop(amount, block, false);
        addStop(side, block, true);
        remember({ .spec = g.text, .widget = text, .row = row, .block = block });
        remember({ .spec = g.amount, .widget = amount, .row = row, .block = block });
        remember({ .spec = g.side, .widget = side, .row = row, .block = block });
        QObject::connect(text, &QLineEdit::textChanged, window(),
            [i, store = stores.text](const QString& t) { store(i, t.toStdString()); });
        QObject::connect(
            amount, &NumericEdit::valueChanged, window(), [i, amount, side, store = stores.amount](double v) {
                // Each change of the amount overwrites the side figure: amount 50 sets side to 50,
                // a side then typed as 30 stays until the amount changes to 60, which makes it 60.
                // The side's handler never touches the amount, so the two cannot loop.
                store(i, amount->holdsAcceptableEntry() ? v : amount->acceptedValue());
                side->setValue(v);
            });
        QObject::connect(side, &NumericEdit::valueChanged, window(), [i, side, store = stores.side](double v) {
            store(i, side->holdsAcceptableEntry() ? v : side->acceptedValue());
        });
        group.rows.push_back({ text, amount, side });
    }
    groups_.push_back(std::move(group));
}

void FormLayout::pairDateFields(const FieldSpec& startSpec, const FieldSpec& endSpec, const DatePairRules& rules)
{
    DateEdit* start = date(startSpec);
    DateEdit* end = date(endSpec);
    // The rules are captured by value, since pairDates passes a temporary. They are asked on focus
    // because the limits are worked out from the inputs, which may have changed since the last
    // visit.
    QObject::connect(start, &EditField::focusEntered, window(), [start, rules] {
        const DateLimits l = rules.startLimits();
        start->setLowerLimit(l.earliest);
        start->setUpperLimit(l.latest);
    });
    QObject::connect(end, &EditField::focusEntered, window(), [end, rules] {
        const DateLimits l = rules.endLimits();
        end->setLowerLimit(l.earliest);
        end->setUpperLimit(l.latest);
    });
    // The refusal is shown first; the field then returns to its opening value only if the rules
    // ask for it and the window is not visible.
    const auto refused = [this, rules](DateEdit* edit, const FieldSpec& spec, const Refusal& r) {
        showRefusal(r);
        if (rules.openingValueWhenHidden && !window()->isVisible())
            edit->setValue(static_cast<DayNumber>(spec.initial));
    };
    QObject::connect(start, &DateEdit::rejected, window(),
        [rules, start, &startSpec, refused](int day) { refused(start, startSpec, rules.refuseStart(day)); });
    // An entry that is no date has no day to pass on, so the refuse rules must also accept
    // kNoDate.
    QObject::connect(start, &DateEdit::invalidEntry, window(),
        [rules, start, &startSpec, refused] { refused(start, startSpec, rules.refuseStart(kNoDate)); });
    QObject::connect(end, &DateEdit::rejected, window(),
        [rules, end, &endSpec, refused](int day) { refused(end, endSpec, rules.refuseEnd(day)); });
    QObject::connect(end, &DateEdit::invalidEntry, window(),
        [rules, end, &endSpec, refused] { refused(end, endSpec, rules.refuseEnd(kNoDate)); });
}

} // namespace nettora
