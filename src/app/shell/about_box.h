#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace nettora {

class Preferences;

// The About box: the program's name and version, the maker, a legal notice
// and the choice whether the box shows at every start-up. It floats over
// the main window without holding up the rest of the program. The choice is
// kept when the box closes, by "&OK" or by its close box.
class AboutBox final : public QDialog {
    Q_OBJECT
public:
    AboutBox(Preferences& preferences, QWidget* mainWindow);

    // Shows the box over the main window, its check box reflecting the
    // stored choice.
    void showOverMainWindow();
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Preferences& preferences_;
    QCheckBox* check_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace nettora
