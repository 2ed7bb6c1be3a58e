#include "app/shell/program_picture.h"

#include <QPainter>

#include <algorithm>

namespace nettora {

ProgramPicture::ProgramPicture(const QString& path)
    : reading_(std::async(std::launch::async, &ProgramPicture::read, path))
{
}

ProgramPicture::~ProgramPicture()
{
    // A window that never showed still lets the reading finish first.
    if (reading_.valid())
        reading_.wait();
}

ProgramPicture::Read ProgramPicture::read(const QString& path)
{
    Read r;
    r.picture = QImage(path);
    if (r.picture.isNull())
        return r;
    // Largest first, each size scaled from the smallest picture already made
    // that is at least twice as large: as smooth as from the whole picture,
    // at a fraction of the time.
    QImage source = r.picture;
    QImage previous;
    for (int size : { 256, 128, 64, 48, 32, 24, 16 }) {
        if (!previous.isNull() && std::max(previous.width(), previous.height()) >= 2 * size)
            source = previous;
        const QImage fitted = source.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
        square.fill(Qt::transparent);
        QPainter p(&square);
        p.drawImage((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted);
        p.end();
        r.iconSizes.push_back(std::move(square));
        previous = fitted;
    }
    return r;
}

const ProgramPicture::Read& ProgramPicture::wait()
{
    if (!done_) {
        read_ = reading_.get();
        done_ = true;
    }
    return read_;
}

QPixmap ProgramPicture::picture()
{
    return QPixmap::fromImage(wait().picture);
}

QIcon ProgramPicture::icon()
{
    QIcon icon;
    for (const QImage& size : wait().iconSizes)
        icon.addPixmap(QPixmap::fromImage(size));
    return icon;
}

} // namespace nettora
