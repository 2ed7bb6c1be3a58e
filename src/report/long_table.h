#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QTextDocument;
class QTextTable;

namespace nettora {

// The long table a report may end with: a loan's schedule, hundreds of rows
// of figures under one heading row. The rich-text layout lays such a table
// out whole, and again to count its pages, at many times the cost of the
// rest of the report; its rows are all alike, so the report is laid out
// with the heading and the first rows only, and the other rows are placed
// and painted here after the pattern of those first rows and by the
// layout's own rules: a row that no longer fits goes to the next page,
// under the heading row repeated at the top.
//
// A table qualifies when it closes the report, has a heading (<thead>),
// columns of set widths, and at least kFewestRows rows of plain cells
// (<td ...>text</td>), each column alike in every row. Any other report is
// laid out whole, as before.
class LongTable {
public:
    // Shorter tables cost little either way and are laid out whole.
    static constexpr int kFewestRows = 40;

    // When the report ends with such a table, cuts its rows after the first
    // ones out of html and returns them; null (html untouched) otherwise.
    static std::unique_ptr<LongTable> cutFrom(QString& html);

    ~LongTable();
    LongTable(const LongTable&) = delete;
    LongTable& operator=(const LongTable&) = delete;

    // Reads the places of the heading and the first rows from the report
    // laid out on its pages, and places the other rows after them. False
    // when the rows cannot be painted like the first ones (a figure wider
    // than its column, a mark the font lacks, a table unlike the ones this
    // knows): the report is then laid out whole.
    bool place(const QTextDocument& laidOut);

    // The pages of the report with every row placed.
    int pageCount() const { return pages_; }

    // Paints what of the table is on page `page`, beyond the document's own
    // rows: the placed rows, and the heading row above them on a page they
    // start. The painter is set as for painting the document: report
    // coordinates, translated to the page's top.
    void paintPage(QPainter& painter, const QTextDocument& laidOut, int page) const;

private:
    LongTable() = default;
    // Where the laid-out report put the heading and the kept rows (their
    // first cells' text), the rows' line height and its pages.
    struct KeptRows {
        double heading;
        double first;
        double next;
        double lineHeight;
        int pages;
    };
    // The steps of place(): how each column sets its figures, read from the
    // kept rows; the cut rows' figures set so; the rows' places.
    bool readColumns(const QTextDocument& laidOut, const QTextTable& table, const KeptRows& kept);
    bool setFigures(const QTextDocument& laidOut);
    bool placeRows(const QTextDocument& laidOut, QTextTable& table, const KeptRows& kept);

    struct Column;
    struct Cell {
        QList<quint32> glyphs;
        QList<QPointF> positions; // from the row's origin
    };
    struct Row {
        double y; // the row's origin: its first cell's text, in the report
        int page;
    };

    int columns_ = 0;
    std::vector<QString> cutTexts_; // the cut rows' cells, a row after another
    std::vector<QString> keptTexts_; // the kept rows' cells, likewise
    std::vector<Cell> cells_;
    std::vector<Row> rows_;
    std::vector<Column> shapes_;
    double pageHeight_ = 0;
    double headingTop_ = 0; // the heading row's band where the table starts
    double headingHeight_ = 0;
    double headingOffset_ = 0; // its top on the pages after, from the page's top
    double paintShift_ = 0; // from where the rows are placed to where they are painted
    int pages_ = 0;
};

} // namespace nettora
