#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <memory>
#include <variant>

class QPaintDevice;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;
class QThread;

namespace nettora {

// The page a report is laid out on unless the printer says otherwise:
// A4 portrait with 20 mm side and 15 mm top and bottom margins.
QPageLayout reportPageLayout();

// More pages than any report of the program prints; a report that lays out
// longer is refused rather than sent to a printer.
inline constexpr int kMaxReportPages = 500;

// A rendered report as a text document: the program's report font, and
// sizes in the templates' units (a CSS pixel is 1/96 inch) whatever the
// screen.
class ReportDocument {
public:
    // footer is the template's page footer (see template_renderer.h), set
    // at the foot of every page with the page's numbers.
    explicit ReportDocument(const QString& html, const QString& footer = {});
    // A report whose pages come in many copies with other texts (a check
    // sheet for each employee): read with a mark for each of its texts
    // (page_shape.h), so that refill() can put another report's in.
    static std::unique_ptr<ReportDocument> ofShape(const QString& html, const QString& footer = {});
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // Puts the texts of another rendering of the report in place, when it
    // differs from this one in its texts only (and its footer not at all):
    // the document stays read and laid out, and only what the texts change
    // is laid out again. False, with the document as it was, otherwise.
    bool refill(const QString& html, const QString& footer);

    // The report's title, from the template's <title>; empty if it has none.
    QString title() const;

    // Lays the report out on the device's printable area, one page after
    // the other, with the page footer at the foot of each page, and paints
    // it. Returns an empty text, or why the device could not be painted on
    // (nothing is painted then).
    QString paint(QPagedPaintDevice& device, const QString& deviceName);
    // The same on a painter already painting on the device, after the pages
    // painted before (this report starts on a new page unless `first`): a
    // series of reports in one file. Returns the pages painted, or the
    // message (nothing more is painted then).
    std::variant<int, QString> paintAfter(
        QPainter& painter, QPagedPaintDevice& device, const QString& deviceName, bool first);

    // The printable area of a device in the templates' units.
    static QSizeF pageOf(const QPaintDevice& device);
    // Lays the report out on a page of that size ahead of painting (a long
    // report takes a while): paint() on a device with this page then only
    // draws. A report is laid out by the thread it belongs to; moveToThread
    // hands it on, to the program's thread that shows it.
    void layOut(const QSizeF& page);
    void moveToThread(QThread* thread);

    // Prints on the printer chosen in Printer Setup; a printer set to print
    // to a file writes that file as writePdf does.
    QString print(QPrinter& printer);

    // Files of the printout: PDF (on the given page, reportPageLayout() by
    // default), ODF or HTML. Each is written whole or not at all; the PDF's
    // document title is the report's title, or fallbackTitle without one.
    QString writePdf(const QString& path, const QString& fallbackTitle);
    QString writePdf(const QString& path, const QString& fallbackTitle, const QPageLayout& layout);
    QString writeDocument(const QString& path, const QByteArray& format);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace nettora
