#pragma once

#include <QChar>
#include <QDate>
#include <QString>

#include <memory>

namespace nettora {

class PrintBatch;

// A report template is an HTML page with Mustache tags whose first line
// names the print table it reads:
//
//   <!-- table: DailyBal -->
//
// or, for a record whose lines are in a table of their own, the table of
// the record and the table {{#rows}} goes through:
//
//   <!-- table: Loans rows: Amort -->
//
// What a template can use (data/templates/README.md shows them at work):
//   {{Col}}          a column of the table's first row: a text as stored, a
//                    number as a plain figure (1234.5)
//   {{Col.money}}    a number as "### ### ##0.00"     1 234 567.89
//   {{Col.grid}}     a number as "# ### ### ##0.00"   1 234.50
//   {{Col.cents}}    a number as "0.00"               1234567.89
//   {{Col.rate}}     a number as "0.000"              7.500
//   {{Col.one}}      a number as "0.0"                5.3
//   {{Col.whole}}    a number as "### ### ##0"        9 973
//   {{Col.date}}     a day number as "dd/mm/yyyy"     01/03/2014
//   {{#Col.set}}..{{/Col.set}}  shown only when the text is not empty or
//                    the number is not 0 ({{^Col.set}} for the opposite)
//   {{#rows}}..{{/rows}}  once per row of the table, in the order written
//                    (the lines of a schedule, the cars of a register);
//                    inside, the names above read the row's own columns
//   {{today}}        the date of printing, "dd/mm/yyyy"
//   {{taxyear}}      the tax year the program is for, with its dates
//   {{> house_style}}  the <style> block every report shares
//   {{> page_footer}}  the page footer every report shares: "Nettora 2015",
//                    "Page n of m" and {{eoe}}, the record's EOE column
//                    (the pay-period sheets' note in their language) or
//                    "(E.& O.E.)"
//   {{> Name}}       the file Name.rpi beside the template: a part that
//                    near-twin reports share
//   <!-- page footer -->  everything after this line (to </body>) is the
//                    page footer, printed at the foot of every page;
//                    {{page}} and {{pages}} in it number the pages
// A name the table does not have is an error, so a misspelt column is found
// the first time the template runs rather than printing blank.
struct RenderedReport {
    QString html;
    // The page footer's HTML, with kPageMark and kPagesMark where the page
    // numbers go; empty when the template has none.
    QString footer;
    QString table;
    // Empty on success; otherwise what went wrong, naming the template (and
    // the database or table where they are at fault).
    QString error;
};

RenderedReport renderReportTemplate(
    const QString& templatePath, const QString& databasePath, const QDate& today = QDate::currentDate());

// Writes the print record and renders the template from the rows just
// written, as one unit: the database's write lock is taken before the
// record is written (waiting for another writer up to the busy timeout) and
// held until the report has read its rows, so a print started at the same
// moment by another window or program can never show in this report. When
// the template or the record cannot be used nothing is written. An empty
// record only renders.
RenderedReport writeAndRenderReport(const QString& templatePath, const QString& databasePath, const PrintBatch& record,
    const QDate& today = QDate::currentDate());

// Writes and renders one report after another against one opening of the
// print-record database: the reports of a series (every check sheet of a
// payroll run). Each record is written and its rows read back under the
// write lock, as writeAndRenderReport does, and each template is read once.
// The lock is let go every few reports, so another print waits a moment at
// the most; a report that cannot run undoes what the series wrote since.
class SeriesRenderer {
public:
    explicit SeriesRenderer(const QString& databasePath, const QDate& today = QDate::currentDate());
    ~SeriesRenderer();
    SeriesRenderer(const SeriesRenderer&) = delete;
    SeriesRenderer& operator=(const SeriesRenderer&) = delete;

    RenderedReport writeAndRender(const QString& templatePath, const PrintBatch& record);
    // Saves what the series wrote; empty, or why the file could not be saved.
    QString finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The line that starts a template's page footer, and the marks the page
// numbers stand for in it until the pages are laid out.
inline constexpr const char* kPageFooterMark = "<!-- page footer -->";
inline constexpr QChar kPageMark { 0xE000 };
inline constexpr QChar kPagesMark { 0xE001 };

// The style block of every report ({{> house_style}}).
QString houseStyle();

// What one run of a template may produce and do: far beyond any report of
// the program (the longest, a monthly loan schedule over 30 years, is about
// 150 KB), so that a runaway template stops at once with a message.
inline constexpr qsizetype kMaxReportBytes = qsizetype { 4 } * 1024 * 1024;
inline constexpr qsizetype kMaxTemplateBytes = qsizetype { 1024 } * 1024;
// The names looked up and sections entered in one run; the longest report
// takes a few thousand.
inline constexpr long kMaxRenderSteps = 100000;

} // namespace nettora
