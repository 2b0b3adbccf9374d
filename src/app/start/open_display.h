#pragma once

#include <memory>

class QApplication;

namespace strivola::app {

// The windows' application, over the display the toolkit is told to use. A
// toolkit that cannot open it would abort the process; the program ends with
// status 1 instead and says why: in its own words, naming the display, when
// an X display cannot be reached; with the toolkit's own lines (which name
// the platform tried and those there are) when another platform was asked
// for. What the toolkit says while it opens a display that works is passed
// on once it is open.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);

}  // namespace strivola::app
