#include "cli/kit/print_path.h"

#include "report/output_file.h"
#include "report/report_engine.h"

namespace nettora::cli::kit {

std::string printToPdf(
    const ProgramPaths& paths, const PrintBatch& record, const std::string& reportTemplate, const std::string& pdf)
{
    ReportEngine engine(paths);
    const QString error = engine.writeAndRender(
        QString::fromStdString(paths.file(reportTemplate)), record, ReportTarget::pdf(QString::fromStdString(pdf)));
    return error.simplified().toStdString();
}

std::string checkPdfTarget(const std::string& pdf)
{
    return checkOutputFile(QString::fromStdString(pdf)).simplified().toStdString();
}

} // namespace nettora::cli::kit
