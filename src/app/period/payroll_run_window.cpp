#include "app/period/payroll_run_window.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/period/payroll_run_model.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/calculator_form.h"
#include "app/widgets/settings_panel.h"
#include "core/common/csv_reader.h"
#include "core/common/display_format.h"
#include "core/period/payroll_file.h"
#include "core/period/period_windows.h"
#include "report/report_engine.h"
#include "report/report_series.h"
#include "store/output_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

namespace nettora {

namespace {

// How often the grid takes the rows read, and how long the filter waits
// for the typing to pause.
constexpr int kTakeRowsMs = 100;
constexpr int kFilterPauseMs = 250;
// The run's report lists each row shown; beyond this many a printout is no
// help (the check sheets or an export are).
constexpr std::size_t kMostRowsInRunReport = 5000;

constexpr const char* kRunPreviewTitle = "Payroll Run - To export printout click on the suitcase button or goto Help";

// The totals under the grid: shown fields, each its control name and label.
constexpr std::array<FieldSpec, 6> kTotalBoxes { {
    { .name = "numRunPAYE", .label = "PAYE" },
    { .name = "numRunUIFEmployee", .label = "UIF employee" },
    { .name = "numRunUIFEmployer", .label = "UIF employer" },
    { .name = "numRunSDL", .label = "S.D.L." },
    { .name = "numRunPayOver", .label = "To pay over" },
    { .name = "numRunNetPay", .label = "Net pay" },
} };

QString money(std::int64_t cents)
{
    return QString::fromStdString(formatNumber(static_cast<double>(cents) / 100.0, pattern::kMoney));
}

QString count(long n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(QString::fromStdString(formatNumber(static_cast<double>(n), "### ### ##0")),
        QString::fromLatin1(n == 1 ? one : many));
}

// A long piece of work on the program's thread behind a progress dialog
// with a Cancel: `step(i)` for each of `steps`, the events of the program
// handled in between. False when cancelled.
bool withProgress(QWidget* parent, const QString& what, std::size_t steps, const std::function<bool(std::size_t)>& step)
{
    QProgressDialog progress(what, QStringLiteral("Cancel"), 0, static_cast<int>(steps), parent);
    progress.setObjectName(QStringLiteral("PayrollProgress"));
    progress.setWindowTitle(QStringLiteral("Nettora 2015"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    for (std::size_t i = 0; i < steps; ++i) {
        if (i % 16 == 0) {
            progress.setValue(static_cast<int>(i));
            if (progress.wasCanceled())
                return false;
        }
        if (!step(i))
            return true;
    }
    progress.setValue(static_cast<int>(steps));
    return true;
}

} // namespace

// The reading thread and what it hands over to the grid.
struct PayrollRunWindow::Reading {
    std::atomic<bool> cancelled { false };
    std::atomic<bool> done { false };
    QMutex mutex;
    std::vector<PayrollRowRead> pending;
    std::vector<std::string> columns;
    bool hasColumns = false;
    std::int64_t position = 0;
    std::int64_t size = 0;
    QString error;
    QThread* thread = nullptr;

    ~Reading()
    {
        cancelled = true;
        if (thread) {
            thread->wait();
            delete thread;
        }
    }
};

PayrollRunWindow::PayrollRunWindow(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, parent)
    , model_(new PayrollRunModel(this))
    , shown_(new PayrollRunFilter(*model_, this))
{
    build();
    addOkButton();
    addCalculateButton();
    addSettingsButton(SettingsPanel::forPayPeriod(context.settingsDatabase(), this));
    openFile_ = addButton("cmdOpenFile", QStringLiteral("Open F&ile..."));
    connect(openFile_, &QPushButton::clicked, this, &PayrollRunWindow::chooseFile);
    openRow_ = addButton("cmdOpenRow", QStringLiteral("Open &Row"));
    connect(openRow_, &QPushButton::clicked, this, [this] {
        const QModelIndex at = grid_->currentIndex();
        if (at.isValid())
            openRow(at.row());
    });
    export_ = addButton("cmdExportCsv", QStringLiteral("E&xport CSV..."));
    connect(export_, &QPushButton::clicked, this, &PayrollRunWindow::chooseExport);
    addPrintButton(PrintPanel::Style::FlagDriven);
    printPanel()->addLanguageChoice();
    auto* what = new QWidget;
    auto* whatColumn = new QVBoxLayout(what);
    whatColumn->setContentsMargins(0, 0, 0, 0);
    printRun_ = new QRadioButton(QStringLiteral("The r&un: every employee's figures and the totals"), what);
    printRun_->setObjectName(QStringLiteral("optPrintRun"));
    printSheets_ = new QRadioButton(QStringLiteral("Chec&k sheets: one employee a page, then the totals"), what);
    printSheets_->setObjectName(QStringLiteral("optPrintSheets"));
    printRun_->setChecked(true);
    whatColumn->addWidget(printRun_);
    whatColumn->addWidget(printSheets_);
    printPanel()->addOptions(what);
    finishLayout();
    readWith_ = readingDefaults();
    updateButtons();
}

PayrollRunWindow::~PayrollRunWindow() = default;

void PayrollRunWindow::build()
{
    auto* column = new QVBoxLayout(formArea());
    column->setContentsMargins(0, 0, 0, 0);

    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("Payroll file:"), formArea());
    fileBox_ = new QLineEdit(formArea());
    fileBox_->setObjectName(QStringLiteral("txtFile"));
    fileBox_->setReadOnly(true);
    fileBox_->setAccessibleName(QStringLiteral("Payroll file"));
    fileLabel->setBuddy(fileBox_);
    auto* kindLabel = new QLabel(QStringLiteral("Pay &period of rows that name none:"), formArea());
    kind_ = new QComboBox(formArea());
    kind_->setObjectName(QStringLiteral("cmbKind"));
    kind_->addItem(QStringLiteral("(each row names its own)"), -1);
    for (const PeriodKind k : kPeriodKinds)
        kind_->addItem(fromView(periodWindow(k).title), static_cast<int>(k));
    kind_->setCurrentIndex(static_cast<int>(PeriodKind::Monthly) + 1);
    kind_->setAccessibleName(QStringLiteral("Pay period of rows that name none"));
    kindLabel->setBuddy(kind_);
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        if (!file_.isEmpty())
            startReading();
    });
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(fileBox_, 1);
    fileRow->addSpacing(12);
    fileRow->addWidget(kindLabel);
    fileRow->addWidget(kind_);
    column->addLayout(fileRow);

    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = new QLabel(QStringLiteral("Fi&lter: rows whose"), formArea());
    filterColumn_ = new QComboBox(formArea());
    filterColumn_->setObjectName(QStringLiteral("cmbFilterColumn"));
    filterColumn_->addItem(QStringLiteral("any column"), PayrollRunFilter::kAllColumns);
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
    connect(filterText_, &QLineEdit::textChanged, filterDelay_, qOverload<>(&QTimer::start));
    connect(filterColumn_, &QComboBox::currentIndexChanged, this, &PayrollRunWindow::applyFilter);
    connect(refusedOnly_, &QCheckBox::toggled, this, &PayrollRunWindow::applyFilter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filterColumn_);
    filterRow->addWidget(holds);
    filterRow->addWidget(filterText_, 1);
    filterRow->addSpacing(12);
    filterRow->addWidget(refusedOnly_);
    column->addLayout(filterRow);

    grid_ = new QTableView(formArea());
    grid_->setObjectName(QStringLiteral("grdPayroll"));
    grid_->setAccessibleName(QStringLiteral("Employees of the run"));
    grid_->setModel(shown_);
    grid_->setSortingEnabled(true);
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
    for (int c = 0; c < PayrollRunModel::ColumnCount; ++c)
        grid_->setColumnWidth(c, widths[static_cast<std::size_t>(c)] * digit + 12);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setFixedSize(108 * digit, 18 * grid_->verticalHeader()->defaultSectionSize());
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& at) { openRow(at.row()); });
    column->addWidget(grid_);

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
    column->addLayout(progressRow);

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
    column->addLayout(totals);

    taking_ = new QTimer(this);
    taking_->setInterval(kTakeRowsMs);
    connect(taking_, &QTimer::timeout, this, &PayrollRunWindow::takeRows);
    showTotals();
}

PeriodJob PayrollRunWindow::readingDefaults() const
{
    PeriodJob job = startPeriodJob(periodSettings(settingsPanel()->values()));
    const int kind = kind_->currentData().toInt();
    if (kind >= 0)
        job.kind = static_cast<PeriodKind>(kind);
    return job;
}

void PayrollRunWindow::chooseFile()
{
    QString folder = file_.isEmpty() ? QString() : QFileInfo(file_).absolutePath();
    if (folder.isEmpty()) {
        // The first time: the example the help works through.
        const QString examples = QString::fromStdString(context().paths.file("examples"));
        folder = QFileInfo(examples).isDir() ? examples
                                             : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open Payroll File"), folder, QStringLiteral("Payroll files (*.csv);;All files (*)"));
    if (!path.isEmpty())
        openFile(path);
}

void PayrollRunWindow::openFile(const QString& path)
{
    file_ = path;
    fileBox_->setText(QDir::toNativeSeparators(path));
    fileBox_->setCursorPosition(0);
    startReading();
}

void PayrollRunWindow::startReading()
{
    reading_.reset(); // a reading under way is stopped first
    taking_->stop();
    readWith_ = readingDefaults();
    complete_ = false;
    readError_.clear();
    model_->clear();

    auto reading = std::make_unique<Reading>();
    Reading* r = reading.get();
    const std::string path = QFile::encodeName(file_).toStdString();
    r->thread = QThread::create([r, path, defaults = readWith_] {
        try {
            PayrollFile file(path, defaults);
            {
                const QMutexLocker lock(&r->mutex);
                r->columns = file.columns();
                r->hasColumns = true;
                r->size = file.size();
            }
            PayrollRowRead row;
            while (!r->cancelled && file.next(row)) {
                const QMutexLocker lock(&r->mutex);
                r->pending.push_back(std::move(row));
                r->position = file.position();
            }
        } catch (const std::exception& e) {
            const QMutexLocker lock(&r->mutex);
            r->error = QString::fromStdString(e.what());
        }
        r->done = true;
    });
    reading_ = std::move(reading);
    status_->setText(QStringLiteral("Reading %1...").arg(QFileInfo(file_).fileName()));
    progress_->setValue(0);
    progress_->show();
    cancel_->show();
    reading_->thread->start();
    taking_->start();
    updateButtons();
}

bool PayrollRunWindow::isReading() const
{
    return reading_ && reading_->thread && !reading_->thread->isFinished() && taking_->isActive();
}

void PayrollRunWindow::cancelReading()
{
    if (!reading_)
        return;
    reading_->cancelled = true;
    reading_->thread->wait();
    takeRows();
}

void PayrollRunWindow::takeRows()
{
    if (!reading_)
        return;
    std::vector<PayrollRowRead> rows;
    bool hasColumns = false;
    std::vector<std::string> columns;
    std::int64_t position = 0;
    std::int64_t size = 0;
    const bool done = reading_->done;
    {
        const QMutexLocker lock(&reading_->mutex);
        rows.swap(reading_->pending);
        hasColumns = reading_->hasColumns;
        if (hasColumns && model_->run().columns().empty())
            columns = reading_->columns;
        position = reading_->position;
        size = reading_->size;
        readError_ = reading_->error;
    }
    if (!columns.empty())
        model_->setColumns(columns);
    model_->append(rows);
    if (size > 0)
        progress_->setValue(static_cast<int>(1000 * position / size));
    status_->setText(
        QStringLiteral("Reading %1: %2...")
            .arg(QFileInfo(file_).fileName(), count(static_cast<long>(model_->run().size()), "row", "rows")));
    showTotals();
    if (done)
        finishReading();
}

void PayrollRunWindow::finishReading()
{
    taking_->stop();
    const bool cancelled = reading_->cancelled;
    reading_.reset();
    progress_->hide();
    cancel_->hide();
    complete_ = !cancelled && readError_.isEmpty();
    const QString name = QFileInfo(file_).fileName();
    const long rows = static_cast<long>(model_->run().size());
    if (!readError_.isEmpty() && model_->run().columns().empty()) {
        // Nothing of the file could be used: it is no payroll file.
        status_->setText(QStringLiteral("%1 could not be read.").arg(name));
        Messages::error(this, readError_, QStringLiteral("Payroll Run"));
    } else if (!readError_.isEmpty()) {
        status_->setText(QStringLiteral("%1: reading stopped after %2; the totals are not the whole file's.")
                             .arg(name, count(rows, "row", "rows")));
        Messages::error(this, readError_, QStringLiteral("Payroll Run"));
    } else if (cancelled) {
        status_->setText(QStringLiteral("%1: reading cancelled after %2; the totals are not the whole file's.")
                             .arg(name, count(rows, "row", "rows")));
    } else {
        status_->setText(QStringLiteral("%1: %2 read.").arg(name, count(rows, "row", "rows")));
    }
    showTotals();
    updateButtons();
    emit readingFinished();
}

PayrollTotals PayrollRunWindow::totals() const
{
    return shown_->shownTotals();
}

void PayrollRunWindow::showTotals()
{
    const PayrollTotals t = totals();
    const std::array<std::int64_t, 6> figures { t.sum.paye, t.sum.uifEmployee, t.sum.uifEmployer, t.sum.sdl,
        t.payOver(), t.sum.netPay };
    const bool any = !model_->run().empty();
    for (std::size_t i = 0; i < figures.size(); ++i)
        totalBoxes_[i]->setText(any ? money(figures[i]) : QString());
    if (!any) {
        counts_->setText(QStringLiteral("Totals"));
        return;
    }
    const long all = static_cast<long>(model_->run().size());
    const long shown = static_cast<long>(shown_->rowCount());
    QString text = QStringLiteral("Totals of %1 calculated; %2 refused")
                       .arg(count(t.calculated, "employee", "employees"), count(t.refused, "row", "rows"));
    if (shown != all)
        text += QStringLiteral(" (the %1 shown of %2)").arg(count(shown, "row", "rows"), count(all, "row", "rows"));
    if (isReading())
        text += QStringLiteral(", so far");
    else if (!complete_)
        text += QStringLiteral(": not the whole file");
    counts_->setText(text);
}

void PayrollRunWindow::applyFilter()
{
    filterDelay_->stop();
    BusyCursor busy;
    shown_->setFilter(filterColumn_->currentData().toInt(), filterText_->text(), refusedOnly_->isChecked());
    showTotals();
}

void PayrollRunWindow::updateButtons()
{
    const bool reading = reading_ != nullptr;
    const bool rows = !model_->run().empty();
    export_->setEnabled(!reading && rows);
    openRow_->setEnabled(rows);
}

CalculatorWindow::Outcome PayrollRunWindow::runCalculation()
{
    if (file_.isEmpty())
        return { .calculated = false,
            .message = "Open a payroll file first (Open File...): one employee a row, in the columns the pay-period "
                       "calculators take." };
    startReading();
    return {};
}

QString PayrollRunWindow::notReady() const
{
    if (reading_)
        return QStringLiteral("The payroll file is still being read: wait for it, or cancel the reading and "
                              "calculate again.");
    if (model_->run().empty())
        return QStringLiteral("There is nothing to print or export: open a payroll file first.");
    if (!complete_)
        return QStringLiteral("The payroll file was not read to its end, so its totals are not the whole file's: "
                              "Calculate reads it again.");
    return {};
}

bool PayrollRunWindow::readyToPrint()
{
    if (const QString problem = notReady(); !problem.isEmpty()) {
        Messages::show(this, problem, QStringLiteral("Payroll Run"));
        return false;
    }
    return true;
}

PayrollCase PayrollRunWindow::caseOf(const PayrollRun::Row& row, bool afrikaans) const
{
    PeriodJob defaults = readWith_;
    defaults.afrikaans = afrikaans;
    return readPayrollCase(model_->run().columns(), defaults, row.row, row.line, model_->run().cells(row));
}

std::optional<ReportJob> PayrollRunWindow::reportJob()
{
    const PrintLanguage language = printPanel()->language().value_or(PrintLanguage::English);
    const std::vector<std::uint32_t> shown = shown_->shownRows();
    if (shown.size() > kMostRowsInRunReport) {
        Messages::show(this,
            QStringLiteral("The run's printout lists at most %1 rows, and %2 are shown. Show fewer rows (the "
                           "filter above the grid), print the check sheets, or export the rows as CSV.")
                .arg(kMostRowsInRunReport)
                .arg(shown.size()),
            QStringLiteral("Payroll Run"));
        keepPrintPanelOpen();
        return std::nullopt;
    }
    std::vector<PrintRecord> rows;
    rows.reserve(shown.size());
    for (const std::uint32_t i : shown)
        rows.push_back(payrollRowRecord(model_->run(), model_->run()[i], language));
    PrintBatch batch(
        payrollTotalsRecord(totals(), QFileInfo(file_).fileName().toStdString(), readWith_.kind, language));
    batch.replace("PayRun", std::move(rows));
    return ReportJob { std::move(batch), fromView(kPayrollRunTemplate), QString::fromLatin1(kRunPreviewTitle) };
}

void PayrollRunWindow::printTo(ReportDestination destination)
{
    if (!printSheets_->isChecked()) {
        CalculatorWindow::printTo(destination);
        return;
    }
    const PrintLanguage language = printPanel()->language().value_or(PrintLanguage::English);
    if (destination == ReportDestination::Printer) {
        printCheckSheets({}, language);
        return;
    }
    const QString suggested = QFileInfo(file_).absolutePath() + QLatin1Char('/') + QFileInfo(file_).completeBaseName()
        + QStringLiteral(" check sheets.pdf");
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Check Sheets"), suggested, QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty()) {
        keepPrintPanelOpen();
        return;
    }
    printCheckSheets(path, language);
}

QString PayrollRunWindow::printCheckSheets(const QString& pdfPath, PrintLanguage language)
{
    if (QString problem = notReady(); !problem.isEmpty()) {
        Messages::show(this, problem, QStringLiteral("Payroll Run"));
        return problem;
    }
    const QString database = context().printDatabase();
    std::unique_ptr<ReportSeries> series;
    if (pdfPath.isEmpty()) {
        QPrinter& printer = context().report.printer();
        printer.setDocName(QStringLiteral("Check sheets"));
        series = std::make_unique<ReportSeries>(database, printer);
    } else {
        series = std::make_unique<ReportSeries>(database, pdfPath, QStringLiteral("Check sheets"));
    }
    const PayrollRun& run = model_->run();
    const std::vector<std::uint32_t> shown = shown_->shownRows();
    std::vector<PrintRecord> refused;
    QString problem;
    const bool afrikaans = language == PrintLanguage::Afrikaans;
    const bool finished = withProgress(
        this, QStringLiteral("Printing the check sheets..."), shown.size() + 1, [&](std::size_t i) {
            if (i == shown.size()) {
                // The last page: the totals of the sheets before it, and the
                // rows that have none.
                PrintBatch summary(
                    payrollTotalsRecord(totals(), QFileInfo(file_).fileName().toStdString(), readWith_.kind, language));
                summary.replace("PayRun", std::move(refused));
                problem = series->add(QString::fromStdString(context().paths.file(kPayrollSummaryTemplate)), summary);
                return problem.isEmpty();
            }
            const PayrollRun::Row& row = run[shown[i]];
            if (!row.calculated) {
                if (refused.size() < kMostRefusedListed)
                    refused.push_back(payrollRowRecord(run, row, language));
                return true;
            }
            const PayrollCase c = caseOf(row, afrikaans);
            if (!c.hasFigures())
                return true;
            const PeriodWindow& w = periodWindow(*c.job->kind);
            problem = series->add(QString::fromStdString(context().paths.file(w.reportTemplate)),
                PrintBatch(periodJobRecord(*c.job, c.calculated)));
            return problem.isEmpty();
        });
    if (!finished) {
        // Given up: the file is not written, the printer's job abandoned.
        series.reset();
        return QStringLiteral("cancelled");
    }
    if (problem.isEmpty())
        problem = series->finish();
    if (!problem.isEmpty()) {
        Messages::error(this, problem, QStringLiteral("Check Sheets"));
        return problem;
    }
    return {};
}

void PayrollRunWindow::chooseExport()
{
    const QString suggested = file_.isEmpty() ? QString()
                                              : QFileInfo(file_).absolutePath() + QLatin1Char('/')
            + QFileInfo(file_).completeBaseName() + QStringLiteral(" checked.csv");
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export CSV"), suggested, QStringLiteral("CSV files (*.csv)"));
    if (!path.isEmpty())
        exportCsv(path);
}

QString PayrollRunWindow::exportCsv(const QString& path)
{
    if (QString problem = notReady(); !problem.isEmpty()) {
        Messages::show(this, problem, QStringLiteral("Export CSV"));
        return problem;
    }
    // The file read is never written.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(file_).absoluteFilePath()) {
        const QString problem = QStringLiteral("The rows were not exported: \"%1\" is the payroll file they were "
                                               "read from; choose another file name.")
                                    .arg(QDir::toNativeSeparators(path));
        Messages::error(this, problem, QStringLiteral("Export CSV"));
        return problem;
    }
    OutputFile out(path);
    QString problem = out.open();
    const PayrollRun& run = model_->run();
    const std::vector<std::uint32_t> shown = shown_->shownRows();
    CsvLine line;
    const auto write = [&out, &line](const std::vector<std::string>& cells) {
        line.clear();
        for (const std::string& cell : cells)
            line.cell(cell);
        line.end();
        const std::string_view text = line.text();
        return out.device().write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    };
    const std::vector<std::string> header = payrollCsvHeader(run.columns());
    bool cancelled = false;
    if (problem.isEmpty() && !write(header))
        problem = out.commit();
    if (problem.isEmpty()) {
        cancelled = !withProgress(this, QStringLiteral("Exporting the rows..."), shown.size(), [&](std::size_t i) {
            const PayrollRun::Row& row = run[shown[i]];
            return write(payrollCsvRow(run.cells(row), caseOf(row, false)));
        });
    }
    if (cancelled)
        return QStringLiteral("cancelled");
    if (problem.isEmpty()) {
        // The totals under the rows: the sums of the figures above them as
        // they are written.
        const PayrollTotals t = totals();
        std::vector<std::string> last(header.size());
        const std::size_t first = run.columns().size();
        last[0] = "Totals";
        for (std::size_t k = 0; k < periodResultColumns().size(); ++k) {
            const std::string_view key = periodResultColumns()[k].field->name;
            for (const PayrollFigureColumn& f : payrollFigureColumns())
                if (f.field->name == key)
                    last[first + k] = centsText(t.sum.*f.cents);
        }
        last.back() = count(t.calculated, "employee", "employees").toStdString() + " calculated, "
            + count(t.refused, "row", "rows").toStdString() + " refused; to pay over " + centsText(t.payOver())
            + "; net pay " + centsText(t.sum.netPay);
        write(last);
        problem = out.commit();
    }
    if (!problem.isEmpty()) {
        Messages::error(this, problem, QStringLiteral("Export CSV"));
        return problem;
    }
    return {};
}

void PayrollRunWindow::openRow(int line)
{
    if (line < 0 || line >= shown_->rowCount())
        return;
    const PayrollRun::Row& row = shown_->rowAt(line);
    const PayrollCase c = caseOf(row, false);
    const QString which = QStringLiteral("Row %1").arg(row.row);
    if (!c.job) {
        Messages::error(this,
            QStringLiteral("%1 cannot be opened in a pay-period window: %2")
                .arg(which, QString::fromStdString(c.message)),
            QStringLiteral("Payroll Run"));
        return;
    }
    if (!context().openWithInputs)
        return;
    const PeriodWindow& w = periodWindow(*c.job->kind);
    if (const auto refused = context().openWithInputs(fromView(w.windowName), periodJobSavedInputs(*c.job))) {
        Messages::error(this,
            QStringLiteral("%1 cannot be opened in the %2 window: %3")
                .arg(which, fromView(w.title), QString::fromStdString(*refused)),
            QStringLiteral("Payroll Run"));
        return;
    }
    const PeriodSettings& own = c.job->settings;
    const PeriodSettings& window = readWith_.settings;
    if (own.employeeUIF != window.employeeUIF || own.employerUIF != window.employerUIF
        || own.skillLevy != window.skillLevy || own.uifLimit != window.uifLimit
        || own.taIncRate8020 != window.taIncRate8020)
        Messages::show(nullptr,
            QStringLiteral("%1 gives rates of its own; the %2 window calculates with the rates of its Settings, so "
                           "its figures may differ from the run's.")
                .arg(which, fromView(w.title)),
            QStringLiteral("Payroll Run"));
}

bool PayrollRunWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the grid opens the row there, rather than calculating the
    // whole run again.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (grid_->currentIndex().isValid())
                openRow(grid_->currentIndex().row());
            return true;
        }
    }
    return CalculatorWindow::eventFilter(watched, event);
}

QString PayrollRunWindow::resultsText() const
{
    QStringList lines { windowTitle() };
    lines << QStringLiteral("Payroll file\t%1").arg(QDir::toNativeSeparators(file_));
    lines << counts_->text();
    for (std::size_t i = 0; i < kTotalBoxes.size(); ++i)
        lines << fromView(kTotalBoxes[i].label) + QLatin1Char('\t') + totalBoxes_[i]->text();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void PayrollRunWindow::clearInputs()
{
    reading_.reset();
    taking_->stop();
    progress_->hide();
    cancel_->hide();
    file_.clear();
    fileBox_->clear();
    complete_ = false;
    model_->clear();
    status_->setText(QStringLiteral("Open a payroll file: one employee a row."));
    showTotals();
    updateButtons();
}

} // namespace nettora
