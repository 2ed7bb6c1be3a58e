#pragma once

#include "report/print_record.h"
#include "state/program_paths.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace nettora {

class ReportPreview;

// The program's one report engine, held by the main window and used by
// every calculator. Like the report control it replaces it keeps four
// settings between runs: the template file, the preview window's title, the
// destination and the action; a setting a caller does
// not set keeps the value of the previous run.
//
// Templates are HTML + Mustache files in the program folder; the tags they
// may use are listed in template_renderer.h.
class ReportEngine final : public QObject {
    Q_OBJECT
public:
    explicit ReportEngine(ProgramPaths paths, QObject* parent = nullptr);
    ~ReportEngine() override;

    void setReportFileName(const QString& path);
    QString reportFileName() const;
    void setWindowTitle(const QString& title);
    QString windowTitle() const;
    void setDestination(ReportDestination destination);
    ReportDestination destination() const;

    // Action 1: runs the template named by the report file name against its
    // table of the print-record database, to a preview window (parented to
    // previewParent) or to the printer. Returns an empty text on success, or
    // a message naming the template, database or table at fault; nothing is
    // shown or printed then. The preview window does not block: it is
    // returned by lastPreview() and announced by previewOpened().
    QString setAction(int action, QWidget* previewParent = nullptr);
    int action() const;

    // Renders a template to a PDF file without any window, on the report
    // page (A4 portrait). The four settings are left alone.
    QString renderToPdf(const QString& templatePath, const QString& pdfPath);

    // The printer chosen in Printer Setup, used by direct printing and by
    // the preview's Print button. Starts on A4 portrait.
    QPrinter& printer();

    // The preview window of the last run to the preview destination, while
    // it is open.
    ReportPreview* lastPreview() const;

    // Where messages of an open preview go (a failed export or print). The
    // program routes them to its message boxes; by default they go to a
    // plain message box.
    using MessageSink = std::function<void(QWidget*, const QString&)>;
    void setMessageSink(MessageSink sink);

signals:
    void previewOpened(nettora::ReportPreview* preview);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace nettora
