#pragma once

#include "core/state/program_paths.h"
#include "worked_rates.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace nettora::test {

// A scratch folder holding writable copies of the built program folder's
// files, so a test can change them freely: by default its databases (as
// shipped), report templates and picture (not the help document); or only
// the files named ("Settings.db", "*.rpt").
class ProgramFolder {
public:
    ProgramFolder();
    explicit ProgramFolder(const QStringList& files);

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString database() const { return file(QStringLiteral("Crysprin.db")); }
    QString settings() const { return file(QStringLiteral("Settings.db")); }
    ProgramPaths paths() const { return ProgramPaths(path().toStdString()); }
    // Writes a template (or any text file) into the folder.
    void write(const QString& name, const QString& text) const;

private:
    QTemporaryDir dir_;
};

// Runs SQL on a database file directly, to set up or read a state the
// program itself never produces. A failing statement fails the test.
void execSql(const QString& database, const QString& sql);
// The first column of the first row, or an invalid value.
QVariant sqlValue(const QString& database, const QString& sql);
int rowCount(const QString& database, const QString& table);

// The text of a PDF file as pdftotext lays it out (empty if it cannot).
QString pdfText(const QString& pdfPath);

} // namespace nettora::test
