#pragma once

// A report template read from its file, and the rows of the print tables it
// names read from the print-record database.

#include "report/template_values.h"

#include <QString>

namespace nettora {

class ScopedDatabase;

namespace templating {

struct LoadedTemplate {
    QString text;
    QString table;
    QString rowsTable; // empty: {{#rows}} goes through `table`
    QString error;
};

// The template at templatePath, or why it cannot be used (its error).
LoadedTemplate loadTemplate(const QString& templatePath);

// Reads every row of the template's table; empty on success, else the
// message naming template, table and file.
QString readRows(const ScopedDatabase& db, const QString& templatePath, const QString& table, TableRows& rows);

} // namespace templating

} // namespace nettora
