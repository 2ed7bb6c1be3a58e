/*
 * Cuts a rendered report into tags and texts, then puts a mark in place of each body text that can
 * be normalized, so that reports alike but for those texts can be recognized and their texts
 * extracted. Building a shape and reading a later report go through the same cutting and the same
 * normalizing, which is what makes their pieces comparable by index. The shape keeps its own
 * pieces as the reference, with the fillable ones listed in ascending order. Whatever is not
 * fillable has to match the reference exactly.
 */
#include "report/page_shape.h"

#include <QRegularExpression>
#include <QStringView>

namespace nettora {

namespace {

// A blank as the document reads one between words: runs of them are made
// one. The no-break space is a character of the text.
bool isBlank(QChar c)
{
    return c.isSpace() && c != QChar::Nbsp;
}

std::optional<QChar> characterReference(QStringView name)
{
    if (name == u"amp")
        return QChar(u'&');
    if (name == u"lt")
        return QChar(u'<');
    if (name == u"gt")
        return QChar(u'>');
    if (name == u"quot")
        return QChar(u'"');
    if (name == u"apos")
        return QChar(u'\'');
    if (name == u"nbsp")
        return QChar::Nbsp;
    if (name.size() > 1 && name.front() == u'#') {
        bool ok = false;
        // A bare "#x" fails the length test, is then read as decimal "x", and so is refused.
        const uint code = (name.size() > 2 && (name[1] == u'x' || name[1] == u'X')) ? name.mid(2).toUInt(&ok, 16)
                                                                                    : name.mid(1).toUInt(&ok, 10);
        // Beyond the first plane, and blanks the document would treat as
        // its own, the text is kept as written.
        if (ok && code > 0 && code < 0xD800 && !isBlank(QChar(static_cast<char16_t>(code))))
            return QChar(static_cast<char16_t>(code));
    }
    return std::nullopt;
}

// The text the document shows for a text of the report: its references
// read and its blanks made single, with whether a blank stood before and
// after it; none when it holds a reference not read here or only blanks.
struct ShownText {
    QString text;
    bool blankBefore;
    bool blankAfter;
};

std::optional<ShownText> shown(QStringView raw)
{
    ShownText out { {}, false, false };
    out.text.reserve(raw.size());
    bool blank = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (isBlank(c)) {
            if (out.text.isEmpty())
                out.blankBefore = true;
            // A blank is only remembered here and written before the next visible character, so
            // none ends up at either edge: "  Total \n due " gives "Total due" with both flags
            // set.
            blank = true;
            continue;
        }
        if (blank && !out.text.isEmpty())
            out.text += u' ';
        blank = false;
        if (c == u'&') {
            const qsizetype end = raw.indexOf(u';', i);
            // A lone ampersand, as in "R & D" with no semicolon close behind, makes the whole text
            // unfillable; at most nine characters may stand between the two signs.
            if (end < 0 || end - i > 10)
                return std::nullopt;
            const std::optional<QChar> read = characterReference(raw.mid(i + 1, end - i - 1));
            if (!read)
                return std::nullopt;
            out.text += *read;
            i = end;
            continue;
        }
        out.text += c;
    }
    if (out.text.isEmpty())
        return std::nullopt;
    out.blankAfter = blank;
    return out;
}

} // namespace

// The pieces joined in order give back the input exactly, and no text piece is empty or contains
// "<".
std::vector<PageShape::Piece> PageShape::cut(const QString& html)
{
    std::vector<Piece> pieces;
    const qsizetype n = html.size();
    qsizetype textStart = 0;
    qsizetype i = 0;
    while (i < n) {
        if (html[i] != u'<') {
            ++i;
            continue;
        }
        if (i > textStart)
            pieces.push_back({ html.mid(textStart, i - textStart), false });
        qsizetype end = i + 1;
        if (QStringView(html).mid(i, 4) == u"<!--") {
            end = html.indexOf(QLatin1String("-->"), i + 4);
            end = end < 0 ? n : end + 3;
        } else {
            // A ">" inside quotes doesn't end the tag: <a title="x>y"> stays one piece. A tag or
            // comment left unclosed runs to the end of the input.
            QChar quote;
            for (; end < n; ++end) {
                const QChar c = html[end];
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == u'"' || c == u'\'') {
                    quote = c;
                } else if (c == u'>') {
                    break;
                }
            }
            end = end < n ? end + 1 : n;
        }
        pieces.push_back({ html.mid(i, end - i), true });
        i = textStart = end;
    }
    if (textStart < n)
        pieces.push_back({ html.mid(textStart), false });
    return pieces;
}

std::optional<PageShape> PageShape::of(const QString& html)
{
    // Preformatted text keeps its blanks as written.
    static const QRegularExpression preformatted(
        QStringLiteral(R"(<pre\b|white-space\s*:\s*pre)"), QRegularExpression::CaseInsensitiveOption);
    if (html.contains(kMark) || html.contains(preformatted))
        return std::nullopt;
    PageShape shape;
    shape.pieces_ = cut(html);
    bool inBody = false;
    bool inStyle = false;
    shape.marked_.reserve(html.size());
    for (std::size_t i = 0; i < shape.pieces_.size(); ++i) {
        const Piece& p = shape.pieces_[i];
        if (p.tag) {
            if (p.text.startsWith(QLatin1String("<body"), Qt::CaseInsensitive))
                inBody = true;
            else if (p.text.startsWith(QLatin1String("<style"), Qt::CaseInsensitive))
                inStyle = true;
            else if (p.text.startsWith(QLatin1String("</style"), Qt::CaseInsensitive))
                inStyle = false;
            shape.marked_ += p.text;
            continue;
        }
        // Texts ahead of the body, such as the title, and style rules stay as written, so reports
        // that differ there don't share a shape.
        const std::optional<ShownText> text = inBody && !inStyle ? shown(p.text) : std::nullopt;
        if (!text) {
            shape.marked_ += p.text;
            continue;
        }
        shape.fillable_.push_back({ i, text->blankBefore, text->blankAfter });
        // The blanks stay outside the mark, since the extracted texts come without them: " Ann
        // Lee " becomes a blank, the mark and a blank, to be filled with "Ann Lee".
        if (text->blankBefore)
            shape.marked_ += u' ';
        shape.marked_ += kMark;
        if (text->blankAfter)
            shape.marked_ += u' ';
    }
    if (!inBody)
        return std::nullopt;
    return shape;
}

std::optional<std::vector<QString>> PageShape::textsOf(const QString& html) const
{
    const std::vector<Piece> pieces = cut(html);
    // An empty cell yields no text piece, so a report with <td></td> where the shape has
    // <td>Ann</td> is refused here.
    if (pieces.size() != pieces_.size())
        return std::nullopt;
    std::vector<QString> texts;
    texts.reserve(fillable_.size());
    auto next = fillable_.begin();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (p.tag != pieces_[i].tag)
            return std::nullopt;
        // One forward pass is enough because the fillable entries are in piece order.
        if (next != fillable_.end() && next->piece == i) {
            std::optional<ShownText> text = shown(p.text);
            if (!text || text->blankBefore != next->blankBefore || text->blankAfter != next->blankAfter)
                return std::nullopt;
            texts.push_back(std::move(text->text));
            ++next;
        } else if (p.text != pieces_[i].text) {
            return std::nullopt;
        }
    }
    return texts;
}

} // namespace nettora
