/*
 * Shows a finished report as pages in a window of its own and sends the same document to files or
 * to a printer. The window owns the document and the printer that sets the preview's page; the
 * printer for real printouts is only borrowed and must outlive the window. The page view asks for
 * its pages through a signal, and the document paints them on the page printer, while exports and
 * printing go straight to the document. Exporting returns its message as text, and the handlers
 * behind the buttons pass a message on to the sink.
 */
#include "report/report_preview.h"

#include "report/report_document.h"
#include "report/suggested_file.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace nettora {

namespace {

// The export button the preview titles point the user to.
QIcon suitcaseIcon()
{
    QPixmap pm(32, 32);
    // A new pixmap's pixels are undefined, so they are cleared before drawing; what the shapes
    // leave free stays see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor leather(139, 90, 43);
    const QColor dark(92, 57, 24);
    p.setPen(QPen(dark, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(11, 4, 10, 7), 2, 2); // handle
    p.setBrush(leather);
    p.drawRoundedRect(QRectF(3, 9, 26, 19), 3, 3); // case
    p.setPen(QPen(dark, 1.5));
    p.drawLine(QPointF(3, 16), QPointF(29, 16)); // seam
    p.setBrush(QColor(212, 175, 55));
    p.drawRect(QRectF(14, 14, 4, 4)); // clasp
    return QIcon(pm);
}

// One row serves the export menu, the save dialog's filter and the suffix added to a bare file
// name.
struct ExportFormat {
    const char* name;
    const char* filter;
    const char* suffix;
};

// A row added here gets a menu entry by itself. exportTo() writes PDF its own way and hands any
// other name to writeDocument() as the format, so a new name must be one that call understands.
constexpr ExportFormat kFormats[] = {
    { "PDF", "PDF document (*.pdf)", "pdf" },
    { "ODF", "OpenDocument text (*.odt)", "odt" },
    { "HTML", "Web page (*.html *.htm)", "html" },
};

// Where the last export of this run of the program went: the next export
// starts there.
const ExportFormat* findFormat(const QString& name)
{
    // Case does not matter, so "pdf" finds "PDF". An unknown name gives null, which callers must
    // check.
    for (const ExportFormat& f : kFormats)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace

std::unique_ptr<QPrinter> ReportPreview::previewPrinter()
{
    // The engine measures this printer's page to lay a report out ahead on its thread. The preview
    // must then paint on a printer with the same page, or the layout would have to be made again.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(reportPageLayout());
    return printer;
}

// The document made here is not laid out yet; that happens on the calling thread while the window
// is being built.
ReportPreview::ReportPreview(
    const RenderedReport& report, const QString& title, QPrinter* printer, MessageSink sink, QWidget* parent)
    : ReportPreview(std::make_unique<ReportDocument>(report.html, report.footer), previewPrinter(), title, printer,
        std::move(sink), parent)
{
}

ReportPreview::ReportPreview(std::unique_ptr<ReportDocument> report, std::unique_ptr<QPrinter> pagePrinter,
    const QString& title, QPrinter* printer, MessageSink sink, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , report_(std::move(report))
    , previewPrinter_(std::move(pagePrinter))
    , printer_(printer)
    , sink_(std::move(sink))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    // As large as a page wants, but with its frame inside the screen's free
    // area: on a small screen the window's own buttons stay in reach.
    const QRect room = screen()->availableGeometry();
    // With a free area of 1920 by 1040, nine tenths are 1728 and 936, so the window becomes 1000
    // by 936.
    resize(std::min(1000, room.width() * 9 / 10), std::min(1000, room.height() * 9 / 10));

    // The preview shows the pages as a file export lays them out.
    view_ = new QPrintPreviewWidget(previewPrinter_.get(), this);
    // The signals are connected before updatePreview() runs below, because that call asks for the
    // pages through paintRequested.
    view_->setObjectName(QStringLiteral("previewPages"));
    connect(view_, &QPrintPreviewWidget::paintRequested, this,
        [this](QPrinter* p) { report_->paint(*p, QStringLiteral("the preview")); });
    // updatePageLabel() uses the label without a check, so the label must exist before anything
    // makes the view emit this.
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageLabel);
    setCentralWidget(view_);

    QToolBar* bar = addToolBar(QStringLiteral("Report"));
    bar->setObjectName(QStringLiteral("previewToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Gives each action an object name to be found by and ties its slot to this window, so the
    // connection ends with it. The action is returned for callers that set more on it, as Close
    // does with its shortcut.
    const auto add = [this, bar](const char* name, const QString& text, const QIcon& icon, auto slot) {
        QAction* a = bar->addAction(icon, text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    if (printer_)
        add("actPrint", tr("&Print"), QIcon::fromTheme(QStringLiteral("document-print")), [this] { printReport(); });
    auto* exportButton = new QToolButton(bar);
    exportButton->setObjectName(QStringLiteral("cmdExport"));
    exportButton->setText(tr("&Export"));
    exportButton->setToolTip(tr("Export the printout to a file"));
    exportButton->setIcon(suitcaseIcon());
    exportButton->setIconSize(QSize(24, 24));
    exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(exportButton);
    for (const ExportFormat& f : kFormats) {
        const QString name = QLatin1String(f.name);
        QAction* a = menu->addAction(tr("Export to %1...").arg(name));
        a->setObjectName(QStringLiteral("actExport") + name);
        // The name is captured by value, since the slot runs long after this loop has ended.
        connect(a, &QAction::triggered, this, [this, name] { exportWithDialog(name); });
    }
    exportButton->setMenu(menu);
    bar->addWidget(exportButton);
    bar->addSeparator();
    add("actFirstPage", tr("First"), style()->standardIcon(QStyle::SP_MediaSkipBackward), [this] { showPage(1); });
    add("actPreviousPage", tr("Previous"), style()->standardIcon(QStyle::SP_ArrowLeft),
        [this] { showPage(currentPage() - 1); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel_);
    add("actNextPage", tr("Next"), style()->standardIcon(QStyle::SP_ArrowRight),
        [this] { showPage(currentPage() + 1); });
    add("actLastPage", tr("Last"), style()->standardIcon(QStyle::SP_MediaSkipForward),
        [this] { showPage(pageCount()); });
    bar->addSeparator();
    add("actZoomIn", tr("Zoom in"), QIcon(), [this] { view_->zoomIn(); });
    add("actZoomOut", tr("Zoom out"), QIcon(), [this] { view_->zoomOut(); });
    add("actFitWidth", tr("Fit width"), QIcon(), [this] { view_->fitToWidth(); });
    add("actWholePage", tr("Whole page"), QIcon(), [this] { view_->fitInView(); });
    bar->addSeparator();
    QAction* closeAction
        = add("actClose", tr("&Close"), style()->standardIcon(QStyle::SP_DialogCloseButton), [this] { close(); });
    // Escape closes the preview, as it closes a dialog.
    closeAction->setShortcut(QKeySequence(Qt::Key_Escape));

    // Lay the pages out now, so the page count is known before the window
    // is first painted.
    view_->updatePreview();
    view_->fitToWidth();
    updatePageLabel();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return view_->pageCount();
}
int ReportPreview::currentPage() const
{
    return view_->currentPage();
}

void ReportPreview::showPage(int page)
{
    // Previous and Next ask for a page without checking the ends: of 7 pages, 0 becomes 1 and 8
    // becomes 7. The inner qMax keeps the upper bound at 1 when there are no pages, as qBound
    // needs a range that is not reversed.
    view_->setCurrentPage(qBound(1, page, qMax(1, pageCount())));
    updatePageLabel();
}

void ReportPreview::updatePageLabel()
{
    pageLabel_->setText(tr("Page %1 of %2").arg(currentPage()).arg(pageCount()));
}

QString ReportPreview::exportTo(const QString& path, const QString& format)
{
    // An unknown format is refused before any file is touched. From here on the table's spelling
    // is used, so "odf" reaches writeDocument() as "ODF".
    const ExportFormat* f = findFormat(format);
    if (!f)
        return QStringLiteral("The printout cannot be exported as %1; PDF, ODF and HTML are offered.").arg(format);
    // The document is titled with the report's title, never with the
    // preview window's wording.
    if (QLatin1String(f->name) == QLatin1String("PDF"))
        return report_->writePdf(path, suggestion_.isEmpty() ? QStringLiteral("Nettora 2015 report") : suggestion_);
    return report_->writeDocument(path, QByteArray(f->name));
}

QString ReportPreview::suggestedExportPath(const QString& format) const
{
    // The name comes from the report's title, then the suggestion, then a fixed word. An unknown
    // format still gets a path, with the pdf suffix.
    const ExportFormat* f = findFormat(format);
    QString name = report_->title();
    if (name.isEmpty())
        name = suggestion_;
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Report");
    return suggestedFilePath(name, QLatin1String(f ? f->suffix : "pdf"));
}

void ReportPreview::exportWithDialog(const QString& format)
{
    const ExportFormat* f = findFormat(format);
    if (!f)
        return;
    QString path = QFileDialog::getSaveFileName(
        this, tr("Export printout"), suggestedExportPath(format), QLatin1String(f->filter));
    // An empty path means the dialog was cancelled, which is no error and gives no message.
    if (path.isEmpty())
        return;
    // "report" becomes "report.pdf" for PDF, but a name with a suffix is kept as typed. The
    // content follows the chosen menu entry, not the suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + QLatin1String(f->suffix);
    if (const QString e = exportTo(path, format); !e.isEmpty()) {
        // The sink may be empty, and calling an empty std::function throws.
        if (sink_)
            sink_(this, e);
        return;
    }
    // Reached only once the file is written, so a failed or cancelled export is not remembered.
    rememberSavedFile(path);
}

void ReportPreview::printReport()
{
    if (!printer_)
        return;
    // The document is laid out for the chosen printer's own page here, which may differ from the
    // page the preview shows.
    if (const QString e = report_->print(*printer_); !e.isEmpty() && sink_)
        sink_(this, e);
}

} // namespace nettora
