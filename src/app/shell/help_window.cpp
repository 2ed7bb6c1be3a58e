#include "app/shell/help_window.h"

#include "app/base/twips.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfView>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace nettora {

namespace {
// The document area stays this much smaller than the window, both ways.
constexpr int kInsetTwips = 100;
constexpr int kWidthTwips = 9780;
constexpr int kHeightTwips = 12930;
// Each zoom step, and how far the zoom may go either way.
constexpr double kZoomStep = 1.25;
constexpr double kSmallestZoom = 0.25;
constexpr double kLargestZoom = 5.0;
} // namespace

HelpWindow::HelpWindow(QString documentPath, QWidget* parent)
    : QWidget(parent,
        // A window of its own, kept off the task bar, with no minimise
        // button.
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMaximizeButtonHint)
    , path_(std::move(documentPath))
    , document_(new QPdfDocument(this))
    , browser_(new QWidget(this))
    , view_(new QPdfView(browser_))
{
    setObjectName(QStringLiteral("frmHelpBrowser"));
    setWindowTitle(QStringLiteral("Nettora Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    browser_->setObjectName(QStringLiteral("brwWebBrowser"));
    view_->setObjectName(QStringLiteral("pdfPages"));
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setDocument(document_);

    auto* bar = new QToolBar(browser_);
    bar->setObjectName(QStringLiteral("helpToolBar"));
    const auto add = [this, bar](const char* name, const QString& text, QStyle::StandardPixmap icon,
                         const QKeySequence& key, auto slot) {
        QAction* a = bar->addAction(icon == QStyle::SP_CustomBase ? QIcon() : style()->standardIcon(icon), text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setToolTip(
            key.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        connect(a, &QAction::triggered, this, slot);
    };
    add("actPreviousPage", tr("Previous page"), QStyle::SP_ArrowUp, QKeySequence(Qt::CTRL | Qt::Key_PageUp),
        [this] { showPage(currentPage() - 1); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel_);
    add("actNextPage", tr("Next page"), QStyle::SP_ArrowDown, QKeySequence(Qt::CTRL | Qt::Key_PageDown),
        [this] { showPage(currentPage() + 1); });
    bar->addSeparator();
    add("actZoomOut", tr("Zoom out"), QStyle::SP_CustomBase, QKeySequence::ZoomOut, [this] { zoomOut(); });
    add("actZoomIn", tr("Zoom in"), QStyle::SP_CustomBase, QKeySequence::ZoomIn, [this] { zoomIn(); });
    add("actFitWidth", tr("Fit width"), QStyle::SP_CustomBase, QKeySequence(), [this] { fitWidth(); });
    add("actFitPage", tr("Whole page"), QStyle::SP_CustomBase, QKeySequence(), [this] { fitPage(); });
    bar->addSeparator();
    auto* searchLabel = new QLabel(tr("&Search:"), bar);
    searchLabel->setContentsMargins(8, 0, 4, 0);
    search_ = new QLineEdit(bar);
    search_->setObjectName(QStringLiteral("txtSearch"));
    search_->setPlaceholderText(tr("a word, then Enter"));
    search_->setClearButtonEnabled(true);
    search_->setMaximumWidth(200);
    searchLabel->setBuddy(search_);
    searchResult_ = new QLabel(bar);
    searchResult_->setObjectName(QStringLiteral("lblSearchResult"));
    searchResult_->setContentsMargins(6, 0, 0, 0);
    bar->addWidget(searchLabel);
    bar->addWidget(search_);
    bar->addWidget(searchResult_);
    // Enter again goes on to the next page that holds the text.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        const QString text = search_->text().trimmed();
        searchResult_->setText(text.isEmpty() || find(text) > 0 ? QString() : tr("Not found"));
    });
    connect(search_, &QLineEdit::textEdited, searchResult_, &QLabel::clear);
    auto* findKey = new QAction(this);
    findKey->setShortcut(QKeySequence::Find);
    connect(findKey, &QAction::triggered, this, [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
    addAction(findKey);

    contents_ = new QListWidget(browser_);
    contents_->setObjectName(QStringLiteral("lstContents"));
    contents_->setAccessibleName(tr("Contents"));
    contents_->setMaximumWidth(180);
    const auto go = [this](QListWidgetItem* item) {
        if (item)
            showPage(item->data(Qt::UserRole).toInt());
    };
    connect(contents_, &QListWidget::itemActivated, this, go);
    connect(contents_, &QListWidget::itemClicked, this, go);

    auto* layout = new QVBoxLayout(browser_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    auto* pagesRow = new QHBoxLayout;
    pagesRow->setContentsMargins(0, 0, 0, 0);
    pagesRow->addWidget(contents_);
    pagesRow->addWidget(view_, 1);
    layout->addLayout(pagesRow, 1);

    connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &HelpWindow::updatePageLabel);
    connect(document_, &QPdfDocument::pageCountChanged, this, &HelpWindow::updatePageLabel);
    connect(document_, &QPdfDocument::statusChanged, this, [this](QPdfDocument::Status status) {
        if (status == QPdfDocument::Status::Ready)
            fillContents();
    });
    updatePageLabel();
    resize(sizeOnScreen());
}

QSize HelpWindow::sizeOnScreen() const
{
    const QSize wanted(twipsToPixels(kWidthTwips, logicalDpiX()), twipsToPixels(kHeightTwips, logicalDpiY()));
    const QScreen* s = screen();
    if (!s)
        return wanted;
    // The page view scrolls: the window itself, with its title bar (as tall
    // as the style draws one), never reaches past the screen's free part, so
    // a task bar stays clear on a 768-pixel laptop screen.
    const QRect free = s->availableGeometry();
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return wanted.boundedTo(QSize(free.width(), free.height() - titleBar));
}

HelpWindow::~HelpWindow()
{
    // The document closes as it goes, after this window's own part is gone:
    // its signals must no longer reach the page label.
    document_->disconnect(this);
    view_->pageNavigator()->disconnect(this);
}

void HelpWindow::showAndLoad()
{
    show();
    // Kept inside the screen's free part, whatever place it was given.
    if (const QScreen* s = screen()) {
        const QRect free = s->availableGeometry();
        const QRect frame = frameGeometry();
        if (!free.contains(frame))
            move(std::clamp(frame.x(), free.left(), std::max(free.left(), free.right() + 1 - frame.width())),
                std::clamp(frame.y(), free.top(), std::max(free.top(), free.bottom() + 1 - frame.height())));
    }
    fitView();
    // A missing or unreadable document leaves the view empty; the load's
    // status is all there is to it.
    document_->load(path_);
}

int HelpWindow::currentPage() const
{
    return view_->pageNavigator()->currentPage() + 1;
}

void HelpWindow::showPage(int page)
{
    if (document_->pageCount() == 0)
        return;
    const int shown = std::clamp(page, 1, document_->pageCount());
    view_->pageNavigator()->jump(shown - 1, QPointF(), view_->pageNavigator()->currentZoom());
    updatePageLabel();
}

void HelpWindow::zoomIn()
{
    zoomBy(kZoomStep);
}

void HelpWindow::zoomOut()
{
    zoomBy(1.0 / kZoomStep);
}

void HelpWindow::zoomBy(double factor)
{
    // From "Fit width" or "Whole page" the step starts at the size the
    // page is shown at, so the first step is never a jump.
    double current = view_->zoomFactor();
    if (view_->zoomMode() != QPdfView::ZoomMode::Custom && document_->pageCount() > 0) {
        const QSizeF page = document_->pagePointSize(currentPage() - 1);
        const double pointsToPixels = logicalDpiX() / 72.0;
        const QMargins m = view_->documentMargins();
        const QSize area = view_->viewport()->size().shrunkBy(m);
        if (page.width() > 0 && page.height() > 0) {
            current = area.width() / (page.width() * pointsToPixels);
            if (view_->zoomMode() == QPdfView::ZoomMode::FitInView)
                current = std::min(current, area.height() / (page.height() * pointsToPixels));
        }
    }
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setZoomFactor(std::clamp(current * factor, kSmallestZoom, kLargestZoom));
}

void HelpWindow::fitWidth()
{
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}

void HelpWindow::fitPage()
{
    view_->setZoomMode(QPdfView::ZoomMode::FitInView);
}

void HelpWindow::updatePageLabel()
{
    const int pages = document_->pageCount();
    pageLabel_->setText(pages == 0 ? QString() : tr("Page %1 of %2").arg(currentPage()).arg(pages));
}

int HelpWindow::find(const QString& text)
{
    // From the page found last while the word stays the same (the view
    // cannot bring a page near the end to its top, so the page it reports
    // may lie before it), else from the page shown.
    const int pages = document_->pageCount();
    const int after
        = text.compare(lastSearch_, Qt::CaseInsensitive) == 0 && lastFound_ > 0 ? lastFound_ : currentPage();
    lastSearch_ = text;
    for (int step = 1; step <= pages; ++step) {
        const int page = (after - 1 + step) % pages;
        if (document_->getAllText(page).text().contains(text, Qt::CaseInsensitive)) {
            lastFound_ = page + 1;
            showPage(lastFound_);
            return lastFound_;
        }
    }
    lastFound_ = 0;
    return 0;
}

void HelpWindow::fillContents()
{
    // The help's sections are numbered 1, 2, 3 ... before their headings,
    // each heading ending its line: found in turn, each after the one
    // before, on the page where it stands. The page's text may run the
    // heading on from the line before it.
    contents_->clear();
    int next = 1;
    for (int page = 0; page < document_->pageCount(); ++page) {
        const QString text = document_->getAllText(page).text();
        qsizetype from = 0;
        for (;;) {
            const QRegularExpression heading(
                QStringLiteral("(?<![\\d.,])%1\\.\\s+([A-Z][^\\r\\n]{2,60})(?=\\r|\\n|$)").arg(next));
            const QRegularExpressionMatch m = heading.match(text, from);
            if (!m.hasMatch())
                break;
            auto* item = new QListWidgetItem(QStringLiteral("%1. %2").arg(next).arg(m.captured(1).trimmed()));
            item->setData(Qt::UserRole, page + 1);
            contents_->addItem(item);
            from = m.capturedEnd();
            ++next;
        }
    }
    contents_->setVisible(contents_->count() > 0);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitView();
}

void HelpWindow::fitView()
{
    browser_->setGeometry(0, 0, std::max(0, width() - twipsToPixels(kInsetTwips, logicalDpiX())),
        std::max(0, height() - twipsToPixels(kInsetTwips, logicalDpiY())));
}

} // namespace nettora
