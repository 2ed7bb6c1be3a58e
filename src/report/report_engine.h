#pragma once

#include "state/program_paths.h"

#include <QObject>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace nettora {

// The program's one report engine, held by the main window and used by
// every calculator. Like the report control it replaces it keeps four
// settings between runs: the template file, the preview window's title, the
// destination (0 preview, 1 printer) and the action; a setting a caller does
// not set keeps the value of the previous run.
class ReportEngine final : public QObject {
    Q_OBJECT
public:
    explicit ReportEngine(ProgramPaths paths, QObject* parent = nullptr);
    ~ReportEngine() override;

    void setReportFileName(const QString& path);
    QString reportFileName() const;
    void setWindowTitle(const QString& title);
    QString windowTitle() const;
    void setDestination(int destination);
    int destination() const;

    // Action 1: runs the template named by the report file name against its
    // table of the print-record database, to a preview window (parented to
    // previewParent) or to the printer. Returns an empty text on success, or
    // a message naming the template, database or table at fault.
    QString setAction(int action, QWidget* previewParent = nullptr);

    // Renders a template to a PDF file without any window.
    QString renderToPdf(const QString& templatePath, const QString& pdfPath);

    // The printer chosen in Printer Setup, used by direct printing.
    QPrinter& printer();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace nettora
