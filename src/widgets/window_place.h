#pragma once

#include <QPoint>

class QWidget;

namespace strivola::widgets {

// Where a window of the program opens over the window that opened it: its
// frame a little below and right of the opener's, as the forecast window
// stands over the main window. Left to itself a window manager may put a
// new window anywhere (openbox: the screen's top-left corner).
inline constexpr QPoint kOffsetFromOpener(3, 25);

// Moves the window there; call it before the window is first shown, once
// the opener stands where the desktop put it.
void PlaceOver(QWidget& window, const QWidget& opener);

}  // namespace strivola::widgets
