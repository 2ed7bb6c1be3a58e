#pragma once

#include <QChar>
#include <QString>

#include <optional>
#include <vector>

namespace nettora {

// A rendered report cut into its tags and the texts between them. Reports
// of one template that differ only in their texts (a check sheet for each
// employee of a payroll run) have one shape: the report is read into a
// document and laid out once, with a mark standing for each text of its
// body, and every page then only puts its own texts in place of the marks.
//
// A text stands as a mark only when the document would show it as it is,
// its blanks made single: one with a character reference other than the
// common ones, or in preformatted text, is kept as written, and a page
// whose kept text differs is not of the shape.
class PageShape {
public:
    // The character a mark is made of, one for each text.
    static constexpr QChar kMark { 0xE010 };

    // The shape of a report, or none when it cannot be filled in this way
    // (no body, preformatted text, the mark character in the report).
    static std::optional<PageShape> of(const QString& html);

    // The report with a mark for each text of its body that can be filled
    // in: what the document is read from.
    const QString& markedHtml() const { return marked_; }
    // The number of marks.
    std::size_t marks() const { return fillable_.size(); }

    // The texts a report puts in place of the marks, in order, as the
    // document shows them; none when the report is not of this shape (its
    // tags, the texts kept as written or the blanks around a text differ).
    std::optional<std::vector<QString>> textsOf(const QString& html) const;

private:
    struct Piece {
        QString text;
        bool tag = false;
    };
    // One text that stands as a mark: its piece, and whether a blank stands
    // before and after it (which the document keeps or drops by the text
    // around it, as it would the text's own).
    struct Fillable {
        std::size_t piece;
        bool blankBefore;
        bool blankAfter;
    };

    static std::vector<Piece> cut(const QString& html);

    std::vector<Piece> pieces_;
    std::vector<Fillable> fillable_;
    QString marked_;
};

} // namespace nettora
