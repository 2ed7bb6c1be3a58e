/*
 * Lays out a finished calculation as plain text with aligned columns. printSheet walks the
 * command's outputs in table order, turns their values into text and collects them in a
 * SheetTable, which writes nothing until all rows are in, because a column's width depends on its
 * widest entry. printTableOnSheet measures and writes the command's own table in the same two
 * passes; run() calls it after printSheet.
 */
#include "cli/kit/internal.h"

#include <algorithm>

namespace nettora::cli::kit {

namespace {

// ---- The readable sheet: labels, right-aligned figures and, where the
// command has one, a second column of figures under its heading.

class SheetTable {
public:
    // A figure lines up on the right with the other figures; a text (a
    // bracket, a Yes) starts where the figures' column starts.
    void row(std::string label, std::string figure, std::string second = {}, bool text = false)
    {
        rows_.push_back({ std::move(label), std::move(figure), std::move(second), text });
    }
    // Fills the second column of the row added last, replacing what was there; with no row yet the
    // figure is dropped.
    void addSecond(std::string second)
    {
        if (!rows_.empty())
            rows_.back().second = std::move(second);
    }
    void print(std::ostream& out) const
    {
        std::size_t label = 0;
        std::size_t figure = 0;
        std::size_t second = 0;
        for (const Row& r : rows_) {
            label = std::max(label, r.label.size());
            // Texts do not count towards the width, so a long one cannot push the figures to the
            // right.
            if (!r.text)
                figure = std::max(figure, r.figure.size());
            second = std::max(second, r.second.size());
        }
        for (const Row& r : rows_) {
            // With a figure column 8 wide, "950.00" gets 2 blanks in front, and a text gets none.
            const std::size_t pad = r.text ? 0 : figure - r.figure.size();
            std::string line
                = r.label + std::string(label - r.label.size() + 2, ' ') + std::string(pad, ' ') + r.figure;
            if (!r.second.empty()) {
                // Fills up the column behind a short text: "Yes" in a column of 8 gets 5 blanks. A
                // text wider than the column gets none; the comparison comes first because the
                // unsigned subtraction would wrap round.
                line += std::string(r.figure.size() + pad < figure ? figure - r.figure.size() - pad : 0, ' ');
                line += "  " + std::string(second - r.second.size(), ' ') + r.second;
            }
            // A row without figures would otherwise end in the blanks that pad its label.
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            out << line << "\n";
        }
    }

private:
    struct Row {
        std::string label;
        std::string figure;
        std::string second;
        bool text = false;
    };
    std::vector<Row> rows_;
};

} // namespace

void printSheet(std::ostream& out, const CommandInfo& info, const Case& c)
{
    if (const std::string title = c.title(); !title.empty())
        out << title << "\n\n";
    SheetTable t;
    // The heading is a row like the others, so it widens the second column if need be and lines up
    // on the right with its figures.
    if (!info.costHeading.empty())
        t.row("", "", info.costHeading);
    const std::vector<OutputInfo>& outputs = info.outputs;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const OutputInfo& o = outputs[i];
        // An output needs both: its place on the sheet in the table's flags, and the case's
        // consent for these values.
        if (!(o.where & kSheet) || !c.shown(i))
            continue;
        if (o.column == Column::RowLabels) {
            // A group of repeated rows: the descriptions, then the lists of
            // figures that follow them; a row with nothing in it is left out,
            // and the heading shows only above a row.
            const std::size_t textsAt = i;
            // The descriptions set the number of rows; both columns start at zero for the lists to
            // fill.
            const auto texts = std::get<std::vector<std::string>>(c.value(i));
            std::vector<double> figures(texts.size());
            std::vector<double> seconds(texts.size());
            bool hasSecond = false;
            // Moves the outer loop's own index over the lists, so they are not printed again as
            // single outputs. With labels at 4 and lists at 5 and 6, i ends at 6 and the outer
            // loop goes on at 7.
            while (i + 1 < outputs.size() && outputs[i + 1].format == Format::CentsList) {
                ++i;
                const auto list = std::get<std::vector<double>>(c.value(i));
                const bool second = outputs[i].column == Column::CostToCompany;
                hasSecond = hasSecond || second;
                // A shorter list leaves zeros in the remaining rows, and figures beyond the last
                // description are not copied.
                std::copy_n(list.begin(), std::min(list.size(), texts.size()), (second ? seconds : figures).begin());
            }
            bool heading = false;
            for (std::size_t r = 0; r < texts.size(); ++r) {
                // A description alone keeps its row, and so does a figure without one.
                if (texts[r].empty() && figures[r] == 0.0 && seconds[r] == 0.0)
                    continue;
                // Uses textsAt because i now stands on the last list of the group.
                if (!heading)
                    t.row(c.label(textsAt), "");
                heading = true;
                t.row("  " + texts[r], textOf(figures[r], Format::Cents, TextFor::Sheet, info.moneyPrefix),
                    hasSecond ? textOf(seconds[r], Format::Cents, TextFor::Sheet, info.moneyPrefix) : std::string());
            }
            continue;
        }
        const std::string text = textOf(c.value(i), o.format, TextFor::Sheet, info.moneyPrefix);
        const std::string label = c.label(i);
        // A cost without a label of its own belongs to the row just added, so the order of the
        // outputs matters here; one with a label gets a row whose first figure is blank.
        if (o.column == Column::CostToCompany && label.empty())
            t.addSecond(text);
        else if (o.column == Column::CostToCompany)
            t.row(label, "", text);
        else
            t.row(label, text, {}, o.format == Format::Text);
    }
    t.print(out);
    if (const std::string note = c.note(); !note.empty())
        out << note << "\n";
}
// The command's rows under their column names, after the figures.
void printTableOnSheet(std::ostream& out, const CommandInfo& info, const std::vector<std::vector<double>>& rows)
{
    if (rows.empty())
        return;
    std::vector<std::vector<std::string>> cells;
    std::vector<std::size_t> width;
    // Widths start from the column names, so a name longer than its figures still fits.
    for (const std::string& name : info.tableColumns)
        width.push_back(name.size());
    for (const std::vector<double>& row : rows) {
        std::vector<std::string> line;
        // Cells beyond the named columns are left out, and a short row simply ends early.
        for (std::size_t k = 0; k < row.size() && k < width.size(); ++k) {
            line.push_back(textOf(row[k], tableFormat(info, k), TextFor::Sheet));
            width[k] = std::max(width[k], line.back().size());
        }
        cells.push_back(std::move(line));
    }
    out << "\n";
    for (std::size_t k = 0; k < width.size(); ++k)
        out << (k ? "  " : "") << std::string(width[k] - info.tableColumns[k].size(), ' ') << info.tableColumns[k];
    out << "\n";
    for (const std::vector<std::string>& line : cells) {
        // The width is at least the size of any cell in its column, so the subtraction cannot go
        // below zero: a 7-character cell in a column of 10 gets 3 blanks.
        for (std::size_t k = 0; k < line.size(); ++k)
            out << (k ? "  " : "") << std::string(width[k] - line[k].size(), ' ') << line[k];
        out << "\n";
    }
}

} // namespace nettora::cli::kit
