#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPdfDocument;
class QPdfView;
class QToolBar;

namespace nettora {

// The help window: the program's help document (a PDF in the program
// folder) in a window of its own beside the main window. Whatever goes
// wrong with the document, the window stays quiet and simply shows nothing.
//
// The document area (brwWebBrowser) holds the pages and, above them, the
// controls to move from page to page, to zoom and to search; beside the
// pages stands the list of the document's numbered sections, each leading
// to its page.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QString documentPath, QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Shows the window and loads the document.
    void showAndLoad();

    QWidget* browser() const { return browser_; }
    QPdfView* view() const { return view_; }
    QPdfDocument* document() const { return document_; }

    // The page shown, from 1, and the controls' commands.
    int currentPage() const;
    void showPage(int page);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    // The next page after the one shown (round to the first) whose text
    // holds `text`, whatever its case, is shown; asked again for the same
    // text, the next after that. The page found (from 1), or 0 when no page
    // holds the text.
    int find(const QString& text);

    QLineEdit* searchBox() const { return search_; }
    QListWidget* contents() const { return contents_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Escape closes the window, as it closes every other window of the
    // program that stands on its own.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitView();
    // The window's own size, bounded by the free part of the screen it opens
    // on.
    QSize sizeOnScreen() const;
    void zoomBy(double factor);
    void updatePageLabel();
    // The contents list, read from the document once it is loaded.
    void fillContents();

    QString path_;
    QPdfDocument* document_ = nullptr;
    QWidget* browser_ = nullptr;
    QPdfView* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* searchResult_ = nullptr;
    QListWidget* contents_ = nullptr;
    QString lastSearch_;
    int lastFound_ = 0;
};

} // namespace nettora
