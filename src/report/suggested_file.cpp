/*
 * Proposes a save path from a cleaned name, a folder and a suffix; the last folder used sits in
 * one static string, empty until the first save.
 */
#include "report/suggested_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace nettora {

namespace {

QString& lastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString suggestedFilePath(const QString& name, const QString& suffix)
{
    static const QRegularExpression unsafe(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f]+)"));
    QString safe = QString(name).replace(unsafe, QStringLiteral(" ")).simplified();
    if (safe.isEmpty())
        safe = QStringLiteral("Nettora");
    QString folder = lastFolder();
    // The remembered folder may have gone since.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(safe + u'.' + suffix);
}

void rememberSavedFile(const QString& path)
{
    lastFolder() = QFileInfo(path).absolutePath();
}

} // namespace nettora
