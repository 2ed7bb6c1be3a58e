// The print library of nettora-cli (see cli/kit/print_library.h): loaded by
// a run that prints, and by no other.
#include "cli/kit/print_library.h"

#include "charts/loan_chart_image.h"
#include "report/report_engine.h"
#include "report/report_series.h"

#include <QApplication>

namespace nettora::cli::kit {

namespace {

class Series final : public PdfSeries {
public:
    Series(const ProgramPaths& paths, const std::string& pdf, const std::string& title)
        : paths_(paths)
        , series_(
              QString::fromStdString(paths.printDatabase()), QString::fromStdString(pdf), QString::fromStdString(title))
    {
    }
    std::string add(const std::string& reportTemplate, const PrintBatch& record) override
    {
        return series_.add(QString::fromStdString(paths_.file(reportTemplate)), record).simplified().toStdString();
    }
    std::string finish() override { return series_.finish().simplified().toStdString(); }

private:
    ProgramPaths paths_;
    ReportSeries series_;
};

class Library final : public PrintLibrary {
public:
    std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) override
    {
        // The command line never shows a window, but rendering a report
        // needs the fonts of a GUI application (and the loan's chart the
        // widgets' graphics scene): run it on the off-screen platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }

    std::string printToPdf(const ProgramPaths& paths, const PrintBatch& record, const std::string& reportTemplate,
        const std::string& pdf) override
    {
        ReportEngine engine(paths);
        const QString error = engine.writeAndRender(
            QString::fromStdString(paths.file(reportTemplate)), record, ReportTarget::pdf(QString::fromStdString(pdf)));
        return error.simplified().toStdString();
    }

    std::unique_ptr<PdfSeries> startPdfSeries(
        const ProgramPaths& paths, const std::string& pdf, const std::string& title) override
    {
        return std::make_unique<Series>(paths, pdf, title);
    }

    std::string renderToPdf(const ProgramPaths& paths, const std::string& templatePath, const std::string& pdf) override
    {
        ReportEngine engine(paths);
        return engine.renderToPdf(QString::fromStdString(templatePath), QString::fromStdString(pdf)).toStdString();
    }

    std::string loanChartDataUri(const LoanChart& chart) override { return nettora::loanChartDataUri(chart); }
};

} // namespace

} // namespace nettora::cli::kit

extern "C" Q_DECL_EXPORT nettora::cli::kit::PrintLibrary* nettoraCliPrintLibrary()
{
    static nettora::cli::kit::Library library;
    return &library;
}
