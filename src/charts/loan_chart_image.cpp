#include "charts/loan_chart_image.h"

#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <array>

namespace nettora {

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Balance and interest lines in the colours the reports print well in grey.
const QColor kLineColours[] = { QColor(0, 70, 140), QColor(190, 90, 0) };

} // namespace

QChart* makeLoanChart(const LoanChart& chart)
{
    auto* c = new QChart;
    c->setTitle(text(chart.title));
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setAlignment(Qt::AlignBottom);
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins(4, 4, 4, 4));

    auto* x = new QValueAxis;
    x->setTitleText(text(chart.axisTitle));
    x->setLabelFormat(QStringLiteral("%d"));
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("Rand"));
    y->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);

    double lastX = 1.0;
    double highest = 1.0;
    std::size_t colour = 0;
    for (const ChartLine& line : chart.lines) {
        auto* series = new QLineSeries;
        series->setName(text(line.name));
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(line.points.size()));
        for (const ChartPoint& p : line.points) {
            points.append(QPointF(p.x, p.y));
            lastX = std::max(lastX, p.x);
            highest = std::max(highest, p.y);
        }
        // One replace, not a point at a time: a 600-month line draws at once.
        series->replace(points);
        QPen pen(kLineColours[colour++ % std::size(kLineColours)]);
        pen.setWidthF(2.0);
        series->setPen(pen);
        c->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    x->setRange(0.0, lastX);
    y->setRange(0.0, highest * 1.05);
    y->applyNiceNumbers();
    x->setTickCount(std::min(13, static_cast<int>(lastX) + 1));
    return c;
}

QImage loanChartImage(const LoanChart& chart, QSize size)
{
    QGraphicsScene scene;
    QChart* c = makeLoanChart(chart);
    scene.addItem(c);
    c->setGeometry(QRectF(QPointF(0, 0), size));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    painter.end();
    return image;
}

namespace {

// The CRC-32 every PNG chunk ends with.
quint32 crc32Of(const QByteArray& bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFU;
    for (const char b : bytes)
        c = table[(c ^ static_cast<quint8>(b)) & 0xFFU] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

void appendBigEndian(QByteArray& out, quint32 v)
{
    const char bytes[4]
        = { static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v) };
    out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    appendBigEndian(out, static_cast<quint32>(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out += typed;
    appendBigEndian(out, crc32Of(typed));
}

// The picture as a PNG file, 8-bit RGBA, its rows unfiltered and deflated at
// the fastest level. Qt's own writer tries every row filter on every row,
// which costs more than drawing the chart and makes a schedule's report
// several times slower to print; this file holds the same pixels.
QByteArray pngOf(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGBA8888);
    const auto rowBytes = static_cast<qsizetype>(image.width()) * 4;
    QByteArray rows;
    rows.reserve((rowBytes + 1) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        rows.append('\0'); // filter: none
        rows.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }
    QByteArray header;
    appendBigEndian(header, static_cast<quint32>(image.width()));
    appendBigEndian(header, static_cast<quint32>(image.height()));
    header.append("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter method, not interlaced
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    // qCompress gives a zlib stream after the four bytes of the length.
    appendChunk(png, "IDAT", qCompress(rows, 1).mid(4));
    appendChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace

std::string loanChartDataUri(const LoanChart& chart)
{
    return "data:image/png;base64," + pngOf(loanChartImage(chart)).toBase64().toStdString();
}

} // namespace nettora
