#pragma once

#include <QApplication>

namespace strivola::app {

// The wait cursor while a long table is worked out whole (copied, saved,
// printed), back to what it was when the work ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace strivola::app
