// Makes the program's desktop icon from its picture:
//   nettora_app_icon PICTURE.jpg OUTPUT_FOLDER
// writes OUTPUT_FOLDER/SIZExSIZE/nettora.png for each size a desktop's icon
// theme uses. The icon is the rising chart of the picture's card, cut square
// from its lower right, with rounded corners. Runs without a display.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: nettora_app_icon PICTURE.jpg OUTPUT_FOLDER\n");
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }

    // The chart's last bars and trend line, clear of the title, as a share
    // of the picture's size so a redrawn picture of another size still fits.
    const int side = picture.height() * 19 / 40;
    const QRect chart(picture.width() * 40 / 64, picture.height() * 17 / 40, side, side);
    const QImage square = picture.copy(chart);

    const QString folder = QString::fromLocal8Bit(argv[2]);
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(0, 0, size, size), size * 0.18, size * 0.18);
        p.setClipPath(rounded);
        p.drawImage(QRect(0, 0, size, size), square);
        p.end();
        const QString dir = QStringLiteral("%1/%2x%2").arg(folder).arg(size);
        const QString file = dir + QStringLiteral("/nettora.png");
        if (!QDir().mkpath(dir) || !icon.save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
