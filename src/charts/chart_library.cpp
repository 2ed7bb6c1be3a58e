// The chart library of the desktop program (see chart_library.h): loaded the
// first time a window with a loan's picture opens.
#include "charts/chart_library.h"

#include "charts/loan_chart_image.h"

#include <QChart>
#include <QChartView>

namespace nettora {

namespace {

class Library final : public ChartLibrary {
public:
    QWidget* makeChartView(const QString& name, QWidget* parent) override
    {
        auto* view = new QChartView(parent);
        view->setObjectName(name);
        view->setRenderHint(QPainter::Antialiasing);
        return view;
    }

    void showChart(QWidget* view, const LoanChart& chart) override
    {
        auto* chartView = static_cast<QChartView*>(view);
        QChart* old = chartView->chart();
        chartView->setChart(makeLoanChart(chart));
        delete old;
    }

    std::string chartDataUri(const LoanChart& chart) override { return loanChartDataUri(chart); }
};

} // namespace

} // namespace nettora

extern "C" Q_DECL_EXPORT nettora::ChartLibrary* nettoraChartLibrary()
{
    static nettora::Library library;
    return &library;
}
