#include "report_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace nettora {

namespace {
// Templates are written in CSS pixels, 96 to the inch, as in any browser.
constexpr double kLayoutDpi = 96.0;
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
};

ReportDocument::ReportDocument(const QString& html)
    : d(std::make_unique<Impl>())
{
    const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
    d->reference.setDotsPerMeterX(dotsPerMeter);
    d->reference.setDotsPerMeterY(dotsPerMeter);
    d->doc.documentLayout()->setPaintDevice(&d->reference);
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    font.setStyleHint(QFont::SansSerif);
    // Unhinted glyphs keep their widths at every resolution, so a line that
    // fits on the preview fits on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    d->doc.setDefaultFont(font);
    d->doc.setHtml(html);
}

ReportDocument::~ReportDocument() = default;

QTextDocument& ReportDocument::document()
{
    return d->doc;
}

QString ReportDocument::paint(QPagedPaintDevice& device, const QString& deviceName)
{
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("The report could not be sent to %1.").arg(deviceName);
    const double sx = device.logicalDpiX() / kLayoutDpi;
    const double sy = device.logicalDpiY() / kLayoutDpi;
    const QSizeF page(device.width() / sx, device.height() / sy);
    d->doc.setPageSize(page);
    const int pages = d->doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return QStringLiteral("The report could not be sent to %1: page %2 could not be started.")
                .arg(deviceName)
                .arg(i + 1);
        }
        painter.save();
        painter.scale(sx, sy);
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, i * page.height(), page.width(), page.height());
        ctx.palette.setColor(QPalette::Text, Qt::black);
        d->doc.documentLayout()->draw(&painter, ctx);
        painter.restore();
    }
    if (!painter.end())
        return QStringLiteral("The report could not be finished on %1.").arg(deviceName);
    return {};
}

QString ReportDocument::writePdf(const QString& path, const QString& title)
{
    QPdfWriter writer(path);
    writer.setPageLayout(reportPageLayout());
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Nettora 2015"));
    return paint(writer, QStringLiteral("the file \"%1\"").arg(path));
}

QString ReportDocument::writeDocument(const QString& path, const QByteArray& format)
{
    QTextDocumentWriter writer(path, format);
    if (!writer.write(&d->doc))
        return QStringLiteral("The report could not be written to the file \"%1\": %2")
            .arg(path, writer.device() ? writer.device()->errorString() : QStringLiteral("unknown format"));
    return {};
}

} // namespace nettora
