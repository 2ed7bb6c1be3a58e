#pragma once

#include "state/program_paths.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace nettora::test {

// A fresh copy of the built program folder's print-record database and
// report templates, so a test can write to them freely.
class ProgramFolder {
public:
    ProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString database() const { return file(QStringLiteral("Crysprin.db")); }
    ProgramPaths paths() const { return ProgramPaths(path().toStdString()); }
    // Writes a template (or any text file) into the folder.
    void write(const QString& name, const QString& text) const;

private:
    QTemporaryDir dir_;
};

// Runs SQL on a database file directly, to set up or read a state the
// program itself never produces. A failing statement fails the test.
void execSql(const QString& database, const QString& sql);
QVariant sqlValue(const QString& database, const QString& sql);
int rowCount(const QString& database, const QString& table);

// The text of a PDF file as pdftotext reads it (empty if it cannot).
QString pdfText(const QString& pdfPath);

} // namespace nettora::test
