#pragma once

#include "report/template_renderer.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

namespace nettora {

class ReportDocument;

// The preview window of one report run: the printout page by page, with
// page navigation, zoom, export of the printout (the suitcase button) and
// printing to the printer chosen in Printer Setup. It is an ordinary
// window, not a modal dialog: the calculator windows stay usable and a
// test can look at it without a modal loop. It deletes itself when closed.
class ReportPreview final : public QMainWindow {
    Q_OBJECT
public:
    using MessageSink = std::function<void(QWidget*, const QString&)>;

    // printer may be null (no Print button); messages about failed exports
    // and prints go to sink.
    ReportPreview(const RenderedReport& report, const QString& title, QPrinter* printer, MessageSink sink,
        QWidget* parent = nullptr);
    // The same for a report already made into a document (and perhaps laid
    // out on the pages of pagePrinter, a previewPrinter()).
    ReportPreview(std::unique_ptr<ReportDocument> report, std::unique_ptr<QPrinter> pagePrinter, const QString& title,
        QPrinter* printer, MessageSink sink, QWidget* parent = nullptr);

    // The printer a preview lays its pages out for: the page a file export
    // has.
    static std::unique_ptr<QPrinter> previewPrinter();
    ~ReportPreview() override;

    int pageCount() const;
    int currentPage() const; // from 1
    void showPage(int page);

    // Writes the printout to a file: format "PDF", "ODF" or "HTML".
    // Returns an empty text or the message naming the file.
    QString exportTo(const QString& path, const QString& format);

    QPrintPreviewWidget* view() const { return view_; }

    // The export dialog offers the report's title as the file name (this
    // name when the report has no title), in the folder of the last export
    // or else the user's documents folder.
    void setExportSuggestion(const QString& baseName) { suggestion_ = baseName; }
    QString suggestedExportPath(const QString& format) const;

private:
    void exportWithDialog(const QString& format);
    void printReport();
    void updatePageLabel();

    std::unique_ptr<ReportDocument> report_;
    std::unique_ptr<QPrinter> previewPrinter_;
    QPrinter* printer_;
    MessageSink sink_;
    QPrintPreviewWidget* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QString suggestion_;
};

} // namespace nettora
