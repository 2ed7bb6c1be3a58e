#include "charts/loan_chart_image.h"

#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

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

std::string loanChartDataUri(const LoanChart& chart)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    loanChartImage(chart).save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64().toStdString();
}

PrintBatch loanPrintBatch(const LoanPrintout& printout)
{
    PrintRecord loans = printout.loans;
    if (printout.kind)
        loans.add("Chart", loanChartDataUri(scheduleChart(printout.schedule, printout.principal, *printout.kind)));
    PrintBatch batch;
    batch.update(std::move(loans));
    if (printout.amort)
        batch.replace("Amort", *printout.amort);
    return batch;
}

} // namespace nettora
