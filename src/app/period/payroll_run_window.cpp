/*
 * Sets up the payroll run window and decides what may be done with the run at a given moment.
 * Calculate and opening a file both lead to startReading(); from then on reading_, complete_ and
 * the model's rows tell notReady() and updateButtons() what is allowed. Lines of the grid are
 * positions in the filter, which maps them to rows of the run. A row is read again through
 * caseOf(), with the defaults of its reading, whenever its full inputs are needed, as openRow()
 * does to fill a pay-period window.
 */
#include "app/period/payroll_run_parts.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/period/payroll_run_model.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/calculator_form.h"
#include "app/widgets/settings_panel.h"
#include "core/period/payroll_file.h"
#include "core/period/period_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace nettora {

PayrollRunWindow::PayrollRunWindow(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, parent)
    , model_(new PayrollRunModel(this))
    , shown_(new PayrollRunFilter(*model_, this))
{
    // The order matters below: readingDefaults() needs the kind box and the settings panel, and
    // updateButtons() needs the export and row buttons, so both come at the end.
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
    addPrintButton(PrintPanel::Style::FlagDriven, PrintMoment::OnButton);
    addPrintChoices();
    finishLayout();
    readWith_ = readingDefaults();
    updateButtons();
}

// Defined here, where Reading is a complete type, because the window's header only declares it and
// the unique_ptr must be able to delete it. Closing the window during a reading therefore cancels
// the thread and waits for it.
PayrollRunWindow::~PayrollRunWindow() = default;

void PayrollRunWindow::addPrintChoices()
{
    printPanel()->addLanguageChoice();
    auto* what = new QWidget;
    auto* whatColumn = new QVBoxLayout(what);
    whatColumn->setContentsMargins(0, 0, 0, 0);
    printRun_ = new QRadioButton(QStringLiteral("The r&un: every employee's figures and the totals"), what);
    printRun_->setObjectName(QStringLiteral("optPrintRun"));
    printSheets_ = new QRadioButton(QStringLiteral("Chec&k sheets: one employee a page, then the totals"), what);
    printSheets_->setObjectName(QStringLiteral("optPrintSheets"));
    // The working is a page after each sheet, so it is only offered with
    // the sheets.
    printWorking_ = new QCheckBox(QStringLiteral("Wi&th a page of the working after each sheet"), what);
    printWorking_->setObjectName(QStringLiteral("chkPrintWorking"));
    printWorking_->setEnabled(false);
    // Going back to the run's report disables the box but leaves its tick; printout() looks at the
    // tick only when the sheets are chosen.
    connect(printSheets_, &QRadioButton::toggled, printWorking_, &QCheckBox::setEnabled);
    printRun_->setChecked(true);
    whatColumn->addWidget(printRun_);
    whatColumn->addWidget(printSheets_);
    auto* workingRow = new QHBoxLayout;
    workingRow->addSpacing(20);
    workingRow->addWidget(printWorking_);
    whatColumn->addLayout(workingRow);
    printPanel()->addOptions(what);
}

PeriodJob PayrollRunWindow::readingDefaults() const
{
    PeriodJob job = startPeriodJob(periodSettings(settingsPanel()->values()));
    // A negative value means that no kind was chosen: the job then keeps the one startPeriodJob()
    // gave it. Otherwise the value is the PeriodKind itself.
    const int kind = kind_->currentData().toInt();
    if (kind >= 0)
        job.kind = static_cast<PeriodKind>(kind);
    return job;
}

PayrollTotals PayrollRunWindow::totals() const
{
    return shown_->shownTotals();
}

void PayrollRunWindow::applyFilter()
{
    // Stops a delay still running, so that the filter is not applied a second time for the same
    // typing.
    filterDelay_->stop();
    BusyCursor busy;
    shown_->setFilter(filterColumn_->currentData().toInt(), filterText_->text(), refusedOnly_->isChecked());
    showTotals();
}

void PayrollRunWindow::updateButtons()
{
    // Export waits until the reading is finished and dropped, as it needs the whole file; opening
    // a row needs only that there are rows.
    const bool reading = reading_ != nullptr;
    const bool rows = !model_->run().empty();
    export_->setEnabled(!reading && rows);
    openRow_->setEnabled(rows);
}

// Calculating means reading the file again from the start with the present Settings and kind. It
// returns at once with a default outcome, as the figures arrive later through takeRows().
CalculatorWindow::Outcome PayrollRunWindow::runCalculation()
{
    if (file_.isEmpty())
        return { .calculated = false,
            .message = "Open a payroll file first (Open File...): one employee a row, in the columns the pay-period "
                       "calculators take." };
    startReading();
    return {};
}

// The order of the checks picks the right message: while a file is being read the model may still
// be empty and complete_ is false, so the reading is tested first, and an empty run before an
// incomplete one.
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

// Only the language differs from the defaults the run was read with, so the case is built from the
// same kind and rates. The row and line numbers go along with the cells.
PayrollCase PayrollRunWindow::caseOf(const PayrollRun::Row& row, bool afrikaans) const
{
    PeriodJob defaults = readWith_;
    defaults.afrikaans = afrikaans;
    return readPayrollCase(model_->run().columns(), defaults, row.row, row.line, model_->run().cells(row));
}

void PayrollRunWindow::openRow(int line)
{
    // `line` counts the rows shown, not those of the file, so it is checked against the filter's
    // count before rowAt() is asked.
    if (line < 0 || line >= shown_->rowCount())
        return;
    const PayrollRun::Row& row = shown_->rowAt(line);
    const PayrollCase c = caseOf(row, false);
    const QString which = QStringLiteral("Row %1").arg(row.row);
    // Without a job there are no inputs to hand over; the case's own message says why.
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
    // The name is the key for the inputs held, the opening and leftIn_ alike. If row 3 was opened
    // there and nothing changed, the window still holds what leftIn_ recorded, and row 4 replaces
    // it without a question; after an edit the two differ and the user is asked.
    const QString name = fromView(w.windowName);
    // The period window may hold inputs the user typed or opened: they are
    // replaced only when the user says so.
    if (const auto held = context().heldInputs ? context().heldInputs(name) : std::nullopt; held
        && (!leftIn_.contains(name) || leftIn_.at(name) != *held)
        && !Messages::ask(this,
            QStringLiteral("The %1 window holds inputs of its own. Replace them with those of %2?")
                .arg(fromView(w.title), which.toLower()),
            QStringLiteral("Payroll Run")))
        return;
    // A returned text is a refusal: leftIn_ is then left as it was, so the window's inputs are
    // still compared with the last row that did open.
    if (const auto refused = context().openWithInputs(name, periodJobSavedInputs(*c.job))) {
        Messages::error(this,
            QStringLiteral("%1 cannot be opened in the %2 window: %3")
                .arg(which, fromView(w.title), QString::fromStdString(*refused)),
            QStringLiteral("Payroll Run"));
        return;
    }
    // Read back from the window rather than taken from the job, so that the next comparison is
    // between two answers of the same call.
    if (context().heldInputs)
        if (auto held = context().heldInputs(name))
            leftIn_[name] = std::move(*held);
    // The row's rates are compared with those the run was read with. The notice comes after the
    // window is open and changes nothing in it.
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
        // The cast holds because a KeyPress event is always a QKeyEvent.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (grid_->currentIndex().isValid())
                openRow(grid_->currentIndex().row());
            // The key is consumed even when no line is current; otherwise it would pass on to the
            // window and its default action.
            return true;
        }
    }
    return CalculatorWindow::eventFilter(watched, event);
}

void PayrollRunWindow::clearInputs()
{
    // Goes first: it waits for the thread to end, so no rows of the old file can reach the model
    // once it has been cleared.
    reading_.reset();
    taking_->stop();
    progress_->hide();
    cancel_->hide();
    // With no file named, Calculate asks for one instead of reading the old file again.
    file_.clear();
    fileBox_->clear();
    complete_ = false;
    model_->clear();
    status_->setText(QStringLiteral("Open a payroll file: one employee a row."));
    showTotals();
    updateButtons();
}

} // namespace nettora
