#include "app/business/business_widgets.h"

#include "app/widgets/calculator_form.h"
#include "charts/loan_chart_image.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QTableWidget>

namespace nettora {

QTableWidget* makeTextGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("grdPayments"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

void fillGrid(QTableWidget* grid, const GridText& rows)
{
    grid->setUpdatesEnabled(false);
    grid->clearContents();
    grid->setColumnCount(4);
    grid->setRowCount(static_cast<int>(rows.size()));
    QFont bold = grid->font();
    bold.setBold(true);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The heading and the amounts are centred; the row's number or
            // label keeps to the right of its cell like a figure.
            item->setTextAlignment(r == 0 || c > 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            if (r == 0)
                item->setFont(bold);
            grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    grid->resizeColumnsToContents();
    grid->setUpdatesEnabled(true);
}

QChartView* makeChartView(const char* name, QWidget* parent)
{
    auto* view = new QChartView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void showChart(QChartView* view, const LoanChart& chart)
{
    QChart* old = view->chart();
    view->setChart(makeLoanChart(chart));
    delete old;
}

ReportJob reportJobOf(PrintBatch batch, const BusinessReport& report)
{
    return { std::move(batch), fromView(report.templateName), fromView(report.previewTitle) };
}

} // namespace nettora
