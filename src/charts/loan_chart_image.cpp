#include "charts/loan_chart_image.h"

#include "core/common/display_format.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace nettora {

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Balance and interest lines in the colours the reports print well in grey.
const QColor kLineColours[] = { QColor(0, 70, 140), QColor(190, 90, 0) };

// The steps between the marks along the bottom: months by the quarter, the
// year and several years; years whole.
constexpr double kMonthSteps[] = { 1, 2, 3, 6, 12, 24, 60, 120, 240, 600 };
constexpr double kYearSteps[] = { 1, 2, 5, 10, 20, 50, 100 };

// The space each mark's figure takes along the bottom, beside its
// neighbours: Qt cuts a figure wider than its share of the axis to "...".
constexpr int kLabelRoom = 24;

// Marks on an axis: a figure at each multiple of the step from 0 up to
// `last`, written by `label`. Each figure stands on its value, where its
// grid line is.
template <typename Label> void markAxis(QCategoryAxis* axis, double step, double last, Label label)
{
    for (const QString& old : axis->categoriesLabels())
        axis->remove(old);
    axis->setStartValue(0.0);
    for (int k = 0; k * step <= last + 1e-9; ++k)
        axis->append(label(k * step), k * step);
}

// The step between the marks of the bottom axis: the shortest that leaves
// every figure room to be read whole on a plot `width` pixels wide.
double bottomStep(bool years, double last, double width, const QFont& font)
{
    const QFontMetrics metrics(font);
    const double room = metrics.horizontalAdvance(QString::number(static_cast<int>(last))) + kLabelRoom;
    const int fits = std::max(2, static_cast<int>(width / room));
    const auto pick = [&](const auto& steps) {
        for (const double step : steps)
            if (static_cast<int>(last / step) + 1 <= fits)
                return step;
        return steps[std::size(steps) - 1];
    };
    return years ? pick(kYearSteps) : pick(kMonthSteps);
}

// The step between the amounts up the side: 1, 2 or 5 times a power of ten,
// about five marks to the highest amount, and never under one rand (the
// marks are whole rand).
double amountStep(double highest)
{
    const double rough = std::max(highest, 5.0) / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : { 1.0, 2.0, 5.0 })
        if (m * power >= rough)
            return m * power;
    return 10.0 * power;
}

// Whether the chart has anything to draw: a line through two points or more
// with an amount above 0 (a loan not yet given, or given at nothing, has
// none).
bool hasFigures(const LoanChart& chart)
{
    return std::any_of(chart.lines.begin(), chart.lines.end(), [](const ChartLine& line) {
        return line.points.size() > 1
            && std::any_of(line.points.begin(), line.points.end(), [](const ChartPoint& p) { return p.y > 0.0; });
    });
}

} // namespace

QChart* makeLoanChart(const LoanChart& chart)
{
    auto* c = new QChart;
    c->setTitle(text(chart.title));
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setAlignment(Qt::AlignBottom);
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins(4, 4, 4, 4));
    // Without figures the chart is its title alone: axes from 0 to 0 would
    // only carry marks that mean nothing.
    if (!hasFigures(chart))
        return c;

    auto* x = new QCategoryAxis;
    x->setTitleText(text(chart.axisTitle));
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    auto* y = new QCategoryAxis;
    y->setTitleText(QStringLiteral("Rand"));
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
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

    // Amounts grouped in threes as every figure of the program is, whatever
    // the system's language.
    const double amounts = amountStep(highest);
    const double top = std::ceil(highest / amounts) * amounts;
    y->setRange(0.0, top);
    markAxis(y, amounts, top, [](double v) { return text(formatNumber(v, pattern::kWholeAmount)); });

    // The marks along the bottom follow the plot's width, which is known
    // only once the chart is laid out (and changes with its window).
    x->setRange(0.0, lastX);
    const bool years = chart.axisTitle == "Year";
    const auto markBottom = [c, x, years, lastX] {
        const double step = bottomStep(years, lastX, c->plotArea().width(), x->labelsFont());
        const QStringList labels = x->categoriesLabels();
        if (labels.size() > 1 && x->endValue(labels[1]) == step)
            return;
        markAxis(x, step, lastX, [](double v) { return QString::number(static_cast<int>(v)); });
    };
    markBottom();
    QObject::connect(c, &QChart::plotAreaChanged, c, markBottom);
    return c;
}

void layOutLoanChart(QChart* chart, QSizeF size)
{
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    // The first layout gives the plot its width, which sets the marks along
    // the bottom; the layout they ask for is done now rather than by the
    // event loop, which a picture painted straight away never reaches.
    QCoreApplication::sendPostedEvents(chart, QEvent::LayoutRequest);
}

QImage loanChartImage(const LoanChart& chart, QSize size)
{
    QGraphicsScene scene;
    QChart* c = makeLoanChart(chart);
    scene.addItem(c);
    layOutLoanChart(c, size);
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

// The picture as a PNG file, 8-bit RGB (the chart is drawn on white, so
// nothing shows through), its rows unfiltered and deflated at
// the fastest level. Qt's own writer tries every row filter on every row,
// which costs more than drawing the chart and makes a schedule's report
// several times slower to print; this file holds the same pixels.
QByteArray pngOf(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB888);
    const auto rowBytes = static_cast<qsizetype>(image.width()) * 3;
    QByteArray rows;
    rows.reserve((rowBytes + 1) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        rows.append('\0'); // filter: none
        rows.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }
    QByteArray header;
    appendBigEndian(header, static_cast<quint32>(image.width()));
    appendBigEndian(header, static_cast<quint32>(image.height()));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter method, not interlaced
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
