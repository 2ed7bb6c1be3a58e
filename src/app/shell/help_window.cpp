#include "shell/help_window.h"

#include "shell/twips.h"

#include <QPdfDocument>
#include <QPdfView>

namespace nettora {

namespace {
// The document view stays this much smaller than the window, both ways.
constexpr int kInsetTwips = 100;
constexpr int kWidthTwips = 9780;
constexpr int kHeightTwips = 12930;
} // namespace

HelpWindow::HelpWindow(QString documentPath, QWidget* parent)
    : QWidget(parent,
        // A window of its own, kept off the task bar, with no minimise
        // button.
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMaximizeButtonHint)
    , path_(std::move(documentPath))
    , document_(new QPdfDocument(this))
    , view_(new QPdfView(this))
{
    setObjectName(QStringLiteral("frmHelpBrowser"));
    setWindowTitle(QStringLiteral("Nettora Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    view_->setObjectName(QStringLiteral("brwWebBrowser"));
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setDocument(document_);
    resize(twipsToPixels(kWidthTwips, logicalDpiX()), twipsToPixels(kHeightTwips, logicalDpiY()));
}

void HelpWindow::showAndLoad()
{
    show();
    fitView();
    // A missing or unreadable document leaves the view empty; the load's
    // status is all there is to it.
    document_->load(path_);
}

void HelpWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitView();
}

void HelpWindow::fitView()
{
    view_->setGeometry(0, 0, std::max(0, width() - twipsToPixels(kInsetTwips, logicalDpiX())),
        std::max(0, height() - twipsToPixels(kInsetTwips, logicalDpiY())));
}

} // namespace nettora
