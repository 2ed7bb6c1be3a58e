#pragma once

#include "core/print/print_record.h"
#include "core/state/program_paths.h"
#include "store/record_writer.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace nettora {

class ReportPreview;

// Where one run of a report goes.
struct ReportTarget {
    enum class Kind { Preview, Printer, Pdf };
    Kind kind = Kind::Preview;
    QString previewTitle; // Preview: the window's title
    QWidget* previewParent = nullptr; // Preview
    QString pdfPath; // Pdf: the file to write

    static ReportTarget preview(QString title, QWidget* parent = nullptr)
    {
        return ReportTarget { Kind::Preview, std::move(title), parent, {} };
    }
    static ReportTarget printer() { return ReportTarget { Kind::Printer, {}, nullptr, {} }; }
    static ReportTarget pdf(QString path) { return ReportTarget { Kind::Pdf, {}, nullptr, std::move(path) }; }
};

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

    // Naming a template forgets a record set for the previous one.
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
    // returned by lastPreview() and announced by previewOpened(). A report
    // that takes long to lay out (a loan's 600-month schedule) is prepared
    // behind a progress dialog, the program staying responsive; its Cancel
    // ends the run without a preview (and without a message).
    //
    // When a record has been set (setReportRecord) the run writes it and
    // reads it back as one unit, as writeAndRender does.
    QString setAction(int action, QWidget* previewParent = nullptr);
    int action() const;

    // The print record the next runs of the named template write together
    // with reading their rows: a business calculator writes its record when
    // "&Print" is pressed and runs the report later from its panel, and in
    // between another print may have changed the table.
    void setReportRecord(PrintBatch record);

    // The one way every print goes: writes the record into the print-record
    // database and runs the template from the rows just written, as one
    // unit that another print (another window, another program) cannot
    // split, then sends the report to its target: a preview window, the
    // printer chosen in Printer Setup, or a PDF file (written whole or not
    // at all, on the report page, titled with the report's title). An empty
    // record only runs the template. Returns an empty text, or the message
    // naming the template, database, table, printer or file at fault; a
    // report whose template fails writes nothing. The four settings are
    // left alone.
    QString writeAndRender(const QString& templatePath, const PrintBatch& record, const ReportTarget& target);

    // Renders a template to a PDF file without any window, on the report
    // page (A4 portrait). The four settings are left alone.
    QString renderToPdf(const QString& templatePath, const QString& pdfPath)
    {
        return writeAndRender(templatePath, PrintBatch(), ReportTarget::pdf(pdfPath));
    }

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
    QString openPreview(const QString& templatePath, const PrintBatch& record, const ReportTarget& target);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace nettora
