#pragma once

#include "app/widgets/overlay_panel.h"
#include "core/package/ra_explained.h"

#include <QGroupBox>

class QLabel;
class QPushButton;

namespace nettora {

// The panel that "&R/A Explained" brings up over a salary-package window:
// the rule of the three retirement-annuity limits and the figures of limits
// A and C from the window's last Calculate, as annual amounts. It shows
// what it is given and calculates nothing; "&OK" (cmdRAOK), Enter or Escape
// hides it.
class RAExplainedPanel final : public OverlayPanel<QGroupBox> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RAExplainedPanel)
public:
    explicit RAExplainedPanel(QWidget* parent = nullptr);

    void setLines(const RAExplainedLines& lines);
    // Shows the panel in the middle of the window, on top of its controls,
    // with the focus on "&OK".
    void open();

private:
    QPushButton* ok_ = nullptr;
    QLabel* limitA_ = nullptr;
    QLabel* limitC_ = nullptr;
};

} // namespace nettora
