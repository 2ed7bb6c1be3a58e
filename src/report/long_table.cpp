#include "report/long_table.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace nettora {

namespace {

// The rows laid out with the report: the pattern every other row follows.
constexpr int kKeptRows = 2;

// The layout places everything in 64ths of a pixel.
double fixed(double v)
{
    return std::trunc(v * 64.0) / 64.0;
}

struct RowText {
    qsizetype start = 0; // where the row's <tr> is
    std::vector<QStringView> attributes;
    std::vector<QString> texts;
};

// Reads the rows of plain cells from `at` to `end`: <tr><td ...>text</td>
// ...</tr> with nothing but spaces between. Empty when anything else is
// there (a cell with markup or a character reference, a row of another
// shape): the layout then takes the table whole.
std::vector<RowText> plainRows(const QString& html, qsizetype at, qsizetype end)
{
    const QStringView s(html);
    const auto skipSpaces = [&](qsizetype i) {
        while (i < end && s[i].isSpace())
            ++i;
        return i;
    };
    std::vector<RowText> rows;
    for (qsizetype i = skipSpaces(at); i < end; i = skipSpaces(i)) {
        if (!s.sliced(i).startsWith(u"<tr>"))
            return {};
        RowText row;
        row.start = i;
        i = skipSpaces(i + 4);
        while (!s.sliced(i).startsWith(u"</tr>")) {
            if (!s.sliced(i).startsWith(u"<td"))
                return {};
            const qsizetype open = s.indexOf(u'>', i);
            const qsizetype close = s.indexOf(u'<', open);
            if (open < 0 || close < 0 || close >= end || !s.sliced(close).startsWith(u"</td>"))
                return {};
            const QStringView text = s.sliced(open + 1, close - open - 1);
            // A space at the end of a cell can move its figure; a reference
            // would have to be read as the layout reads it.
            if (text.contains(u'&') || (!text.isEmpty() && text.back().isSpace()))
                return {};
            row.attributes.push_back(s.sliced(i, open - i));
            row.texts.push_back(text.toString().simplified());
            i = skipSpaces(close + 5);
        }
        i += 5;
        if (!rows.empty() && row.attributes != rows.front().attributes)
            return {};
        rows.push_back(std::move(row));
    }
    return rows;
}

QTextTable* closingTable(const QTextDocument& doc)
{
    const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
    return frames.isEmpty() ? nullptr : qobject_cast<QTextTable*>(frames.back());
}

// The side a column's figures keep to.
Qt::Alignment sideOf(const QTextBlock& block)
{
    const Qt::Alignment a = block.blockFormat().alignment();
    if (a & Qt::AlignRight)
        return Qt::AlignRight;
    if (a & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace

// How a column's figures are set, read from its cell in the first kept row.
struct LongTable::Column {
    int blockPosition = 0; // that cell's text: its font, found again when painting
    Qt::Alignment side;
    double left = 0; // the cell's room for text
    double right = 0;
    double baseline = 0; // below the row's origin
    QRawFont::LayoutFlags advances;
    QBrush brush;

    // Where a text of that width starts, as the layout aligns it: in 64ths
    // of a pixel, a centred one after half the room left over, the half
    // taken as a whole number of them.
    double startOf(double width) const
    {
        const long long room = std::llround((right - left - width) * 64.0);
        const long long before = side == Qt::AlignRight ? room : side == Qt::AlignHCenter ? room / 2 : 0;
        return left + static_cast<double>(before) / 64.0;
    }
};

namespace {

// The colour of a block's text, black where the report sets none (as the
// report is painted).
QBrush brushOf(const QTextBlock& block)
{
    const QBrush brush = block.begin().fragment().charFormat().foreground();
    return brush.style() == Qt::NoBrush ? QBrush(Qt::black) : brush;
}

bool hasOwnPadding(const QTextTableCellFormat& cell)
{
    for (const int p : { QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding })
        if (cell.hasProperty(p))
            return true;
    return false;
}

QGlyphRun onlyRun(const QTextBlock& block)
{
    const QList<QGlyphRun> runs = block.layout()->lineAt(0).glyphRuns();
    return runs.size() == 1 ? runs.front() : QGlyphRun();
}

// The font of a block's text as the painter must be given it to draw it at
// the layout's size: the painter draws in the layout's units, scaled to the
// device, so the font is sized in the device's.
QFont deviceFont(const QTextBlock& block, const QTextDocument& doc, const QPaintDevice& device)
{
    QFont font = block.begin().fragment().charFormat().font().resolve(doc.defaultFont());
    const QPaintDevice* layoutDevice = doc.documentLayout()->paintDevice();
    const double layoutDpi = layoutDevice ? layoutDevice->logicalDpiY() : 96.0;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * layoutDpi / device.logicalDpiY());
    return font;
}

} // namespace

LongTable::~LongTable() = default;

std::unique_ptr<LongTable> LongTable::cutFrom(QString& html)
{
    const qsizetype end = html.lastIndexOf(u"</table>");
    if (end < 0)
        return nullptr;
    static const QRegularExpression closing(QStringLiteral(R"(^</table>\s*</body>\s*</html>\s*$)"));
    if (!closing.match(QStringView(html).sliced(end)).hasMatch())
        return nullptr;
    const qsizetype start = html.lastIndexOf(u"<table", end);
    const qsizetype heading = html.indexOf(u"</thead>", start);
    if (start < 0 || heading < 0 || heading > end)
        return nullptr;
    std::vector<RowText> rows = plainRows(html, heading + 8, end);
    if (rows.size() < static_cast<std::size_t>(kFewestRows))
        return nullptr;

    std::unique_ptr<LongTable> t(new LongTable);
    t->columns_ = static_cast<int>(rows.front().texts.size());
    if (t->columns_ == 0)
        return nullptr;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto& texts = r < kKeptRows ? t->keptTexts_ : t->cutTexts_;
        for (QString& text : rows[r].texts)
            texts.push_back(std::move(text));
    }
    html.remove(rows[kKeptRows].start, end - rows[kKeptRows].start);
    return t;
}

namespace {

// A table whose rows can be painted as text alone, in columns whose widths
// do not depend on them: no borders, backgrounds or spacing, every column
// of a set width, `columns` of them under a heading and kKeptRows rows.
bool isPlain(const QTextTable& table, int columns)
{
    const QTextTableFormat format = table.format();
    const int headingRows = format.headerRowCount();
    if (headingRows < 1 || table.rows() != headingRows + kKeptRows || table.columns() != columns)
        return false;
    if (format.border() != 0 || format.cellSpacing() != 0 || format.background().style() != Qt::NoBrush)
        return false;
    const QList<QTextLength> widths = format.columnWidthConstraints();
    if (widths.size() != columns)
        return false;
    for (const QTextLength& w : widths)
        if (w.type() == QTextLength::VariableLength)
            return false;
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            const QTextBlock block = cell.firstCursorPosition().block();
            if (cell.rowSpan() != 1 || cell.columnSpan() != 1 || cell.format().background().style() != Qt::NoBrush
                || hasOwnPadding(cell.format().toTableCellFormat()))
                return false;
            if (r >= headingRows
                && (cell.lastCursorPosition().block() != block || block.layout()->lineCount() != 1
                    || block.textDirection() != Qt::LeftToRight))
                return false;
        }
    return true;
}

QPointF originOf(const QTextDocument& doc, const QTextTable& table, int row, int column)
{
    return doc.documentLayout()->blockBoundingRect(table.cellAt(row, column).firstCursorPosition().block()).topLeft();
}

} // namespace

bool LongTable::place(const QTextDocument& doc)
{
    // Everything read here is the finished layout's.
    const int laidOutPages = doc.pageCount();
    QTextTable* table = closingTable(doc);
    if (laidOutPages < 1 || !table || !isPlain(*table, columns_))
        return false;
    pageHeight_ = fixed(doc.pageSize().height());
    const int headingRows = table->format().headerRowCount();
    const KeptRows kept { originOf(doc, *table, 0, 0).y(), originOf(doc, *table, headingRows, 0).y(),
        originOf(doc, *table, headingRows + 1, 0).y(),
        table->cellAt(headingRows, 0).firstCursorPosition().block().layout()->lineAt(0).height(), laidOutPages };
    return readColumns(doc, *table, kept) && setFigures(doc) && placeRows(doc, *table, kept);
}

bool LongTable::readColumns(const QTextDocument& doc, const QTextTable& table, const KeptRows& kept)
{
    const int headingRows = table.format().headerRowCount();
    const double rowOrigin = kept.first;
    const double nextOrigin = kept.next;
    const double lineHeight = kept.lineHeight;
    shapes_.assign(static_cast<std::size_t>(columns_), Column());
    for (int c = 0; c < columns_; ++c) {
        Column& shape = shapes_[static_cast<std::size_t>(c)];
        const QTextBlock first = table.cellAt(headingRows, c).firstCursorPosition().block();
        const QTextBlock second = table.cellAt(headingRows + 1, c).firstCursorPosition().block();
        const QGlyphRun run = onlyRun(first);
        const QGlyphRun check = onlyRun(second);
        const QPointF origin = originOf(doc, table, headingRows, c);
        const QPointF nextRow = originOf(doc, table, headingRows + 1, c);
        const QTextLine line = first.layout()->lineAt(0);
        if (run.positions().isEmpty() || check.positions().isEmpty() || origin.y() != rowOrigin
            || nextRow.y() != nextOrigin || line.height() != lineHeight
            || second.layout()->lineAt(0).height() != lineHeight)
            return false;
        shape.blockPosition = first.position();
        shape.side = sideOf(first);
        shape.left = origin.x() + line.x();
        shape.right = shape.left + line.width();
        shape.baseline = origin.y() - rowOrigin + run.positions().front().y();
        shape.brush = brushOf(first);

        // The advances the layout gave the first row's figure, found among
        // the ways a font can give them, must give the second row's too.
        const QRawFont font = run.rawFont();
        const auto widthOf = [&font](const QString& text, QRawFont::LayoutFlags flags) {
            double w = 0;
            for (const QPointF& a : font.advancesForGlyphIndexes(font.glyphIndexesForString(text), flags))
                w += a.x();
            return w;
        };
        const QString& firstText = keptTexts_[static_cast<std::size_t>(c)];
        const QString& secondText = keptTexts_[static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)];
        if (run.glyphIndexes() != font.glyphIndexesForString(firstText)
            || check.glyphIndexes() != font.glyphIndexesForString(secondText))
            return false;
        bool found = false;
        for (const QRawFont::LayoutFlags flags :
            { QRawFont::LayoutFlags(QRawFont::KernedAdvances) | QRawFont::UseDesignMetrics,
                QRawFont::LayoutFlags(QRawFont::UseDesignMetrics), QRawFont::LayoutFlags(QRawFont::KernedAdvances),
                QRawFont::LayoutFlags(QRawFont::SeparateAdvances) }) {
            shape.advances = flags;
            found = shape.startOf(widthOf(firstText, flags)) == origin.x() + run.positions().front().x()
                && shape.startOf(widthOf(secondText, flags)) == nextRow.x() + check.positions().front().x();
            if (found)
                break;
        }
        if (!found)
            return false;
    }
    return true;
}

bool LongTable::setFigures(const QTextDocument& doc)
{
    std::vector<QRawFont> fonts;
    for (const Column& shape : shapes_)
        fonts.push_back(onlyRun(doc.findBlock(shape.blockPosition)).rawFont());
    cells_.clear();
    cells_.reserve(cutTexts_.size());
    for (std::size_t i = 0; i < cutTexts_.size(); ++i) {
        const std::size_t column = i % static_cast<std::size_t>(columns_);
        const Column& shape = shapes_[column];
        Cell cell;
        cell.glyphs = fonts[column].glyphIndexesForString(cutTexts_[i]);
        if (cell.glyphs.contains(0U))
            return false;
        const QList<QPointF> advances = fonts[column].advancesForGlyphIndexes(cell.glyphs, shape.advances);
        double width = 0;
        for (const QPointF& a : advances)
            width += a.x();
        double x = shape.startOf(width);
        if (x < shape.left - 0.05 || x + width > shape.right + 0.05)
            return false;
        cell.positions.reserve(advances.size());
        for (const QPointF& a : advances) {
            cell.positions.append(QPointF(x, shape.baseline));
            x += a.x();
        }
        cells_.push_back(std::move(cell));
    }
    return true;
}

bool LongTable::placeRows(const QTextDocument& doc, QTextTable& table, const KeptRows& kept)
{
    const auto pageOf = [this](double y) { return static_cast<int>(std::floor(y / pageHeight_)); };
    const double headingOrigin = kept.heading;
    const double rowOrigin = kept.first;
    const double nextOrigin = kept.next;
    const double pitch = nextOrigin - rowOrigin;
    if (pitch <= 0 || pageOf(rowOrigin) != pageOf(nextOrigin) || pageOf(headingOrigin) != pageOf(rowOrigin))
        return false;
    // A cell's text stands its padding below the row's top, the padding
    // the same above and below it. The margins kept free at the top and foot
    // of every page are the report's own and the table's.
    const double lineHeight = fixed(kept.lineHeight);
    const double topPadding = (pitch - lineHeight) / 2;
    const QTextFrameFormat report = doc.rootFrame()->frameFormat();
    const QTextTableFormat format = table.format();
    const double topMargin
        = fixed(report.topMargin()) + fixed(report.padding()) + fixed(format.topMargin()) + fixed(format.padding());
    const double bottomMargin = fixed(report.bottomMargin()) + fixed(report.padding()) + fixed(format.bottomMargin())
        + fixed(format.padding());
    if (topPadding < 0 || report.border() != 0)
        return false;
    headingHeight_ = rowOrigin - headingOrigin;
    headingTop_ = headingOrigin - topPadding;
    headingOffset_ = topMargin;
    // The layout paints a table where it placed it rounded to a whole
    // pixel, and its rows with it.
    const double tableTop = doc.documentLayout()->frameBoundingRect(&table).top();
    paintShift_ = std::round(tableTop) - tableTop;

    // A row goes where the one before ends, unless it would reach into the
    // page's foot; then it goes to the top of the next page, under the
    // heading row repeated there.
    rows_.clear();
    rows_.reserve(cutTexts_.size() / static_cast<std::size_t>(columns_));
    double top = nextOrigin - topPadding;
    for (std::size_t r = 0; r < cutTexts_.size() / static_cast<std::size_t>(columns_); ++r) {
        top += pitch;
        const int page = pageOf(top);
        const double pageTop = page * pageHeight_ + topMargin + headingHeight_;
        const double nextPageTop = pageTop + pageHeight_;
        if (top > (page + 1) * pageHeight_ - bottomMargin)
            top = nextPageTop;
        else if (top < pageTop)
            top = pageTop;
        if (top + pitch + bottomMargin > (pageOf(top + topPadding) + 1) * pageHeight_) {
            top = nextPageTop;
            if (top + pitch + bottomMargin > (pageOf(top + topPadding) + 1) * pageHeight_)
                return false;
        }
        rows_.push_back(Row { top + topPadding, pageOf(top + topPadding) });
    }

    // The report ends as far below its last row as the laid-out one ends
    // below its last kept row; counted that way, the laid-out report must
    // have the pages the layout gave it.
    const QRectF end = doc.documentLayout()->blockBoundingRect(doc.lastBlock());
    const double below = end.bottom() + report.bottomMargin() - nextOrigin;
    const auto pagesTo = [this](double y) { return static_cast<int>(std::ceil(y / pageHeight_)); };
    if (pagesTo(nextOrigin + below) != kept.pages)
        return false;
    pages_ = rows_.empty() ? kept.pages : std::max(kept.pages, pagesTo(rows_.back().y + below));
    return true;
}

void LongTable::paintPage(QPainter& painter, const QTextDocument& doc, int page) const
{
    const auto onPage = [page](const Row& row) { return row.page < page; };
    auto row = std::partition_point(rows_.begin(), rows_.end(), onPage);
    if (row == rows_.end() || row->page != page)
        return;
    // A page the cut rows start (not the one the table starts on) has the
    // heading row at its top, as the layout repeats it.
    const bool starts = row == rows_.begin() ? row->page != static_cast<int>(std::floor(headingTop_ / pageHeight_))
                                             : std::prev(row)->page != page;
    if (starts) {
        // The heading row as the layout set it where the table starts,
        // moved to this page's top.
        const QTextTable* table = closingTable(doc);
        const QPointF shift(0, page * pageHeight_ + headingOffset_ - headingTop_);
        painter.setPen(Qt::black);
        for (int r = 0; r < table->format().headerRowCount(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                for (QTextBlock b = cell.firstCursorPosition().block();
                     b.isValid() && b.position() <= cell.lastPosition(); b = b.next()) {
                    const QPointF origin
                        = doc.documentLayout()->blockBoundingRect(b).topLeft() - b.layout()->boundingRect().topLeft();
                    b.layout()->draw(&painter, origin + shift);
                }
            }
    }
    // A PDF file or an image takes the figures as placed glyphs; a device
    // that records what is painted (the preview's pages) would take glyphs
    // as outlines, and takes the text instead.
    const QPaintEngine::Type engine = painter.paintEngine()->type();
    const bool asGlyphs = engine == QPaintEngine::Pdf || engine == QPaintEngine::Raster;
    std::vector<QRawFont> rawFonts;
    std::vector<QFont> fonts;
    for (const Column& shape : shapes_) {
        const QTextBlock block = doc.findBlock(shape.blockPosition);
        if (asGlyphs)
            rawFonts.push_back(onlyRun(block).rawFont());
        else
            fonts.push_back(deviceFont(block, doc, *painter.device()));
    }
    const auto columns = static_cast<std::size_t>(columns_);
    if (!asGlyphs) {
        for (; row != rows_.end() && row->page == page; ++row) {
            const auto first = static_cast<std::size_t>(row - rows_.begin()) * columns;
            for (std::size_t c = 0; c < columns; ++c) {
                if (cells_[first + c].glyphs.isEmpty())
                    continue;
                painter.setPen(QPen(shapes_[c].brush, 0));
                painter.setFont(fonts[c]);
                painter.drawText(
                    cells_[first + c].positions.front() + QPointF(0, row->y + paintShift_), cutTexts_[first + c]);
            }
        }
        return;
    }
    // The page's figures in as few runs as their fonts and colours allow,
    // row after row: each run costs a PDF far more than its glyphs do.
    QList<quint32> glyphs;
    QList<QPointF> positions;
    std::size_t runColumn = 0;
    const auto flush = [&] {
        if (glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(rawFonts[runColumn]);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.setPen(QPen(shapes_[runColumn].brush, 0));
        painter.drawGlyphRun(QPointF(), run);
        glyphs.clear();
        positions.clear();
    };
    for (; row != rows_.end() && row->page == page; ++row) {
        const auto first = static_cast<std::size_t>(row - rows_.begin()) * columns;
        for (std::size_t c = 0; c < columns; ++c) {
            const Cell& cell = cells_[first + c];
            if (rawFonts[c] != rawFonts[runColumn] || shapes_[c].brush != shapes_[runColumn].brush) {
                flush();
                runColumn = c;
            }
            glyphs.append(cell.glyphs);
            for (const QPointF& p : cell.positions)
                positions.append(p + QPointF(0, row->y + paintShift_));
        }
    }
    flush();
}

} // namespace nettora
