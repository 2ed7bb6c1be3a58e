#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <future>
#include <vector>

namespace nettora {

// The program's picture, for the main window's background, and its icon.
// The file is read and the icon's sizes are scaled from it on a thread of
// their own while the main window is made and first shown; the main window
// takes them just before it paints.
class ProgramPicture final {
public:
    explicit ProgramPicture(const QString& path);
    ~ProgramPicture();
    ProgramPicture(const ProgramPicture&) = delete;
    ProgramPicture& operator=(const ProgramPicture&) = delete;

    // Each waits for the reading the first time. The picture is null when
    // its file is missing or unreadable, and the icon then too.
    QPixmap picture();
    // The whole picture centred on a clear square, at every size a title
    // bar or a task bar asks for.
    QIcon icon();

private:
    struct Read {
        QImage picture;
        std::vector<QImage> iconSizes;
    };
    static Read read(const QString& path);
    const Read& wait();

    std::future<Read> reading_;
    Read read_;
    bool done_ = false;
};

} // namespace nettora
