#pragma once

#include <QDate>
#include <QString>

namespace nettora {

// A report template is an HTML page with Mustache tags whose first line
// names the print table it reads:
//
//   <!-- table: DailyBal -->
//
// What a template can use (data/templates/README.md shows them at work):
//   {{Col}}          a column of the table's first row: a text as stored, a
//                    number as a plain figure (1234.5)
//   {{Col.money}}    a number as "### ### ##0.00"     1 234 567.89
//   {{Col.grid}}     a number as "# ### ### ###.00"   1 234.50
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
// A name the table does not have is an error, so a misspelt column is found
// the first time the template runs rather than printing blank.
struct RenderedReport {
    QString html;
    QString table;
    // Empty on success; otherwise what went wrong, naming the template (and
    // the database or table where they are at fault).
    QString error;
};

RenderedReport renderReportTemplate(
    const QString& templatePath, const QString& databasePath, const QDate& today = QDate::currentDate());

} // namespace nettora
