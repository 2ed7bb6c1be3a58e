#include "store/output_file.h"

#include "store/program_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace nettora {

namespace {

QString cannotWrite(const QString& path, const QString& reason, const QString& what = QStringLiteral("printout"))
{
    return QStringLiteral("The %1 could not be written to \"%2\": %3.")
        .arg(what, QDir::toNativeSeparators(path), reason);
}

bool isDatabase(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray kSqliteHeader("SQLite format 3\0", 16);
    return f.read(kSqliteHeader.size()) == kSqliteHeader;
}

// Where a write to path lands: links followed to the file they name (a
// link to the program is the program) and "." and ".." taken out.
QFileInfo landingOf(const QString& path)
{
    QFileInfo info(path);
    // A chain of links, dangling or not, is followed as far as it goes.
    for (int hop = 0; hop < 40 && info.isSymLink(); ++hop)
        info = QFileInfo(info.symLinkTarget());
    if (info.exists())
        return QFileInfo(info.canonicalFilePath());
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QFileInfo(folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + u'/' + info.fileName());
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

bool writeAll(QIODevice& file, const QByteArray& bytes)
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

QString checkOutputFile(const QString& path, const QString& what)
{
    if (path.isEmpty())
        return QStringLiteral("The %1 could not be written: no file name was given.").arg(what);
    const QFileInfo info(path);
    const QFileInfo landing = landingOf(path);
    // The program's executables, help, picture, templates and shipped
    // databases: a printout never replaces one, nor adds to their folder.
    for (const QString& own : programOwnFolders()) {
        if (landing.absolutePath() != own)
            continue;
        QString name = QDir::toNativeSeparators(path);
        if (landing.absoluteFilePath() != QDir::cleanPath(info.absoluteFilePath()))
            name += QStringLiteral("\" (that is \"%1\")").arg(QDir::toNativeSeparators(landing.absoluteFilePath()));
        else
            name += u'"';
        return QStringLiteral("The %3 was not written: \"%1 is in \"%2\", the folder of the program's own "
                              "files; choose another folder.")
            .arg(name, QDir::toNativeSeparators(own), what);
    }
    const auto isTemplate = [](const QFileInfo& file) {
        const QString suffix = file.suffix().toLower();
        return suffix == QLatin1String("rpt") || suffix == QLatin1String("rpi");
    };
    if (isTemplate(info) || isTemplate(landing))
        return QStringLiteral("The %2 was not written: \"%1\" is the name of a report template of the "
                              "program; choose another file name.")
            .arg(QDir::toNativeSeparators(path), what);
    if (info.isDir())
        return cannotWrite(path, QStringLiteral("it is a folder"), what);
    if (info.exists() && isDatabase(path))
        return QStringLiteral("The %2 was not written: \"%1\" is a database (the program's own databases are "
                              "Settings.db and Crysprin.db); choose another file name.")
            .arg(QDir::toNativeSeparators(path), what);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return cannotWrite(
            path, QStringLiteral("no such folder \"%1\"").arg(QDir::toNativeSeparators(folder.filePath())), what);
    // A file is made beside the target and renamed over it, so the folder
    // must be writable; a device is written as it is.
    const bool device = info.exists() && !info.isFile();
    if ((!device && !folder.isWritable()) || (info.exists() && !info.isWritable()))
        return cannotWrite(path, QStringLiteral("permission denied"), what);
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
    OutputFile file(path);
    if (QString e = file.open(); !e.isEmpty())
        return e;
    if (!writeAll(file.device(), bytes))
        return cannotWrite(path, reasonOf(file.device().errorString()));
    return file.commit();
}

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
