#pragma once

#include "app/widgets/calculator_window.h"
#include "core/period/payroll_run.h"
#include "core/period/period_job.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;

namespace nettora {

class PayrollRunFilter;
class PayrollRunModel;
struct PayrollCase;

// A payroll run: a month's employees (or any pay period's) at once. The
// user opens a file with one employee a row, in the columns the period
// command reads (with the employee's name and number if it has them); each
// row is calculated by the pay-period calculator of its kind (the kind
// chosen here, for rows that name none) on the rates of Settings. The grid
// shows every employee's PAYE, UIF (both portions), S.D.L. and net pay; a
// row that is refused stays in its place with the reason. Under the grid,
// the totals the employer pays over for the rows shown, with how many rows
// they cover and how many were refused. The grid sorts and filters by
// column, and a row opens in its pay-period window with its inputs.
//
// A file is read on a thread of its own, a row at a time, with its
// progress and a Cancel: the window stays usable and the grid fills as the
// rows come. The file is only ever read.
class PayrollRunWindow final : public CalculatorWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PayrollRunWindow)
public:
    explicit PayrollRunWindow(AppContext& context, QWidget* parent = nullptr);
    ~PayrollRunWindow() override;

    // Reads the file into the grid ("Open F&ile..."). Returns at once; the
    // rows come as they are read (readingFinished() when done). A file that
    // cannot be used is refused with its message and the grid is left as
    // it was.
    void openFile(const QString& path);
    const QString& file() const { return file_; }
    bool isReading() const;
    // Stops the reading: the rows read stay, and the totals say that they
    // are not the whole file's.
    void cancelReading();
    // The whole file was read (not stopped).
    bool isComplete() const { return complete_; }

    PayrollRunModel& model() const { return *model_; }
    // The grid's lines: the rows in the order and selection shown.
    PayrollRunFilter& shown() const { return *shown_; }
    // The totals under the grid: those of the rows shown.
    PayrollTotals totals() const;

    // The rows shown, with their totals, as the period command's batch
    // writes them with --as-shown ("E&xport CSV..."); an empty text, or the
    // message the user was shown.
    QString exportCsv(const QString& path);
    // Every employee shown with figures, a check sheet each, one a page
    // (with the working on a page after each sheet when asked), then the
    // totals' page: into a PDF file, or to the printer chosen in Printer
    // Setup (an empty path). An empty text, or the message.
    QString printCheckSheets(const QString& pdfPath, PrintLanguage language, bool withWorking = false);
    // The row on that line of the grid, in its pay-period window with its
    // inputs ("Open &Row", a double click, Enter in the grid).
    void openRow(int line);

    QString resultsText() const override;
    void clearInputs() override;

signals:
    void readingFinished();

protected:
    Outcome runCalculation() override;
    Printout printout() override;
    std::optional<NoPrintout> printRefusal() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Reading;

    // The controls above the buttons, built a row at a time; the rows
    // under the grid take their widths in the grid's digits.
    void build();
    QLayout* buildFileRow();
    QLayout* buildFilterRow();
    QTableView* buildGrid();
    QLayout* buildProgressRow(int digit);
    QLayout* buildTotals(int digit);
    // The print panel's choice of the run's printout or the check sheets.
    void addPrintChoices();
    void chooseFile();
    void chooseExport();
    void startReading();
    void takeRows();
    void finishReading();
    void showTotals();
    void applyFilter();
    void updateButtons();
    PeriodJob readingDefaults() const;
    // The row's case read again from its cells, as the run read it (the
    // language of its check sheet as chosen, for rows that name none).
    PayrollCase caseOf(const PayrollRun::Row& row, bool afrikaans) const;
    // The check sheets of the rows shown, in that language, as one page
    // series; with the working, each sheet is followed by its working page
    // (and so is the sheet of a row whose file asks for it).
    PageSeries checkSheets(PrintLanguage language, bool withWorking) const;
    // Why the run cannot be exported or printed now, or an empty text.
    QString notReady() const;
    // What a printout of the rows shown covers: the filter, the whole run's
    // totals and the kinds of pay period the rows hold.
    PayrollRunScope printScope(const std::vector<std::uint32_t>& shown) const;
    // The run's totals record for a printout of the rows shown, naming its
    // scope and the pay period its rows hold.
    PrintRecord totalsRecordOf(const std::vector<std::uint32_t>& shown, PrintLanguage language) const;

    PayrollRunModel* model_ = nullptr;
    PayrollRunFilter* shown_ = nullptr;
    QLineEdit* fileBox_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* filterColumn_ = nullptr;
    QLineEdit* filterText_ = nullptr;
    QCheckBox* refusedOnly_ = nullptr;
    QTableView* grid_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* counts_ = nullptr;
    QLabel* emp201_ = nullptr; // each month's return of the rows shown
    std::vector<QLineEdit*> totalBoxes_;
    QPushButton* openFile_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* openRow_ = nullptr;
    QRadioButton* printRun_ = nullptr;
    QRadioButton* printSheets_ = nullptr;
    QCheckBox* printWorking_ = nullptr;
    QTimer* filterDelay_ = nullptr;
    QTimer* taking_ = nullptr;

    QString file_;
    // What the rows shown were read with: the kind chosen and the rates.
    PeriodJob readWith_;
    std::unique_ptr<Reading> reading_;
    bool complete_ = false;
    QString readError_;
    // What each period window held when a row last opened in it, by the
    // window's object name: a window that still holds them has nothing of
    // the user's to lose to the next row.
    std::map<QString, SavedInputs> leftIn_;
};

} // namespace nettora
