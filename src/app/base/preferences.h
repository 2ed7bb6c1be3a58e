#pragma once

#include <QString>

namespace nettora {

// The user's own preferences, kept between runs: ViewAbout, whether the
// About box shows at start-up (true until the user turns it off in the
// About box), and the calculations last opened or saved.
class Preferences final {
public:
    // An empty file name keeps the preferences in the user's settings for
    // the program; a file name keeps them in that file (tests).
    explicit Preferences(QString file = {});

    bool viewAbout() const;
    void setViewAbout(bool show);

    // The calculations last opened or saved, the latest first (at most 8).
    QStringList recentCalculations() const;
    void addRecentCalculation(const QString& path);

private:
    QString file_;
};

} // namespace nettora
