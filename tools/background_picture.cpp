// Draws the main window's background picture:
//   nettora_background_picture OUTPUT.jpg
// A card in the program's colours on the main window's grey, with the
// title and a rising chart. Runs without a display.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: nettora_background_picture OUTPUT.jpg\n");
        return 2;
    }

    const QSize size(640, 400);
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192)); // the main window's grey
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A soft shadow, then the card.
    const QRectF card(24, 24, size.width() - 48, size.height() - 48);
    QPainterPath shadow;
    shadow.addRoundedRect(card.translated(5, 6), 22, 22);
    p.fillPath(shadow, QColor(0, 0, 0, 45));
    QPainterPath path;
    path.addRoundedRect(card, 22, 22);
    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0.0, QColor(22, 74, 92));
    fill.setColorAt(1.0, QColor(14, 38, 66));
    p.fillPath(path, fill);
    p.setClipPath(path);

    // A rising bar chart with its trend line, faint behind the title.
    const double base = card.bottom() - 36;
    const double heights[] = { 40, 58, 52, 76, 94, 88, 118, 140, 132, 164 };
    const double barWidth = 26;
    const double left = card.right() - 40 - 10 * (barWidth + 10);
    QPainterPath trend;
    for (int i = 0; i < 10; ++i) {
        const QRectF bar(left + i * (barWidth + 10), base - heights[i], barWidth, heights[i]);
        p.fillRect(bar, QColor(120, 200, 190, 60 + i * 8));
        const QPointF top(bar.center().x(), bar.top() - 10);
        if (i == 0)
            trend.moveTo(top);
        else
            trend.lineTo(top);
    }
    p.setPen(QPen(QColor(240, 196, 90, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(trend);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.drawLine(QPointF(card.left() + 40, base), QPointF(card.right() - 30, base));

    // The title and what the program is for.
    p.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(58);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QPointF(card.left() + 40, card.top() + 96), QStringLiteral("Nettora 2015"));

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(17);
    p.setFont(line);
    p.setPen(QColor(214, 232, 236));
    p.drawText(QPointF(card.left() + 42, card.top() + 132),
        QStringLiteral("Salary packages \u00b7 Employees' tax \u00b7 Cars \u00b7 Loans"));
    line.setPixelSize(14);
    p.setFont(line);
    p.setPen(QColor(170, 200, 208));
    p.drawText(
        QPointF(card.left() + 42, card.top() + 158), QStringLiteral("Tax year 1 March 2014 \u2013 28 February 2015"));
    p.end();

    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPG", 90)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
