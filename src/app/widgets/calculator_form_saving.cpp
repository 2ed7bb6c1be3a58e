// What a calculator's form keeps of itself beside its bound fields, and
// what it empties to look freshly opened.
#include "app/widgets/calculator_form.h"

#include "app/widgets/numeric_edit.h"
#include "app/widgets/text_edit.h"
#include "core/common/number_text.h"
#include "core/common/value_text.h"

#include <QSignalBlocker>

namespace nettora {

namespace {

// A kept row, "Union fees=120=60": its description and the amounts, read
// as their fields read them (a row without the side amount has the
// amount's); the description may not hold "=". Nothing when the text is no
// such row; a bad amount throws BadValue or RefusedValue.
struct Row {
    QString text;
    double amount = 0.0;
    double side = 0.0;
};

// Splits at every "=" and accepts two or three parts. "Union fees=120=60" gives 120 and 60, "Union
// fees=120" gives 120 for both, and a text with no "=" or with three of them gives nothing.
// Exceptions from reading an amount pass through to the caller.
std::optional<Row> readRow(const std::string& text, const FieldSpec& amount, const FieldSpec& side)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    // The loop has no condition because the piece after the last "=" must be stored before it
    // ends; "Fees=" therefore gives two parts, the second empty.
    for (std::size_t at = text.find('=');; at = text.find('=', from)) {
        parts.push_back(std::string_view(text).substr(from, at == std::string::npos ? at : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    Row row;
    row.text = QString::fromUtf8(parts[0].data(), static_cast<qsizetype>(parts[0].size()));
    row.amount = readFieldValue(parts[1], amount);
    // A copied side amount has been read under the amount's spec only, not under the side's.
    row.side = parts.size() == 3 ? readFieldValue(parts[2], side) : row.amount;
    return row;
}

} // namespace

// A row is left out only when its description is empty and both amounts are zero. Positions are
// not kept: if the first and third rows are filled, they come back as the first and second.
void FormLayout::keepRows(SavedInputs& saved) const
{
    for (const Group& g : groups_)
        for (const GroupRow& row : g.rows)
            if (!row.text->text().isEmpty() || row.amount->value() != 0.0 || row.side->value() != 0.0)
                saved.emplace_back(std::string(g.option),
                    row.text->text().toStdString() + "=" + exactText(row.amount->value()) + "="
                        + exactText(row.side->value()));
}

// Reads and checks every row without touching a field, so a refusal leaves the form as it was;
// fillRows does the writing. Use `rows` only when nothing is returned, since a refusal leaves just
// the groups read before it.
std::optional<std::string> FormLayout::readRows(const SavedInputs& saved, std::vector<KeptRows>& rows) const
{
    rows.clear();
    for (const Group& g : groups_) {
        KeptRows kept;
        for (const auto& [option, text] : saved) {
            if (option != g.option)
                continue;
            std::optional<Row> row;
            try {
                row = readRow(text, *g.amount, *g.side);
            } catch (const RefusedValue& e) {
                return std::string(e.what());
            } catch (const BadValue& e) {
                return option + ": " + e.what();
            }
            // One entry more than the group has rows is refused, not dropped: with three rows on
            // the form, the fourth entry gives this message.
            if (!row || kept.size() == g.rows.size()) {
                std::string message = option;
                message += ": '";
                message += text;
                message += "' is not DESCRIPTION=AMOUNT=AMOUNT, at most ";
                message += std::to_string(g.rows.size());
                message += " of them";
                return message;
            }
            kept.push_back({ row->text, row->amount, row->side });
        }
        // A group with nothing saved still adds its empty list, because fillRows matches lists to
        // groups by position.
        rows.push_back(std::move(kept));
    }
    return std::nullopt;
}

// Writes only the rows it is given; form rows beyond them keep what they show.
void FormLayout::fillRows(const std::vector<KeptRows>& rows) const
{
    for (std::size_t k = 0; k < groups_.size() && k < rows.size(); ++k)
        for (std::size_t r = 0; r < groups_[k].rows.size() && r < rows[k].size(); ++r) {
            const GroupRow& row = groups_[k].rows[r];
            row.text->setText(rows[k][r].text);
            row.amount->setValue(rows[k][r].amount);
            row.side->setValue(rows[k][r].side);
        }
}

void FormLayout::emptyFields() const
{
    if (opensEmpty_)
        for (NumericEdit* edit : openingAtZero_) {
            // Keeps the field's signals from reaching their handlers while it is emptied; the
            // block ends with each pass of the loop.
            const QSignalBlocker quiet(edit);
            edit->clear();
        }
    for (const Group& g : groups_)
        for (const GroupRow& row : g.rows)
            for (QLineEdit* e : { static_cast<QLineEdit*>(row.text), static_cast<QLineEdit*>(row.amount),
                     static_cast<QLineEdit*>(row.side) })
                e->clear();
    emptyResults();
}

// A shown figure that can be edited is left alone, since only read-only ones count as results
// here.
void FormLayout::emptyResults() const
{
    for (NumericEdit* edit : shownFigures_)
        if (edit->isReadOnly())
            edit->clear();
    for (const Mirror& m : mirrors_)
        m.copy->clear();
    for (QWidget* w : noticeParts_)
        w->hide();
}

} // namespace nettora
