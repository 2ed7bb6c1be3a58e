#include "report_engine.h"

#include <QPrinter>

namespace nettora {

struct ReportEngine::Impl {
    explicit Impl(ProgramPaths p)
        : paths(std::move(p))
    {
    }
    ProgramPaths paths;
    QString fileName;
    QString title;
    int destination = 0;
    QPrinter printer;
};

ReportEngine::ReportEngine(ProgramPaths paths, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>(std::move(paths)))
{
}

ReportEngine::~ReportEngine() = default;

void ReportEngine::setReportFileName(const QString& path) { d->fileName = path; }
QString ReportEngine::reportFileName() const { return d->fileName; }
void ReportEngine::setWindowTitle(const QString& title) { d->title = title; }
QString ReportEngine::windowTitle() const { return d->title; }
void ReportEngine::setDestination(int destination) { d->destination = destination; }
int ReportEngine::destination() const { return d->destination; }

QString ReportEngine::setAction(int, QWidget*)
{
    return QStringLiteral("Reports are not available yet.");
}

QString ReportEngine::renderToPdf(const QString&, const QString&)
{
    return QStringLiteral("Reports are not available yet.");
}

QPrinter& ReportEngine::printer() { return d->printer; }

} // namespace nettora
