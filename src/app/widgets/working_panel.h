#pragma once

#include "app/widgets/overlay_panel.h"
#include "core/common/working.h"

#include <QGroupBox>

#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace nettora {

// The panel "Wor&king" brings up over a calculator window: the steps that
// made the window's figures at its last Calculate, one a line with its
// amount, the last line the figure the window shows. The text can be
// selected, and "Copy to clip&board" puts all of it there, for a payslip
// query or an auditor's file. It shows what it is given and calculates
// nothing; "&OK", Enter or Escape hides it.
class WorkingPanel final : public OverlayPanel<QGroupBox> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorkingPanel)
public:
    explicit WorkingPanel(QWidget* parent = nullptr);

    // The working of the last Calculate; none: nothing was calculated.
    void setSteps(const std::vector<WorkingStep>& steps);
    QString text() const;
    // Shows the panel in the middle of the window, on top of its controls,
    // with the focus on "&OK".
    void open();

private:
    QPlainTextEdit* text_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace nettora
