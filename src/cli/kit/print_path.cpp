#include "kit/print_path.h"

#include "record_writer.h"
#include "report_engine.h"

#include <QFile>
#include <QTemporaryDir>

namespace nettora::cli::kit {

namespace {

// Copies the finished PDF to where it was asked for, checking every write:
// the renderer does not say when its file could not be written (a full
// disk), so it writes to a scratch file first.
QString copyChecked(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("The report could not be rendered: %1").arg(source.errorString());
    const QByteArray bytes = source.readAll();
    QFile target(to);
    const auto failed = [&to](const QFile& f) {
        return QStringLiteral("The PDF file \"%1\" could not be written: %2").arg(to, f.errorString());
    };
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed(target);
    if (target.write(bytes) != bytes.size() || !target.flush())
        return failed(target);
    target.close();
    if (target.error() != QFileDevice::NoError)
        return failed(target);
    return {};
}

} // namespace

std::string printToPdf(
    const ProgramPaths& paths, const PrintRecord& record, const std::string& reportTemplate, const std::string& pdf)
{
    QString error = writePrintRecord(QString::fromStdString(paths.printDatabase()), record);
    if (error.isEmpty()) {
        QTemporaryDir scratch;
        const QString rendered = scratch.filePath(QStringLiteral("report.pdf"));
        ReportEngine engine(paths);
        error = engine.renderToPdf(QString::fromStdString(paths.file(reportTemplate)), rendered);
        if (error.isEmpty())
            error = copyChecked(rendered, QString::fromStdString(pdf));
    }
    return error.simplified().toStdString();
}

} // namespace nettora::cli::kit
