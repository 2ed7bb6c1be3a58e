#pragma once

#include "package/ra_explained.h"

#include <QGroupBox>

class QLabel;

namespace nettora {

// The panel that "&R/A Explained" brings up over a salary-package window:
// the rule of the three retirement-annuity limits and the figures of limits
// A and C from the window's last Calculate, as annual amounts. It shows
// what it is given and calculates nothing; "&OK" (cmdRAOK) hides it.
class RAExplainedPanel final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RAExplainedPanel)
public:
    explicit RAExplainedPanel(QWidget* parent = nullptr);

    void setLines(const RAExplainedLines& lines);
    // Shows the panel in the middle of the window, on top of its controls.
    void open();

private:
    QLabel* limitA_ = nullptr;
    QLabel* limitC_ = nullptr;
};

} // namespace nettora
