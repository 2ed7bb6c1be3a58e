#include "report/report_document.h"

#include "report/long_table.h"
#include "report/page_shape.h"
#include "report/template_renderer.h"
#include "store/output_file.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace nettora {

namespace {
// Templates are written in CSS pixels, 96 to the inch, as in any browser.
constexpr double kLayoutDpi = 96.0;
// The space between the last line of a page and its footer.
constexpr double kFooterGap = 12.0;

QString numbered(QString footer, int page, int pages)
{
    footer.replace(kPageMark, QString::number(page));
    footer.replace(kPagesMark, QString::number(pages));
    return footer;
}

// QPainter::begin warns on the terminal when a device cannot be painted on;
// the program says so in its own message instead, so that one warning is
// kept off the terminal while a device is started.
QtMessageHandler previousHandler = nullptr;
void quietPainterBegin(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QPainter::begin")))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}

bool beginQuietly(QPainter& painter, QPaintDevice& device)
{
    previousHandler = qInstallMessageHandler(quietPainterBegin);
    const bool ok = painter.begin(&device);
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    return ok;
}

} // namespace

QPageLayout reportPageLayout()
{
    return QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15), QPageLayout::Millimeter);
}

struct ReportDocument::Impl {
    // The layout measures fonts on this device rather than on the screen,
    // so that a page breaks in the same place on every machine.
    QImage reference { 1, 1, QImage::Format_RGB32 };
    QTextDocument doc;
    QString footer;
    std::unique_ptr<QTextDocument> footerRead;
    // Where the page numbers stand in it.
    struct FooterNumber {
        int position;
        int length;
        bool isPage; // else the count of pages
    };
    std::vector<FooterNumber> footerNumbers;
    // The page the report is laid out on, and the body of it the text
    // takes (above the footer); empty before it is.
    QSizeF laidOutFor;
    QSizeF body;
    int laidOutPages = 0;
    // A long table closing the report, laid out row by row after the
    // pattern of its first rows (long_table.h); the report as rendered,
    // whole, for a file that takes every row as text.
    std::unique_ptr<LongTable> longTable;
    QString wholeHtml;
    std::unique_ptr<QTextDocument> whole;
    // A report of one shape: where each of its texts stands in the document
    // now, and what it is.
    std::optional<PageShape> shape;
    struct Filled {
        int position;
        int length;
        QString text;
    };
    std::vector<Filled> filled;

    // Reads the shape's marked report and finds its marks; false (nothing
    // read) when the document does not show them one for each text.
    bool loadShape(PageShape s)
    {
        load(s.markedHtml());
        filled.clear();
        filled.reserve(s.marks());
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            for (qsizetype at = text.indexOf(PageShape::kMark); at >= 0; at = text.indexOf(PageShape::kMark, at + 1))
                filled.push_back({ block.position() + static_cast<int>(at), 1, QString(PageShape::kMark) });
        }
        if (filled.size() != s.marks()) {
            filled.clear();
            return false;
        }
        shape = std::move(s);
        return true;
    }

    // One edit: only the texts that changed are put in, each in the format
    // of what it replaces, and the layout redoes what they touch.
    void fill(const std::vector<QString>& texts)
    {
        QTextCursor at(&doc);
        at.beginEditBlock();
        int moved = 0;
        for (std::size_t i = 0; i < filled.size(); ++i) {
            Filled& f = filled[i];
            f.position += moved;
            if (f.text == texts[i])
                continue;
            at.setPosition(f.position);
            at.setPosition(f.position + f.length, QTextCursor::KeepAnchor);
            const QTextCharFormat format = at.charFormat();
            at.insertText(texts[i], format);
            const int length = static_cast<int>(texts[i].size());
            moved += length - f.length;
            f.length = length;
            f.text = texts[i];
        }
        at.endEditBlock();
    }

    void setUp(QTextDocument& document)
    {
        document.documentLayout()->setPaintDevice(&reference);
        QFont font(QStringLiteral("DejaVu Sans"), 10);
        font.setStyleHint(QFont::SansSerif);
        // Unhinted glyphs keep their widths at every resolution, so a line
        // that fits on the preview fits on paper.
        font.setHintingPreference(QFont::PreferNoHinting);
        document.setDefaultFont(font);
    }

    // The footer of one page, laid out to the page's width: the footer is
    // read once, and the page's numbers put in where its marks were.
    QTextDocument& footerDocument(double width, int page, int pages)
    {
        if (!footerRead) {
            footerRead = std::make_unique<QTextDocument>();
            setUp(*footerRead);
            footerRead->setUndoRedoEnabled(false);
            footerRead->setHtml(
                QStringLiteral("<html><head>%1</head><body>%2</body></html>").arg(houseStyle(), footer));
            footerNumbers.clear();
            for (const QChar mark : { kPageMark, kPagesMark })
                for (QTextCursor at = footerRead->find(QString(mark)); !at.isNull();
                     at = footerRead->find(QString(mark), at))
                    footerNumbers.push_back({ at.selectionStart(), 1, mark == kPageMark });
            std::sort(footerNumbers.begin(), footerNumbers.end(),
                [](const FooterNumber& a, const FooterNumber& b) { return a.position < b.position; });
        }
        // One edit, laid out once.
        QTextCursor at(footerRead.get());
        at.beginEditBlock();
        int moved = 0;
        for (FooterNumber& n : footerNumbers) {
            at.setPosition(n.position + moved);
            at.setPosition(n.position + moved + n.length, QTextCursor::KeepAnchor);
            const QString text = QString::number(n.isPage ? page : pages);
            at.insertText(text);
            n.position += moved;
            moved += static_cast<int>(text.size()) - n.length;
            n.length = static_cast<int>(text.size());
        }
        at.endEditBlock();
        if (footerRead->textWidth() != width)
            footerRead->setTextWidth(width);
        return *footerRead;
    }

    void load(const QString& html)
    {
        doc.setHtml(html);
        // The text is shaped as it is laid out; kept, it is drawn without
        // being shaped again.
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
    }

    // The report with every row as text.
    QTextDocument& wholeDocument()
    {
        if (!longTable)
            return doc;
        if (!whole) {
            whole = std::make_unique<QTextDocument>();
            setUp(*whole);
            whole->setHtml(wholeHtml);
        }
        return *whole;
    }
};

ReportDocument::ReportDocument(const QString& html, const QString& footer)
    : d(std::make_unique<Impl>())
{
    const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
    d->reference.setDotsPerMeterX(dotsPerMeter);
    d->reference.setDotsPerMeterY(dotsPerMeter);
    d->setUp(d->doc);
    // A document of one shape is edited page after page: nothing is kept to
    // undo.
    d->doc.setUndoRedoEnabled(false);
    // No page yet: the text is laid out once, on the page it is painted on,
    // rather than once on no page and again on the real one.
    d->doc.setPageSize(QSizeF(0, 0));
    QString shown = html;
    d->longTable = LongTable::cutFrom(shown);
    if (d->longTable)
        d->wholeHtml = html;
    d->load(shown);
    d->footer = footer.trimmed();
}

std::unique_ptr<ReportDocument> ReportDocument::ofShape(const QString& html, const QString& footer)
{
    auto document = std::make_unique<ReportDocument>(QString(), footer);
    Impl& impl = *document->d;
    QString shown = html;
    impl.longTable = LongTable::cutFrom(shown);
    if (impl.longTable) {
        impl.wholeHtml = html;
    } else if (std::optional<PageShape> shape = PageShape::of(html); shape && impl.loadShape(std::move(*shape))) {
        if (const std::optional<std::vector<QString>> texts = impl.shape->textsOf(html)) {
            impl.fill(*texts);
            return document;
        }
        impl.shape.reset();
    }
    impl.load(shown);
    return document;
}

bool ReportDocument::refill(const QString& html, const QString& footer)
{
    if (!d->shape || footer.trimmed() != d->footer)
        return false;
    const std::optional<std::vector<QString>> texts = d->shape->textsOf(html);
    if (!texts)
        return false;
    d->fill(*texts);
    if (d->laidOutFor.isValid())
        d->laidOutPages = d->doc.pageCount();
    return true;
}

ReportDocument::~ReportDocument() = default;

QString ReportDocument::title() const
{
    return d->doc.metaInformation(QTextDocument::DocumentTitle).simplified();
}

QSizeF ReportDocument::pageOf(const QPaintDevice& device)
{
    const double sx = device.logicalDpiX() / kLayoutDpi;
    const double sy = device.logicalDpiY() / kLayoutDpi;
    return QSizeF(device.width() / sx, device.height() / sy);
}

void ReportDocument::layOut(const QSizeF& page)
{
    if (page == d->laidOutFor && d->doc.pageSize() == d->body)
        return;
    // The footer's height is measured with the widest numbers it can show.
    double footerHeight = 0;
    if (!d->footer.isEmpty())
        footerHeight = d->footerDocument(page.width(), kMaxReportPages, kMaxReportPages).size().height() + kFooterGap;
    d->body = QSizeF(page.width(), std::max(page.height() / 2, page.height() - footerHeight));
    d->doc.setPageSize(d->body);
    d->laidOutPages = d->doc.pageCount();
    if (d->longTable) {
        if (d->longTable->place(d->doc)) {
            d->laidOutPages = d->longTable->pageCount();
        } else {
            // Rows unlike their pattern: the report is laid out whole.
            d->longTable.reset();
            d->load(d->wholeHtml);
            d->laidOutPages = d->doc.pageCount();
        }
    }
    d->laidOutFor = page;
}

void ReportDocument::moveToThread(QThread* thread)
{
    // Each block's layout remembers the font engine it last used, and font
    // engines belong to the thread that made them (they go when it ends):
    // forgotten here, the new thread finds its own as it draws, and the text
    // stays laid out.
    for (QTextBlock block = d->doc.begin(); block.isValid(); block = block.next())
        if (QTextLayout* layout = block.layout())
            layout->setFont(layout->font());
    d->doc.moveToThread(thread);
    if (d->whole)
        d->whole->moveToThread(thread);
    // The footer is read again by the thread that paints it.
    d->footerRead.reset();
}

QString ReportDocument::paint(QPagedPaintDevice& device, const QString& deviceName)
{
    QPainter painter;
    if (!beginQuietly(painter, device))
        return QStringLiteral("The report could not be sent to %1: it cannot be printed on.").arg(deviceName);
    const auto painted = paintAfter(painter, device, deviceName, true);
    if (const QString* e = std::get_if<QString>(&painted)) {
        painter.end();
        return *e;
    }
    if (!painter.end())
        return QStringLiteral("The report could not be finished on %1.").arg(deviceName);
    return {};
}

std::variant<int, QString> ReportDocument::paintAfter(
    QPainter& painter, QPagedPaintDevice& device, const QString& deviceName, bool first)
{
    const double sx = device.logicalDpiX() / kLayoutDpi;
    const double sy = device.logicalDpiY() / kLayoutDpi;
    const QSizeF page = pageOf(device);
    layOut(page);
    const QSizeF body = d->body;
    const int pages = d->laidOutPages;
    const int documentPages = d->doc.pageCount();
    if (pages > kMaxReportPages) {
        return QStringLiteral("The report was not sent to %1: it runs to %2 pages, more than any report of the "
                              "program (%3); check its template.")
            .arg(deviceName)
            .arg(pages)
            .arg(kMaxReportPages);
    }
    for (int i = 0; i < pages; ++i) {
        if ((i > 0 || !first) && !device.newPage()) {
            return QStringLiteral("The report could not be sent to %1: page %2 could not be started.")
                .arg(deviceName)
                .arg(i + 1);
        }
        painter.save();
        painter.scale(sx, sy);
        painter.save();
        painter.translate(0, -i * body.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, i * body.height(), body.width(), body.height());
        ctx.palette.setColor(QPalette::Text, Qt::black);
        if (i < documentPages)
            d->doc.documentLayout()->draw(&painter, ctx);
        if (d->longTable)
            d->longTable->paintPage(painter, d->doc, i);
        painter.restore();
        if (!d->footer.isEmpty()) {
            QTextDocument& footer = d->footerDocument(page.width(), i + 1, pages);
            painter.translate(0, page.height() - footer.size().height());
            QAbstractTextDocumentLayout::PaintContext fctx;
            fctx.palette.setColor(QPalette::Text, Qt::black);
            footer.documentLayout()->draw(&painter, fctx);
        }
        painter.restore();
    }
    return pages;
}

QString ReportDocument::print(QPrinter& printer)
{
    const QString docName = title();
    if (!docName.isEmpty())
        printer.setDocName(docName);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // "Print to File": the file is written whole or not at all, with a
        // message that says where.
        const QString path = printer.outputFileName();
        if (path.isEmpty())
            return QStringLiteral("The report was not printed: the printer prints to a file, but no file was chosen.");
        return writePdf(path, printer.docName(), printer.pageLayout());
    }
    if (!printer.isValid())
        return QStringLiteral("The report was not printed: no printer is available. Choose one in Printer Setup.");
    const QString name = printer.printerName().isEmpty()
        ? QStringLiteral("the printer")
        : QStringLiteral("the printer \"%1\"").arg(printer.printerName());
    return paint(printer, name);
}

QString ReportDocument::writePdf(const QString& path, const QString& fallbackTitle)
{
    return writePdf(path, fallbackTitle, reportPageLayout());
}

QString ReportDocument::writePdf(const QString& path, const QString& fallbackTitle, const QPageLayout& layout)
{
    return writeOutputFile(path, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setPageLayout(layout);
        const QString t = title();
        writer.setTitle(t.isEmpty() ? fallbackTitle : t);
        writer.setCreator(QStringLiteral("Nettora 2015"));
        return paint(writer, QStringLiteral("the file \"%1\"").arg(path));
    });
}

QString ReportDocument::writeDocument(const QString& path, const QByteArray& format)
{
    // A file has no pages: the page footer closes the document once.
    QTextDocument& report = d->wholeDocument();
    QTextDocument withFooter;
    d->setUp(withFooter);
    QString html = report.toHtml();
    if (!d->footer.isEmpty()) {
        report.setPageSize(reportPageLayout().paintRectPixels(96).size());
        const int pages = report.pageCount();
        html += numbered(d->footer, pages, pages);
    }
    QTextDocument* source = &report;
    if (!d->footer.isEmpty()) {
        withFooter.setHtml(html);
        withFooter.setMetaInformation(QTextDocument::DocumentTitle, title());
        source = &withFooter;
    }
    return writeOutputFile(path, [&](QIODevice& file) {
        QTextDocumentWriter writer(&file, format);
        if (!writer.write(source))
            return QStringLiteral("The printout could not be written to the file \"%1\" as %2.")
                .arg(path, QString::fromLatin1(format));
        return QString();
    });
}

} // namespace nettora
