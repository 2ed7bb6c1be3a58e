#pragma once

#include <QString>

namespace nettora {

// The user's own preferences, kept between runs. The only one is ViewAbout:
// whether the About box shows at start-up (true until the user turns it off
// in the About box).
class Preferences final {
public:
    // An empty file name keeps the preferences in the user's settings for
    // the program; a file name keeps them in that file (tests).
    explicit Preferences(QString file = {});

    bool viewAbout() const;
    void setViewAbout(bool show);

private:
    QString file_;
};

} // namespace nettora
