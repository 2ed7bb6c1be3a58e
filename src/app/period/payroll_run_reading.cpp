/*
 * Reads a payroll file on a thread of its own and moves its rows into the grid. startReading()
 * clears the last run and starts the thread, which puts the columns, rows, position and any error
 * into a Reading behind its mutex. takeRows() empties that hand-over on the window's side, and
 * once the thread is done it calls finishReading(), which settles the status and announces the
 * end. The thread touches only the Reading, never the model or a widget.
 */
#include "app/period/payroll_run_parts.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/period/payroll_run_model.h"
#include "core/common/display_format.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

namespace nettora {

// Only exactly 1 takes the singular, so an empty run reads "0 rows".
QString countOf(long n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(QString::fromStdString(formatNumber(static_cast<double>(n), "### ### ##0")),
        QString::fromLatin1(n == 1 ? one : many));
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
    // Kept for as long as these rows are: caseOf() reads a row again with it, so a later change of
    // Settings or kind does not alter what a row is opened or printed with.
    readWith_ = readingDefaults();
    complete_ = false;
    readError_.clear();
    model_->clear();

    auto reading = std::make_unique<Reading>();
    Reading* r = reading.get();
    const std::string path = QFile::encodeName(file_).toStdString();
    // The bare pointer stays valid because Reading's destructor cancels and waits for the thread
    // before its members go. The path and defaults are copies, so the window may change its own
    // meanwhile.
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
            // The next row is read before the lock is taken, so the window waits at most for one
            // row to be handed over, not for one to be read.
            while (!r->cancelled && file.next(row)) {
                const QMutexLocker lock(&r->mutex);
                r->pending.push_back(std::move(row));
                r->position = file.position();
            }
        } catch (const std::exception& e) {
            // The error is carried over as text, since an exception leaving the thread's function
            // would end the program. Rows already handed over stay in pending.
            const QMutexLocker lock(&r->mutex);
            r->error = QString::fromStdString(e.what());
        }
        // Set last, after a full read, a cancel or an error alike: whoever sees it true will find
        // the final rows and error in place.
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

// Turns false as soon as the thread ends, even if its last rows are not yet taken. notReady() and
// updateButtons() test reading_ itself, which lasts until finishReading().
bool PayrollRunWindow::isReading() const
{
    return reading_ && reading_->thread && !reading_->thread->isFinished() && taking_->isActive();
}

// After the wait `done` is certainly set, so takeRows() collects the last rows and goes on to
// finishReading(). A cancel that comes after the last row was read still counts as one, and the
// run is not marked complete.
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
    // Read before the rows are taken. Read afterwards, it could turn true just after the swap, and
    // the rows added in between would be lost when finishReading() drops the Reading.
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
    // Progress is in thousandths: 300 of 1200 gives 250. The size is 0 until the file is open, and
    // for an empty file, so the division is skipped then.
    if (size > 0)
        progress_->setValue(static_cast<int>(1000 * position / size));
    status_->setText(
        QStringLiteral("Reading %1: %2...")
            .arg(QFileInfo(file_).fileName(), countOf(static_cast<long>(model_->run().size()), "row", "rows")));
    showTotals();
    // Must come last, because it destroys reading_.
    if (done)
        finishReading();
}

void PayrollRunWindow::finishReading()
{
    taking_->stop();
    // Copied out first, since the flag goes with the Reading on the next line.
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
                             .arg(name, countOf(rows, "row", "rows")));
        Messages::error(this, readError_, QStringLiteral("Payroll Run"));
    } else if (cancelled) {
        status_->setText(QStringLiteral("%1: reading cancelled after %2; the totals are not the whole file's.")
                             .arg(name, countOf(rows, "row", "rows")));
    } else {
        status_->setText(QStringLiteral("%1: %2 read.").arg(name, countOf(rows, "row", "rows")));
    }
    showTotals();
    updateButtons();
    // Sent when everything above is settled, after errors and cancels too, so a listener checks
    // isComplete(). A reading dropped by startReading() or clearInputs() does not send it.
    emit readingFinished();
}

} // namespace nettora
