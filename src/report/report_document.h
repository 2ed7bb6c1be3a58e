#pragma once

#include <QPageLayout>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace nettora {

// The page a report is laid out on unless the printer says otherwise:
// A4 portrait with 20 mm side and 15 mm top and bottom margins.
QPageLayout reportPageLayout();

// A rendered report as a text document: the program's report font, and
// sizes in the templates' units (a CSS pixel is 1/96 inch) whatever the
// screen.
class ReportDocument {
public:
    explicit ReportDocument(const QString& html);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    QTextDocument& document();

    // Lays the report out on the device's printable area, one page after
    // the other, and paints it. No page numbers or other marks are added:
    // the template is the whole page. Returns an empty text, or why the
    // device could not be painted on.
    QString paint(QPagedPaintDevice& device, const QString& deviceName);

    // Files of the printout: PDF (on reportPageLayout()), ODF or HTML.
    QString writePdf(const QString& path, const QString& title);
    QString writeDocument(const QString& path, const QByteArray& format);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace nettora
