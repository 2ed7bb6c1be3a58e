#pragma once

#include <QApplication>

namespace nettora {

// The hourglass for the length of one piece of work: shown when made,
// restored when it goes out of scope, also when the work ends early.
class BusyCursor final {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace nettora
