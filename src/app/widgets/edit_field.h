#pragma once

#include <QColor>
#include <QLineEdit>

namespace nettora {

// What every input field of the program shares: the entry is checked and
// tidied when the user leaves the field or presses Enter, an entry the
// field refuses keeps its text and the focus so the user can correct it,
// and a read-only field (a result) shows a grey background.
class EditField : public QLineEdit {
    Q_OBJECT
public:
    explicit EditField(QWidget* parent = nullptr);

    // Checks and tidies the typed text the way leaving the field does.
    // Returns false when the field refused the entry; it has then said why
    // through its own signal and taken the focus back.
    bool finishEditing();

signals:
    // The field has just received the focus (windows that move a limit or
    // remember the entry at that moment listen to this).
    void focusEntered();

protected:
    // The field's own check: false refuses the entry (after emitting the
    // signal that tells the window why).
    virtual bool acceptEntry() = 0;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyReadOnlyLook();

    QColor editableBase_;
    bool finishing_ = false;
};

} // namespace nettora
