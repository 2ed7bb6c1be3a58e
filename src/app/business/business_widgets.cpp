/*
 * Builds and fills the text grids, the schedule choice of the print panel, the chart views and the
 * report jobs that business windows use. A grid from makeTextGrid() carries its own key filter,
 * which sends Ctrl+C through gridSelectionText() to the clipboard; fillGrid() supplies the texts
 * that are copied. A chart view either holds the loaded chart library or an empty widget, and its
 * methods test which, so callers need not.
 */
#include "app/business/business_widgets.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/widgets/calculator_form.h"
#include "app/widgets/print_panel.h"
#include "charts/chart_library.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace nettora {

namespace {

// Ctrl+C in a grid: its selection, with the heading, onto the clipboard.
class GridCopy final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* grid = qobject_cast<QTableWidget*>(watched);
        // The event is cast only after its type is known to be a key press. Returning true ends
        // its handling here, so the table's own key handling does not see the copy key.
        if (grid && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(gridSelectionText(grid));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QTableWidget* makeTextGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("grdPayments"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Rows as tall as a line of text with a little air, not the style's
    // header height, so that a panel shows as many lines as it has room for.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(1);
    // The height follows the grid's font: a font 15 pixels high gives rows of 21.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The grid is the filter's parent, so the filter lives as long as the grid and needs no other
    // owner.
    grid->installEventFilter(new GridCopy(grid));
    return grid;
}

// Collects the rows and the columns of the selected cells separately and writes out every crossing
// of the two. With cells (2,1) and (5,3) selected, rows 0, 2 and 5 and columns 1 and 3 are copied:
// six cells, though two were selected. The sets keep both in ascending order, whatever the order
// of selection.
QString gridSelectionText(const QTableWidget* grid)
{
    std::set<int> rows;
    std::set<int> columns;
    for (const QModelIndex& index : grid->selectionModel()->selectedIndexes()) {
        rows.insert(index.row());
        columns.insert(index.column());
    }
    if (rows.empty())
        return {};
    // Being a set, rows still holds the heading once when it was selected too. This comes after
    // the test for emptiness, so that no selection gives an empty text and not a lone heading.
    rows.insert(0);
    QString text;
    for (const int r : rows) {
        QStringList cells;
        for (const int c : columns)
            // The blanks that line the figures up on screen are no part of
            // them: a spreadsheet would read " 1 234.50 " as text.
            cells << (grid->item(r, c) ? grid->item(r, c)->text().trimmed() : QString());
        // A cell without an item has added an empty text above, so the later columns keep their
        // places. The last line ends in a newline too.
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

// Each row supplies four texts, read by index. An empty `rows` leaves a grid without rows.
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
            // The grid takes ownership of the item and deletes it when it is cleared or replaced.
            grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    grid->resizeColumnsToContents();
    grid->setUpdatesEnabled(true);
}

ScheduleChoice addScheduleChoice(PrintPanel& panel)
{
    auto* options = new QWidget;
    auto* optionsColumn = new QVBoxLayout(options);
    optionsColumn->setContentsMargins(0, 0, 0, 0);
    auto* include = new QCheckBox(QStringLiteral("Include Amortization"), options);
    include->setObjectName(QStringLiteral("Check1"));
    auto* kind = new QGroupBox(options);
    kind->setObjectName(QStringLiteral("fraIncAmort"));
    auto* annual = new QRadioButton(QStringLiteral("Annual"), kind);
    annual->setObjectName(QStringLiteral("Option1_0"));
    auto* monthly = new QRadioButton(QStringLiteral("Monthly "), kind);
    monthly->setObjectName(QStringLiteral("Option1_1"));
    layOutOptionPair(kind, annual, monthly);
    kind->setEnabled(false);
    optionsColumn->addWidget(include);
    optionsColumn->addWidget(kind);
    // Each ticking goes back to Annual, even if Monthly was chosen before. Unticking only disables
    // the pair and leaves its choice standing, so look at `include` before reading `monthly`.
    QObject::connect(include, &QCheckBox::toggled, kind, [kind, annual](bool on) {
        kind->setEnabled(on);
        if (on)
            annual->setChecked(true);
    });
    panel.addOptions(options);
    // The pointers do not own the controls, which are children of `options`; use them only while
    // that widget exists.
    return { include, monthly };
}

ChartView makeChartView(const AppContext& context, const char* name, QWidget* parent)
{
    const QString objectName = QString::fromLatin1(name);
    std::string why;
    ChartView view;
    view.library = loadProgramLibrary<ChartLibrary>(context.libraryFolders, kChartLibraryFile, kChartLibraryEntry, why);
    if (view.library) {
        view.widget = view.library->makeChartView(objectName, parent);
        return view;
    }
    // `why` is joined straight onto this sentence, so it has to read on from "its library".
    Messages::error(
        parent, QStringLiteral("The loan's picture cannot be shown: its library ") + QString::fromStdString(why));
    view.widget = new QWidget(parent);
    // The empty widget gets the same object name, so a lookup by name finds a widget in either
    // case.
    view.widget->setObjectName(objectName);
    return view;
}

void ChartView::show(const LoanChart& chart) const
{
    if (library)
        library->showChart(widget, chart);
}

std::string ChartView::dataUri(const LoanChart& chart) const
{
    // An empty string tells the caller that there is no picture to put in the report.
    return library ? library->chartDataUri(chart) : std::string();
}

ReportJob reportJobOf(PrintBatch batch, const BusinessReport& report)
{
    return { std::move(batch), fromView(report.templateName), fromView(report.previewTitle) };
}

} // namespace nettora
