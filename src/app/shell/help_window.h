#pragma once

#include <QString>
#include <QWidget>

class QPdfDocument;
class QPdfView;

namespace nettora {

// The help window: the program's help document (a PDF in the program
// folder) in a window of its own beside the main window. Whatever goes
// wrong with the document, the window stays quiet and simply shows nothing.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QString documentPath, QWidget* parent = nullptr);

    // Shows the window and loads the document.
    void showAndLoad();

    QPdfView* view() const { return view_; }
    QPdfDocument* document() const { return document_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitView();

    QString path_;
    QPdfDocument* document_ = nullptr;
    QPdfView* view_ = nullptr;
};

} // namespace nettora
