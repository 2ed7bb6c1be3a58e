#include "report/output_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace nettora {

namespace {

QString cannotWrite(const QString& path, const QString& reason)
{
    return QStringLiteral("The printout could not be written to \"%1\": %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

bool isDatabase(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray kSqliteHeader("SQLite format 3\0", 16);
    return f.read(kSqliteHeader.size()) == kSqliteHeader;
}

// The reason of a failed write in the words the program uses, from the
// system's text for it (the file device keeps only the text).
QString reasonOf(const QString& systemText)
{
    const struct {
        int code;
        const char* reason;
    } known[] = {
        { EACCES, "permission denied" },
        { EPERM, "permission denied" },
        { EROFS, "permission denied (the disk is read-only)" },
        { ENOENT, "no such folder" },
        { ENOTDIR, "no such folder" },
        { ENOSPC, "the disk is full" },
        { EDQUOT, "the disk is full (the disk quota is used up)" },
        { EFBIG, "the file is too large for the disk" },
    };
    for (const auto& k : known)
        if (systemText.contains(QString::fromLocal8Bit(std::strerror(k.code)), Qt::CaseInsensitive))
            return QString::fromLatin1(k.reason);
    return systemText.isEmpty() ? QStringLiteral("the file could not be written") : systemText;
}

bool writeAll(QFileDevice& file, const QByteArray& bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QString checkOutputFile(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("The printout could not be written: no file name was given.");
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("rpt") || suffix == QLatin1String("rpi"))
        return QStringLiteral("The printout was not written: \"%1\" is the name of a report template of the "
                              "program; choose another file name.")
            .arg(QDir::toNativeSeparators(path));
    if (info.isDir())
        return cannotWrite(path, QStringLiteral("it is a folder"));
    if (info.exists() && isDatabase(path))
        return QStringLiteral("The printout was not written: \"%1\" is a database (the program's own databases are "
                              "Settings.db and Crysprin.db); choose another file name.")
            .arg(QDir::toNativeSeparators(path));
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return cannotWrite(
            path, QStringLiteral("no such folder \"%1\"").arg(QDir::toNativeSeparators(folder.filePath())));
    // A file is made beside the target and renamed over it, so the folder
    // must be writable; a device is written as it is.
    const bool device = info.exists() && !info.isFile();
    if ((!device && !folder.isWritable()) || (info.exists() && !info.isWritable()))
        return cannotWrite(path, QStringLiteral("permission denied"));
    return {};
}

QString writeOutputFile(const QString& path, const std::function<QString(QIODevice&)>& write)
{
    if (QString e = checkOutputFile(path); !e.isEmpty())
        return e;
    // The printout is made in memory first (a report is small): the file
    // writers ignore a short write, and a full disk shows as exactly that.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (QString e = write(buffer); !e.isEmpty())
        return e;
    const QByteArray bytes = buffer.data();

    // A device or a pipe (/dev/stdout, a printer's FIFO) is written as it
    // is: a file renamed over it would replace the device itself.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly))
            return cannotWrite(path, reasonOf(device.errorString()));
        return writeAll(device, bytes) && device.flush() ? QString()
                                                         : cannotWrite(path, reasonOf(device.errorString()));
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(path, reasonOf(file.errorString()));
    if (!writeAll(file, bytes)) {
        const QString why = reasonOf(file.errorString());
        file.cancelWriting();
        return cannotWrite(path, why);
    }
    // Only a complete file replaces the earlier one.
    if (!file.commit())
        return cannotWrite(path, reasonOf(file.errorString()));
    return {};
}

} // namespace nettora

namespace nettora {

struct OutputFile::Impl {
    QString path;
    // A device or a pipe is written as it is; a file through a temporary
    // file beside it.
    std::unique_ptr<QFileDevice> file;
    bool saved = false;
};

OutputFile::OutputFile(QString path)
    : d(std::make_unique<Impl>())
{
    d->path = std::move(path);
}

OutputFile::~OutputFile()
{
    if (auto* save = dynamic_cast<QSaveFile*>(d->file.get()); save && !d->saved)
        save->cancelWriting();
}

QString OutputFile::open()
{
    if (QString e = checkOutputFile(d->path); !e.isEmpty())
        return e;
    const QFileInfo info(d->path);
    if (info.exists() && !info.isFile())
        d->file = std::make_unique<QFile>(d->path);
    else
        d->file = std::make_unique<QSaveFile>(d->path);
    if (!d->file->open(QIODevice::WriteOnly))
        return cannotWrite(d->path, reasonOf(d->file->errorString()));
    return {};
}

QIODevice& OutputFile::device()
{
    return *d->file;
}

QString OutputFile::commit()
{
    if (!d->file)
        return cannotWrite(d->path, QStringLiteral("it was never opened"));
    auto* save = dynamic_cast<QSaveFile*>(d->file.get());
    if (!save) {
        // A save file remembers a failed write until commit; a device says
        // so now.
        const bool ok = d->file->error() == QFileDevice::NoError && d->file->flush();
        return ok ? QString() : cannotWrite(d->path, reasonOf(d->file->errorString()));
    }
    d->saved = true;
    if (!save->commit())
        return cannotWrite(d->path, reasonOf(save->errorString()));
    return {};
}

} // namespace nettora
