// The payroll run window, offscreen, on the example payroll the help works
// through: the figures of each row against the period command's batch on
// the same file and rates, the totals against the rows, the refused row in
// its place, sorting and filtering, a row opened in its period window, and
// a long file's reading cancelled.
#include "app/period/payroll_run_model.h"
#include "app/period/payroll_run_window.h"
#include "app/shell/calculator_windows.h"
#include "app/widgets/calculator_form.h"
#include "app/widgets/calculator_window.h"
#include "app_test_support.h"
#include "core/common/display_format.h"
#include "core/period/period_fields.h"
#include "store/settings_store.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace nettora {
namespace {

// The tests read this file where it lies, not a copy. They count on its seven rows in this order:
// six that calculate, and E005 at index 4, refused for its salary cell. A row added or moved there
// shifts the indexes and page numbers used below.
const QString kExample = QStringLiteral(NETTORA_PROGRAM_DIR "/examples/payroll.csv");

// Both sides of a comparison start from one folder: SetUp saves the worked example's rates there,
// openOn reads a payroll into the window, and periodBatchLines runs the command line program on
// the same folder. A difference between them is then one of calculation or display, not of rates.
class PayrollRunWindowTest : public test::WindowTest {
protected:
    PayrollRunWindowTest()
        : WindowTest({ QStringLiteral("Settings.db"), QStringLiteral("Crysprin.db"), QStringLiteral("PayRun.rpt"),
            QStringLiteral("PayRunSummary.rpt"), QStringLiteral("Monthly.rpt"), QStringLiteral("Weekly.rpt"),
            QStringLiteral("PeriodHeader.rpi"), QStringLiteral("PeriodIncome.rpi"),
            QStringLiteral("PeriodDeductions.rpi"), QStringLiteral("PeriodTax.rpi"), QStringLiteral("PeriodLevies.rpi"),
            QStringLiteral("PeriodEti.rpi"), QStringLiteral("Working.rpt"), QStringLiteral("PeriodFooter.rpi") })
    {
    }

    void SetUp() override
    {
        // SaveSetup answers with an error text, so an empty one means the rates are stored. A
        // fatal failure here keeps the test body from running, where each figure would otherwise
        // be worked on other rates.
        ASSERT_EQ(SaveSetup(folder.settings(), salaryPackageSetupFields(), test::workedExampleRates()), QString());
    }

    // The window with the file read to its end.
    PayrollRunWindow& openOn(const QString& file)
    {
        auto& w = open<PayrollRunWindow>("frmPayrollRun");
        // The spy has to exist before openFile, and wait counts only a signal that arrives while
        // it waits. This therefore relies on the reading ending in the event loop, after openFile
        // has returned.
        QSignalSpy finished(&w, &PayrollRunWindow::readingFinished);
        w.openFile(file);
        // EXPECT, because an ASSERT cannot stand in a function that returns a value. After a
        // timeout the caller still gets the window, perhaps partly read.
        EXPECT_TRUE(finished.wait(60000));
        return w;
    }

    // The period command's batch of the same file on the same Settings.db,
    // with its figures as the windows show them: the cells by column, a row
    // by its employee number.
    QStringList periodBatchLines(const QString& file) const
    {
        QProcess p;
        // The arguments go as a list, so a folder or file name with spaces needs no quoting.
        // --program-folder points the command at the test's own folder, with the rates SetUp
        // saved.
        p.start(QStringLiteral(NETTORA_CLI),
            { QStringLiteral("--program-folder"), folder.path(), QStringLiteral("period"), QStringLiteral("--csv"),
                file, QStringLiteral("--as-shown") });
        EXPECT_TRUE(p.waitForFinished(60000));
        // Only standard output is taken, and the empty part after the last line break is dropped,
        // so the size of the list is the header plus the rows written.
        return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Cells are split at every comma, with no regard for quotes, so this suits only lines without
    // a quoted comma. Two rows with the same employee number would fall into one entry, the later
    // cells replacing the earlier, and the map would come out smaller than the batch.
    std::map<QString, std::map<QString, QString>> periodBatch(const QString& file) const
    {
        const QStringList lines = periodBatchLines(file);
        std::map<QString, std::map<QString, QString>> rows;
        // A command that wrote nothing leaves no header to take, and front() on an empty list is
        // not allowed. The empty map then fails the caller's check of the size.
        if (lines.isEmpty())
            return rows;
        const QStringList header = lines.front().split(u',');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList cells = lines[i].split(u',');
            auto& row = rows[cells.front()];
            // A line shorter than the header leaves its last columns out of the map. Looking one
            // up with at() then throws, instead of comparing against an empty text.
            for (qsizetype c = 0; c < header.size() && c < cells.size(); ++c)
                row[header[c]] = cells[c];
        }
        return rows;
    }
};

QString money(std::int64_t cents)
{
    // Dividing by 100.0 and not 100 keeps the cents: 123456 becomes 1234.56, where whole-number
    // division would give 1234.
    return QString::fromStdString(formatNumber(static_cast<double>(cents) / 100.0, pattern::kMoney));
}

TEST_F(PayrollRunWindowTest, ShowsThePeriodCommandsFiguresAndTotalsTheRowsWithTheBadRowMarkedAndCounted)
{
    PayrollRunWindow& w = openOn(kExample);
    ASSERT_TRUE(w.isComplete());
    const PayrollRun& run = w.model().run();
    ASSERT_EQ(run.size(), 7U);

    const auto batch = periodBatch(kExample);
    // Seven rows in the window against six from the command: the refused row has no line on the
    // command's standard output.
    ASSERT_EQ(batch.size(), 6U) << "the period command writes the six rows it calculates";
    // Added up here from the rows, apart from the window's own totals(), so that the fields under
    // the grid are checked against a second sum. The additions count on a new PayrollFigures
    // starting at zero.
    PayrollFigures sum;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const PayrollRun::Row& row = run[i];
        // The number is taken as UTF-8 with its length given, so nothing depends on a closing zero
        // byte.
        const QString number
            = QString::fromUtf8(run.number(row).data(), static_cast<qsizetype>(run.number(row).size()));
        SCOPED_TRACE(number.toStdString());
        // A refused row has no figures to compare or add. Pinning its number to E005 also makes
        // any other row that fails to calculate fail the test.
        if (!row.calculated) {
            EXPECT_EQ(number, QStringLiteral("E005"));
            EXPECT_EQ(batch.count(number), 0U);
            continue;
        }
        // at() throws when the command has no such employee, so a missing row fails the test
        // rather than passing unnoticed.
        const auto& cli = batch.at(number);
        // The texts are compared, not the amounts, so the way the cents are written must agree as
        // well. Net pay is not among the figures held against the command; it is only summed for
        // the totals.
        EXPECT_EQ(QString::fromStdString(centsText(row.figures.paye)), cli.at(QStringLiteral("numTaxLiability")));
        EXPECT_EQ(QString::fromStdString(centsText(row.figures.uifEmployee)), cli.at(QStringLiteral("numMAns1")));
        EXPECT_EQ(QString::fromStdString(centsText(row.figures.uifEmployer)), cli.at(QStringLiteral("numMAns2")));
        EXPECT_EQ(QString::fromStdString(centsText(row.figures.sdl)), cli.at(QStringLiteral("numMAns3")));
        sum.paye += row.figures.paye;
        sum.uifEmployee += row.figures.uifEmployee;
        sum.uifEmployer += row.figures.uifEmployer;
        sum.sdl += row.figures.sdl;
        sum.netPay += row.figures.netPay;
    }

    // Under the grid: the sums of the rows, what is paid over, and how many
    // rows they cover and were refused.
    const PayrollTotals t = w.totals();
    EXPECT_EQ(t.calculated, 6);
    EXPECT_EQ(t.refused, 1);
    EXPECT_EQ(shown("numRunPAYE"), money(sum.paye));
    EXPECT_EQ(shown("numRunUIFEmployee"), money(sum.uifEmployee));
    EXPECT_EQ(shown("numRunUIFEmployer"), money(sum.uifEmployer));
    EXPECT_EQ(shown("numRunSDL"), money(sum.sdl));
    // What is paid over is PAYE, both sides of UIF and S.D.L.; net pay goes to the employees and
    // stays out of it.
    EXPECT_EQ(shown("numRunPayOver"), money(sum.paye + sum.uifEmployee + sum.uifEmployer + sum.sdl));
    EXPECT_EQ(shown("numRunNetPay"), money(sum.netPay));
    const QString counts = field<QLabel>("lblRunCounts")->text();
    EXPECT_TRUE(counts.contains(QStringLiteral("6 employees calculated")) && counts.contains("1 row refused"))
        << counts.toStdString();
    // A week's figures beside a month's say so, and each month's return
    // sets the incentive of the two qualifying employees off against PAYE.
    EXPECT_TRUE(counts.contains(QStringLiteral("(Monthly, Weekly)"))) << counts.toStdString();
    // The incentive is 1 250.00, or 125000 cents, and comes off the total only: the PAYE in the
    // text is still the full sum. UIF is the employee's and the employer's share together.
    EXPECT_EQ(field<QLabel>("lblRunEmp201")->text(),
        QStringLiteral("EMP201 2014-03: PAYE %1 less ETI 1 250.00 (carried 0.00), UIF %2, S.D.L. %3, total %4")
            .arg(money(sum.paye), money(sum.uifEmployee + sum.uifEmployer), money(sum.sdl),
                money(t.payOver() - 125000)));

    // The refused row stays in its place, marked, with its reason.
    const PayrollRunFilter& grid = w.shown();
    const QModelIndex bad = grid.index(4, PayrollRunModel::MessageColumn);
    EXPECT_EQ(grid.data(grid.index(4, PayrollRunModel::NumberColumn)).toString(), QStringLiteral("E005"));
    // The cell has two letters O where zeros belong, which is what gets the row refused. The
    // message must quote it exactly as it stands in the file.
    EXPECT_TRUE(grid.data(bad).toString().contains(QStringLiteral("column salary: '18 5OO' is not a number")))
        << grid.data(bad).toString().toStdString();
    EXPECT_TRUE(grid.data(bad, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(grid.data(grid.index(0, PayrollRunModel::MessageColumn), Qt::BackgroundRole).isValid());
    // However narrow the column, its tooltip holds the whole reason.
    EXPECT_EQ(grid.data(bad, Qt::ToolTipRole).toString(), grid.data(bad).toString());
}

// The export is the period command's batch with --as-shown, line for line,
// the refused row with its message, and the totals under them; the file
// read is never written.
TEST_F(PayrollRunWindowTest, ExportsTheRowsAsThePeriodCommandWritesThemAsShownWithTheTotalsUnder)
{
    PayrollRunWindow& w = openOn(kExample);
    const QString out = folder.file(QStringLiteral("checked.csv"));
    ASSERT_EQ(w.exportCsv(out), QString());
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList cli = periodBatchLines(kExample);
    ASSERT_EQ(lines.size(), 9) << lines.join(u'\n').toStdString(); // header, seven rows, totals
    // The command writes one line fewer for the refused row and one fewer for the totals: a header
    // and six rows.
    ASSERT_EQ(cli.size(), 7);
    for (qsizetype i = 0; i < 5; ++i)
        EXPECT_EQ(lines[i], cli[i]);
    EXPECT_EQ(lines[6], cli[5]);
    EXPECT_EQ(lines[7], cli[6]);
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("E005,Aisha Patel,monthly,33,18 5OO,")));
    // The closing quote belongs to the CSV: the message is the last cell and is written in quotes.
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral("column salary: '18 5OO' is not a number\"")))
        << lines[5].toStdString();
    // The totals in the columns of their figures: the sums of the rows.
    const PayrollTotals t = w.totals();
    const auto cents = [](std::int64_t c) { return QString::fromStdString(centsText(c)); };
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("Totals,"))) << lines[8].toStdString();
    // The commas at both ends make each figure match a whole cell, not part of a longer number.
    // The four commas before PAYE stand for three empty cells, columns that carry no total.
    EXPECT_TRUE(lines[8].contains(
        QStringLiteral(",%1,%2,%3,,,,%4,")
            .arg(cents(t.sum.uifEmployee), cents(t.sum.uifEmployer), cents(t.sum.sdl), cents(t.sum.paye))))
        << lines[8].toStdString();
    EXPECT_TRUE(lines[8].contains(
        QStringLiteral("6 employees calculated, 1 row refused; to pay over %1").arg(cents(t.payOver()))))
        << lines[8].toStdString();

    // Here the refusal itself is checked: a text comes back when the target is the very file that
    // was read.
    EXPECT_FALSE(w.exportCsv(kExample).isEmpty());
}

// Neither the export nor the check sheets land on the payroll file, also
// when it is named through a link.
TEST_F(PayrollRunWindowTest, NeitherExportNorCheckSheetsWriteOverThePayrollFile)
{
    PayrollRunWindow& w = openOn(kExample);
    const QString link = folder.file(QStringLiteral("link.csv"));
    // The link has another name in another folder, so comparing the paths as text would not show
    // that both are one file.
    ASSERT_TRUE(QFile::link(kExample, link));
    QFile original(kExample);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    // Closed and opened again below, so that the second reading starts at the beginning and sees
    // what is on disk by then.
    original.close();
    EXPECT_TRUE(w.exportCsv(link).contains(QStringLiteral("is the payroll file they were read from")));
    EXPECT_TRUE(w.printCheckSheets(link, PrintLanguage::English)
                    .contains(QStringLiteral("is the payroll file they were read from")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    // Saving by replacing the link with a new file would leave the payroll's bytes as they were,
    // so the link itself is checked too.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(PayrollRunWindowTest, PrintsEveryCheckSheetIntoOnePdfAPageEachThenTheTotals)
{
    PayrollRunWindow& w = openOn(kExample);
    const QString pdf = folder.file(QStringLiteral("sheets.pdf"));
    ASSERT_EQ(w.printCheckSheets(pdf, PrintLanguage::Afrikaans), QString());
    const QStringList pages = test::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    // At least seven, since the totals may run over more than one page.
    ASSERT_GE(pages.size(), 7); // six employees and the totals
    // These are rows 0 to 3, before the refused row, so page and row have the same index. After
    // E005, which has no sheet, a page's index is one less than its row's.
    const char* names[] = { "Thandi Nkosi", "Pieter van Wyk", "Naledi Mokoena", "Johan Botha" };
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(pages[i].contains(QString::fromLatin1(names[i]))) << pages[i].toStdString();
        EXPECT_TRUE(pages[i].contains(money(w.model().run()[static_cast<std::size_t>(i)].figures.paye)))
            << pages[i].toStdString();
    }
    // The first six pages are the sheets. The rest are joined, so a text is found on whichever
    // page of the totals it falls.
    const QString summary = pages.mid(6).join(u'\n');
    EXPECT_TRUE(summary.contains(QStringLiteral("Oor te betaal"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(money(w.totals().payOver()))) << summary.toStdString();
    // Refused, and so without a sheet of her own, she must still be named in the summary.
    EXPECT_TRUE(summary.contains(QStringLiteral("Aisha Patel"))) << summary.toStdString();
    // The pay periods the rows hold, each kind's month apart, and the
    // month's return with the incentive set off.
    EXPECT_TRUE(summary.contains(QStringLiteral("Maandeliks, Weekliks"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Weekliks 2014-03"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Maandelikse opgawe (EMP201)"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(money(w.totals().payOver() - 125000))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Elke ry van die betaalstaat"))) << summary.toStdString();
}

TEST_F(PayrollRunWindowTest, PrintOpensItsPanelOnlyOnARunReadAndPrintsTheRunOrTheCheckSheets)
{
    open<PayrollRunWindow>("frmPayrollRun");
    button("cmdPrint")->click();
    // With no run read, the button answers with a message and the panel stays closed.
    EXPECT_EQ(messageTexts(),
        QStringList { QStringLiteral("There is nothing to print or export: open a payroll file first.") });
    EXPECT_FALSE(field<QWidget>("fraPrint")->isVisible());

    PayrollRunWindow& w = openOn(kExample);
    // The window is not told this path by the test: it is where the fixture's printing from the
    // panel is expected to land. Each print from the panel goes to the same file, so it is read
    // before the next one or after the last.
    const QString printed = folder.file(QStringLiteral("printed.pdf"));
    button("cmdPrint")->click();
    ASSERT_TRUE(field<QWidget>("fraPrint")->isVisible());
    field<QRadioButton>("optPrintSheets")->click();
    button("cmdPD")->click();
    EXPECT_FALSE(field<QWidget>("fraPrint")->isVisible());
    // The panel prints what the check sheets' own road prints: a sheet a
    // calculated employee, then the totals.
    const QString direct = folder.file(QStringLiteral("direct.pdf"));
    ASSERT_EQ(w.printCheckSheets(direct, PrintLanguage::English), QString());
    const qsizetype sheets = test::pdfText(direct).split(u'\f', Qt::SkipEmptyParts).size();
    EXPECT_GE(sheets, 5);
    // Page counts are compared and not bytes, as two PDF files of the same pages can differ in
    // details such as their creation time.
    EXPECT_EQ(test::pdfText(printed).split(u'\f', Qt::SkipEmptyParts).size(), sheets);

    button("cmdPrint")->click();
    field<QRadioButton>("optPrintRun")->click();
    button("cmdPD")->click();
    EXPECT_FALSE(field<QWidget>("fraPrint")->isVisible());
    // Read only after the second print, so the text is that of the run and no longer that of the
    // check sheets.
    const QString run = test::pdfText(printed);
    EXPECT_TRUE(run.contains(QStringLiteral("Pieter van Wyk"))) << run.toStdString();
    EXPECT_TRUE(run.contains(QStringLiteral("Johan Botha"))) << run.toStdString();
}

TEST_F(PayrollRunWindowTest, CheckSheetsWithTheWorkingFollowEachSheetWithAPageEndingOnItsPaye)
{
    PayrollRunWindow& w = openOn(kExample);
    button("cmdPrint")->click();
    auto* working = field<QCheckBox>("chkPrintWorking");
    // The box becomes available only once the check sheets are chosen, so the option has to be
    // clicked before it. A click on a disabled box would do nothing.
    EXPECT_FALSE(working->isEnabled()) << "the working is a page of the check sheets only";
    field<QRadioButton>("optPrintSheets")->click();
    ASSERT_TRUE(working->isEnabled());
    working->click();
    button("cmdPD")->click();

    const QString direct = folder.file(QStringLiteral("working.pdf"));
    ASSERT_EQ(w.printCheckSheets(direct, PrintLanguage::English, true), QString());
    const QStringList pages = test::pdfText(direct).split(u'\f', Qt::SkipEmptyParts);
    // Six employees with figures, a sheet and a working page each, then
    // the totals.
    ASSERT_EQ(pages.size(), 13) << test::pdfText(direct).toStdString();
    const PayrollRun& run = w.model().run();
    const struct {
        std::size_t row;
        const char* name;
        const char* kind;
    } shown[] = { { 0, "Thandi Nkosi", "Monthly" }, { 3, "Johan Botha", "Weekly" } };
    for (const auto& [row, name, kind] : shown) {
        // Sheet and working page alternate: row 0 has pages 0 and 1, row 3 has pages 6 and 7. This
        // holds only for rows before the refused one, which takes no pages.
        const QString& sheet = pages[2 * static_cast<qsizetype>(row)];
        const QString& page = pages[2 * static_cast<qsizetype>(row) + 1];
        EXPECT_TRUE(page.contains(QStringLiteral("Working behind the %1 check sheet").arg(QLatin1String(kind))))
            << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("For : %1").arg(QLatin1String(name)))) << page.toStdString();
        // The sheet's figure is the working's last line.
        const QString paye = money(run[row].figures.paye);
        EXPECT_TRUE(sheet.contains(paye)) << sheet.toStdString();
        const QStringList lines = page.split(u'\n', Qt::SkipEmptyParts);
        // Searched from the end, so that if the label also occurs higher up in the working, the
        // closing line is the one checked.
        const auto last = std::find_if(lines.rbegin(), lines.rend(),
            [](const QString& l) { return l.contains(QStringLiteral("Total tax deduction (PAYE)")); });
        ASSERT_NE(last, lines.rend()) << page.toStdString();
        EXPECT_TRUE(last->trimmed().endsWith(paye)) << last->toStdString();
    }
    EXPECT_EQ(test::pdfText(folder.file(QStringLiteral("printed.pdf"))).split(u'\f', Qt::SkipEmptyParts).size(),
        pages.size());
}

TEST_F(PayrollRunWindowTest, SortsAndFiltersByColumnAndTheTotalsFollowTheLinesShown)
{
    PayrollRunWindow& w = openOn(kExample);
    // The window's own filter and not a copy, so sorting or filtering it is also what totals() is
    // asked about afterwards.
    PayrollRunFilter& grid = w.shown();

    grid.sort(PayrollRunModel::PayeColumn, Qt::DescendingOrder);
    EXPECT_EQ(grid.data(grid.index(0, PayrollRunModel::NameColumn)).toString(), QStringLiteral("Pieter van Wyk"));
    // No figures: after every figure, going down.
    EXPECT_EQ(grid.data(grid.index(6, PayrollRunModel::NumberColumn)).toString(), QStringLiteral("E005"));

    // The text need only be part of the kind. The sort by PAYE stays in force, so the first of the
    // two weekly rows is the one with the larger tax.
    grid.setFilter(PayrollRunModel::KindColumn, QStringLiteral("week"), false);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.data(grid.index(0, PayrollRunModel::NameColumn)).toString(), QStringLiteral("Johan Botha"));
    EXPECT_EQ(w.totals().calculated, 2);
    // rowAt counts the lines as shown, after sorting and filtering, not the rows of the file.
    EXPECT_EQ(w.totals().sum.paye, w.shown().rowAt(0).figures.paye + w.shown().rowAt(1).figures.paye);

    // This replaces the filter on the kind and does not add to it: E005 is a monthly row, and
    // would be hidden if "week" still applied. With the last argument true only the refused row is
    // left.
    grid.setFilter(PayrollRunFilter::kAllColumns, {}, true);
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(w.totals().calculated, 0);
    EXPECT_EQ(w.totals().refused, 1);
}

TEST_F(PayrollRunWindowTest, ARowOpensInItsPeriodWindowWithItsInputsAndFigures)
{
    // Declared ahead of the callback that fills it, so the opened window lives on after openRow
    // returns and its fields can be read.
    std::unique_ptr<QWidget> opened;
    QString openedName;
    // Stands in for the program's own opening of windows: it builds the window asked for and
    // applies the row's inputs. The answer is whatever applySaved reports.
    ctx.openWithInputs = [&](const QString& name, const SavedInputs& inputs) -> std::optional<std::string> {
        openedName = name;
        opened = makeCalculatorWindow(name.toStdString(), ctx);
        return qobject_cast<CalculatorWindow*>(opened.get())->applySaved(inputs);
    };
    PayrollRunWindow& w = openOn(kExample);
    w.openRow(1); // Pieter van Wyk, monthly
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(openedName, QStringLiteral("frmMonthly"));
    const auto* paye = opened->findChild<QLineEdit*>(QStringLiteral("numTaxLiability"));
    ASSERT_NE(paye, nullptr);
    // The window works the figure out again from the inputs alone, so agreement shows that the row
    // handed over all that its PAYE depends on.
    EXPECT_EQ(paye->text(), money(w.model().run()[1].figures.paye));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u'\n').toStdString();
    // The callback holds references to this test's local variables and must not outlive them in
    // ctx.
    ctx.openWithInputs = {};
}

// A period window that holds inputs of the user's is asked about before a
// row replaces them; one holding what the run itself left there is not.
TEST_F(PayrollRunWindowTest, ARowReplacesThePeriodWindowsOwnInputsOnlyWhenTheUserSaysYes)
{
    std::unique_ptr<QWidget> monthly = makeCalculatorWindow("frmMonthly", ctx);
    auto* calculator = qobject_cast<CalculatorWindow*>(monthly.get());
    ASSERT_NE(calculator, nullptr);
    // The window must be active for the salary field to take the focus and the keys typed below.
    showActive(*monthly);
    ctx.openWithInputs = [&](const QString&, const SavedInputs& inputs) { return calculator->applySaved(inputs); };
    // Tells the run what a window holds now. No value for any other name means there is nothing
    // there to ask about.
    ctx.heldInputs = [&](const QString& name) -> std::optional<SavedInputs> {
        if (name == QStringLiteral("frmMonthly"))
            return calculator->savedInputs();
        return std::nullopt;
    };
    auto* salary = monthly->findChild<QLineEdit*>(fromView(periodFields(PeriodKind::Monthly).salary.name));
    ASSERT_NE(salary, nullptr);
    // Typed and left as a user would do it, so the window takes the salary as an input of the
    // user's. Setting the text directly would skip the key and focus events.
    salary->setFocus();
    QTest::keyClicks(salary, QStringLiteral("12345"));
    test::leave(salary);
    // Taken after the field is left, so any formatting done on leaving is already in the text
    // compared later.
    const QString typed = salary->text();

    PayrollRunWindow& w = openOn(kExample);
    // Drops what opening and reading may have shown, so the count below covers openRow alone.
    messages.clear();
    w.openRow(1); // Pieter van Wyk, monthly, 35 000
    ASSERT_EQ(messages.messages().size(), 1U);
    EXPECT_TRUE(messages.messages().front().question);
    // The question counts rows from 1, so openRow(1) is row 2.
    EXPECT_EQ(messages.messages().front().text,
        QStringLiteral("The Monthly window holds inputs of its own. Replace them with those of row 2?"));
    EXPECT_EQ(salary->text(), typed) << "answered No";

    messages.answer(true);
    w.openRow(1);
    EXPECT_EQ(salary->text(), QStringLiteral("35 000")) << "answered Yes";
    messages.clear();
    // After the Yes the window holds exactly what row 2 put there, nothing of the user's. Row 1
    // therefore replaces it without a question, and the salary goes from 35 000 to 20 000.
    w.openRow(0); // Thandi Nkosi, monthly: the window holds only what the run left
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(salary->text(), QStringLiteral("20 000"));
    ctx.openWithInputs = {};
    ctx.heldInputs = {};
}

TEST_F(PayrollRunWindowTest, CancelStopsALargeRunKeepsTheRowsReadAndSaysTheTotalsAreNotTheWholeFiles)
{
    const QString big = folder.file(QStringLiteral("big.csv"));
    {
        // The inner block closes the file before the window opens it, so that all of it has been
        // written out to disk.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray text("kind,salary\n");
        // Enough rows that the reading is still going when Cancel comes. A much shorter file could
        // be finished first, and the checks on an incomplete run would fail.
        for (int i = 0; i < 200000; ++i)
            text += "monthly,20000\n";
        f.write(text);
    }
    // Not through openOn, which waits for the end of the reading.
    auto& w = open<PayrollRunWindow>("frmPayrollRun");
    w.openFile(big);
    EXPECT_TRUE(w.isReading());
    // The grid fills as the rows come; Cancel while it does.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.model().run().empty(); }, 30000));
    w.cancelReading();
    EXPECT_FALSE(w.isReading());
    EXPECT_FALSE(w.isComplete());
    const auto read = static_cast<long>(w.model().run().size());
    EXPECT_LT(read, 200000);
    // Every row in the file is a good one, so all those kept must be calculated and counted, with
    // none lost or half done at the cancel.
    EXPECT_EQ(w.totals().calculated, read);
    EXPECT_TRUE(field<QLabel>("lblRunCounts")->text().contains(QStringLiteral("not the whole file")))
        << field<QLabel>("lblRunCounts")->text().toStdString();
    // Nothing cut short is exported as if it were the run.
    EXPECT_TRUE(w.exportCsv(folder.file(QStringLiteral("out.csv"))).contains(QStringLiteral("not read to its end")));
    // The refusal comes before anything is written: not even an empty file may be left behind.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("out.csv"))));
}

} // namespace
} // namespace nettora
