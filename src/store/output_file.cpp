#include "store/output_file.h"

#include "store/program_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The reason of a failed step, in the words the program uses.
QString reasonOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case EROFS:
        return QStringLiteral("permission denied (the disk is read-only)");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("no such folder");
    case ENOSPC:
        return QStringLiteral("the disk is full");
    case EDQUOT:
        return QStringLiteral("the disk is full (the disk quota is used up)");
    case EFBIG:
        return QStringLiteral("the file is too large for the disk");
    case 0:
        return QStringLiteral("the file could not be written");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// The process's file-creation mask, read without changing it (setting it
// to read it would race with another thread making a file).
mode_t fileCreationMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:"))
                return static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    return 022;
}

// What a path names once its links are followed: nothing, a file, a folder,
// or something written as it is (a terminal, /dev/null, a FIFO or pipe);
// anything else (a disk, a socket) is refused. Never opens it: a FIFO
// opened to look at it waits for a writer that never comes.
enum class Kind { Missing, File, Folder, WrittenAsItIs, Refused };

Kind kindOf(const QString& path, struct stat* info = nullptr)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Kind::Missing;
    if (info)
        *info = st;
    if (S_ISREG(st.st_mode))
        return Kind::File;
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))
        return Kind::WrittenAsItIs;
    return Kind::Refused;
}

} // namespace

QString checkOutputFile(const QString& path, const QString& what)
{
    if (path.isEmpty())
        return QStringLiteral("The %1 could not be written: no file name was given.").arg(what);
    const QFileInfo info(path);
    const QFileInfo landing = landingOf(path);
    // The program's executables, libraries, help, picture, templates and
    // shipped databases: nothing written for a user replaces one, nor is
    // added to their folders.
    const auto named = [&] {
        QString name = QDir::toNativeSeparators(path);
        if (landing.absoluteFilePath() != QDir::cleanPath(info.absoluteFilePath()))
            return name
                + QStringLiteral("\" (that is \"%1\")").arg(QDir::toNativeSeparators(landing.absoluteFilePath()));
        return name + u'"';
    };
    for (const QString& own : programOwnFolders()) {
        if (landing.absolutePath() != own)
            continue;
        return QStringLiteral("The %3 was not written: \"%1 is in \"%2\", the folder of the program's own "
                              "files; choose another folder.")
            .arg(named(), QDir::toNativeSeparators(own), what);
    }
    if (programOwnFiles().contains(landing.absoluteFilePath()))
        return QStringLiteral("The %2 was not written: \"%1 is one of the program's own files; choose another "
                              "file name.")
            .arg(named(), what);
    const auto isTemplate = [](const QFileInfo& file) {
        const QString suffix = file.suffix().toLower();
        return suffix == QLatin1String("rpt") || suffix == QLatin1String("rpi");
    };
    if (isTemplate(info) || isTemplate(landing))
        return QStringLiteral("The %2 was not written: \"%1\" is the name of a report template of the "
                              "program; choose another file name.")
            .arg(QDir::toNativeSeparators(path), what);
    const Kind kind = kindOf(path);
    if (kind == Kind::Folder)
        return cannotWrite(path, QStringLiteral("it is a folder"), what);
    if (kind == Kind::Refused)
        return cannotWrite(path, QStringLiteral("it is neither a file nor a device or pipe that takes a file"), what);
    if (kind == Kind::File && isDatabase(path))
        return QStringLiteral("The %2 was not written: \"%1\" is a database (the program's own databases are "
                              "Settings.db and Crysprin.db); choose another file name.")
            .arg(QDir::toNativeSeparators(path), what);
    if (kind == Kind::WrittenAsItIs)
        return ::access(QFile::encodeName(path).constData(), W_OK) == 0
            ? QString()
            : cannotWrite(path, QStringLiteral("permission denied"), what);
    const QFileInfo folder(landing.absolutePath());
    if (!folder.isDir())
        return cannotWrite(path,
            QStringLiteral("no such folder \"%1\"")
                .arg(QDir::toNativeSeparators(QFileInfo(info.absolutePath()).filePath())),
            what);
    // A file is made beside the target and renamed over it, so the folder
    // must be writable.
    if (!folder.isWritable() || (kind == Kind::File && !landing.isWritable()))
        return cannotWrite(path, QStringLiteral("permission denied"), what);
    return {};
}

QString writeOutputFile(const QString& path, const std::function<QString(QIODevice&)>& write, const QString& what)
{
    if (QString e = checkOutputFile(path, what); !e.isEmpty())
        return e;
    // The printout is made in memory first (a report is small), so that a
    // writer that gives up half-way never reaches the file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (QString e = write(buffer); !e.isEmpty())
        return e;
    OutputFile file(path, what);
    if (QString e = file.open(); !e.isEmpty())
        return e;
    file.device().write(buffer.data());
    return file.commit();
}

// The file being written: every write goes whole to the system or is
// remembered as failed (a short write is tried again; the reason of the
// first failure is kept), so that commit() knows, where a buffered file
// device would lose a failure of its last flush. A file is written to a
// temporary file beside it, renamed over it only when every step went
// well; a device or pipe is written as it is.
class OutputFile::Sink final : public QIODevice {
public:
    ~Sink() override { giveUp(); }

    // Empty, or the reason (an errno) the file could not be opened.
    int start(const QString& path)
    {
        struct stat st { };
        if (kindOf(path, &st) == Kind::WrittenAsItIs) {
            fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (fd_ < 0)
                return errno;
            QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            return 0;
        }
        const bool existed = kindOf(path, &st) == Kind::File;
        const QFileInfo landing = landingOf(path);
        target_ = QFile::encodeName(landing.absoluteFilePath());
        QByteArray pattern
            = QFile::encodeName(landing.absolutePath() + QStringLiteral("/.") + landing.fileName()) + ".XXXXXX";
        fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ < 0)
            return errno;
        temporary_ = pattern;
        // The new file gets the old one's permissions, or a new file's.
        mode_t mode = st.st_mode & 07777;
        if (!existed)
            mode = 0666 & ~fileCreationMask();
        if (::fchmod(fd_, mode) != 0) {
            const int error = errno;
            giveUp();
            return error;
        }
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return 0;
    }

    // Every step of putting the file in its place, each checked: 0 or the
    // first failure's errno.
    int finish()
    {
        if (error_ == 0)
            send();
        if (error_ == 0 && !temporary_.isEmpty() && ::fsync(fd_) != 0)
            error_ = errno;
        if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0)
            error_ = errno;
        fd_ = -1;
        QIODevice::close();
        if (error_ == 0 && !temporary_.isEmpty()) {
            if (::rename(temporary_.constData(), target_.constData()) != 0)
                error_ = errno;
            else
                temporary_.clear();
        }
        giveUp();
        return error_;
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (error_ != 0 || fd_ < 0)
            return -1;
        pending_.append(data, size);
        if (pending_.size() >= kChunk)
            send();
        return error_ == 0 ? size : -1;
    }

private:
    static constexpr qsizetype kChunk = qsizetype { 64 } * 1024;

    void send()
    {
        const char* at = pending_.constData();
        qsizetype left = pending_.size();
        while (left > 0 && error_ == 0) {
            const ssize_t n = ::write(fd_, at, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                error_ = n < 0 ? errno : ENOSPC;
            else {
                at += n;
                left -= n;
            }
        }
        pending_.clear();
        if (error_ != 0)
            setErrorString(reasonOf(error_));
    }

    // A file never put in place leaves nothing behind.
    void giveUp()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (!temporary_.isEmpty())
            ::unlink(temporary_.constData());
        temporary_.clear();
    }

    int fd_ = -1;
    int error_ = 0;
    QByteArray pending_;
    QByteArray target_;
    QByteArray temporary_; // none: written as it is
};

bool isSameFile(const QString& output, const QString& input)
{
    if (output.isEmpty() || input.isEmpty())
        return false;
    struct stat out { };
    struct stat in { };
    const bool outThere = ::stat(QFile::encodeName(output).constData(), &out) == 0;
    const bool inThere = ::stat(QFile::encodeName(input).constData(), &in) == 0;
    if (outThere && inThere)
        // A terminal is read and written at once, as /dev/stdin and
        // /dev/stdout both may be.
        return out.st_dev == in.st_dev && out.st_ino == in.st_ino && !S_ISCHR(out.st_mode);
    return !outThere && !inThere && landingOf(output).absoluteFilePath() == landingOf(input).absoluteFilePath();
}

OutputFile::OutputFile(QString path, QString what)
    : path_(std::move(path))
    , what_(std::move(what))
{
}

OutputFile::~OutputFile() = default;

QString OutputFile::open()
{
    if (QString e = checkOutputFile(path_, what_); !e.isEmpty())
        return e;
    sink_ = std::make_unique<Sink>();
    if (const int error = sink_->start(path_); error != 0) {
        sink_.reset();
        return cannotWrite(path_, reasonOf(error), what_);
    }
    return {};
}

QIODevice& OutputFile::device()
{
    if (!sink_)
        sink_ = std::make_unique<Sink>(); // never opened: takes nothing
    return *sink_;
}

QString OutputFile::commit()
{
    if (!sink_ || !sink_->isOpen())
        return cannotWrite(path_, QStringLiteral("it was never opened"), what_);
    if (const int error = sink_->finish(); error != 0)
        return cannotWrite(path_, reasonOf(error), what_);
    return {};
}

} // namespace nettora
