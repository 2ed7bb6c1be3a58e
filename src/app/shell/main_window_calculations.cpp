/*
 * Moves a calculator window's inputs to and from calculation files, both for files the user picks
 * and for the per-window files that let a window reopen on what it last held. Both uses share
 * keptCalculation to gather a window's state and applyKept to put it back. The menu line found by
 * the window's object name ties the two sides together, since it supplies the calculator name that
 * is written and later looked up. User files report problems in a message and enter the recent
 * list; the per-window files fail without a word.
 */
#include "app/shell/main_window.h"

#include "app/base/messages.h"
#include "app/shell/calculator_windows.h"
#include "app/widgets/calculator_window.h"
#include "report/suggested_file.h"
#include "store/calculation_file.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace nettora {

void MainWindow::openCalculation()
{
    // A cancelled dialog gives an empty path. The message openCalculationFile returns is ignored
    // here because the user has already been shown it.
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Calculation"), QString(),
        QStringLiteral("Calculations (*.%1);;All files (*)").arg(QString::fromLatin1(kCalculationSuffix)));
    if (!path.isEmpty())
        openCalculationFile(path);
}

namespace {

// The menu line of a window whose inputs are kept as a calculation of the
// command line, or nullptr: a window that is no one calculation (the payroll
// run reads its figures from a file) keeps nothing.
const MenuLine* keptLine(const CalculatorWindow& window)
{
    const MenuLine* line = calculatorLine(window.objectName().toStdString());
    return line && !line->calculator.empty() ? line : nullptr;
}

} // namespace

void MainWindow::saveCalculation()
{
    CalculatorWindow* c = activeCalculator();
    if (!c)
        return;
    // Checked before the dialog, so the user is not asked for a file name that could not be used.
    if (!keptLine(*c)) {
        Messages::show(c,
            QStringLiteral("%1 is not kept as a calculation: its figures come from the file it reads.")
                .arg(c->windowTitle()),
            QStringLiteral("Save Calculation"));
        return;
    }
    // Where an export of its printout would go, under the window's caption.
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Calculation"),
        suggestedFilePath(c->windowTitle(), QString::fromLatin1(kCalculationSuffix)),
        QStringLiteral("Calculations (*.%1)").arg(QString::fromLatin1(kCalculationSuffix)));
    if (path.isEmpty())
        return;
    // A typed "run" gets the suffix added, while "run.v2" stays as it is because "v2" already
    // counts as one.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".") + QString::fromLatin1(kCalculationSuffix);
    if (saveCalculationFile(path).isEmpty())
        rememberSavedFile(path);
}

namespace {

SavedCalculation keptCalculation(const MenuLine& line, const CalculatorWindow& window)
{
    // The line's selectors go in ahead of the window's own inputs. openCalculationFile passes the
    // joined list to calculatorLineFor, so they help find the same line again.
    SavedCalculation kept { .calculator = std::string(line.calculator), .inputs = selectorsOf(line) };
    for (auto& input : window.savedInputs())
        kept.inputs.push_back(std::move(input));
    kept.registerJson = QByteArray::fromStdString(window.savedRegister());
    return kept;
}

// A kept calculation into its window: the register it carries first, then
// its inputs; the refusal of either, or nothing.
std::optional<std::string> applyKept(CalculatorWindow& window, const SavedCalculation& kept)
{
    // A calculation without a register goes straight to its inputs. A refused register ends the
    // attempt before any input is applied.
    if (!kept.registerJson.isEmpty()) {
        const QByteArray& json = kept.registerJson;
        if (auto refused
            = window.applySavedRegister(std::string_view(json.constData(), static_cast<std::size_t>(json.size()))))
            return refused;
    }
    return window.applySaved(kept.inputs);
}

} // namespace

QString MainWindow::saveCalculationFile(const QString& path)
{
    CalculatorWindow* c = activeCalculator();
    const MenuLine* line = c ? keptLine(*c) : nullptr;
    if (!line)
        return {};
    // An empty text from writeCalculation means success; only then does the path join the recent
    // calculations.
    QString problem = writeCalculation(path, keptCalculation(*line, *c));
    if (!problem.isEmpty()) {
        Messages::error(c, problem, QStringLiteral("Save Calculation"));
        return problem;
    }
    preferences_.addRecentCalculation(path);
    return {};
}

QString MainWindow::openCalculationFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // The result holds either the calculation or the text of what went wrong. `kept` points into
    // it, so it has to outlive the call to openAndApply below.
    const auto read = readCalculation(path);
    QString problem;
    const SavedCalculation* kept = std::get_if<SavedCalculation>(&read);
    const MenuLine* line = kept ? calculatorLineFor(kept->calculator, kept->inputs) : nullptr;
    if (!kept)
        problem = std::get<QString>(read);
    else if (!line)
        problem = QStringLiteral("%1 is for a calculator this program does not have.").arg(name);
    // An empty problem here means both `kept` and `line` were found, which is what allows them to
    // be dereferenced.
    if (problem.isEmpty()) {
        const QString window = QString::fromUtf8(line->window.data(), static_cast<qsizetype>(line->window.size()));
        // Both texts go to one arg call, so a "%2" inside the file name is not taken for the place
        // of the refusal.
        if (const auto refused
            = openAndApply(window, [&kept](CalculatorWindow& calculator) { return applyKept(calculator, *kept); }))
            problem = QStringLiteral("%1 cannot be opened: %2").arg(name, QString::fromStdString(*refused));
    }
    if (!problem.isEmpty()) {
        Messages::error(this, problem, QStringLiteral("Open Calculation"));
        return problem;
    }
    preferences_.addRecentCalculation(path);
    return {};
}

QString MainWindow::rememberedInputs(const QString& window) const
{
    // One file per window object name: closing the same window again replaces what it kept before.
    return QDir(inputsFolder_).filePath(window + QStringLiteral(".") + QString::fromLatin1(kCalculationSuffix));
}

void MainWindow::rememberInputs(CalculatorWindow& window)
{
    const MenuLine* line = keptLine(window);
    // The folder is made last, once everything else says there is something to keep. During
    // Initialise All forgetting_ stops closing windows from writing their inputs.
    if (inputsFolder_.isEmpty() || forgetting_ || !line || !QDir().mkpath(inputsFolder_))
        return;
    // A window that cannot keep its inputs opens afresh next time: nothing
    // to tell the user at closing time.
    writeCalculation(rememberedInputs(window.objectName()), keptCalculation(*line, window));
}

void MainWindow::restoreInputs(CalculatorWindow& window)
{
    if (inputsFolder_.isEmpty())
        return;
    const QString file = rememberedInputs(window.objectName());
    if (!QFileInfo::exists(file))
        return;
    // applyKept gives a value when it refuses, so the condition below holds both for an unreadable
    // file and for refused inputs.
    const auto read = readCalculation(file);
    // What cannot be taken again is dropped: the window opens afresh.
    if (const auto* kept = std::get_if<SavedCalculation>(&read); !kept || applyKept(window, *kept))
        QFile::remove(file);
}

void MainWindow::forgetInputs()
{
    // With an empty folder the names below would be relative and point into the current directory.
    if (inputsFolder_.isEmpty())
        return;
    // Removes what earlier closings left behind. A window that never kept anything has no file,
    // and the failed removal is ignored.
    for (const QString& name : initialiseAllClosingOrder())
        QFile::remove(rememberedInputs(name));
}

} // namespace nettora
