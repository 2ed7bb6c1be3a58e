/*
 * Lays out the payroll run window and words its totals. build stacks the file row, filter row,
 * grid, progress row and totals; it needs model_ and shown_ in place, since the filter row reads
 * the column headings from the model and the grid displays shown_. The controls call back into the
 * window: a new pay period starts the reading again, the filter controls lead to applyFilter and a
 * double click to openRow. showTotals fills the boxes and labels, and resultsText reads those same
 * controls back as plain text, so it is only as fresh as the last showTotals.
 */
#include "app/period/payroll_run_parts.h"

#include "app/period/payroll_run_model.h"
#include "app/widgets/calculator_form.h"
#include "core/common/display_format.h"
#include "core/period/period_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace nettora {

namespace {

// How often the grid takes the rows read, and how long the filter waits
// for the typing to pause.
constexpr int kTakeRowsMs = 100;
constexpr int kFilterPauseMs = 250;

// The totals under the grid: shown fields, each its control name and label.
constexpr std::array<FieldSpec, 6> kTotalBoxes { {
    { .name = "numRunPAYE", .label = "PAYE" },
    { .name = "numRunUIFEmployee", .label = "UIF employee" },
    { .name = "numRunUIFEmployer", .label = "UIF employer" },
    { .name = "numRunSDL", .label = "S.D.L." },
    { .name = "numRunPayOver", .label = "To pay over" },
    { .name = "numRunNetPay", .label = "Net pay" },
} };

// Amounts stay whole cents until here: 123456 is passed to the formatter as 1234.56.
QString money(std::int64_t cents)
{
    return QString::fromStdString(formatNumber(static_cast<double>(cents) / 100.0, pattern::kMoney));
}

} // namespace

// The order matters: buildGrid sets grid_ before its font is measured, and showTotals runs last
// because it writes to labels and boxes the earlier calls create. The taking_ timer is set up here
// but not started.
void PayrollRunWindow::build()
{
    auto* column = new QVBoxLayout(formArea());
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(buildFileRow());
    column->addLayout(buildFilterRow());
    column->addWidget(buildGrid());
    // The widths below the grid are in the grid's digits, as its columns are.
    const int digit = grid_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    column->addLayout(buildProgressRow(digit));
    column->addLayout(buildTotals(digit));

    taking_ = new QTimer(this);
    taking_->setInterval(kTakeRowsMs);
    connect(taking_, &QTimer::timeout, this, &PayrollRunWindow::takeRows);
    showTotals();
}

QLayout* PayrollRunWindow::buildFileRow()
{
    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("Payroll file:"), formArea());
    fileBox_ = new QLineEdit(formArea());
    fileBox_->setObjectName(QStringLiteral("txtFile"));
    fileBox_->setReadOnly(true);
    fileBox_->setAccessibleName(QStringLiteral("Payroll file"));
    fileLabel->setBuddy(fileBox_);
    auto* kindLabel = new QLabel(QStringLiteral("Pay perio&d of rows that name none:"), formArea());
    kind_ = new QComboBox(formArea());
    kind_->setObjectName(QStringLiteral("cmbKind"));
    // Each item carries its PeriodKind as a number; -1 stands for no kind to fall back on.
    kind_->addItem(QStringLiteral("(each row names its own)"), -1);
    for (const PeriodKind k : kPeriodKinds)
        kind_->addItem(fromView(periodWindow(k).title), static_cast<int>(k));
    // The extra first item shifts the kinds by one, so Monthly's item is its enum value plus one.
    // This holds as long as kPeriodKinds lists the kinds in enum order from 0.
    kind_->setCurrentIndex(static_cast<int>(PeriodKind::Monthly) + 1);
    kind_->setAccessibleName(QStringLiteral("Pay period of rows that name none"));
    kindLabel->setBuddy(kind_);
    // Connected after the items and the opening choice are set, so filling the box does not count
    // as a change. Later, a change with a file open starts the reading again, because rows that
    // name no period depend on this choice.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        if (!file_.isEmpty())
            startReading();
    });
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(fileBox_, 1);
    fileRow->addSpacing(12);
    fileRow->addWidget(kindLabel);
    fileRow->addWidget(kind_);
    return fileRow;
}

QLayout* PayrollRunWindow::buildFilterRow()
{
    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = new QLabel(QStringLiteral("Fi&lter: rows whose"), formArea());
    filterColumn_ = new QComboBox(formArea());
    filterColumn_->setObjectName(QStringLiteral("cmbFilterColumn"));
    filterColumn_->addItem(QStringLiteral("any column"), PayrollRunFilter::kAllColumns);
    // The item's data is the model's column number and its text the grid's own heading, so the
    // list follows the model when columns change.
    for (int c = 0; c < PayrollRunModel::ColumnCount; ++c)
        filterColumn_->addItem(model_->headerData(c, Qt::Horizontal).toString(), c);
    filterColumn_->setAccessibleName(QStringLiteral("Filter by column"));
    filterLabel->setBuddy(filterColumn_);
    auto* holds = new QLabel(QStringLiteral("holds"), formArea());
    filterText_ = new QLineEdit(formArea());
    filterText_->setObjectName(QStringLiteral("txtFilter"));
    filterText_->setAccessibleName(QStringLiteral("Text the rows shown hold"));
    filterText_->setClearButtonEnabled(true);
    refusedOnly_ = new QCheckBox(QStringLiteral("Refused rows onl&y"), formArea());
    refusedOnly_->setObjectName(QStringLiteral("chkRefusedOnly"));
    filterDelay_ = new QTimer(this);
    filterDelay_->setSingleShot(true);
    filterDelay_->setInterval(kFilterPauseMs);
    connect(filterDelay_, &QTimer::timeout, this, &PayrollRunWindow::applyFilter);
    // Each change of the text restarts the single-shot timer, so three letters typed at 0, 100 and
    // 200 ms lead to one applyFilter at about 450 ms. The overload without arguments keeps the
    // interval set above.
    connect(filterText_, &QLineEdit::textChanged, filterDelay_, qOverload<>(&QTimer::start));
    // The column and the check box filter at once, with no pause. The column box is connected
    // after its items are added, since the first item put into an empty combo box already changes
    // its index.
    connect(filterColumn_, &QComboBox::currentIndexChanged, this, &PayrollRunWindow::applyFilter);
    connect(refusedOnly_, &QCheckBox::toggled, this, &PayrollRunWindow::applyFilter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filterColumn_);
    filterRow->addWidget(holds);
    filterRow->addWidget(filterText_, 1);
    filterRow->addSpacing(12);
    filterRow->addWidget(refusedOnly_);
    return filterRow;
}

QTableView* PayrollRunWindow::buildGrid()
{
    grid_ = new QTableView(formArea());
    grid_->setObjectName(QStringLiteral("grdPayroll"));
    grid_->setAccessibleName(QStringLiteral("Employees of the run"));
    grid_->setModel(shown_);
    grid_->setSortingEnabled(true);
    // Switching sorting on sorts at once by the header's current column. Section -1 afterwards
    // takes that back, so that the grid opens in the order of the file.
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    // Rows of one height, set once: a grid of any length lays out at once.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setWordWrap(false);
    const int digit = grid_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const std::array<int, PayrollRunModel::ColumnCount> widths { 6, 9, 22, 11, 12, 11, 11, 10, 12, 40 };
    // Widths are in digits plus 12 pixels: at 7 pixels a digit the employee column gets 22 * 7 +
    // 12 = 166. The ten columns add up to 144 digits against the 108 the grid is wide, so the
    // refusal reasons are reached by scrolling sideways.
    for (int c = 0; c < PayrollRunModel::ColumnCount; ++c)
        grid_->setColumnWidth(c, widths[static_cast<std::size_t>(c)] * digit + 12);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setFixedSize(108 * digit, 18 * grid_->verticalHeader()->defaultSectionSize());
    grid_->installEventFilter(this);
    // at.row() is a line of the filtered and sorted grid, not an index into the run, and openRow
    // has to take it as such.
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& at) { openRow(at.row()); });
    return grid_;
}

QLayout* PayrollRunWindow::buildProgressRow(int digit)
{
    auto* progressRow = new QHBoxLayout;
    status_ = new QLabel(QStringLiteral("Open a payroll file: one employee a row."), formArea());
    status_->setObjectName(QStringLiteral("lblStatus"));
    progress_ = new QProgressBar(formArea());
    progress_->setObjectName(QStringLiteral("barReading"));
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    progress_->setFixedWidth(20 * digit);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), formArea());
    cancel_->setObjectName(QStringLiteral("cmdCancelReading"));
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &PayrollRunWindow::cancelReading);
    FormLayout::keepPlaceWhenHidden(progress_);
    FormLayout::keepPlaceWhenHidden(cancel_);
    progress_->hide();
    cancel_->hide();
    progressRow->addWidget(status_, 1);
    progressRow->addWidget(progress_);
    progressRow->addWidget(cancel_);
    return progressRow;
}

QLayout* PayrollRunWindow::buildTotals(int digit)
{
    auto* totals = new QGridLayout;
    counts_ = new QLabel(formArea());
    counts_->setObjectName(QStringLiteral("lblRunCounts"));
    QFont bold = counts_->font();
    bold.setBold(true);
    counts_->setFont(bold);
    totals->addWidget(counts_, 0, 0, 1, static_cast<int>(kTotalBoxes.size()));
    for (std::size_t i = 0; i < kTotalBoxes.size(); ++i) {
        auto* caption = new QLabel(fromView(kTotalBoxes[i].label), formArea());
        auto* box = new QLineEdit(formArea());
        box->setObjectName(fromView(kTotalBoxes[i].name));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(14 * digit);
        box->setAccessibleName(QStringLiteral("Total %1").arg(fromView(kTotalBoxes[i].label)));
        caption->setBuddy(box);
        // Index 4 is "To pay over" in kTotalBoxes. Reordering that table means changing this
        // number and the order of the figures in showTotals, where figure i goes into box i.
        if (i == 4) {
            QFont strong = box->font();
            strong.setBold(true);
            box->setFont(strong);
            caption->setFont(strong);
        }
        totals->addWidget(caption, 1, static_cast<int>(i));
        totals->addWidget(box, 2, static_cast<int>(i));
        totalBoxes_.push_back(box);
    }
    emp201_ = new QLabel(formArea());
    emp201_->setObjectName(QStringLiteral("lblRunEmp201"));
    emp201_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    totals->addWidget(emp201_, 3, 0, 1, static_cast<int>(kTotalBoxes.size()));
    return totals;
}

void PayrollRunWindow::showTotals()
{
    const PayrollTotals t = totals();
    const std::array<std::int64_t, 6> figures { t.sum.paye, t.sum.uifEmployee, t.sum.uifEmployer, t.sum.sdl,
        t.payOver(), t.sum.netPay };
    // Asks about the whole run, not the rows shown: a filter that matches nothing still gets
    // figures and counts, and the boxes are blank only when the run holds no row.
    const bool any = !model_->run().empty();
    for (std::size_t i = 0; i < figures.size(); ++i)
        totalBoxes_[i]->setText(any ? money(figures[i]) : QString());
    if (!any) {
        counts_->setText(QStringLiteral("Totals"));
        emp201_->clear();
        return;
    }
    // The returns and the kinds below cover only the rows the filter lets through, so they change
    // with it.
    const std::vector<std::uint32_t> rows = shown_->shownRows();
    // Each calendar month's return: PAYE less the incentive, UIF, S.D.L.
    QStringList months;
    for (const Emp201Month& m : model_->run().emp201(rows))
        months << QStringLiteral("EMP201 %1: PAYE %2 less ETI %3 (carried %4), UIF %5, S.D.L. %6, total %7")
                      .arg(QString::fromStdString(m.monthText()), money(m.paye), money(m.etiUsed), money(m.etiCarried),
                          money(m.uif()), money(m.sdl), money(m.total));
    emp201_->setText(months.join(QLatin1Char('\n')));
    QStringList kinds;
    for (const PeriodKind k : model_->run().kinds(rows))
        kinds << fromView(periodKindWord(k, PrintLanguage::English));
    const long all = static_cast<long>(model_->run().size());
    const long shown = static_cast<long>(shown_->rowCount());
    QString text = QStringLiteral("Totals of %1 calculated; %2 refused")
                       .arg(countOf(t.calculated, "employee", "employees"), countOf(t.refused, "row", "rows"));
    // A week's figures added to a month's say so.
    if (!kinds.isEmpty())
        text += QStringLiteral(" (%1)").arg(kinds.join(QStringLiteral(", ")));
    if (shown != all)
        text += QStringLiteral(" (the %1 shown of %2)").arg(countOf(shown, "row", "rows"), countOf(all, "row", "rows"));
    // While rows are still coming in, the text says so; once reading has ended without complete_
    // being set, it warns that the figures cover only part of the file.
    if (isReading())
        text += QStringLiteral(", so far");
    else if (!complete_)
        text += QStringLiteral(": not the whole file");
    counts_->setText(text);
}

// Puts a tab between label and value. emp201_ may hold several lines, one a month, and is left out
// when blank; the total boxes are listed even when blank, with nothing after the tab.
QString PayrollRunWindow::resultsText() const
{
    QStringList lines { windowTitle() };
    lines << QStringLiteral("Payroll file\t%1").arg(QDir::toNativeSeparators(file_));
    lines << counts_->text();
    if (!emp201_->text().isEmpty())
        lines << emp201_->text();
    for (std::size_t i = 0; i < kTotalBoxes.size(); ++i)
        lines << fromView(kTotalBoxes[i].label) + QLatin1Char('\t') + totalBoxes_[i]->text();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace nettora
