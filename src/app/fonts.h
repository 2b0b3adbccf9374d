#pragma once

#include <QFont>

namespace strivola::app {

// The windows' font: "MS Sans Serif" at 13 pixels where it exists, else
// DejaVu Sans (with Cyrillic) at the same pixel height.
QFont WindowFont();

// "Arial" where it exists, else Liberation Sans, at the pixel height given.
QFont TitleFont(int pixelHeight, bool bold);

}  // namespace strivola::app
