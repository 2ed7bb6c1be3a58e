#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPalette>

namespace nettora {

// The background of a field that shows a figure rather than takes one,
// under `palette`: the window's colour, moved as far from the typing
// fields' background as it takes to tell the two apart.
QColor shownFigureBase(const QPalette& palette);

// What every input field of the program shares: the entry is checked and
// tidied when the user leaves the field or presses Enter, an entry the
// field refuses keeps its text and the focus so the user can correct it,
// and a read-only field (a result) shows a grey background. A refused entry
// is marked (in red, and by the field's "refused" property) until it is
// changed or taken.
class EditField : public QLineEdit {
    Q_OBJECT
public:
    explicit EditField(QWidget* parent = nullptr);

    // Checks and tidies the typed text the way leaving the field does.
    // Returns false when the field refused the entry. It says why (through
    // its own signal) and takes the focus back the first time an entry is
    // refused; leaving the field again with the same refused entry (for a
    // menu, another window, closing) says nothing more and lets the focus
    // go, unless `tellAgain` (Enter, Calculate): the value stays unstored
    // and the window's Calculate refuses until it is corrected.
    bool finishEditing(bool tellAgain = true);
    // Whether the text is an entry the field refused, still unchanged.
    bool holdsRefusedEntry() const { return property("refused").toBool(); }

signals:
    // The field has just received the focus (windows that move a limit or
    // remember the entry at that moment listen to this).
    void focusEntered();

protected:
    // The field's own check, tidying an entry it takes: false refuses it.
    virtual bool acceptEntry() = 0;
    // Emits the signal that tells the window why the entry was refused.
    virtual void tellRefusal() = 0;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyReadOnlyLook();
    void markRefused(bool refused);

    QColor editableBase_;
    QColor editableText_;
    bool finishing_ = false;
    QString refusedText_; // the entry last refused, already told
};

} // namespace nettora
